#include "sales/laporanpenjualanperiodik.h"

TFormLaporanPenjualanPeriodik *FormLaporanPenjualanPeriodik = nullptr;

TFormLaporanPenjualanPeriodik::TFormLaporanPenjualanPeriodik(QWidget *parent)
    : KForm(QStringLiteral("FormLaporanPenjualanPeriodik"), parent)
{
}
