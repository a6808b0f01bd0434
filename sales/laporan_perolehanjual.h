#pragma once
#include "platform/kform.h"

class TFormLaporanPerolehanJual : public KForm
{
    Q_OBJECT
public:
    explicit TFormLaporanPerolehanJual(QWidget *parent = nullptr);
};

extern TFormLaporanPerolehanJual *FormLaporanPerolehanJual;
