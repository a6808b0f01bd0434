#pragma once
// "Jurnal": the journal entries of a period, whoever wrote them, each a header row and its lines.
#include "accounting/ledgerform.h"

class TFormAccJurnal : public TLedgerForm
{
    Q_OBJECT
public:
    explicit TFormAccJurnal(QWidget *parent = nullptr);

    QLineEdit *edFilter;
    // Hidden: "noopen" until the first show, then "opened".
    QLabel *noopen;
    QLabel *Label1;

    void FormShow() override;

public slots:
    void FormCreate();
    void bbtnBukaClick() override;
    void bbtnCetakClick() override;
    void sgridDataDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFormAccJurnal *FormAccJurnal;
