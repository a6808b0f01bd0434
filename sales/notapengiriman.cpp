#include "sales/notapengiriman.h"

TFormNotaPengiriman *FormNotaPengiriman = nullptr;

TFormNotaPengiriman::TFormNotaPengiriman(QWidget *parent)
    : KForm(QStringLiteral("FormNotaPengiriman"), parent)
{
}
