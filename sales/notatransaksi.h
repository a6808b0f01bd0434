#pragma once
#include "platform/kform.h"

class TFormNotaTransaksi : public KForm
{
    Q_OBJECT
public:
    explicit TFormNotaTransaksi(QWidget *parent = nullptr);
};

extern TFormNotaTransaksi *FormNotaTransaksi;
