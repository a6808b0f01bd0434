/*
 * Lists the chart of accounts from the shared query dmKuvo->sqAccChart through a QueryModel in a
 * read-only table view, and also serves as an account picker for other windows. The grid row and
 * the query cursor are kept at one position: choosing a row moves the query, and a model reset or
 * a search moves the grid back through followCursor. Tambah and Koreksi open FormDaftarAkunUpdate
 * with "new" or "edit" in its hidden edOP. Hapus deletes only accounts that no journal line uses.
 * ShowPicker stores a caller tag, disables Data and enables Pilih, which then hands the chosen
 * code and label to the function registered in Callers under that tag.
 */
#include "accounting/acc_accountchart.h"

#include "accounting/acc_accountchartupdate.h"
#include "core/datamodule.h"
#include "core/querymodel.h"
#include "core/roles.h"
#include "platform/dialogs.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

// The update window reaches the list through this pointer to move it to a saved account.
TFormDaftarAkun *FormDaftarAkun = nullptr;

namespace {

// kMain and kMenuAkun are the role pair checked before each data action; the update window checks
// the same pair with literal strings.
const QString kMain = QStringLiteral("FormMain");
const QString kMenuAkun = QStringLiteral("MenuAkunPembukuan");

} // namespace

TFormDaftarAkun::TFormDaftarAkun(QWidget *parent)
    : KForm(QStringLiteral("FormDaftarAkun"), parent)
{
    setWindowTitle(QStringLiteral("Daftar Akun"));

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The layout installs this bar as its menu bar, so it stays inside the window rather than
    // moving to a platform menu.
    MainMenu1->setNativeMenuBar(false);
    MenuData = MainMenu1->addMenu(QStringLiteral("&Data"));
    MenuData->setObjectName(QStringLiteral("MenuData"));
    // Creates an action owned by owner and adds it there. On the QMenu it becomes an item; on the
    // QMenuBar it becomes a top-level entry with no submenu.
    auto action = [this](QWidget *owner, const char *name, const QString &caption, void (TFormDaftarAkun::*handler)()) {
        auto *a = new QAction(caption, owner);
        a->setObjectName(QString::fromLatin1(name));
        owner->addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    MenuTambah = action(MenuData, "MenuTambah", QStringLiteral("Tambah &Baru"), &TFormDaftarAkun::MenuTambahClick);
    MenuKoreksi = action(MenuData, "MenuKoreksi", QStringLiteral("Kor&eksi Data"), &TFormDaftarAkun::MenuKoreksiClick);
    MenuHapus = action(MenuData, "MenuHapus", QStringLiteral("&Hapus"), &TFormDaftarAkun::MenuHapusClick);
    MenuCetak = action(MenuData, "MenuCetak", QStringLiteral("&Cetak"), &TFormDaftarAkun::MenuCetakClick);
    MenuCetak->setVisible(false);
    // Cari and Pilih sit on the bar itself, outside Data, so they stay usable when ShowPicker
    // disables the Data menu.
    MenuCari = action(MainMenu1, "MenuCari", QStringLiteral("Ca&ri"), &TFormDaftarAkun::MenuCariClick);
    MenuPilih = action(MainMenu1, "MenuPilih", QStringLiteral("&Pilih"), &TFormDaftarAkun::MenuPilihClick);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-row single selection means one grid row stands for the query's one current record.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // A minimum of 0 lets FormResize shrink the label column to nothing on a narrow window.
    DBGrid1->horizontalHeader()->setMinimumSectionSize(0);
    OnKeyUp(DBGrid1, [this](int key) { DBGrid1KeyUp(key); });
    OnDoubleClick(DBGrid1->viewport(), [this] { DBGrid1DblClick(); });

    edCallerID = new QLineEdit(this);
    edCallerID->setObjectName(QStringLiteral("edCallerID"));
    edCallerID->hide();

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setMenuBar(MainMenu1);
    lay->addWidget(DBGrid1);

    // FormCreate runs last because it measures DBGrid1, which must already exist.
    FormCreate();
}

void TFormDaftarAkun::FormCreate()
{
    ensureModel();
    const QFontMetrics fm = DBGrid1->fontMetrics();
    // Example: with '0' 7 px and 'A' 8 px wide, code is 105 and label 480. The window becomes 611
    // wide, and the same 26 px allowance is used again in FormResize. Widths set before a model
    // exists have no columns to apply to, so FormShow calls this again after binding late.
    const int code = 15 * fm.horizontalAdvance(QLatin1Char('0'));
    const int label = 60 * fm.horizontalAdvance(QLatin1Char('A'));
    DBGrid1->verticalHeader()->setDefaultSectionSize(fm.height() + 4);
    DBGrid1->setColumnWidth(colKode, code);
    DBGrid1->setColumnWidth(colLabel, label);
    resize(code + label + 26, 460);
}

// The data module normally exists before this window; otherwise the grid is bound on first show.
void TFormDaftarAkun::ensureModel()
{
    // Builds the model once, and only when the data module exists.
    if (dmKuvo && !m_model) {
        // fields and titles pair up by index, and their order must match colKode, colNama,
        // colLabel, colTrx, colEdt.
        const QStringList fields = {QStringLiteral("acc_no"), QStringLiteral("acc_name"), QStringLiteral("acc_label"),
                                    QStringLiteral("acc_trx"), QStringLiteral("acc_edt")};
        const QStringList titles = {QStringLiteral("Kode"), QStringLiteral("Nama Akun"), QStringLiteral("Label Deksripsi"),
                                    QStringLiteral("TRX"), QStringLiteral("EDT")};
        QList<QueryModel::Column> columns;
        for (int i = 0; i < fields.size(); ++i)
            columns << QueryModel::Column{fields[i], titles[i], Qt::AlignLeft | Qt::AlignVCenter, {}};
        m_model = new QueryModel(dmKuvo->sqAccChart, columns, this);
        DBGrid1->setModel(m_model);
        // The grid's row and the query's cursor are one position, as in a data-bound grid.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [](const QModelIndex &cur) {
            // Uses the model row as the query record index, the same mapping followCursor uses
            // with RecNo. Nothing moves while the query reports pending.
            if (cur.isValid() && dmKuvo && !dmKuvo->sqAccChart->IsPending())
                dmKuvo->sqAccChart->MoveTo(cur.row());
        });
        // After the query reloads, the grid reselects whatever record the query is on.
        connect(m_model, &QAbstractItemModel::modelReset, this, &TFormDaftarAkun::followCursor);
        // Nama, TRX and EDT stay loaded but hidden; Koreksi reads acc_trx and acc_edt from the
        // query, not from the grid.
        for (int c : {colNama, colTrx, colEdt})
            DBGrid1->setColumnHidden(c, true);
    }
}

