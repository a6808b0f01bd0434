#include "accounting/dana.h"

TFormDana *FormDana = nullptr;

TFormDana::TFormDana(QWidget *parent)
    : KForm(QStringLiteral("FormDana"), parent)
{
}
