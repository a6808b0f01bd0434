#include "inventory/itemartikel.h"

TFormItemArtikel *FormItemArtikel = nullptr;

TFormItemArtikel::TFormItemArtikel(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikel"), parent)
{
    edUrut = new QLineEdit(this);
    edUrut->setObjectName(QStringLiteral("edUrut"));
    edUrut->setText(QStringLiteral("goodsid"));
    edUrut->hide();
}
