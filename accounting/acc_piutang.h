#pragma once
#include "accounting/acc_bukukontak.h"

// Receivables ledger: the receivable accounts by contact, with the status line.
class TFormAccPiutang : public TFormAccBukuKontak
{
    Q_OBJECT
public:
    explicit TFormAccPiutang(QWidget *parent = nullptr);
};

extern TFormAccPiutang *FormAccPiutang;
