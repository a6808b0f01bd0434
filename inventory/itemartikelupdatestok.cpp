/*
 * Records one stock movement of an item: its kind, fund or stock source, date, quantity, unit
 * value, notes, reference and contact. save checks these in a fixed order, ending with the user's
 * confirmation and an optional stock-control test. It then builds a TStockChange and passes it to
 * StockChange::Write under a WriteGuard. Write appends a signed itemaddstock row and then posts an
 * optional fund row and an optional two-line journal entry through SIMPAN_PEMBUKUAN. The kind
 * combo's index is used as the kind code, so the order of Kinds must match the sk constants.
 * Lookups move the current rows of the shared sqArtikel and sqKontak queries.
 */
#include "inventory/itemartikelupdatestok.h"
#include "accounting/posting.h"
#include "core/amountfield.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/kontak.h"
#include "core/login.h"
#include "core/roles.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "core/numberentry.h"
#include "core/softdelete.h"
#include "platform/named.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>

TFormItemArtikelUpdateStok *FormItemArtikelUpdateStok = nullptr;

namespace {

// The two fund choices are compared as text with cmbPakaiDana's current text, both here and in
// JournalAccounts.
const QString kDanaKas = QStringLiteral("DANA KAS");
const QString kDanaBank = QStringLiteral("DANA BANK");
const QString kPersediaan = QStringLiteral("PERSEDIAAN");
// Put into the contact field by each reset, so that a contact is always filled in.
const QString kDefaultContact = QStringLiteral("1900000");

// Letters, digits and the punctuation of notes and codes.
bool textChar(QChar c)
{
    // The accepting test is built once, on the first call.
    static const Field::Accepts accepts = Field::LettersDigits(QStringLiteral(" &(),-."));
    return accepts(c);
}

// The change's postings in one call of the door: its fund row where money moved, and its two
// journal lines (the first account debited, the second credited) when the user keeps the books.
void SIMPAN_PEMBUKUAN(const TStockChange &c)
{
    // The total is quantity times unit value; for example, 3 at 2500 gives 7500.
    const Money amount = Money(c.qty) * c.unitValue;
    std::optional<Posting::Fund> fund;
    // Only a cash purchase and its return write a fund row, whatever the state of cbxTulisDana.
    if (StockChange::MovesFund(c.kind)) {
        const QString book = c.source == kDanaBank ? QStringLiteral("BANK") : QStringLiteral("KAS");
        // A purchase keeps its quantity positive, so it counts as money going out: 3 at 2500 from
        // DANA KAS gives "KAS KELUAR" with a credit of 7500. A purchase return is negative and
        // gives "KAS MASUK" with a debit.
        const bool out = StockChange::SignedQty(c.kind, c.qty) > 0;
        fund.emplace();
        fund->name = book + (out ? QStringLiteral(" KELUAR") : QStringLiteral(" MASUK"));
        fund->date = c.date;
        fund->debit = out ? 0 : amount;
        fund->credit = out ? amount : 0;
        fund->type = book;
        fund->notes = c.notes;
        fund->contact = c.contactid;
        fund->trxid = QStringLiteral("NA");
    }
    std::optional<Posting::Entry> entry;
    if (c.writeJournal) {
        const auto accounts = StockChange::JournalAccounts(c.kind, c.source);
        entry.emplace();
        entry->date = c.date;
        entry->notes = c.notes;
        entry->contact = c.contactid;
        entry->docref = c.noref;
        entry->user = c.user;
        // Both lines carry the same amount, so the entry balances.
        entry->lines = {{accounts.first, amount, 0}, {accounts.second, 0, amount}};
    }
    // Either optional may be empty; both are handed over in one call.
    Posting::Post(entry, fund);
}

} // namespace

// ---- the change as rows ----

