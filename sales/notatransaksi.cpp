#include "sales/notatransaksi.h"

TFormNotaTransaksi *FormNotaTransaksi = nullptr;

TFormNotaTransaksi::TFormNotaTransaksi(QWidget *parent)
    : KForm(QStringLiteral("FormNotaTransaksi"), parent)
{
}
