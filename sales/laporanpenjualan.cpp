#include "sales/laporanpenjualan.h"

TFormLaporanPenjualan *FormLaporanPenjualan = nullptr;

TFormLaporanPenjualan::TFormLaporanPenjualan(QWidget *parent)
    : KForm(QStringLiteral("FormLaporanPenjualan"), parent)
{
}
