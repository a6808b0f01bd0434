#include "core/kontak.h"

TFormKontak *FormKontak = nullptr;

TFormKontak::TFormKontak(QWidget *parent)
    : KForm(QStringLiteral("FormKontak"), parent)
{
    edUrut = new QLineEdit(this);
    edUrut->setObjectName(QStringLiteral("edUrut"));
    edUrut->setText(QStringLiteral("contactid"));
    edUrut->hide();
}
