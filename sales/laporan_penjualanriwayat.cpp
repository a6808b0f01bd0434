#include "sales/laporan_penjualanriwayat.h"

TFormRiwayatPenjualan *FormRiwayatPenjualan = nullptr;

TFormRiwayatPenjualan::TFormRiwayatPenjualan(QWidget *parent)
    : KForm(QStringLiteral("FormRiwayatPenjualan"), parent)
{
}