namespace StockChange {

QStringList Kinds()
{
    // Index 0 is the placeholder. Each text's position is the kind code that save and the other
    // handlers compare with the sk constants.
    return {QStringLiteral("PILIH.."),
            QStringLiteral("PEMBELIAN"),
            QStringLiteral("PEMBELIAN KREDIT"),
            QStringLiteral("RETUR PEMBELIAN"),
            QStringLiteral("RETUR PEMBELIAN KREDIT"),
            QStringLiteral("RETUR PENJUALAN"),
            QStringLiteral("RETUR PENJUALAN KREDIT"),
            QStringLiteral("PEMAKAIAN SENDIRI"),
            QStringLiteral("STOK HILANG/RUSAK"),
            QStringLiteral("STOK LEBIH/PRODUKSI"),
            QStringLiteral("STOK AWAL")};
}

// Kinds that take stock away return the quantity negated, so STOK HILANG/RUSAK of 5 gives -5.
// Every other kind, an unknown one included, keeps its sign.
qlonglong SignedQty(int kind, qlonglong qty)
{
    switch (kind) {
    case skReturPembelian:
    case skReturPembelianKredit:
    case skPemakaianSendiri:
    case skStokHilang:
        return -qty;
    default:
        return qty;
    }
}

// The credit kinds and all stock-only kinds are false.
bool MovesFund(int kind)
{
    return kind == skPembelian || kind == skReturPembelian;
}

// Returns the account to debit first and the account to credit second. Unknown kinds and the
// refused sale-return kinds get an empty pair. The settings window must exist, since it is
// dereferenced.
QPair<QString, QString> JournalAccounts(int kind, const QString &source)
{
    const TFormAppSeting *s = FormAppSeting;
    const auto account = &Posting::SettingAccount;
    const QString invStock = account(s->ledAccInvStock);
    // Any source other than DANA BANK, PERSEDIAAN included, maps to the cash drawer account; only
    // the purchase kinds use this value.
    const QString fund = account(source == kDanaBank ? s->ledAccBank : s->ledAccCashDrawer);
    switch (kind) {
    case skPembelian: return {invStock, fund};
    case skPembelianKredit: return {invStock, account(s->ledAccHutang)};
    case skReturPembelian: return {fund, invStock};
    case skReturPembelianKredit: return {account(s->ledAccHutang), invStock};
    case skPemakaianSendiri: return {account(s->ledAccHPP), account(s->ledAccUsedStock)};
    case skStokHilang: return {account(s->ledAccHPP), account(s->ledAccLoseStock)};
    case skStokLebih: return {invStock, account(s->ledAccHPP)};
    case skStokAwal: return {invStock, account(s->ledAccModal)};
    default: return {};
    }
}

// The stock is the sum of live stock additions minus the sum of live sale-line quantities;
// additions of 10 and sales of 4 give 6. Returns false when the item is not a live row.
bool CurrentStock(const QString &goodsid, double *stock)
{
    // The shared stock list's sums, for the one item only.
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select (select sum(s.qty) from itemaddstock s where s.goodsid=g.goodsid and ")
                          + Live::StockChanges(u"s")
                          + QStringLiteral(") as stockadd, (select sum(t.qty) from transact_item t where t.goodsid=g.goodsid and ")
                          + Live::SaleLines(u"t") + QStringLiteral(") as stocktrx from goods g where ") + Live::Goods(u"g")
                          + QStringLiteral(" and g.goodsid=?"),
                      {goodsid});
    if (q->IsEmpty())
        return false;
    *stock = q->FieldByName(QStringLiteral("stockadd")).AsFloat() - q->FieldByName(QStringLiteral("stocktrx")).AsFloat();
    return true;
}

// The row stores the signed quantity and the unit value, not the total. The postings follow in the
// caller's same write, which is committed by the caller.
void Write(const TStockChange &c)
{
    const qlonglong signedQty = SignedQty(c.kind, c.qty);

    TSQLQuery *stock = dmKuvo->sqAll;
    dmKuvo->OpenQuery(stock, QStringLiteral("select * from itemaddstock limit 0,1"));
    stock->Append();
    stock->SetField(QStringLiteral("goodsid"), c.goodsid);
    stock->SetField(QStringLiteral("sdate"), c.date);
    stock->SetField(QStringLiteral("qty"), signedQty);
    stock->SetField(QStringLiteral("moneyval"), c.unitValue);
    stock->SetField(QStringLiteral("notes"), c.notes);
    stock->SetField(QStringLiteral("operator"), c.user);
    stock->SetField(QStringLiteral("status"), QString(""));
    stock->Post();
    // The posted row is applied before the postings are written.
    stock->ApplyUpdates();

    SIMPAN_PEMBUKUAN(c);
}

} // namespace StockChange

