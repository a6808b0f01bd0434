/*
 * Edits one goods item: it either creates an item or corrects the item that is current in the
 * list's query, depending on whether the hidden edOP field holds "new". FormShow runs prepare,
 * which sets capital entry, enables the price boxes by login role and loads the four group names
 * from the group file. It then either clears the form or fills it from sqArtikel and from the
 * grosir and addprice tables. Saving checks the fields and reads the tier and group prices into a
 * TItemEntry, which it hands to ItemWriter inside a WriteGuard whose commit is called only after
 * the writer returns. A new code is first checked against soft-deleted rows and against live
 * duplicates. The raw price edit and its formatted read-only view share one spot and swap on
 * focus.
 */
#include "inventory/itemartikelupdate.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/softdelete.h"
#include "core/global.h"
#include "core/login.h"
#include "core/kontakupdate.h"
#include "core/numberentry.h"
#include "inventory/itemartikel.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/paths.h"

#include <QFile>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <stdexcept>

TFormItemArtikelUpdate *FormItemArtikelUpdate = nullptr;

namespace {
// Each suffix is appended to the goods code to form the grosiridx key of one tier: code "A1" gives
// "A1-01", "A1-02" and "A1-03". WritePrices writes these keys and loadItem reads them, so the two
// must use the same table.
const char *const tierSuffix[3] = {"-01", "-02", "-03"};

// The code point ranges are tested directly, so letters and digits outside ASCII, which QChar's
// own letter test would accept, are refused.
bool isAsciiLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// The edit belongs to parent through Qt's parent ownership. Its object name is the member's name,
// and it starts with the given text, which is empty by default.
QLineEdit *namedEdit(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setText(text);
    return e;
}

QLabel *namedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
} // namespace

// ---- writer ----

namespace ItemWriter {

// Always writes all three tier rows and all four group rows, including those whose values are 0.
// Tier rows are keyed by code plus suffix, and group rows by goods code and group name, so a
// second save of the same item uses the same keys again.
void WritePrices(const TItemEntry &e)
{
    // sqAll is the shared scratch query; every statement below runs through it in turn.
    TSQLQuery *q = dmKuvo->sqAll;
    for (int i = 0; i < 3; ++i)
        dmKuvo->ExecQuery(q, QStringLiteral("insert or replace into grosir (grosiridx, goodsid, qtymin, price) values (?, ?, ?, ?)"),
                          {e.goodsid + QLatin1String(tierSuffix[i]), e.goodsid, e.tierMin[i], e.tierPrice[i]});
    for (int i = 0; i < 4; ++i)
        dmKuvo->ExecQuery(q, QStringLiteral("insert or replace into addprice (goodsid, groupid, price) values (?, ?, ?)"),
                          {e.goodsid, e.groupName[i], e.groupPrice[i]});
}

// Adds the goods row, then a seed sale line and a zero stock row, then the prices. None of this is
// committed here.
void Insert(const TItemEntry &e, const QString &user)
{
    TSQLQuery *q = dmKuvo->sqAll;
    // Opening with "limit 0,1" gives a dataset with the table's columns while fetching at most one
    // row. Append and Post then add the new goods row through it.
    dmKuvo->OpenQuery(q, QStringLiteral("select * from goods limit 0,1"));
    q->Append();
    q->SetField(QStringLiteral("goodsid"), e.goodsid);
    q->SetField(QStringLiteral("description"), e.description);
    q->SetField(QStringLiteral("price"), e.price);
    q->SetField(QStringLiteral("discount"), e.discount);
    q->SetField(QStringLiteral("status"), QString(QLatin1String("")));
    q->SetField(QStringLiteral("hppcat"), e.hppcat);
    q->SetField(QStringLiteral("discountrp"), 0);
    q->Post();
    // The seed sale line is numbered by the count of all items, the new one included.
    dmKuvo->ExecQuery(q, QStringLiteral("insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, notes, status, pricehpp) "
                                        "select '0000000000', count(goodsid)+1, ?, 0, 0, 0, '', '', 0 from goods "),
                      {e.goodsid});
    // The seed stock row takes the next stockidx after the highest one present. It carries the
    // database's current date and the saving user as operator, with quantity and value 0.
    dmKuvo->ExecQuery(q, QStringLiteral("insert into itemaddstock (stockidx, goodsid, sdate, qty, moneyval, notes, operator, status) "
                                        "select max(stockidx)+1, ?, date('now'), 0, 0, '', ?, '' from itemaddstock "),
                      {e.goodsid, user});
    // The prices are written after the goods row and the seed rows, all in the caller's one write.
    WritePrices(e);
}

// Finds the goods row by goodsid and leaves the code itself untouched; the code field is read-only
// in edit mode.
void Update(const TItemEntry &e)
{
    dmKuvo->ExecQuery(dmKuvo->sqAll,
                      QStringLiteral("update goods set description=?, price=?, discount=?, hppcat=? where goodsid=? "),
                      {e.description, e.price, e.discount, e.hppcat, e.goodsid});
    WritePrices(e);
}

} // namespace ItemWriter

