#include "accounting/acc_labarugi.h"

TFormAccLabaRugi *FormAccLabaRugi = nullptr;

TFormAccLabaRugi::TFormAccLabaRugi(QWidget *parent)
    : KForm(QStringLiteral("FormAccLabaRugi"), parent)
{
}
