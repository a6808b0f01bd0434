#include "accounting/acc_jurnalupdateayat.h"

TFormAccJurnalUpdateAyat *FormAccJurnalUpdateAyat = nullptr;

TFormAccJurnalUpdateAyat::TFormAccJurnalUpdateAyat(QWidget *parent)
    : KForm(QStringLiteral("FormAccJurnalUpdateAyat"), parent)
{
}