void TFormDaftarAkun::FormResize()
{
    // The label column takes the rest of the width. Example: width 611 with Kode 105 gives 611 -
    // 105 - 26 = 480, never below 0.
    DBGrid1->setColumnWidth(colLabel, std::max(0, width() - DBGrid1->columnWidth(colKode) - 26));
}

void TFormDaftarAkun::resizeEvent(QResizeEvent *event)
{
    KForm::resizeEvent(event);
    FormResize();
}

void TFormDaftarAkun::FormShow()
{
    // Covers a data module that was not ready at construction.
    if (!m_model) {
        ensureModel();
        FormCreate();
    }
    DBGrid1->setFocus();
}

void TFormDaftarAkun::ShowPicker(const QString &tag)
{
    edCallerID->setText(tag);
    MenuPilih->setEnabled(true);
    // Both the menu and its bar entry are disabled. DataEnabled reads the bar entry, so a double
    // click cannot open Koreksi in picker mode.
    MenuData->setEnabled(false);
    MenuData->menuAction()->setEnabled(false);
    Show();
}

void TFormDaftarAkun::followCursor()
{
    TSQLQuery *q = dmKuvo ? dmKuvo->sqAccChart : nullptr;
    // Does nothing without a query or model, while the query is pending, or when it is closed.
    if (!q || !m_model || q->IsPending() || !q->Active())
        return;
    const int row = q->RecNo();
    // A record number outside 0..rowCount-1 leaves the grid selection as it was.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex idx = m_model->index(row, colKode);
    // This fires currentRowChanged, which moves the query to the record it is already on.
    DBGrid1->setCurrentIndex(idx);
    DBGrid1->scrollTo(idx);
}

bool TFormDaftarAkun::GotoAccount(const QString &code)
{
    const bool found = dmKuvo->sqAccChart->Locate(QStringLiteral("acc_no"), code, loCaseInsensitive);
    // followCursor runs whether or not the code was found, so the grid shows wherever the query's
    // cursor is.
    followCursor();
    return found;
}

bool TFormDaftarAkun::SyncCursor()
{
    return SyncQueryCursor(DBGrid1, dmKuvo->sqAccChart, [this] { followCursor(); });
}

void TFormDaftarAkun::DBGrid1KeyUp(int key)
{
    ListKeyUp(key, MenuPilih, MenuCari);
}

void TFormDaftarAkun::DBGrid1DblClick()
{
    // In picker mode a double click picks; otherwise it opens the correction only while Data is
    // enabled.
    if (MenuPilih->isEnabled())
        MenuPilihClick();
    else if (DataEnabled() && MenuKoreksi->isEnabled())
        MenuKoreksiClick();
}

