#include "accounting/acc_piutang.h"

TFormAccPiutang *FormAccPiutang = nullptr;

TFormAccPiutang::TFormAccPiutang(QWidget *parent)
    : KForm(QStringLiteral("FormAccPiutang"), parent)
{
}