// ---- window ----

TFormItemArtikelUpdate::TFormItemArtikelUpdate(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikelUpdate"), parent)
{
    // On Windows this hint gives the window a thin, fixed-size dialog border; other platforms
    // ignore it.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);

    edgoodsid = namedEdit(this, "edgoodsid");
    eddescription = namedEdit(this, "eddescription");
    edprice = namedEdit(this, "edprice", QStringLiteral("0"));
    edpriceview = namedEdit(this, "edpriceview", QStringLiteral("0"));
    edpriceview->setReadOnly(true);
    edpriceview->setAlignment(Qt::AlignRight);
    edprice->setAlignment(Qt::AlignRight);
    eddiscount = namedEdit(this, "eddiscount", QStringLiteral("0"));
    form->addRow(QStringLiteral("Kode :"), edgoodsid);
    form->addRow(QStringLiteral("Nama Deskripsi :"), eddescription);
    // edprice and edpriceview sit in the same grid cell (0, 0). Only one of them is shown at a
    // time, so they take turns in one spot.
    auto *priceCell = new QWidget(this);
    auto *priceGrid = new QGridLayout(priceCell);
    priceGrid->setContentsMargins(0, 0, 0, 0);
    priceGrid->addWidget(edprice, 0, 0);
    priceGrid->addWidget(edpriceview, 0, 0);
    form->addRow(QStringLiteral("Harga :"), priceCell);
    form->addRow(QStringLiteral("Potongan (%) :"), eddiscount);
    rbtnhppYA = new QRadioButton(QStringLiteral("YA"), this);
    rbtnhppYA->setObjectName(QStringLiteral("rbtnhppYA"));
    rbtnhppTIDAK = new QRadioButton(QStringLiteral("TIDAK, ini produk jasa"), this);
    rbtnhppTIDAK->setObjectName(QStringLiteral("rbtnhppTIDAK"));
    auto *hpp = new QHBoxLayout;
    hpp->addWidget(rbtnhppYA);
    hpp->addWidget(rbtnhppTIDAK);
    form->addRow(QStringLiteral("Hitung HPP :"), hpp);

    gboxGrosir = new QGroupBox(QStringLiteral(" Harga Grosir "), this);
    gboxGrosir->setObjectName(QStringLiteral("gboxGrosir"));
    auto *gg = new QGridLayout(gboxGrosir);
    // These are pointers to the member pointers, so the loop can assign the members. Even indexes
    // are minimum quantities and odd indexes are prices, in the same order as tierNames.
    QLineEdit **tierEdits[6] = {&edGrosir1Min, &edGrosir1Price, &edGrosir2Min, &edGrosir2Price, &edGrosir3Min, &edGrosir3Price};
    const char *tierNames[6] = {"edGrosir1Min", "edGrosir1Price", "edGrosir2Min", "edGrosir2Price", "edGrosir3Min", "edGrosir3Price"};
    for (int i = 0; i < 3; ++i) {
        *tierEdits[2 * i] = namedEdit(gboxGrosir, tierNames[2 * i], QStringLiteral("0"));
        *tierEdits[2 * i + 1] = namedEdit(gboxGrosir, tierNames[2 * i + 1], QStringLiteral("0"));
        gg->addWidget(new QLabel(QStringLiteral("Jml. Minimal ke-%1 :").arg(i + 1), gboxGrosir), i, 0);
        gg->addWidget(*tierEdits[2 * i], i, 1);
        gg->addWidget(new QLabel(QStringLiteral("Harga :"), gboxGrosir), i, 2);
        gg->addWidget(*tierEdits[2 * i + 1], i, 3);
    }
    outer->addWidget(gboxGrosir);

    gboxAddPrice = new QGroupBox(QStringLiteral(" Harga Khusus (Prioritas) "), this);
    gboxAddPrice->setObjectName(QStringLiteral("gboxAddPrice"));
    auto *ga = new QGridLayout(gboxAddPrice);
    // The group labels and edits are filled the same way. Each label starts at "-" until
    // loadGroupNames replaces it with a group name.
    QLineEdit **groupEdits[4] = {&ledAddPrice1, &ledAddPrice2, &ledAddPrice3, &ledAddPrice4};
    QLabel **groupLabels[4] = {&lbAddPrice1, &lbAddPrice2, &lbAddPrice3, &lbAddPrice4};
    const char *groupEditNames[4] = {"ledAddPrice1", "ledAddPrice2", "ledAddPrice3", "ledAddPrice4"};
    const char *groupLabelNames[4] = {"lbAddPrice1", "lbAddPrice2", "lbAddPrice3", "lbAddPrice4"};
    for (int i = 0; i < 4; ++i) {
        *groupLabels[i] = namedLabel(gboxAddPrice, groupLabelNames[i], QStringLiteral("-"));
        *groupEdits[i] = namedEdit(gboxAddPrice, groupEditNames[i], QStringLiteral("0"));
        ga->addWidget(new QLabel(QStringLiteral("Ke-%1").arg(i + 1), gboxAddPrice), i, 0);
        ga->addWidget(*groupLabels[i], i, 1);
        ga->addWidget(new QLabel(QStringLiteral("Harga :"), gboxAddPrice), i, 2);
        ga->addWidget(*groupEdits[i], i, 3);
    }
    outer->addWidget(gboxAddPrice);

    // MemoGroup stays hidden and only holds the group file's lines.
    MemoGroup = new QPlainTextEdit(this);
    MemoGroup->setObjectName(QStringLiteral("MemoGroup"));
    MemoGroup->hide();
    // edOP stays hidden. Its text is the mode that prepare and bbtnSimpanClick read, where "new"
    // means create.
    edOP = namedEdit(this, "edOP");
    edOP->hide();
    bbtnSimpan = new QPushButton(QStringLiteral("Simpan"), this);
    bbtnSimpan->setObjectName(QStringLiteral("bbtnSimpan"));
    // With auto-default off, focus on the button does not make it the default that Return in a
    // field would press. Return in edgoodsid is kept for barcode conversion.
    bbtnSimpan->setAutoDefault(false);
    outer->addWidget(bbtnSimpan, 0, Qt::AlignRight);
    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormItemArtikelUpdate::bbtnSimpanClick);

    // The filters act on what the user types, pastes or drops: text the program writes into a
    // field is never cut.
    Field::Text(edgoodsid, &TFormItemArtikelUpdate::edgoodsidKeyPress, 20, Field::While(&m_upper));
    Field::Text(eddescription, &TFormItemArtikelUpdate::eddescriptionKeyPress, 25, Field::While(&m_upper));
    Field::Text(edprice, &TFormItemArtikelUpdate::edpriceKeyPress, 10);
    // The discount uses the price's digits-only filter with three characters, so up to 999 can be
    // typed; bbtnSimpanClick then accepts only 0 to 100.
    Field::Text(eddiscount, &TFormItemArtikelUpdate::edpriceKeyPress, 3);
    for (QLineEdit *e : {edGrosir1Min, edGrosir2Min, edGrosir3Min})
        Field::Quantity(e);
    for (QLineEdit *e : {edGrosir1Price, edGrosir2Price, edGrosir3Price, ledAddPrice1, ledAddPrice2, ledAddPrice3, ledAddPrice4})
        Field::Amount(e);
    // These filters route a key release in the code field, focus leaving the raw price, and focus
    // entering the price view to the handlers in eventFilter.
    edgoodsid->installEventFilter(this);
    edprice->installEventFilter(this);
    edpriceview->installEventFilter(this);

    // Starts with the formatted price view shown and the raw edit hidden.
    FormCreate();
}

