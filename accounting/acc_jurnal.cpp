#include "accounting/acc_jurnal.h"

TFormAccJurnal *FormAccJurnal = nullptr;

TFormAccJurnal::TFormAccJurnal(QWidget *parent)
    : KForm(QStringLiteral("FormAccJurnal"), parent)
{
}
