#pragma once
#include "platform/kform.h"

class TFormLaporanStock : public KForm
{
    Q_OBJECT
public:
    explicit TFormLaporanStock(QWidget *parent = nullptr);
};

extern TFormLaporanStock *FormLaporanStock;
