#include "accounting/acc_hutang.h"

TFormAccHutang *FormAccHutang = nullptr;

TFormAccHutang::TFormAccHutang(QWidget *parent)
    : KForm(QStringLiteral("FormAccHutang"), parent)
{
}
