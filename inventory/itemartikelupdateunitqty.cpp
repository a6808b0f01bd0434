/*
 * Keeps the hidden item code's other units in the goodsunt table and shows them in the grid under
 * a title row, laying the waiting changes over the stored rows. Each addition or deletion is first
 * tried in a write that is never committed; only when the database takes it does it join
 * m_pending. m_pending and the hidden "edited" marker are what commitEdits later writes in one
 * committed write, on FormClose or on a hide the program itself causes. When the caller tag is
 * "penjualan", the management panel is disabled. In that case "Pilih" multiplies the typed count
 * by the chosen unit's content and hands the result to the counter's two callbacks.
 */
#include "inventory/itemartikelupdateunitqty.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "core/roles.h"
#include "inventory/itemartikel.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"

#include <QHeaderView>
#include <QMap>
#include <QHideEvent>

TFormItemArtikelUpdateUnitQty *FormItemArtikelUpdateUnitQty = nullptr;

namespace {

// commitEdits writes only while lbedited holds this marker; tryChange sets it and mayOpen clears
// it.
const QString kEdited = QStringLiteral("edited");
// The panel starts at x 273 and ends at 421, so 425 shows it and 273 cuts it off exactly at its
// left edge.
constexpr int kWideWidth = 425;   // managing: the panel beside the grid
constexpr int kNarrowWidth = 273; // picking: the panel lies beyond the window's edge
constexpr int kHeight = 262;
constexpr int kManageHeight = 192; // managing: no quantity or "Pilih" under the grid

// ASCII letters only, so accented or other non-Latin letters are refused even though
// QChar::isLetter would accept them.
bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9';
}

// Gives an empty string for a cell that has no item, such as a row created by setRowCount but
// never filled.
QString cellText(const QTableWidget *grid, int row, int col)
{
    const QTableWidgetItem *it = grid->item(row, col);
    return it ? it->text() : QString();
}

} // namespace