// ---- the window ----

TFormItemArtikelUpdateStok::TFormItemArtikelUpdateStok(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikelUpdateStok"), parent)
{
    setWindowTitle(QStringLiteral("Perbarui Stok"));

    // Filters for typed and pasted text alike; texts the program writes (the kind text of the
    // note, for one) are left as they are.
    auto edit = [&](const char *name, int maxLength, bool upper = false) {
        auto *e = named(new QLineEdit(this), name);
        Field::Text(e, &textChar, maxLength, upper ? Field::Always() : Field::Upper());
        return e;
    };

    cbxStatus = named(new QComboBox(this), "cbxStatus");
    cbxStatus->addItems(StockChange::Kinds());
    cmbPakaiDana = named(new QComboBox(this), "cmbPakaiDana");
    edDate = named(new QLineEdit(this), "edDate");
    edDate->setReadOnly(true);
    edgoodsid = edit("edgoodsid", 25);
    ednamaitem = edit("ednamaitem", 0);
    ednamaitem->setReadOnly(true);
    // An item's whole name (up to 25 capitals) in sight.
    ednamaitem->setMinimumWidth(ednamaitem->fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY")) + 12);
    edqty = named(new QLineEdit(this), "edqty");
    Field::Quantity(edqty);
    edmoneyval = named(new QLineEdit(this), "edmoneyval");
    edmoneyvalview = named(new QLineEdit(this), "edmoneyvalview");
    // The value is edited in edmoneyval and shown formatted in edmoneyvalview, with at most 10
    // characters typed.
    m_amountField = new AmountField(edmoneyval, edmoneyvalview, {.maxLength = 10});
    lbTotal = named(new QLabel(this), "lbTotal");
    QFont bold = lbTotal->font();
    bold.setBold(true);
    lbTotal->setFont(bold);
    ednotes = edit("ednotes", 35, true);
    ednoref = edit("ednoref", 25);
    edkontak = edit("edkontak", 25);
    ednamakontak = named(new QLineEdit(this), "ednamakontak");
    ednamakontak->setReadOnly(true);
    // Stays disabled; cbxStatusChange sets whether it is checked, and its click handler does
    // nothing.
    cbxTulisDana = named(new QCheckBox(QStringLiteral("Tulis ke catatan dana KAS"), this), "cbxTulisDana");
    cbxTulisDana->setEnabled(false);
    // Set by whoever opens the window: "main" keeps the window open for further entries, and any
    // other text closes it after a save.
    lbcallerid = named(new QLabel(this), "lbcallerid");
    lbcallerid->hide();
    bbtnSimpan = named(new QPushButton(QStringLiteral("Simpan"), this), "bbtnSimpan");

    auto *lay = new QGridLayout(this);
    int row = 0;
    lay->addWidget(cbxStatus, row, 0, 1, 2);
    lay->addWidget(cmbPakaiDana, row++, 2, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Tanggal :"), this), row, 0);
    lay->addWidget(edDate, row++, 1);
    lay->addWidget(new QLabel(QStringLiteral("Kode Item :"), this), row, 0);
    lay->addWidget(edgoodsid, row, 1);
    lay->addWidget(ednamaitem, row++, 2, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Jumlah :"), this), row, 0);
    lay->addWidget(edqty, row++, 1);
    lay->addWidget(new QLabel(QStringLiteral("Nilai (Rp) :"), this), row, 0);
    // The view stands in the value's place while the value is not being edited.
    lay->addWidget(edmoneyval, row, 1);
    lay->addWidget(edmoneyvalview, row, 1);
    lay->addWidget(lbTotal, row++, 2, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Keterangan :"), this), row, 0);
    lay->addWidget(ednotes, row++, 1, 1, 3);
    lay->addWidget(new QLabel(QStringLiteral("No. Ref.:"), this), row, 0);
    lay->addWidget(ednoref, row++, 1);
    lay->addWidget(new QLabel(QStringLiteral("Suplier/Kontak :"), this), row, 0);
    lay->addWidget(edkontak, row, 1);
    lay->addWidget(ednamakontak, row++, 2, 1, 2);
    lay->addWidget(cbxTulisDana, row++, 1, 1, 3);
    lay->addWidget(bbtnSimpan, row++, 3);
    lay->addWidget(lbcallerid, row, 0);

    // The fields start at the reset's values: the first reset then changes nothing and the total
    // stays empty as created until a figure is edited.
    edqty->setText(QStringLiteral("0"));
    m_amountField->reset();

    // A change in either the quantity or the value recomputes the total.
    connect(cbxStatus, &QComboBox::currentIndexChanged, this, &TFormItemArtikelUpdateStok::cbxStatusChange);
    connect(edqty, &QLineEdit::textChanged, this, &TFormItemArtikelUpdateStok::edmoneyvalKeyUp);
    connect(edmoneyval, &QLineEdit::textChanged, this, &TFormItemArtikelUpdateStok::edmoneyvalKeyUp);
    connect(edkontak, &QLineEdit::textChanged, this, &TFormItemArtikelUpdateStok::edkontakChange);
    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormItemArtikelUpdateStok::bbtnSimpanClick);
    connect(cbxTulisDana, &QCheckBox::clicked, this, &TFormItemArtikelUpdateStok::cbxTulisDanaClick);
    connect(m_amountField, &AmountField::entryLeft, this, &TFormItemArtikelUpdateStok::edmoneyvalExit);
    connect(m_amountField, &AmountField::viewEntered, this, &TFormItemArtikelUpdateStok::edmoneyvalviewEnter);

    // The list is kept so that the destructor removes exactly these filters.
    m_watched = {edgoodsid, edDate, edkontak};
    for (QWidget *w : std::as_const(m_watched))
        w->installEventFilter(this);

    // Creation: the date starts at the moment of program start.
    CalendarDialog1 = QDateTime::currentDateTime();
    showDate();
    edmoneyval->hide();
    edmoneyvalview->show();
    lbTotal->clear();
    // The window is fixed at its preferred size, but at least 520 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

TFormItemArtikelUpdateStok::~TFormItemArtikelUpdateStok()
{
    // Children outlive this part of the object: they must not call back into it.
    for (QWidget *w : std::as_const(m_watched))
        w->removeEventFilter(this);
    // Cuts the amount field's signals to this window, since the slots use members being destroyed.
    disconnect(m_amountField, nullptr, this, nullptr);
}

// Dispatches to the handlers and always passes the event on to KForm, consuming none.
bool TFormItemArtikelUpdateStok::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        if (watched == edgoodsid)
            edgoodsidKeyUp(static_cast<QKeyEvent *>(event)->key());
        break;
    case QEvent::FocusOut:
        if (watched == edgoodsid)
            edgoodsidExit();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == edDate)
            edDateDblClick();
        else if (watched == edkontak)
            edkontakDblClick();
        break;
    default:
        break;
    }
    return KForm::eventFilter(watched, event);
}

void TFormItemArtikelUpdateStok::showDate()
{
    edDate->setText(Dates::ShortText(CalendarDialog1.date()));
}

void TFormItemArtikelUpdateStok::FormShow()
{
    // Each show starts from a reset form.
    CentreOnScreen();

    STOKBARU();
    // Opened from main, the date stays as it was and no item is prefilled.
    if (lbcallerid->text() == QLatin1String("main"))
        return;
    // Otherwise the date becomes today at midnight, and the code of the list's current item is put
    // in the field.
    CalendarDialog1 = QDateTime(QDate::currentDate(), QTime(0, 0));
    showDate();
    RunAction([this] {
        TSQLQuery *q = dmKuvo->sqArtikel;
        if (q->Active() && !q->IsEmpty())
            edgoodsid->setText(q->FieldByName(QStringLiteral("goodsid")).AsString());
    });
    // Leaving the code field looks the prefilled code up.
    edgoodsidExit();
    focusQuantity();
}

// The quantity's text selected, so that the first digit typed replaces its "0" instead of pushing
// the last one past the seven allowed.
void TFormItemArtikelUpdateStok::focusQuantity()
{
    edqty->setFocus();
    edqty->selectAll();
}

// Clears the form for a new entry. The kind goes back to the placeholder and the source list is
// emptied, so save refuses until both are chosen again.
void TFormItemArtikelUpdateStok::STOKBARU()
{
    edgoodsid->clear();
    ednamaitem->clear();
    edqty->setText(QStringLiteral("0"));
    m_amountField->reset();
    edmoneyval->hide();
    edmoneyvalview->show();
    ednotes->clear();
    ednoref->clear();
    {
        // Blocking the signal keeps cbxStatusChange from running, which would fill the source list
        // and overwrite the notes.
        const QSignalBlocker block(cbxStatus);
        cbxStatus->setCurrentIndex(skPilih);
    }
    cmbPakaiDana->clear();
    cbxTulisDana->setChecked(false);
    {
        // Blocked here so that the contact is looked up only once, by the call below.
        const QSignalBlocker block(edkontak);
        edkontak->setText(kDefaultContact);
    }
    lookUpContact();
    edgoodsid->setFocus();
}

// The name shown is always the name of the id shown: "ER" when no active contact has it.
void TFormItemArtikelUpdateStok::lookUpContact()
{
    // "ER" is set first, so the name never stays stale when no lookup is possible. save refuses
    // names of two characters or fewer.
    ednamakontak->setText(QStringLiteral("ER"));
    if (!dmKuvo)
        return;
    const QString id = edkontak->text();
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqKontak;
        if (!q->Active() || id.isEmpty())
            return;
        // Locate moves sqKontak's current row to the contact.
        if (q->Locate(QStringLiteral("contactid"), id))
            ednamakontak->setText(TFormKontak::DisplayName(q->FieldByName(QStringLiteral("companyname")).AsString(),
                                                           q->FieldByName(QStringLiteral("contactname")).AsString(),
                                                           TFormKontak::kLookupCompanyMin));
    });
}

