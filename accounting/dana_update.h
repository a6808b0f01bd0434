#pragma once
// "Kelola Dana": money put into or taken out of the cash box or the bank for a purpose that is
// not a sale or a stock change. Each entry writes one fund row and a two-line posting, and may
// print a fund voucher on the receipt printer.
#include "core/doclines.h"
#include "core/money.h"
#include "platform/kform.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

class AmountField;

namespace Dana {

// Where a purpose posts: the account of the purpose (a settings field, read when asked) and
// whether its voucher follows the receivable/payable switch instead of the in/out switch.
struct Purpose
{
    QString account;
    bool debtSwitch = false;
};

// True for "KAS MASUK" and "BANK MASUK".
bool MoneyIn(const QString &danaName);
// The purpose list file of a fund kind ("danamsk.lst" / "danaklr.lst"); empty for an unknown kind.
QString PurposeFile(const QString &danaName);
// The account of the fund book of a kind (cash drawer or bank); empty for an unknown kind.
QString FundAccount(const QString &danaName);
// The posting of a purpose for a fund kind; none when the postings do not know it.
std::optional<Purpose> PurposeOf(const QString &danaName, const QString &purpose);
// The main menu command that opens the kind; its role row decides who may save it.
QString MenuOf(const QString &danaName);

// What the voucher prints.
struct Voucher
{
    DocLines::Shop shop;
    QString purpose;
    QDate date;
    QString amountShown; // as the amount view shows it ("#,##0")
    QString notes, ref, contactId, contactName;
    QStringList noteLines; // the voucher note of the settings
    int feed = 0;
};

// The 32-column voucher text, one entry a printed line.
QStringList VoucherLines(const Voucher &v);

} // namespace Dana

class TFormDanaUpdate : public KForm
{
    Q_OBJECT
public:
    explicit TFormDanaUpdate(QWidget *parent = nullptr);
    ~TFormDanaUpdate() override;

    QLabel *lblJudul;
    QLineEdit *edsdate;
    // The date-time the entry receives.
    QDateTime CalendarDialog1;
    QLineEdit *edmoneyval, *edmoneyvalview;
    QComboBox *cmbJenisDana;
    QLineEdit *ednotes, *edtrxid, *edcontactid, *edcontactname;
    QLineEdit *eddananame, *edttype; // hidden: written by the openers
    QPlainTextEdit *MemoData;        // hidden: the voucher last built
    QPushButton *bbtnSimpan;

    void FormShow() override;

    // Key filters: Key is cleared when the key is not accepted (letters are upper-cased where
    // the field is upper case).
    void edmoneyvalKeyPress(QChar &Key);
    void ednotesKeyPress(QChar &Key);
    void edcontactidKeyPress(QChar &Key);

public slots:
    void edsdateDblClick();
    void cmbJenisDanaChange();
    void edcontactidChange();
    void edcontactidDblClick();
    void edmoneyvalExit();
    void edmoneyvalviewEnter();
    void bbtnSimpanClick();
    void SIMPAN_DANA();
    void CETAK_BUKTIDANA();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void showDate();
    void loadPurposes();
    void resetAmount();

    AmountField *m_amountField = nullptr;
    Money m_amount = 0; // the amount the save runs with
    QList<QWidget *> m_watched;
};

extern TFormDanaUpdate *FormDanaUpdate;
