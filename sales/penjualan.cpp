#include "sales/penjualan.h"

TFormPenjualan *FormPenjualan = nullptr;

TFormPenjualan::TFormPenjualan(QWidget *parent)
    : KForm(QStringLiteral("FormPenjualan"), parent)
{
    edtoperator = new QLineEdit(this);
    edtoperator->setObjectName(QStringLiteral("edtoperator"));
    edtoperator->setReadOnly(true);
}
