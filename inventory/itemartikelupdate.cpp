#include "inventory/itemartikelupdate.h"

TFormItemArtikelUpdate *FormItemArtikelUpdate = nullptr;

TFormItemArtikelUpdate::TFormItemArtikelUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikelUpdate"), parent)
{
}
