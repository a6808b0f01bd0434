#include "sales/notapengiriman_update.h"

TFormPengirimanUpdate *FormPengirimanUpdate = nullptr;

TFormPengirimanUpdate::TFormPengirimanUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormPengirimanUpdate"), parent)
{
}
