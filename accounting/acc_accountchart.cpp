#include "accounting/acc_accountchart.h"

TFormDaftarAkun *FormDaftarAkun = nullptr;

TFormDaftarAkun::TFormDaftarAkun(QWidget *parent)
    : KForm(QStringLiteral("FormDaftarAkun"), parent)
{
}
