#pragma once
// Item-level history: every sale line of a range of days under a header row per sale, narrowed
// by one free-text filter, printed and exported as comma-separated text.
#include "platform/memtable.h"
#include "sales/reportform.h"

#include <QPlainTextEdit>

class TFormRiwayatPenjualanDetil : public TSalesReportForm
{
    Q_OBJECT
public:
    explicit TFormRiwayatPenjualanDetil(QWidget *parent = nullptr);

    QLineEdit *leCari;
    QPushButton *bbtnBuka, *bbtnCetak, *BitBtn1;
    QLabel *Label1;
    QPlainTextEdit *MemoData; // hidden: the export's text
    KMemDataset MemDataJual;

public slots:
    void FormCreate() override;
    void bbtnBukaClick() override;
    void bbtnCetakClick();
    void BitBtn1Click();
};

extern TFormRiwayatPenjualanDetil *FormRiwayatPenjualanDetil;
