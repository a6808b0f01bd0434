#include "accounting/dana_update.h"

TFormDanaUpdate *FormDanaUpdate = nullptr;

TFormDanaUpdate::TFormDanaUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormDanaUpdate"), parent)
{
}