void TFormItemArtikelUpdate::FormCreate()
{
    edprice->hide();
    edpriceview->show();
}

// Accepts codes such as "AB-1.2"; a space or "/" is refused.
bool TFormItemArtikelUpdate::edgoodsidKeyPress(QChar key)
{
    return isAsciiLetterOrDigit(key) || key == QLatin1Char('-') || key == QLatin1Char('.');
}

bool TFormItemArtikelUpdate::eddescriptionKeyPress(QChar key)
{
    // On top of ASCII letters and digits, only these eight characters are allowed, the space among
    // them.
    static const QString extra = QStringLiteral(" &(),-./");
    return isAsciiLetterOrDigit(key) || extra.contains(key);
}

// Digits only, with no point or minus, so a price is typed as a whole number.
bool TFormItemArtikelUpdate::edpriceKeyPress(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

// Never consumes an event: each one is still passed to KForm::eventFilter. Focus changes caused by
// switching windows or by a popup are ignored, so the price fields do not swap on them.
bool TFormItemArtikelUpdate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edgoodsid && event->type() == QEvent::KeyRelease) {
        edgoodsidKeyUp(static_cast<QKeyEvent *>(event)->key());
    } else if (watched == edprice && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The visibility test skips a focus-out that arrives when edprice has already been hidden.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && edprice->isVisible())
            edpriceExit();
    } else if (watched == edpriceview && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            edpriceviewEnter();
    }
    return KForm::eventFilter(watched, event);
}