void TFormItemArtikelUpdateStok::edkontakChange()
{
    lookUpContact();
}

// Each change of kind resets the source list and the fund checkbox, then fills them for the new
// kind.
void TFormItemArtikelUpdateStok::cbxStatusChange()
{
    cmbPakaiDana->clear();
    cbxTulisDana->setChecked(false);
    cbxTulisDana->setEnabled(false);
    const int kind = cbxStatus->currentIndex();
    // Sale returns are refused here with a warning and set back to the placeholder, with signals
    // blocked so that this handler does not run again.
    if (kind == skReturPenjualan || kind == skReturPenjualanKredit) {
        Dialogs::warning(QStringLiteral("Untuk melakukan koreksi ataupun retur penjualan, silahkan melakukan pembatalan "
                                        "transaksi dari halaman Laporan Penjualan Harian dengan terlebih dahulu memilih "
                                        "transaksi yang dimaksud."),
                         QStringLiteral("Perhatian"));
        const QSignalBlocker block(cbxStatus);
        cbxStatus->setCurrentIndex(skPilih);
    } else if (kind >= skPembelian && kind <= skReturPembelianKredit) {
        cmbPakaiDana->addItems({QStringLiteral("PILIH DANA.."), kDanaKas, kDanaBank});
        cbxTulisDana->setChecked(StockChange::MovesFund(kind));
    } else {
        cmbPakaiDana->addItems({QStringLiteral("PILIH.."), kPersediaan});
    }
    // Index 0 is always a placeholder, which save refuses.
    if (cmbPakaiDana->count() > 0)
        cmbPakaiDana->setCurrentIndex(0);
    // The notes are overwritten with the kind's text, which is the placeholder's text after a
    // refused sale return.
    ednotes->setText(cbxStatus->currentText());
}

