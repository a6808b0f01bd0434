#pragma once
// "KAS BANK": the lines of the cash and bank accounts over a period with one running balance.
#include "accounting/ledgerform.h"

class TFormAccKasBank : public TLedgerForm
{
    Q_OBJECT
public:
    explicit TFormAccKasBank(QWidget *parent = nullptr);

public slots:
    void FormCreate();
    void bbtnBukaClick() override;
    void bbtnCetakClick() override;
};

extern TFormAccKasBank *FormAccKasBank;
