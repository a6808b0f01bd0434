#include "inventory/laporanperubahanstok.h"

TFormLaporanPerubahanStok *FormLaporanPerubahanStok = nullptr;

TFormLaporanPerubahanStok::TFormLaporanPerubahanStok(QWidget *parent)
    : KForm(QStringLiteral("FormLaporanPerubahanStok"), parent)
{
}