TFormItemArtikelUpdateUnitQty::TFormItemArtikelUpdateUnitQty(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikelUpdateUnitQty"), parent)
{
    setWindowTitle(QStringLiteral("Kelola Satuan Artikel"));

    // Row 0 holds the column titles; BACASATUAN keeps it by shrinking the grid back to one row.
    sgriddata = named(new QTableWidget(1, 2, this), "sgriddata");
    sgriddata->setGeometry(5, 5, 263, 180);
    sgriddata->horizontalHeader()->hide();
    sgriddata->verticalHeader()->hide();
    sgriddata->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgriddata->setSelectionMode(QAbstractItemView::SingleSelection);
    sgriddata->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const char *titles[2] = {"Satuan Lain", "Isi per Satuan"};
    for (int c = 0; c < 2; ++c) {
        auto *it = new QTableWidgetItem(QString::fromLatin1(titles[c]));
        // Enabled but not selectable, so the title row cannot become the selected unit row.
        it->setFlags(Qt::ItemIsEnabled);
        QFont bold = it->font();
        bold.setBold(true);
        it->setFont(bold);
        sgriddata->setItem(0, c, it);
        sgriddata->setColumnWidth(c, 125);
    }

    lbjmljual = named(new QLabel(QStringLiteral("Masukkan Jumlah Satuan : "), this), "lbjmljual");
    lbjmljual->setGeometry(5, 192, 175, 24);
    edjmljual = named(new QLineEdit(this), "edjmljual");
    edjmljual->setGeometry(183, 192, 85, 24);
    edjmljual->setAlignment(Qt::AlignRight);
    lbjmljual->setBuddy(edjmljual);
    bbtnPilih = named(new QPushButton(QStringLiteral("Pilih"), this), "bbtnPilih");
    bbtnPilih->setGeometry(183, 224, 85, 30);

    panelKelolaSat = named(new QWidget(this), "panelKelolaSat");
    panelKelolaSat->setGeometry(273, 5, 148, 180);
    lbSatuanBaru = named(new QLabel(QStringLiteral("Satuan Baru"), panelKelolaSat), "lbSatuanBaru");
    lbSatuanBaru->setGeometry(4, 0, 140, 20);
    edSatuanBaru = named(new QLineEdit(panelKelolaSat), "edSatuanBaru");
    edSatuanBaru->setGeometry(4, 20, 140, 24);
    // The column holds seven characters.
    lbSatuanBaru->setBuddy(edSatuanBaru);
    lbJumlah = named(new QLabel(QStringLiteral("Isi per Satuan"), panelKelolaSat), "lbJumlah");
    lbJumlah->setGeometry(4, 50, 140, 20);
    edJumlah = named(new QLineEdit(panelKelolaSat), "edJumlah");
    edJumlah->setGeometry(4, 70, 140, 24);
    // A smallint column: four digits always fit.
    edJumlah->setAlignment(Qt::AlignRight);
    lbJumlah->setBuddy(edJumlah);
    bbtnTambah = named(new QPushButton(QStringLiteral("<< Tambahkan"), panelKelolaSat), "bbtnTambah");
    bbtnTambah->setGeometry(4, 106, 140, 30);
    bbtnHapus = named(new QPushButton(QStringLiteral("Hapus >>"), panelKelolaSat), "bbtnHapus");
    bbtnHapus->setGeometry(4, 142, 140, 30);

    lbgoodsid = named(new QLabel(this), "lbgoodsid");
    lbedited = named(new QLabel(this), "lbedited");
    lbcallerid = named(new QLabel(this), "lbcallerid");
    // These hidden labels carry state: the item code and caller tag set by whoever opens the
    // window, and the edited marker.
    for (QLabel *l : {lbgoodsid, lbedited, lbcallerid})
        l->hide();

    // Typed or pasted alike: seven letters for a unit name, a smallint's four digits for its
    // content, three digits for the count sold.
    Field::Text(edSatuanBaru, Field::FromKeyPress([this](QChar &k) { edSatuanBaruKeyPress(k); }), 7,
                Field::While(&m_upperCase));
    Field::Text(edJumlah, Field::FromKeyPress([this](QChar &k) { edJumlahKeyPress(k); }), 4);
    // The count to sell shares the digit-only filter of the content entry, limited to three
    // digits.
    Field::Text(edjmljual, Field::FromKeyPress([this](QChar &k) { edJumlahKeyPress(k); }), 3);
    connect(bbtnTambah, &QPushButton::clicked, this, &TFormItemArtikelUpdateUnitQty::bbtnTambahClick);
    connect(bbtnHapus, &QPushButton::clicked, this, &TFormItemArtikelUpdateUnitQty::bbtnHapusClick);
    connect(bbtnPilih, &QPushButton::clicked, this, &TFormItemArtikelUpdateUnitQty::bbtnPilihClick);
    connect(sgriddata, &QTableWidget::currentCellChanged, this, &TFormItemArtikelUpdateUnitQty::sgriddataSelection);

    setFixedSize(kWideWidth, kHeight);
}

// Any other caller tag, including an empty one, means managing.
bool TFormItemArtikelUpdateUnitQty::picking() const
{
    return lbcallerid->text() == QLatin1String("penjualan");
}

// The checks made before anything is shown, so a refused window never appears.
bool TFormItemArtikelUpdateUnitQty::mayOpen()
{
    // Read at each opening, so a change to the capital-entry setting applies from the next
    // opening; it is false while the settings form does not exist.
    m_upperCase = FormAppSeting && FormAppSeting->cbxCapitalEntri->isChecked();
    lbedited->clear();
    // Cleared before loading so the grid shows only stored units, not the waiting changes of an
    // earlier opening.
    m_pending.clear();
    if (!Roles::ManagerOrAdmin())
        return false;
    if (!RunAction([this] { BACASATUAN(); }))
        return false;
    // A grid of one row has only the titles, meaning the item has no other units.
    if (picking() && sgriddata->rowCount() <= 1) {
        Dialogs::warning(QStringLiteral("Tidak ada satuan lain."));
        return false;
    }
    return true;
}

void TFormItemArtikelUpdateUnitQty::setVisible(bool visible)
{
    // Only the step from hidden to shown is checked; hiding, or showing an already visible window,
    // passes straight through.
    if (visible && !isVisible() && !mayOpen())
        return;
    KForm::setVisible(visible);
}

void TFormItemArtikelUpdateUnitQty::FormShow()
{
    const bool pick = picking();
    panelKelolaSat->setEnabled(!pick);
    // For example, managing gives 425 by 192, which cuts off the count entry and "Pilih" that
    // start at y 192.
    setFixedSize(pick ? kNarrowWidth : kWideWidth, pick ? kHeight : kManageHeight);
    bbtnPilih->setVisible(pick);
    lbjmljual->setVisible(pick);
    edjmljual->setVisible(pick);
    // Preselects the first unit, so "Pilih" and "Hapus" have a row without a click.
    if (sgriddata->rowCount() > 1)
        sgriddata->setCurrentCell(1, 0);
    if (pick) {
        // Called directly because currentCellChanged is not emitted when the cell was already
        // current.
        sgriddataSelection();
        edjmljual->clear();
        edjmljual->setFocus();
    } else {
        edSatuanBaru->setFocus();
    }
}

void TFormItemArtikelUpdateUnitQty::BACASATUAN()
{
    sgriddata->setRowCount(1);
    edSatuanBaru->clear();
    edJumlah->clear();
    // The stored units with the waiting changes laid over them, by unit name as the table's
    // key orders them.
    QMap<QString, QString> shown;
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q, QStringLiteral("select * from goodsunt where goodsid=?"), {lbgoodsid->text()});
    for (q->First(); !q->Eof(); q->Next())
        shown.insert(q->FieldByName(QStringLiteral("unit")).AsString(), q->FieldByName(QStringLiteral("qty")).AsString());
    // Applied in the order made: an addition and then a deletion of the same unit leaves it out,
    // and an addition over a stored name replaces its content.
    for (const UnitChange &c : std::as_const(m_pending)) {
        if (c.add)
            shown.insert(c.unit, QString::number(c.qty));
        else
            shown.remove(c.unit);
    }
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const int row = sgriddata->rowCount();
        sgriddata->setRowCount(row + 1);
        sgriddata->setItem(row, 0, new QTableWidgetItem(it.key()));
        sgriddata->setItem(row, 1, new QTableWidgetItem(it.value()));
    }
}

