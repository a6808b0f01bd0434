#include "inventory/itemartikelupdatestok.h"

TFormItemArtikelUpdateStok *FormItemArtikelUpdateStok = nullptr;

TFormItemArtikelUpdateStok::TFormItemArtikelUpdateStok(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikelUpdateStok"), parent)
{
}
