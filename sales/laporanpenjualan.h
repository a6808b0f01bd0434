#pragma once
#include "platform/kform.h"

class TFormLaporanPenjualan : public KForm
{
    Q_OBJECT
public:
    explicit TFormLaporanPenjualan(QWidget *parent = nullptr);
};

extern TFormLaporanPenjualan *FormLaporanPenjualan;
