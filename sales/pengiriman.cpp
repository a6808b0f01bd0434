#include "sales/pengiriman.h"

TFormPengiriman *FormPengiriman = nullptr;

TFormPengiriman::TFormPengiriman(QWidget *parent)
    : KForm(QStringLiteral("FormPengiriman"), parent)
{
}