void TFormItemArtikelUpdateStok::edgoodsidKeyUp(int key)
{
    // Return or Enter in the code field looks the item up at once.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        CARIARTIKEL();
}

void TFormItemArtikelUpdateStok::edgoodsidExit()
{
    // Focus also leaves while the program shuts down, when there is nothing to look in.
    if (!edgoodsid->text().isEmpty() && dmKuvo && FormAppSeting)
        CARIARTIKEL();
}

// Cleans the typed barcode according to the settings, then looks it up in the list without regard
// to case. When no item is found, ednamaitem keeps its old text; save then refuses because the
// name and the code do not match.
void TFormItemArtikelUpdateStok::CARIARTIKEL()
{
    const TFormAppSeting *s = FormAppSeting;
    const QString code = AppGlobal.BarcodeToAppStr(edgoodsid->text(), s->cbxBarcodeRemoveSpace->isChecked(),
                                                   s->cbxBarcodeRemoveAsterix->isChecked(),
                                                   s->cbxBarcodeRemoveZero->isChecked());
    edgoodsid->setText(code);
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqArtikel;
        if (q->Active() && q->Locate(QStringLiteral("goodsid"), code, loCaseInsensitive)) {
            ednamaitem->setText(q->FieldByName(QStringLiteral("description")).AsString());
            focusQuantity();
        }
    });
}

