/*
 * Implements the item list window, which shows the live goods in a grid over the shared query
 * sqArtikel. From it the user can add, correct, restock, manage units, import or export CSV, mark
 * items deleted, print the list or barcodes, search and sort. When MenuPilih is enabled the window
 * works as a picker instead, and hands the chosen code to the caller named in edcaller. The hidden
 * edUrut field holds the sort field; the list builders registered with TdmKuvo read it each time a
 * list is rebuilt. The grid's current row and the query cursor are kept in step in both
 * directions, and currentCode syncs before it reads. Most database work runs inside RunAction, and
 * its bool result decides whether the next steps run.
 */
#include "inventory/itemartikel.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/docprint.h"
#include "core/global.h"
#include "core/login.h"
#include "core/querymodel.h"
#include "core/roles.h"
#include "core/shopreport.h"
#include "core/softdelete.h"
#include "inventory/itemartikel_import.h"
#include "inventory/itemartikelupdate.h"
#include "inventory/itemartikelupdatestok.h"
#include "inventory/itemartikelupdateunitqty.h"
#include "inventory/laporanperubahanstok.h"
#include "inventory/printbarcode.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/printer.h"
#include "platform/report.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QEvent>
#include <QHeaderView>
#include <QScopeGuard>
#include <QVBoxLayout>

TFormItemArtikel *FormItemArtikel = nullptr;

// Any value other than "description" becomes "goodsid"; for example "price" or an empty string
// sort by code.
QString ItemOrderField(const QString &order)
{
    // The order column reaches the statement text, so it comes from a fixed list.
    return order == QLatin1String("description") ? order : QStringLiteral("goodsid");
}

QString ItemListSql(const QString &order)
{
    // The goods rows with their last stock row, kept by the schema's triggers; the two orders
    // read a covering index each. Equal names keep the code order.
    const QString field = ItemOrderField(order);
    // The last stock index is aliased as "max(s1.stockidx)" so that readers expecting that column
    // name still find it. An order of "description" yields "order by description, goodsid", and
    // anything else yields "order by goodsid".
    return QStringLiteral("select goodsid, description, price, discount, status, hppcat, discountrp, "
                          "laststockidx as \"max(s1.stockidx)\", lastmoneyval as moneyval from kuvo_goodslist where ")
        + Live::Goods() + QStringLiteral(" order by ")
        + (field == QLatin1String("description") ? QStringLiteral("description, goodsid") : field);
}

QString StockListSql(const QString &order)
{
    // Two correlated sums for each item give the stock added and the quantity sold, each limited
    // by its own Live condition. An item with no matching rows gets NULL rather than 0, as SQL's
    // sum does over no rows. Equal descriptions here have no code tiebreak.
    return QStringLiteral("select g.goodsid, g.description,     (select sum(s.qty) from itemaddstock s where "
                          "s.goodsid=g.goodsid and ")
        + Live::StockChanges(u"s")
        + QStringLiteral(") as stockadd,     (select sum(t.qty) from transact_item t where t.goodsid=g.goodsid and ")
        + Live::SaleLines(u"t") + QStringLiteral(") as stocktrx from goods g where ") + Live::Goods(u"g")
        + QStringLiteral(" order by g.") + ItemOrderField(order);
}

namespace {

QString amountText(const QVariant &v)
{
    // An invalid or null value shows as an empty cell, not as a formatted zero.
    if (!v.isValid() || v.isNull())
        return QString();
    return Amount::Format(v.toDouble());
}

// Other windows are reached by their controls' names, as the program's windows write into
// each other's fields.
bool setTextOf(QObject *form, const char *name, const QString &text)
{
    // Returns whether Named::setText succeeded; the callers in this file do not check it.
    return Named::setText(form, QString::fromLatin1(name), text);
}


QString currentRole()
{
    // Without a login window the role is empty, which every cashier check here treats as not a
    // cashier.
    return FormLogin ? FormLogin->lbUserAkses->text() : QString();
}

} // namespace

