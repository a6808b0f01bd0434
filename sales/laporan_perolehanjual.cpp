#include "sales/laporan_perolehanjual.h"

TFormLaporanPerolehanJual *FormLaporanPerolehanJual = nullptr;

TFormLaporanPerolehanJual::TFormLaporanPerolehanJual(QWidget *parent)
    : KForm(QStringLiteral("FormLaporanPerolehanJual"), parent)
{
}
