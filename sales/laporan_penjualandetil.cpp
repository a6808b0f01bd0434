#include "sales/laporan_penjualandetil.h"

TFormRiwayatPenjualanDetil *FormRiwayatPenjualanDetil = nullptr;

TFormRiwayatPenjualanDetil::TFormRiwayatPenjualanDetil(QWidget *parent)
    : KForm(QStringLiteral("FormRiwayatPenjualanDetil"), parent)
{
}