TFormItemArtikel::TFormItemArtikel(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikel"), parent)
{
    setWindowTitle(QStringLiteral("Item Artikel"));
    resize(640, 480);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);
    lay->setMenuBar(MainMenu1);

    // Each action is added to the widget given as owner (the Data menu, the menu bar or the popup)
    // and connected to its handler on this window.
    auto action = [this](QWidget *owner, const char *name, const QString &caption, void (TFormItemArtikel::*handler)()) {
        auto *a = new QAction(caption, owner);
        a->setObjectName(QString::fromLatin1(name));
        owner->addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    MenuDataMenu = MainMenu1->addMenu(QStringLiteral("&Data"));
    MenuDataMenu->setObjectName(QStringLiteral("MenuData"));
    MenuData = MenuDataMenu->menuAction();
    MenuData->setObjectName(QStringLiteral("MenuData"));
    // Whether the menu or its action is switched, the menu bar shows the same state.
    MenuDataMenu->installEventFilter(this);

    MenuTambah = action(MenuDataMenu, "MenuTambah", QStringLiteral("Tambah &Baru"), &TFormItemArtikel::MenuTambahClick);
    MenuKoreksi = action(MenuDataMenu, "MenuKoreksi", QStringLiteral("Kor&eksi Data"), &TFormItemArtikel::MenuKoreksiClick);
    MenuPerbaruiStok = action(MenuDataMenu, "MenuPerbaruiStok", QStringLiteral("Perbarui St&ok"), &TFormItemArtikel::MenuPerbaruiStokClick);
    MenuSatuanUnit = action(MenuDataMenu, "MenuSatuanUnit", QStringLiteral("Kelola Satuan"), &TFormItemArtikel::MenuSatuanUnitClick);
    MenuDataMenu->addSeparator();
    MenuItemImpor = action(MenuDataMenu, "MenuItemImpor", QStringLiteral("Impor dari CSV/Excel Comma delimeted"),
                           &TFormItemArtikel::MenuItemImporClick);
    MenuItemEkspor = action(MenuDataMenu, "MenuItemEkspor", QStringLiteral("Ekspor ke CSV/Excel Comma delimeted"),
                            &TFormItemArtikel::MenuItemEksporClick);
    MenuDataMenu->addSeparator();
    MenuHapus = action(MenuDataMenu, "MenuHapus", QStringLiteral("&Hapus"), &TFormItemArtikel::MenuHapusClick);
    MenuDataMenu->addSeparator();
    MenuUrutKode = action(MenuDataMenu, "MenuUrutKode", QStringLiteral("Urut &Kode"), &TFormItemArtikel::MenuUrutKodeClick);
    MenuUrutNama = action(MenuDataMenu, "MenuUrutNama", QStringLiteral("Urut &Nama"), &TFormItemArtikel::MenuUrutNamaClick);
    MenuUrutKode->setCheckable(true);
    MenuUrutNama->setCheckable(true);
    // Sort by name starts checked to match the initial "description" in edUrut.
    MenuUrutNama->setChecked(true);
    MenuDataMenu->addSeparator();
    MenuCetak = action(MenuDataMenu, "MenuCetak", QStringLiteral("&Cetak"), &TFormItemArtikel::MenuCetakClick);
    MenuCetakBarcodeTerpilih = action(MenuDataMenu, "MenuCetakBarcodeTerpilih", QStringLiteral("Cetak Barc&ode Terpilih"),
                                      &TFormItemArtikel::MenuCetakBarcodeTerpilihClick);
    MenuCetakBarcodeSemua = action(MenuDataMenu, "MenuCetakBarcodeSemua", QStringLiteral("Cetak Barcode Sem&ua Item"),
                                   &TFormItemArtikel::MenuCetakBarcodeSemuaClick);

    MenuCari = action(MainMenu1, "MenuCari", QStringLiteral("Ca&ri F3"), &TFormItemArtikel::MenuCariClick);
    MenuPilih = action(MainMenu1, "MenuPilih", QStringLiteral("&Pilih F2"), &TFormItemArtikel::MenuPilihClick);
    // Whether this action is enabled decides picker mode in FormShow and DBGrid1DblClick.
    MenuPilih->setEnabled(false);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setMinimumSectionSize(0);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // ListKeyUp receives the pick and search actions, so key handling in the grid can trigger
    // either one.
    OnKeyUp(DBGrid1, [this](int key) { DBGrid1KeyUp(key); });
    lay->addWidget(DBGrid1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    lay->addWidget(ProgressBar1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFormItemArtikel::DBGrid1DblClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The popup entries share the sort handlers, but they are not checkable; sortBy updates only
    // the checks in the Data menu.
    PopupUrutKode = action(PopupMenu1, "PopupUrutKode", QStringLiteral("Urut &Kode"), &TFormItemArtikel::MenuUrutKodeClick);
    PopupUrutNama = action(PopupMenu1, "PopupUrutNama", QStringLiteral("Urut &Nama"), &TFormItemArtikel::MenuUrutNamaClick);
    PopupMenu1->addSeparator();
    PopupCari = action(PopupMenu1, "PopupCari", QStringLiteral("Ca&ri"), &TFormItemArtikel::MenuCariClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    // edUrut is the single place that holds the sort order; sortBy writes it and both list
    // builders read it.
    edUrut = new QLineEdit(this);
    edUrut->setObjectName(QStringLiteral("edUrut"));
    edUrut->setText(QStringLiteral("description"));
    edUrut->hide();
    // edcaller holds the tag of the window that opened this one as a picker; MenuPilihClick
    // dispatches on it.
    edcaller = new QLineEdit(this);
    edcaller->setObjectName(QStringLiteral("edcaller"));
    edcaller->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    // The shared item and stock lists follow this window's order.
    TdmKuvo::RegisterList(QStringLiteral("sqArtikel"), this, [this] { return ItemListSql(edUrut->text().trimmed()); });
    // Both builders read edUrut at call time, so reopening a list after sortBy uses the new order.
    TdmKuvo::RegisterList(QStringLiteral("sqLapStock"), this, [this] { return StockListSql(edUrut->text().trimmed()); });
}

TFormItemArtikel::~TFormItemArtikel()
{
    // frReport1 is the report ShopReport::Renew hands back in MenuCetakClick, and this window
    // deletes it.
    delete frReport1;
}

// The data module is created after this window, so the grid is bound on first use.
void TFormItemArtikel::ensureModel()
{
    if (m_model || !dmKuvo)
        return;
    QList<QueryModel::Column> cols;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The order of these columns must match the colKode to colPot indexes used for widths and
    // hiding.
    cols << QueryModel::Column{QStringLiteral("goodsid"), QStringLiteral("Kode"), Qt::AlignLeft | Qt::AlignVCenter, {}}
         << QueryModel::Column{QStringLiteral("description"), QStringLiteral("Nama Deskripsi"), Qt::AlignLeft | Qt::AlignVCenter, {}}
         << QueryModel::Column{QStringLiteral("moneyval"), QStringLiteral("Perolehan"), right, amountText}
         << QueryModel::Column{QStringLiteral("price"), QStringLiteral("Harga"), right, amountText}
         << QueryModel::Column{QStringLiteral("discount"), QStringLiteral("Pot. (%)"), right, amountText};
    m_model = new QueryModel(dmKuvo->sqArtikel, cols, this);
    DBGrid1->setModel(m_model);
    // Moving the grid's current row moves the shared cursor, except while the query reports
    // IsPending.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &cur) {
        if (cur.isValid() && !dmKuvo->sqArtikel->IsPending())
            dmKuvo->sqArtikel->MoveTo(cur.row());
    });
    // After every model reset the grid is put back on the query's record number.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFormItemArtikel::SyncGridToQuery);
    DBGrid1->setColumnWidth(colKode, 125);
    DBGrid1->setColumnWidth(colDeskripsi, 250);
    DBGrid1->setColumnWidth(colPerolehan, 90);
    DBGrid1->setColumnWidth(colHarga, 90);
    DBGrid1->setColumnWidth(colPot, 60);
}

void TFormItemArtikel::SyncGridToQuery()
{
    if (!m_model || !dmKuvo)
        return;
    TSQLQuery *q = dmKuvo->sqArtikel;
    // Called from the model's reset: only rows already read, no statement.
    if (!q->Active() || q->IsPending())
        return;
    const int r = q->RecNo();
    // Only rows the model already holds are used: a record number of 10 with 8 rows in the model
    // changes nothing.
    if (r < 0 || r >= m_model->rowCount())
        return;
    // Keeps the user's current column. When the index is already current, setCurrentIndex would do
    // nothing, so the row is selected again instead.
    const QModelIndex idx = m_model->index(r, DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0);
    if (DBGrid1->currentIndex() != idx)
        DBGrid1->setCurrentIndex(idx);
    else
        DBGrid1->selectRow(r);
    DBGrid1->scrollTo(idx);
}

void TFormItemArtikel::SyncQueryToGrid()
{
    if (!m_model || !dmKuvo)
        return;
    const QModelIndex cur = DBGrid1->currentIndex();
    // Without a current index in the grid, the query cursor stays where it is.
    if (cur.isValid())
        dmKuvo->sqArtikel->MoveTo(cur.row());
}

QString TFormItemArtikel::currentCode()
{
    SyncQueryToGrid();
    TSQLQuery *q = dmKuvo->sqArtikel;
    // Returns empty when the query is closed, empty or at Eof, which every action here treats as
    // no item selected.
    if (!q->Active() || q->IsEmpty() || q->Eof())
        return QString();
    return q->FieldByName(QStringLiteral("goodsid")).AsString();
}

void TFormItemArtikel::setCostColumnShown(bool shown)
{
    ensureModel();
    DBGrid1->setColumnHidden(colPerolehan, !shown);
    if (shown)
        DBGrid1->setColumnWidth(colPerolehan, 90);
    // The description column takes up the cost column's space: 250 plus 90 when it is shown, 340
    // when it is hidden.
    DBGrid1->setColumnWidth(colDeskripsi, shown ? 250 : 340);
}

void TFormItemArtikel::FormShow()
{
    ensureModel();
    const QList<QAction *> listOnly = {MenuTambah, MenuKoreksi, MenuPerbaruiStok, MenuItemImpor, MenuItemEkspor, MenuHapus, MenuCetak};
    // In picker mode the cost column is hidden and the list actions are off for every role. In
    // list mode a cashier ("KAS") gets the same limits and any other role gets them all.
    if (MenuPilih->isEnabled()) {
        setCostColumnShown(false);
        for (QAction *a : listOnly)
            a->setEnabled(false);
        MenuCetakBarcodeTerpilih->setEnabled(false);
    } else {
        const bool cashier = currentRole() == QLatin1String("KAS");
        setCostColumnShown(!cashier);
        for (QAction *a : listOnly)
            a->setEnabled(!cashier);
        // A picker use disabled it; the list gives it back as the role allows.
        MenuCetakBarcodeTerpilih->setEnabled(
            Roles::Permits(objectName(), MenuCetakBarcodeTerpilih->objectName(), currentRole()));
    }
    // Each showing reloads the rows and drops a search left over from an earlier visit.
    RunAction([] {
        TSQLQuery *q = dmKuvo->sqArtikel;
        q->Refresh();
        if (q->Filtered())
            q->ClearFilter();
    });
    DBGrid1->setFocus();
}

void TFormItemArtikel::FormClose()
{
    // Only a filtered list is touched, so closing the window normally does not hit the database.
    if (dmKuvo && dmKuvo->sqArtikel->Filtered())
        RunAction([] { dmKuvo->sqArtikel->ClearFilter(); });
}

bool TFormItemArtikel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MenuDataMenu && event->type() == QEvent::EnabledChange) {
        // Copies the menu's enabled state to its action, keeping the two in agreement.
        MenuData->setEnabled(MenuDataMenu->isEnabled());
    }
    return KForm::eventFilter(watched, event);
}

