#include "core/kontakupdate.h"

TFormKontakUpdate *FormKontakUpdate = nullptr;

TFormKontakUpdate::TFormKontakUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormKontakUpdate"), parent)
{
}
