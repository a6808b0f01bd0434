#include "accounting/acc_accountchartupdate.h"

TFormDaftarAkunUpdate *FormDaftarAkunUpdate = nullptr;

TFormDaftarAkunUpdate::TFormDaftarAkunUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormDaftarAkunUpdate"), parent)
{
}
