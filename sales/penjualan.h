#pragma once
#include "platform/kform.h"
#include <QLineEdit>

class TFormPenjualan : public KForm
{
    Q_OBJECT
public:
    explicit TFormPenjualan(QWidget *parent = nullptr);
    // Operator of the sale being entered; written by the last successful login.
    QLineEdit *edtoperator;
};

extern TFormPenjualan *FormPenjualan;
