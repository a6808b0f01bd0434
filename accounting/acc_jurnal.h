#pragma once
// "Jurnal": the journal entries of a period, whoever wrote them, each a header row and its lines.
#include "accounting/ledgerform.h"

#include <functional>

class TFormAccJurnal : public TLedgerForm
{
    Q_OBJECT
public:
    explicit TFormAccJurnal(QWidget *parent = nullptr);

    QLineEdit *edFilter;
    // Hidden: "noopen" until the first show, then "opened".
    QLabel *noopen;
    QLabel *Label1;
    // Opens the sale a double-clicked entry refers to (its receipt window sits in sales/, above
    // accounting); the shell wires it at start.
    std::function<void(const QString &reference)> OpenReference;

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
