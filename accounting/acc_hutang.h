#pragma once
#include "accounting/acc_bukukontak.h"

// Payables ledger: the liability accounts by contact.
class TFormAccHutang : public TFormAccBukuKontak
{
    Q_OBJECT
public:
    explicit TFormAccHutang(QWidget *parent = nullptr);
};

extern TFormAccHutang *FormAccHutang;