// Acts only on the release of Return or Enter. Without the settings window, all three barcode
// clean-ups are off.
void TFormItemArtikelUpdate::edgoodsidKeyUp(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const bool space = FormAppSeting && FormAppSeting->cbxBarcodeRemoveSpace->isChecked();
    const bool asterisk = FormAppSeting && FormAppSeting->cbxBarcodeRemoveAsterix->isChecked();
    const bool zero = FormAppSeting && FormAppSeting->cbxBarcodeRemoveZero->isChecked();
    edgoodsid->setText(AppGlobal.BarcodeToAppStr(edgoodsid->text(), space, asterisk, zero));
    eddescription->setFocus();
}

// Copies the raw price into the formatted view and shows the view again. This is the reverse of
// edpriceviewEnter.
void TFormItemArtikelUpdate::edpriceExit()
{
    // An empty raw price shows as 0 rather than failing.
    edpriceview->setText(Amount::Format(edprice->text().toDouble()));
    edpriceview->show();
    edprice->hide();
}

// Entering the read-only view hands the focus to the raw edit in its place.
void TFormItemArtikelUpdate::edpriceviewEnter()
{
    edprice->show();
    edpriceview->hide();
    edprice->setFocus();
    // The first digit typed replaces the "0" instead of pushing the last one past the ten allowed.
    edprice->selectAll();
}

