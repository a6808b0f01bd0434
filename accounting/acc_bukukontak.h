#pragma once
// The receivables and payables ledgers are twins: one window class does both, each ledger
// window giving its accounts, caption, widths and template.
#include "accounting/statements.h"
#include "platform/kform.h"
#include "platform/memtable.h"

#include <QList>
#include <memory>

class KReport;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormAccBukuKontak : public KForm
{
    Q_OBJECT
public:
    struct Kind
    {
        Statements::Ledger ledger;
        const char *formName;
        const char *caption;   // also the contact picker's caller tag and the title's first word
        const char *reportFile;
        QList<int> widths;     // designed column widths; the last column fills the window
    };
    TFormAccBukuKontak(const Kind &kind, QWidget *parent = nullptr);
    ~TFormAccBukuKontak() override;

    QLabel *lbFilter;
    QLineEdit *edFilter, *edNamaKontak;
    QPushButton *bbtnBuka, *bbtnCetak;
    // Row 0 holds the titles.
    QTableWidget *sgridData;
    // The status line; the receivables window only.
    QLabel *Panel3 = nullptr;
    KMemDataset MemDataset1;
    std::unique_ptr<KReport> frReport1;

    // Right-aligns the amount columns (4 to 6) of every row.
    void sgridDataPrepareCanvas();
    // A key typed into the filter: the name shown no longer belongs to it.
    void edFilterKeyPress();

public slots:
    void bbtnBukaClick();
    void bbtnCetakClick();
    void edFilterChange();
    void edFilterDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormResize();
    bool receivables() const { return m_kind.ledger == Statements::Ledger::Receivables; }

    Kind m_kind;
};