void TFormItemArtikel::DBGrid1KeyUp(int key)
{
    ListKeyUp(key, MenuPilih, MenuCari);
}

void TFormItemArtikel::DBGrid1DblClick()
{
    // Picking comes before correcting; with both disabled a double click does nothing.
    if (MenuPilih->isEnabled())
        MenuPilih->trigger();
    else if (MenuKoreksi->isEnabled())
        MenuKoreksi->trigger();
}

void TFormItemArtikel::MenuTambahClick()
{
    FormItemArtikelUpdate->setWindowTitle(QStringLiteral("Item Artikel - Baru"));
    // edOP tells the update window whether to create an item ("new") or edit the current one
    // ("edit").
    FormItemArtikelUpdate->edOP->setText(QStringLiteral("new"));
    FormItemArtikelUpdate->ShowModal();
}

void TFormItemArtikel::MenuKoreksiClick()
{
    bool hasItem = false;
    // The correction window opens only when a current item exists; currentCode also moves the
    // cursor to the grid's row.
    RunAction([&] { hasItem = !currentCode().isEmpty(); });
    if (!hasItem)
        return; // nothing to correct
    FormItemArtikelUpdate->setWindowTitle(QStringLiteral("Item Artikel - Koreksi"));
    FormItemArtikelUpdate->edOP->setText(QStringLiteral("edit"));
    FormItemArtikelUpdate->ShowModal();
}

