#include "inventory/itemartikelupdateunitqty.h"

TFormItemArtikelUpdateUnitQty *FormItemArtikelUpdateUnitQty = nullptr;

TFormItemArtikelUpdateUnitQty::TFormItemArtikelUpdateUnitQty(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikelUpdateUnitQty"), parent)
{
}
