#pragma once
// "Buku Besar": the ledger of one account over a period, between its opening and closing balances.
#include "accounting/ledgerform.h"

class TFormAccGL : public TLedgerForm
{
    Q_OBJECT
public:
    explicit TFormAccGL(QWidget *parent = nullptr);

    QLineEdit *edacc_no;
    // Written only by the account picker: number " / " label of the account last picked.
    QLabel *PanelTitle;

public slots:
    void FormCreate();
    void edacc_noDblClick();
    void bbtnBukaClick() override;
    void bbtnCetakClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFormAccGL *FormAccGL;