// Opens no write of its own; the caller's WriteGuard decides whether the statements are committed.
void TFormItemArtikelUpdateUnitQty::writeChanges(const QList<UnitChange> &changes)
{
    const QString code = lbgoodsid->text();
    TSQLQuery *q = dmKuvo->sqAll;
    for (const UnitChange &c : changes) {
        if (c.add) {
            // The query is reopened for every addition because a deletion run before it reuses the
            // same query.
            dmKuvo->OpenQuery(q, QStringLiteral("select * from goodsunt where goodsid=?"), {code});
            q->Append();
            q->SetField(QStringLiteral("goodsid"), code);
            q->SetField(QStringLiteral("qty"), c.qty);
            q->SetField(QStringLiteral("unit"), c.unit);
            q->Post();
        } else {
            dmKuvo->ExecQuery(q, QStringLiteral("delete from goodsunt where goodsid=? and unit=?"), {code, c.unit});
        }
    }
}

bool TFormItemArtikelUpdateUnitQty::tryChange(const UnitChange &change)
{
    // The change is tried with those waiting before it and undone at once: a unit the item
    // already has is refused now with the database's own error, not when the window closes.
    QList<UnitChange> all = m_pending;
    all << change;
    // On failure neither m_pending nor the marker changes, so nothing of the refused change is
    // written at close.
    if (!RunAction([&] {
            WriteGuard g;
            writeChanges(all);
        }))
        return false;
    m_pending << change;
    lbedited->setText(kEdited);
    return true;
}

void TFormItemArtikelUpdateUnitQty::bbtnTambahClick()
{
    if (!Roles::ManagerOrAdmin())
        return;
    const QString unit = edSatuanBaru->text();
    const QString content = edJumlah->text();
    if (content.isEmpty() || unit.isEmpty()) {
        Dialogs::message(QStringLiteral("Informasi"), QStringLiteral("Silahkan lengkapi data satuan"), Dialogs::Kind::Warning);
        return;
    }
    // The entry allows at most four digits, so toInt always fits: "9999" gives 9999.
    const bool added = tryChange({true, unit, content.toInt()});
    // The grid is reloaded in either case; reloading empties both entries, which is why a refused
    // entry is typed back below.
    RunAction([this] { BACASATUAN(); });
    if (!added) {
        // What was typed stays for correction.
        edSatuanBaru->setText(unit);
        edJumlah->setText(content);
    }
    edSatuanBaru->setFocus();
}

