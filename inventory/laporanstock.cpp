#include "inventory/laporanstock.h"

TFormLaporanStock *FormLaporanStock = nullptr;

TFormLaporanStock::TFormLaporanStock(QWidget *parent)
    : KForm(QStringLiteral("FormLaporanStock"), parent)
{
}
