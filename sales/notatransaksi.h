#pragma once
#include "platform/kform.h"

class TFormNotaTransaksi : public KForm
{
    Q_OBJECT
public:
    explicit TFormNotaTransaksi(QWidget *parent = nullptr);

    // Builds the receipt (32 columns) or the invoice (95 columns) of a stored sale;
    // mode 0 shows it, 1 prints it, 2 saves the receipt's copy into "Log".
    void OpenNota(const QString &number, int mode);
    void OpenInvoice(const QString &number, int mode);
};

extern TFormNotaTransaksi *FormNotaTransaksi;