void TFormDaftarAkun::MenuTambahClick()
{
    if (!Roles::Check(kMain, kMenuAkun))
        return;
    FormDaftarAkunUpdate->setWindowTitle(QStringLiteral("Daftar Akun - Baru"));
    // Set before ShowModal because the update window's FormShow and its save step both read edOP.
    FormDaftarAkunUpdate->edOP->setText(QStringLiteral("new"));
    FormDaftarAkunUpdate->ShowModal();
}

void TFormDaftarAkun::MenuKoreksiClick()
{
    if (!Roles::Check(kMain, kMenuAkun))
        return;
    bool hasRow = false, editable = false;
    // hasRow and editable are captured so the dialogs run outside RunAction.
    RunAction([&] {
        hasRow = SyncCursor();
        if (!hasRow)
            return;
        TSQLQuery *q = dmKuvo->sqAccChart;
        // The account is editable unless acc_trx or acc_edt is exactly "No". Example: acc_trx
        // "Yes" with acc_edt "" (as new accounts are stored) passes; acc_edt "No" is refused. The
        // comparison is case-sensitive.
        editable = q->FieldByName(QStringLiteral("acc_trx")).AsString() != QLatin1String("No")
            && q->FieldByName(QStringLiteral("acc_edt")).AsString() != QLatin1String("No");
    });
    if (!hasRow)
        return; // an empty chart has nothing to correct
    if (!editable) {
        Dialogs::warning(QStringLiteral("Akses ditolak karena akun tidak tersedia untuk perbarui"));
        return;
    }
    FormDaftarAkunUpdate->setWindowTitle(QStringLiteral("Daftar Akun - Koreksi"));
    // The update window fills its fields from the sqAccChart record that SyncCursor just selected.
    FormDaftarAkunUpdate->edOP->setText(QStringLiteral("edit"));
    FormDaftarAkunUpdate->ShowModal();
}

void TFormDaftarAkun::MenuHapusClick()
{
    if (!Roles::Check(kMain, kMenuAkun))
        return;
    QString code;
    RunAction([&] {
        if (SyncCursor())
            code = dmKuvo->sqAccChart->FieldByName(QStringLiteral("acc_no")).AsString();
    });
    // An empty chart or a failed read leaves code empty, so nothing is asked or deleted.
    if (code.isEmpty())
        return;
    if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"),
                                 QStringLiteral("Setelah data dihapus kode tidak dapat digunakan kembali. "
                                                "Menghapus data ")
                                     + code + QLatin1Char('?')))
        return;
    bool used = false;
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqAll;
        // Any journal line that uses the account blocks the delete.
        dmKuvo->OpenQuery(q, QStringLiteral("select count(*) as n from journal_itm where acc_no=? "), {code});
        used = q->FieldByName(QStringLiteral("n")).AsInteger() > 0;
        if (used)
            return;
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAccChart, QStringLiteral("delete from accounts_chart where acc_no=? "), {code});
        // The commit is reached only after the delete statement returns.
        g.commit();
    });
    // On refusal the warning is shown and the list window closes.
    if (used) {
        Dialogs::warning(QStringLiteral("Data ditolak karena data sudah tersimpan pada jurnal"));
        Close();
    }
}

void TFormDaftarAkun::MenuCariClick()
{
    const auto answer = Dialogs::input(
        QStringLiteral("Cari.."), QStringLiteral("Masukkan kata kunci nomor atau nama akun (case-sensitive) yang akan dicari"),
        QString());
    // Cancel and an empty answer both give an empty key and end the search.
    const QString key = answer.value_or(QString());
    if (key.isEmpty())
        return;
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqAccChart;
        // Fields are tried in order and the first partial match wins. Example: a key that matches
        // some code never reaches the names. There is no case option, so case counts.
        for (const char *field : {"acc_no", "acc_name", "acc_label"}) {
            if (q->Locate(QString::fromLatin1(field), key, loPartialKey)) {
                followCursor();
                return;
            }
        }
        Dialogs::warning(
            QStringLiteral("Tidak ada data dengan kata kunci tersebut, silahkan masukkan kata kunci lebih spesifik"));
    });
}

void TFormDaftarAkun::MenuCetakClick() {}

void TFormDaftarAkun::MenuPilihClick()
{
    QString code, label;
    bool hasRow = false;
    RunAction([&] {
        hasRow = SyncCursor();
        if (!hasRow)
            return;
        TSQLQuery *q = dmKuvo->sqAccChart;
        code = q->FieldByName(QStringLiteral("acc_no")).AsString();
        label = q->FieldByName(QStringLiteral("acc_label")).AsString();
    });
    if (!hasRow)
        return;
    // "MAIN" and any other tag no caller answers: nothing is written and the list stays open.
    const auto pick = Callers.value(edCallerID->text());
    // Callers.value returns an empty function for an unregistered tag, and that tests false.
    if (!pick)
        return;
    ModalResult = mrOk;
    // Close runs before the caller's function, so the list is already closed when the picked code
    // and label arrive.
    Close();
    pick(code, label);
}
