#include "accounting/acc_kasbank.h"

TFormAccKasBank *FormAccKasBank = nullptr;

TFormAccKasBank::TFormAccKasBank(QWidget *parent)
    : KForm(QStringLiteral("FormAccKasBank"), parent)
{
}