// Code and description become empty and every number field becomes "0". Both kind buttons end up
// unchecked, so a save stays refused until a kind is chosen.
void TFormItemArtikelUpdate::ClearForm()
{
    edgoodsid->clear();
    eddescription->clear();
    for (QLineEdit *e : {edprice, edpriceview, eddiscount, edGrosir1Min, edGrosir1Price, edGrosir2Min, edGrosir2Price,
                         edGrosir3Min, edGrosir3Price, ledAddPrice1, ledAddPrice2, ledAddPrice3, ledAddPrice4})
        e->setText(QStringLiteral("0"));
    edprice->hide();
    edpriceview->show();
    // Radio buttons of one group cannot all be unchecked while they exclude each other.
    for (QRadioButton *r : {rbtnhppYA, rbtnhppTIDAK}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TFormItemArtikelUpdate::FormShow()
{
    // prepare runs inside RunAction, so its failures are reported there and do not leave this
    // method.
    RunAction([this] { prepare(); });
}

void TFormItemArtikelUpdate::prepare()
{
    // Read on each show, so a change in the settings applies from the next opening.
    m_upper = FormAppSeting && FormAppSeting->cbxCapitalEntri->isChecked();
    const QString role = FormLogin ? FormLogin->lbUserAkses->text() : QString();
    // Only the MAN and ADM roles may edit the tier and group prices; for any other role, or with
    // no login window, both boxes are disabled.
    const bool pricesAllowed = role == QLatin1String("MAN") || role == QLatin1String("ADM");
    gboxGrosir->setEnabled(pricesAllowed);
    gboxAddPrice->setEnabled(pricesAllowed);
    // The tiers are reset before any loading, so an item with no tier row shows 0 rather than the
    // values of the item shown before.
    for (QLineEdit *e : {edGrosir1Min, edGrosir1Price, edGrosir2Min, edGrosir2Price, edGrosir3Min, edGrosir3Price})
        e->setText(QStringLiteral("0"));
    // A group file that cannot be used is reported once here; the item still opens, and its
    // save is refused, so no price lands under a name read from such a file.
    RunAction([this] { loadGroupNames(); });
    // The group names must be loaded before loadItem, because loadItem looks up group prices by
    // the labels' texts.
    if (edOP->text() == QLatin1String("new")) {
        edgoodsid->setReadOnly(false);
        ClearForm();
        edgoodsid->setFocus();
    } else {
        edgoodsid->setReadOnly(true);
        loadItem();
        eddescription->setFocus();
    }
}

void TFormItemArtikelUpdate::loadGroupNames()
{
    m_groupsLoaded = false;
    for (QLabel *l : {lbAddPrice1, lbAddPrice2, lbAddPrice3, lbAddPrice4})
        l->setText(QStringLiteral("-"));
    MemoGroup->clear();
    const QStringList lines = KontakData::ReadGroupFile(5);
    MemoGroup->setPlainText(lines.join(QLatin1Char('\n')));
    lbAddPrice1->setText(lines.at(1));
    lbAddPrice2->setText(lines.at(2));
    lbAddPrice3->setText(lines.at(3));
    lbAddPrice4->setText(lines.at(4));
    m_groupsLoaded = true;
}

// When the list window exists, it syncs the query to its grid first; the fields then come from
// sqArtikel's current row.
void TFormItemArtikelUpdate::loadItem()
{
    TSQLQuery *list = dmKuvo->sqArtikel;
    if (FormItemArtikel)
        FormItemArtikel->SyncQueryToGrid();
    const QString code = list->FieldByName(QStringLiteral("goodsid")).AsString();
    edgoodsid->setText(code);
    eddescription->setText(list->FieldByName(QStringLiteral("description")).AsString());
    edprice->setText(list->FieldByName(QStringLiteral("price")).AsString());
    eddiscount->setText(list->FieldByName(QStringLiteral("discount")).AsString());
    edpriceview->setText(Amount::Format(list->FieldByName(QStringLiteral("price")).AsFloat()));
    edprice->hide();
    edpriceview->show();
    // Only "1" selects YA; any other stored value, empty included, selects TIDAK.
    if (list->FieldByName(QStringLiteral("hppcat")).AsString() == QLatin1String("1"))
        rbtnhppYA->setChecked(true);
    else
        rbtnhppTIDAK->setChecked(true);

    TSQLQuery *q = dmKuvo->sqAll;
    QLineEdit *mins[3] = {edGrosir1Min, edGrosir2Min, edGrosir3Min};
    QLineEdit *prices[3] = {edGrosir1Price, edGrosir2Price, edGrosir3Price};
    // A tier with no row keeps the "0" that prepare set.
    for (int i = 0; i < 3; ++i) {
        dmKuvo->OpenQuery(q, QStringLiteral("select * from grosir where grosiridx=? "), {code + QLatin1String(tierSuffix[i])});
        if (!q->IsEmpty()) {
            mins[i]->setText(q->FieldByName(QStringLiteral("qtymin")).AsString());
            prices[i]->setText(q->FieldByName(QStringLiteral("price")).AsString());
        }
    }
    QLabel *labels[4] = {lbAddPrice1, lbAddPrice2, lbAddPrice3, lbAddPrice4};
    QLineEdit *groups[4] = {ledAddPrice1, ledAddPrice2, ledAddPrice3, ledAddPrice4};
    // Each group's price is looked up under the label's name; a missing row shows "0", so no value
    // is carried over from the item shown before.
    for (int i = 0; i < 4; ++i) {
        dmKuvo->OpenQuery(q, QStringLiteral("select * from addprice where goodsid=? and groupid=? "), {code, labels[i]->text()});
        groups[i]->setText(q->IsEmpty() ? QStringLiteral("0") : q->FieldByName(QStringLiteral("price")).AsString());
    }
}

// Reads the fields in order: tier 1 minimum, then tier 1 price, and so on for tiers 2 and 3, then
// the four group prices. It stops at the first field that is not a number and leaves the focus on
// it. The group names are taken from the labels.
bool TFormItemArtikelUpdate::readPrices(TItemEntry &e)
{
    // An emptied field counts 0, as the fields start.
    auto number = [](QLineEdit *ed, const QString &name, NumberEntry::Kind kind, double *out) {
        if (ed->text().trimmed().isEmpty()) {
            *out = 0;
            return true;
        }
        if (NumberEntry::Check(ed->text(), name, kind, false, out))
            return true;
        ed->setFocus();
        return false;
    };
    QLineEdit *mins[3] = {edGrosir1Min, edGrosir2Min, edGrosir3Min};
    QLineEdit *prices[3] = {edGrosir1Price, edGrosir2Price, edGrosir3Price};
    QLineEdit *groups[4] = {ledAddPrice1, ledAddPrice2, ledAddPrice3, ledAddPrice4};
    QLabel *labels[4] = {lbAddPrice1, lbAddPrice2, lbAddPrice3, lbAddPrice4};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        if (!number(mins[i], QStringLiteral("Jml. Minimal ke-") + n, NumberEntry::Quantity, &e.tierMin[i])
            || !number(prices[i], QStringLiteral("Harga grosir ke-") + n, NumberEntry::Amount, &e.tierPrice[i]))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        e.groupName[i] = labels[i]->text();
        if (!number(groups[i], QStringLiteral("Harga khusus ") + e.groupName[i], NumberEntry::Amount, &e.groupPrice[i]))
            return false;
    }
    return true;
}

// The list query moves to the code without regard to case, and the list window's grid is then
// synced to it.
void TFormItemArtikelUpdate::locateInList(const QString &code)
{
    dmKuvo->sqArtikel->Locate(QStringLiteral("goodsid"), code, loCaseInsensitive);
    if (FormItemArtikel)
        FormItemArtikel->SyncGridToQuery();
}

void TFormItemArtikelUpdate::bbtnSimpanClick()
{
    // hpp is "1" for YA, "0" for TIDAK, and empty when neither is checked, which refuses the save
    // below.
    const QString hpp = rbtnhppYA->isChecked() ? QStringLiteral("1") : rbtnhppTIDAK->isChecked() ? QStringLiteral("0") : QString();
    TItemEntry e;
    e.goodsid = edgoodsid->text();
    e.description = eddescription->text();
    e.hppcat = hpp;
    // A missing code, description, raw price or kind ends the save with no message.
    if (e.goodsid.isEmpty() || e.description.isEmpty() || edprice->text().isEmpty() || hpp.isEmpty())
        return;
    if (eddiscount->text().isEmpty())
        eddiscount->setText(QStringLiteral("0"));

    if (!NumberEntry::Check(edprice->text(), QStringLiteral("Harga"), NumberEntry::Amount, false, &e.price))
        return;
    bool ok = false;
    // toInt accepts only a whole number: "150" is refused by the range and "1.5" by the parse.
    e.discount = eddiscount->text().toInt(&ok);
    if (!ok || e.discount < 0 || e.discount > 100) {
        Dialogs::warning(QStringLiteral("Potongan (%) harus angka 0 sampai 100."));
        eddiscount->setFocus();
        return;
    }
    if (!m_groupsLoaded) {
        // Without the group names the group prices would be written under wrong names.
        Dialogs::warning(QStringLiteral("Nama grup harga khusus dari addprce.cfg tidak terbaca, data tidak disimpan."));
        return;
    }

    // Edit path. The window closes with mrOk only when the write's RunAction reports success.
    if (edOP->text() != QLatin1String("new")) {
        if (!readPrices(e))
            return;
        const bool saved = RunAction([&] {
            WriteGuard g;
            ItemWriter::Update(e);
            g.commit();
        });
        if (saved) {
            RunAction([&] { locateInList(e.goodsid); });
            ModalResult = mrOk;
            Close();
        }
        return;
    }

    bool deleted = false, duplicate = false;
    // Checks against the table before writing. A failed query ends the save.
    if (!RunAction([&] {
            TSQLQuery *q = dmKuvo->sqAll;
            dmKuvo->OpenQuery(q, QStringLiteral("select * from goods where goodsid=? and status='*' "), {e.goodsid});
            deleted = !q->IsEmpty();
            // The table itself is asked: the list may be narrowed by a search.
            dmKuvo->OpenQuery(q, QStringLiteral("select count(*) as n from goods where goodsid=? collate nocase "
                                                "and (status is null or ") + Live::Goods() + QStringLiteral(") "),
                              {e.goodsid});
            duplicate = q->FieldByName(QStringLiteral("n")).AsInteger() > 0;
        }))
        return;

    // A soft-deleted row with the same code is offered for revival instead. Only its status is
    // cleared: the description and prices typed now are not written.
    if (deleted) {
        if (!OfferRevive([&] {
                dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update goods set status='' where goodsid=? and status='*' "),
                                  {e.goodsid});
            }))
            return;
        RunAction([&] { locateInList(e.goodsid); });
        ModalResult = mrOk;
        Close();
        return;
    }
    if (duplicate) {
        Dialogs::warning(QStringLiteral("Data ditolak, ada kode yang sama"));
        return;
    }
    // The prices are read only after the code has passed both checks.
    if (!readPrices(e))
        return;
    // The user name is empty when there is no login window.
    const QString user = FormLogin ? FormLogin->edUsername->text() : QString();
    const bool saved = RunAction([&] {
        WriteGuard g;
        ItemWriter::Insert(e, user);
        g.commit();
    });
    if (!saved)
        return;
    // After a new item is added, the form is cleared and the window stays open for the next one.
    RunAction([&] { locateInList(e.goodsid); });
    ClearForm();
    edgoodsid->setFocus();
}
