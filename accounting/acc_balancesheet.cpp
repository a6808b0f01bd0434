#include "accounting/acc_balancesheet.h"

TFormAccBalanceSheet *FormAccBalanceSheet = nullptr;

TFormAccBalanceSheet::TFormAccBalanceSheet(QWidget *parent)
    : KForm(QStringLiteral("FormAccBalanceSheet"), parent)
{
}