void TFormItemArtikelUpdateUnitQty::bbtnHapusClick()
{
    const int row = sgriddata->currentRow();
    // Row 0 is the title row and is never deleted.
    if (sgriddata->rowCount() <= 1 || row < 1)
        return;
    if (!Roles::ManagerOrAdmin())
        return;
    const QString unit = cellText(sgriddata, row, 0);
    const QString content = cellText(sgriddata, row, 1);
    if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"),
                                 QStringLiteral("Apakah akan menghapus satuan ") + unit + QLatin1Char('/') + content
                                     + QLatin1Char('?')))
        return;
    if (!tryChange({false, unit, 0}))
        return;
    // The row is removed directly, without reloading, since the deletion is already in m_pending.
    AppGlobal.DeleteRowInStringGrid(sgriddata, row);
    edSatuanBaru->setFocus();
}

void TFormItemArtikelUpdateUnitQty::bbtnPilihClick()
{
    const int unitRow = sgriddata->currentRow();
    // Needs a unit row and the counter callback wired in by the shell.
    if (unitRow < 1 || !FillCounterLine)
        return;
    if (edjmljual->text().isEmpty()) {
        Dialogs::warning(QStringLiteral("Silahkan masukkan jumlah satuan"));
        edjmljual->setFocus();
        return;
    }
    const qlonglong n = edjmljual->text().toLongLong();
    // For example, 3 typed on a unit "BOX" holding 12 sends quantity "36" with note "3 BOX".
    const qlonglong c = cellText(sgriddata, unitRow, 1).toLongLong();
    const QString note = QString::number(n) + QLatin1Char(' ') + cellText(sgriddata, unitRow, 0);
    const int line = FillCounterLine(QString::number(n * c), note);
    ModalResult = mrOk;
    Close();
    // Called after Close, so the counter's grid gets the focus only once this window is gone.
    FocusCounterLine(line);
}

void TFormItemArtikelUpdateUnitQty::sgriddataSelection()
{
    const int row = sgriddata->currentRow();
    // For example, with "BOX" selected the caption reads "Masukkan jumlah BOX : "; with no unit
    // row it reads "Masukkan jumlah  : ".
    lbjmljual->setText(QStringLiteral("Masukkan jumlah ") + (row >= 1 ? cellText(sgriddata, row, 0) : QString())
                       + QStringLiteral(" : "));
}

void TFormItemArtikelUpdateUnitQty::edJumlahKeyPress(QChar &key)
{
    // A null character makes the field drop the key, whether typed or pasted.
    if (!isDigit(key))
        key = QChar();
}

void TFormItemArtikelUpdateUnitQty::edSatuanBaruKeyPress(QChar &key)
{
    if (!isLetter(key))
        key = QChar();
    else if (m_upperCase)
        key = key.toUpper();
}

void TFormItemArtikelUpdateUnitQty::commitEdits()
{
    // With no marker there is nothing to write; without a connection the changes stay in m_pending
    // and the marker stays cleared until the next opening.
    if (lbedited->text() != kEdited || !dmKuvo || !dmKuvo->Connected())
        return;
    lbedited->clear();
    const QList<UnitChange> changes = m_pending;
    // Marker and list are emptied before writing, so any later call, such as a hide following a
    // close, finds nothing to repeat.
    m_pending.clear();
    const QString code = lbgoodsid->text();
    RunAction([&] {
        WriteGuard g;
        writeChanges(changes);
        g.commit();
        // Moves the item list's query to this item so its grid is resynchronised on the changed
        // item.
        dmKuvo->sqArtikel->Locate(QStringLiteral("goodsid"), code, loCaseInsensitive);
        if (FormItemArtikel)
            FormItemArtikel->SyncGridToQuery();
    });
}

void TFormItemArtikelUpdateUnitQty::FormClose()
{
    commitEdits();
}

void TFormItemArtikelUpdateUnitQty::hideEvent(QHideEvent *event)
{
    // Hidden other than by closing (the program ending): the changes are kept all the same.
    if (!event->spontaneous())
        commitEdits();
    KForm::hideEvent(event);
}
