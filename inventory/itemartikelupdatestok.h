#pragma once
// "Perbarui Stok": one stock movement that is not a sale, with its fund row (purchases and
// purchase returns paid from cash or bank) and its automatic journal posting.
#include "core/money.h"
#include "platform/kform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class AmountField;

// Positions of the kinds in cbxStatus.
enum TStockKind {
    skPilih = 0,
    skPembelian = 1,
    skPembelianKredit = 2,
    skReturPembelian = 3,
    skReturPembelianKredit = 4,
    skReturPenjualan = 5,
    skReturPenjualanKredit = 6,
    skPemakaianSendiri = 7,
    skStokHilang = 8,
    skStokLebih = 9,
    skStokAwal = 10
};

// One stock change as the window collects it; the writer below turns it into rows.
struct TStockChange
{
    int kind = skPilih;
    QString source;     // money source: "DANA KAS", "DANA BANK" or "PERSEDIAAN"
    QString goodsid;
    QDateTime date;
    qlonglong qty = 0;  // as typed, never negative
    Money unitValue = 0;
    QString notes, noref, contactid, user;
    bool writeJournal = false; // the user keeps the books: the change is posted to the journal
};

namespace StockChange {
QStringList Kinds();
// The typed quantity with the sign of the kind (outflows negative).
qlonglong SignedQty(int kind, qlonglong qty);
// Purchases and purchase returns paid from cash or bank write a fund row.
bool MovesFund(int kind);
// Debit and credit accounts of the posting, read from the settings at call time.
QPair<QString, QString> JournalAccounts(int kind, const QString &source);
// Current stock of an active item as the shared stock list computes it; false when the item
// is not an active item.
bool CurrentStock(const QString &goodsid, double *stock);
// Runs the statements of one change (movement, then fund row and posting through the door)
// inside the caller's open write; the caller commits.
void Write(const TStockChange &c);
}

class TFormItemArtikelUpdateStok : public KForm
{
    Q_OBJECT
public:
    explicit TFormItemArtikelUpdateStok(QWidget *parent = nullptr);
    ~TFormItemArtikelUpdateStok() override;

    QComboBox *cbxStatus;
    QComboBox *cmbPakaiDana;
    QLineEdit *edDate;
    // The date-time every record of the change receives.
    QDateTime CalendarDialog1;
    QLineEdit *edgoodsid, *ednamaitem, *edqty, *edmoneyval, *edmoneyvalview;
    QLabel *lbTotal;
    QLineEdit *ednotes, *ednoref, *edkontak, *ednamakontak;
    QCheckBox *cbxTulisDana;
    QLabel *lbcallerid;
    QPushButton *bbtnSimpan;

    void FormShow() override;

public slots:
    void cbxStatusChange();
    void edgoodsidKeyUp(int key);
    void edgoodsidExit();
    void edmoneyvalKeyUp();
    void edmoneyvalExit();
    void edmoneyvalviewEnter();
    void edDateDblClick();
    void edkontakDblClick();
    void edkontakChange();
    void bbtnSimpanClick();
    void cbxTulisDanaClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void STOKBARU();
    void CARIARTIKEL();
    void focusQuantity();
    void showDate();
    void lookUpContact();
    void save();

    AmountField *m_amountField = nullptr;
    QList<QWidget *> m_watched;
};

extern TFormItemArtikelUpdateStok *FormItemArtikelUpdateStok;
