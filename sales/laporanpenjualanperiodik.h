#pragma once
#include "platform/kform.h"

class TFormLaporanPenjualanPeriodik : public KForm
{
    Q_OBJECT
public:
    explicit TFormLaporanPenjualanPeriodik(QWidget *parent = nullptr);
};

extern TFormLaporanPenjualanPeriodik *FormLaporanPenjualanPeriodik;
