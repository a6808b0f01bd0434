#include "sales/bayar.h"

TFormBayar *FormBayar = nullptr;

TFormBayar::TFormBayar(QWidget *parent)
    : KForm(QStringLiteral("FormBayar"), parent)
{
}