// Empty or unreadable figures count as 0 here: "3" at 2500 shows "Total Rp" with 7500 formatted.
void TFormItemArtikelUpdateStok::edmoneyvalKeyUp()
{
    const double qty = NumberEntry::Read(edqty->text(), NumberEntry::Quantity).value_or(0);
    const double value = m_amountField->value().value_or(0);
    lbTotal->setText(QStringLiteral("Total Rp") + Amount::Format(qty * value));
}

void TFormItemArtikelUpdateStok::edmoneyvalExit()
{
    // An emptied value shows empty: the save refuses it rather than guessing 0.
    m_amountField->showView();
}

// Entering the formatted view switches to the raw entry.
void TFormItemArtikelUpdateStok::edmoneyvalviewEnter()
{
    m_amountField->showEntry();
}

// edDate is read-only, so double-clicking it is the only way to change the date.
void TFormItemArtikelUpdateStok::edDateDblClick()
{
    ChooseDate(CalendarDialog1, edDate);
}

void TFormItemArtikelUpdateStok::edkontakDblClick()
{
    if (!FormKontak)
        return;
    // The caller id and the menu states are set before ShowModal, so the contacts window opens in
    // pick mode.
    FormKontak->edCallerID->setText(QStringLiteral("PERBARUISTOK"));
    FormKontak->MenuPilih->setEnabled(true);
    FormKontak->MenuData->setEnabled(false);
    FormKontak->ShowModal();
}

void TFormItemArtikelUpdateStok::cbxTulisDanaClick() {}

void TFormItemArtikelUpdateStok::bbtnSimpanClick()
{
    // save runs inside RunAction, so its errors are reported there.
    RunAction([this] { save(); });
}