void TFormItemArtikel::MenuPerbaruiStokClick()
{
    // The shared cursor is moved to the grid's row before the stock window opens.
    RunAction([] { FormItemArtikel->SyncQueryToGrid(); });
    setTextOf(FormItemArtikelUpdateStok, "lbcallerid", QStringLiteral("daftaritem"));
    if (FormItemArtikelUpdateStok)
        FormItemArtikelUpdateStok->ShowModal();
}

void TFormItemArtikel::MenuSatuanUnitClick()
{
    QString code, description;
    RunAction([&] {
        code = currentCode();
        if (!code.isEmpty())
            description = dmKuvo->sqArtikel->FieldByName(QStringLiteral("description")).AsString();
    });
    // Does nothing without a current item or without the unit window; the code and description
    // also go into its title.
    if (code.isEmpty() || !FormItemArtikelUpdateUnitQty)
        return;
    setTextOf(FormItemArtikelUpdateUnitQty, "lbcallerid", QStringLiteral("artikel"));
    setTextOf(FormItemArtikelUpdateUnitQty, "lbgoodsid", code);
    FormItemArtikelUpdateUnitQty->setWindowTitle(QStringLiteral("Kelola Satuan - ") + code + QLatin1Char(' ') + description);
    FormItemArtikelUpdateUnitQty->ShowModal();
}

