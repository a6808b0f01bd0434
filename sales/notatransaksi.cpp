#include "sales/notatransaksi.h"

TFormNotaTransaksi *FormNotaTransaksi = nullptr;

TFormNotaTransaksi::TFormNotaTransaksi(QWidget *parent)
    : KForm(QStringLiteral("FormNotaTransaksi"), parent)
{
}

void TFormNotaTransaksi::OpenNota(const QString &, int) {}
void TFormNotaTransaksi::OpenInvoice(const QString &, int) {}