void TFormItemArtikelUpdateStok::save()
{
    const int kind = cbxStatus->currentIndex();
    // The placeholder, an empty kind (-1) and the sale returns are refused.
    if (kind <= skPilih || kind == skReturPenjualan || kind == skReturPenjualanKredit) {
        Dialogs::warning(QStringLiteral("Silahkan pilih status perubahan stok"));
        return;
    }
    // A source index of -1, meaning an empty list, or 0, the placeholder, is refused.
    if (cmbPakaiDana->currentIndex() <= 0) {
        Dialogs::warning(QStringLiteral("Silahkan pilih penggunaan dana atau persediaan"));
        return;
    }
    TSQLQuery *items = dmKuvo->sqArtikel;
    // The item is looked up again by the code, and the shown name must equal its description, so a
    // name left from another code is refused.
    if (!items->Active() || !items->Locate(QStringLiteral("goodsid"), edgoodsid->text(), loCaseInsensitive)) {
        Dialogs::warning(QStringLiteral("Tidak ada data dengan kode masukan"));
        return;
    }
    if (items->FieldByName(QStringLiteral("description")).AsString() != ednamaitem->text()) {
        Dialogs::warning(QStringLiteral("Deskripsi item tidak sesuai dengan kode masukan"));
        return;
    }
    // The item's own code, so a code typed in another letter case still counts for the item.
    const QString goodsid = items->FieldByName(QStringLiteral("goodsid")).AsString();

    // The contact stored must be an active contact, not only a name that looks like one.
    dmKuvo->OpenQuery(dmKuvo->sqAll,
                      QStringLiteral("select contactid from contacts where ") + Live::Contacts() + QStringLiteral(" and contactid=?"),
                      {edkontak->text()});
    // Both the shown name and the table must agree: "ER", or any name of two characters or fewer,
    // is refused, and so is an id that is not an active contact.
    if (ednamakontak->text().size() <= 2 || dmKuvo->sqAll->IsEmpty()) {
        Dialogs::warning(QStringLiteral("Silahkan pilih kontak"));
        return;
    }

    // Both fields are read before anything is written: an emptied one would otherwise write
    // a movement without its fund row, or amounts of no defined value.
    if (edqty->text().trimmed().isEmpty()) {
        Dialogs::warning(QStringLiteral("Silahkan isi jumlah dengan angka"));
        return;
    }
    double qtyRead = 0, unitValue = 0;
    if (!NumberEntry::Check(edqty->text(), QStringLiteral("Jumlah"), NumberEntry::Quantity, false, &qtyRead))
        return;
    if (!m_amountField->check(QStringLiteral("Nilai (Rp)"), QStringLiteral("Silahkan isi nilai (Rp) dengan angka"), &unitValue))
        return;
    // The total goes into the fund row and the journal: an amount like any other.
    if (!NumberEntry::Within(qtyRead * unitValue, NumberEntry::Amount)) {
        Dialogs::warning(QStringLiteral("Total nilai melampaui batas"));
        return;
    }
    // The conversion drops any fraction, so 2.7 becomes 2.
    const qlonglong qty = qlonglong(qtyRead);
    const qlonglong signedQty = StockChange::SignedQty(kind, qty);

    // The stock test runs only after the user has confirmed.
    if (!Dialogs::ask(QStringLiteral("Konfirmasi"), QStringLiteral("Apakah anda akan memperbarui stok?")))
        return;

    if (FormAppSeting->cbxKontrolStok->isChecked()) {
        double stock = 0;
        // With stock control on, a change that would leave the item below zero is refused: 3 in
        // stock and a loss of 5 gives -2. An item that CurrentStock cannot find is not refused
        // here.
        if (StockChange::CurrentStock(goodsid, &stock) && stock + double(signedQty) < 0) {
            Dialogs::warning(QStringLiteral("Nilai stok melampaui batas atau tidak sesuai"));
            return;
        }
    }

    TStockChange c;
    c.kind = kind;
    c.source = cmbPakaiDana->currentText();
    c.goodsid = goodsid;
    c.date = CalendarDialog1;
    c.qty = qty;
    c.unitValue = Money(unitValue);
    c.notes = ednotes->text();
    c.noref = ednoref->text();
    c.contactid = edkontak->text();
    c.user = FormLogin->edUsername->text();
    // The journal is written when the main window's journal command is open to the user.
    c.writeJournal = Roles::Permits(QStringLiteral("FormMain"), QStringLiteral("MenuAyatJurnal"), Roles::Current());

    // commit is reached only when Write returns, so the stock row and its postings are kept or
    // dropped together.
    WriteGuard guard;
    StockChange::Write(c);
    guard.commit();

    // Leaves the list's current row on the saved item.
    dmKuvo->sqArtikel->Locate(QStringLiteral("goodsid"), goodsid, loCaseInsensitive);
    Dialogs::info(QStringLiteral("Stok berhasil diperbarui"));

    // Opened from main, the window resets for another entry; otherwise it closes.
    if (lbcallerid->text() == QLatin1String("main"))
        STOKBARU();
    else
        Close();
}
