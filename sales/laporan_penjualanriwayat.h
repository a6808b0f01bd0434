#pragma once
#include "platform/kform.h"

class TFormRiwayatPenjualan : public KForm
{
    Q_OBJECT
public:
    explicit TFormRiwayatPenjualan(QWidget *parent = nullptr);
};

extern TFormRiwayatPenjualan *FormRiwayatPenjualan;