void TFormItemArtikel::MenuItemImporClick()
{
    if (FormItemArtikel_Import)
        FormItemArtikel_Import->ShowModal();
}

void TFormItemArtikel::showProgress(int done, int total)
{
    ProgressBar1->setVisible(done < total);
    // The percentage is computed in 64 bits so that done*100 cannot overflow: 250 of 1000 gives
    // 25, and a total of 0 gives 100. The bar hides once done reaches total.
    ProgressBar1->setValue(total > 0 ? int(qint64(done) * 100 / total) : 100);
    // Lets the bar repaint during the export while keeping clicks and keys from starting other
    // actions in the middle.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormItemArtikel::MenuItemEksporClick()
{
    if (!Roles::Check(objectName(), MenuItemEkspor->objectName()))
        return;
    const auto chosen = Dialogs::saveFile(QStringLiteral("Ekspor ke CSV"), QString::fromLatin1(ItemCsv::Filter));
    if (!chosen)
        return;
    QString fileName = *chosen;
    // Only a name without any suffix gets ".csv": "items" becomes "items.csv", while "items.txt"
    // is kept as is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".csv");
    const bool done = RunAction([&] {
        // The scope guard hides the bar even when the export or the write throws.
        const auto hide = qScopeGuard([this] { ProgressBar1->hide(); });
        TextFile::Write(fileName, ItemCsv::ExportBytes(dmKuvo->sqArtikel, [this](int d, int t) { showProgress(d, t); }));
    });
    if (done)
        Dialogs::info(QStringLiteral("Proses ekspor data selesai"));
}

void TFormItemArtikel::MenuCetakBarcodeTerpilihClick()
{
    QString code, description;
    double price = 0;
    RunAction([&] {
        code = currentCode();
        if (code.isEmpty())
            return;
        TSQLQuery *q = dmKuvo->sqArtikel;
        description = q->FieldByName(QStringLiteral("description")).AsString();
        price = q->FieldByName(QStringLiteral("price")).AsFloat();
    });
    if (code.isEmpty())
        return;
    auto handOff = BarcodeLabel::HandOff::None;
    // The label window opens only when the hand-off ran without error and returned None; any other
    // result means the item was handled elsewhere.
    if (!RunAction([&] { handOff = BarcodeLabel::HandOffItem(code, description); }) || handOff != BarcodeLabel::HandOff::None)
        return;
    // The description is cut to 30 characters before the price is added to the label text.
    FormPrintBarcode->SetItem(code, description.left(30) + QStringLiteral("  Rp") + Amount::FormatBlankZero(price));
    FormPrintBarcode->ShowModal();
}

void TFormItemArtikel::MenuCetakBarcodeSemuaClick()
{
    // A shop without a receipt printer hears so before it answers the two questions.
    if (!FormAppSeting->SelectReceiptPrinter())
        return;
    if (!Dialogs::ask(QStringLiteral("Konfirmasi"), QStringLiteral("Apakah akan mencetak semua data ke barcode?")))
        return;
    bool empty = true;
    // An empty list stops quietly, even after the user has confirmed.
    if (!RunAction([&] { empty = dmKuvo->sqArtikel->IsEmpty(); }) || empty)
        return;
    const bool withPrice = Dialogs::ask(QStringLiteral("Konfirmasi"), QStringLiteral("Apakah akan mencetak harga setelah deskripsi?"));
    RunAction([&] {
        // The labels are made before the job begins: a code the command refuses stops before printing.
        TSQLQuery *q = dmKuvo->sqArtikel;
        QByteArray labels;
        // The loop walks the shared cursor from the first row to Eof, so afterwards the cursor no
        // longer stands on the row that was selected.
        for (q->First(); !q->Eof(); q->Next()) {
            QString title = q->FieldByName(QStringLiteral("description")).AsString();
            if (withPrice)
                title += QLatin1Char(' ') + Amount::FormatBlankZero(q->FieldByName(QStringLiteral("price")).AsFloat());
            // Each label is the title line, framed by fixed printer control bytes, followed by the
            // barcode command for the item's code.
            labels += QByteArray("\x1b\x61\x01", 3) + DocPrint::ToCodePage(title) + "\r\n" + QByteArray("\x1b\x61\x00", 3);
            labels += TFormPrintBarcode::PRINTBARCODECOMMAND(QStringLiteral("code39"), q->FieldByName(QStringLiteral("goodsid")).AsString(),
                                                             QStringLiteral("41"), QStringLiteral("1"));
        }
        KPrinter &p = Printer();
        p.setTitle(QStringLiteral("Kuvo"));
        p.setRawMode(true);
        // When the print job cannot start, the labels built above are thrown away and nothing is
        // printed.
        if (!p.beginDoc())
            return;
        DocPrint::PrintRawString(labels);
        p.endDoc();
    });
}

void TFormItemArtikel::sortBy(const QString &field)
{
    // edUrut is set before the reopen because the list builder reads it. The menu checks change
    // even when the reopen fails.
    edUrut->setText(field);
    RunAction([] { dmKuvo->ReopenList(dmKuvo->sqArtikel); });
    MenuUrutKode->setChecked(field == QLatin1String("goodsid"));
    MenuUrutNama->setChecked(field == QLatin1String("description"));
}

void TFormItemArtikel::MenuUrutKodeClick()
{
    sortBy(QStringLiteral("goodsid"));
}

void TFormItemArtikel::MenuUrutNamaClick()
{
    sortBy(QStringLiteral("description"));
}

void TFormItemArtikel::MenuCariClick()
{
    const auto answer = Dialogs::input(QStringLiteral("Cari.."),
                                       QStringLiteral("Masukkan kata kunci untuk kode atau nama item artikel yang akan dicari"));
    if (!answer)
        return;
    const bool space = FormAppSeting && FormAppSeting->cbxBarcodeRemoveSpace->isChecked();
    const bool asterisk = FormAppSeting && FormAppSeting->cbxBarcodeRemoveAsterix->isChecked();
    const bool zero = FormAppSeting && FormAppSeting->cbxBarcodeRemoveZero->isChecked();
    // The keyword gets the same barcode clean-up as the settings ask for scanned codes, then is
    // upper-cased. When nothing is left, there is no search.
    const QString keyword = AppGlobal.BarcodeToAppStr(*answer, space, asterisk, zero).toUpper();
    if (keyword.isEmpty())
        return;
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqArtikel;
        // The filter keeps rows whose description or code contains the keyword; FormShow and
        // FormClose remove it again.
        q->SetFilter(TSQLQuery::ContainsFilter({QStringLiteral("description"), QStringLiteral("goodsid")}, keyword));
    });
}

void TFormItemArtikel::MenuHapusClick()
{
    QString code;
    RunAction([&] { code = currentCode(); });
    if (code.isEmpty())
        return;
    if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"),
                                 QStringLiteral("Yakin akan menghapus data ") + code + QLatin1Char('?')))
        return;
    RunAction([&] {
        WriteGuard g;
        // The item is only marked with status '*'; its row stays in goods.
        dmKuvo->ExecQuery(dmKuvo->sqArtikel, QStringLiteral("update goods set status='*' where goodsid=? "), {code});
        g.commit();
    });
}

void TFormItemArtikel::MenuCetakClick()
{
    if (!dmKuvo || !dmKuvo->sqArtikel->Active()) {
        Dialogs::warning(QStringLiteral("Silahkan memuat ulang data anda"));
        return;
    }
    RunAction([this] {
        KReport *r = ShopReport::Renew(frReport1, QStringLiteral("itrpt.lrf"));
        const bool cashier = currentRole() == QLatin1String("KAS");
        // Every report change has to succeed before the report is shown. For a cashier, two
        // objects are hidden and two others widen from 240 to 328.
        const bool ok = r && r->setText(QStringLiteral("memo4"), QStringLiteral("DAFTAR ITEM ARTIKEL"))
            && r->setVisible(QStringLiteral("memo18"), !cashier) && r->setVisible(QStringLiteral("memo19"), !cashier)
            && r->setWidth(QStringLiteral("memo7"), cashier ? 328 : 240)
            && r->setWidth(QStringLiteral("memo12"), cashier ? 328 : 240);
        if (!ok)
            return;
        // The report reads its rows from sqArtikel.
        r->setDataSource(std::make_unique<QueryRows>(dmKuvo->sqArtikel));
        r->ShowReport();
    });
}

void TFormItemArtikel::MenuPilihClick()
{
    QString code;
    if (!RunAction([&] { code = currentCode(); }) || code.isEmpty())
        return;
    const QString tag = edcaller->text();
    // The stock change report is filled directly; any other tag looks up a callback in Callers. A
    // tag with no entry there gives nothing to call.
    if (tag == QLatin1String("LAPPERUBAHANSTOK")) {
        FormLaporanPerubahanStok->edArtikel->setText(code);
        FormLaporanPerubahanStok->CheckBox1->setChecked(true);
        FormLaporanPerubahanStok->CheckBox1->setEnabled(true);
    } else if (const auto pick = Callers.value(tag)) {
        pick(code);
    }
    // The window closes with mrOk even when no caller took the code.
    ModalResult = mrOk;
    Close();
}
