/*
 * Builds the contact list window over dmKuvo's shared contact query: a menu bar, a read-only grid
 * fed by a QueryModel with eight columns, and the hidden fields edCallerID and edUrut. The grid's
 * current row and the query's record are kept as one position. Moving in the grid moves the query,
 * and after each model reset followCursor puts the grid back on the query's record. The menu
 * actions open FormKontakUpdate to add or correct a contact, mark a contact deleted with status
 * '*', search four fields, or hand the current contact to the caller that edCallerID names in
 * Callers.
 */
#include "core/kontak.h"
#include "core/datamodule.h"
#include "core/kontakupdate.h"
#include "core/login.h"
#include "core/querymodel.h"
#include "core/softdelete.h"
#include "platform/dialogs.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The global window pointer, which starts out null.
TFormKontak *FormKontak = nullptr;

namespace {
// Contact numbers that Hapus never marks as deleted.
const QStringList kReservedIds = {QStringLiteral("1900000"), QStringLiteral("1900001")};
} // namespace

TFormKontak::TFormKontak(QWidget *parent)
    : KForm(QStringLiteral("FormKontak"), parent)
{
    setWindowTitle(QStringLiteral("Kontak"));
    resize(920, 460);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MenuData = MainMenu1->addMenu(QStringLiteral("Data"));
    MenuData->setObjectName(QStringLiteral("MenuData"));
    MenuTambahBaru = MenuData->addAction(QStringLiteral("Tambah Baru"));
    MenuTambahBaru->setObjectName(QStringLiteral("MenuTambahBaru"));
    MenuKoreksi = MenuData->addAction(QStringLiteral("Koreksi"));
    MenuKoreksi->setObjectName(QStringLiteral("MenuKoreksi"));
    MenuData->addSeparator();
    MenuHapus = MenuData->addAction(QStringLiteral("Hapus"));
    MenuHapus->setObjectName(QStringLiteral("MenuHapus"));
    MenuCari = MainMenu1->addAction(QStringLiteral("Cari [F3]"));
    MenuCari->setObjectName(QStringLiteral("MenuCari"));
    MenuPilih = MainMenu1->addAction(QStringLiteral("Pilih [F2]"));
    MenuPilih->setObjectName(QStringLiteral("MenuPilih"));
    // Pilih starts out disabled, so a double click on the grid corrects a contact instead of
    // picking one (see DBGrid1DblClick).
    MenuPilih->setEnabled(false);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    QList<QueryModel::Column> columns;
    // The query field and the column title of each of the eight columns, in grid order; widths and
    // widest below use the same order.
    const std::pair<const char *, const char *> fields[] = {
        {"contactid", "Nomor"},         {"cardid", "No. Kartu ID"}, {"cardname", "Kartu"}, {"companyname", "Perusahaan"},
        {"contactname", "Nama Lengkap"}, {"address1", "Alamat"},     {"cellphone", "HP"},   {"groupid", "Kategori"}};
    for (const auto &[field, title] : fields) {
        QueryModel::Column c;
        c.field = QString::fromLatin1(field);
        c.title = QString::fromLatin1(title);
        columns << c;
    }
    m_model = new QueryModel(dmKuvo->sqKontak, columns, this);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    // The minimum pixel width of each column.
    const int widths[] = {50, 120, 50, 150, 140, 200, 100, 88};
    // Every column shows its whole title, a contact number and a 16-digit card number whole.
    const QString widest[] = {QStringLiteral("19000000"), QStringLiteral("0000000000000000")};
    const QFontMetrics cells(DBGrid1->font()), titles(DBGrid1->horizontalHeader()->font());
    int total = 0;
    // Each column takes the largest of its minimum, its title plus 24 pixels and, for the first
    // two columns only, its widest sample plus 12. The window then widens, if needed, to the
    // column sum plus the row header and 40 pixels.
    for (int c = 0; c < 8; ++c) {
        int w = qMax(widths[c], titles.horizontalAdvance(columns[c].title) + 24);
        if (c < 2)
            w = qMax(w, cells.horizontalAdvance(widest[c]) + 12);
        DBGrid1->setColumnWidth(c, w);
        total += w;
    }
    resize(qMax(width(), total + DBGrid1->verticalHeader()->sizeHint().width() + 40), height());
    OnKeyUp(DBGrid1, [this](int key) { DBGrid1KeyUp(key); });
    OnDoubleClick(DBGrid1->viewport(), [this] { DBGrid1DblClick(); });

    edCallerID = new QLineEdit(this);
    edCallerID->setObjectName(QStringLiteral("edCallerID"));
    edCallerID->hide();
    edUrut = new QLineEdit(this);
    edUrut->setObjectName(QStringLiteral("edUrut"));
    // The list is sorted by contact number until edUrut is changed.
    edUrut->setText(QStringLiteral("contactid"));
    edUrut->hide();
    // The shared contact list follows this window's order; the order column reaches the
    // statement text, so it comes from a fixed list.
    TdmKuvo::RegisterList(QStringLiteral("sqKontak"), this, [this] {
        static const QStringList allowed = {QStringLiteral("contactid"), QStringLiteral("contactname"),
                                            QStringLiteral("companyname"), QStringLiteral("cardid"),
                                            QStringLiteral("address1"), QStringLiteral("groupid")};
        // A sort field outside the allowed list, an empty one included, falls back to contactid.
        const QString f = edUrut->text().trimmed();
        // Live::Contacts() supplies the condition text that follows the where.
        return QStringLiteral(" select * from contacts where ") + Live::Contacts() + QStringLiteral(" order by ")
            + (allowed.contains(f) ? f : QStringLiteral("contactid"));
    });

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setMenuBar(MainMenu1);
    lay->addWidget(DBGrid1);

    connect(MenuTambahBaru, &QAction::triggered, this, &TFormKontak::MenuTambahBaruClick);
    connect(MenuKoreksi, &QAction::triggered, this, &TFormKontak::MenuKoreksiClick);
    connect(MenuHapus, &QAction::triggered, this, &TFormKontak::MenuHapusClick);
    connect(MenuCari, &QAction::triggered, this, &TFormKontak::MenuCariClick);
    connect(MenuPilih, &QAction::triggered, this, &TFormKontak::MenuPilihClick);
    // The grid's row and the query's cursor are one position, as in a data-bound grid.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Only rows already read: no statement inside the view's signal.
                if (current.isValid() && dmKuvo && !dmKuvo->sqKontak->IsPending())
                    dmKuvo->sqKontak->MoveTo(current.row());
            });
    // After each reload of the model, the grid is put back on the query's current record.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFormKontak::followCursor);
}

QString TFormKontak::DisplayName(const QString &companyName, const QString &contactName, int companyMin)
{
    // Example: company "PT" is shown at the picker minimum of 2, but at the lookup minimum of 3
    // the contact name is shown instead. With companyMin at 1 or more, an empty company always
    // gives the contact name.
    return companyName.length() >= companyMin ? companyName : contactName;
}

void TFormKontak::followCursor()
{
    TSQLQuery *q = dmKuvo ? dmKuvo->sqKontak : nullptr;
    // Nothing is followed while the query is still loading or closed, or when it has no current
    // record (RecNo below 0).
    if (!q || q->IsPending() || !q->Active())
        return;
    const int row = q->RecNo();
    if (row < 0)
        return;
    const QModelIndex cur = DBGrid1->currentIndex();
    // The grid keeps its current column and takes the query's row.
    const int column = cur.isValid() ? cur.column() : 0;
    DBGrid1->setCurrentIndex(m_model->index(row, column));
}

bool TFormKontak::GotoContact(const QString &id)
{
    // followCursor runs even when nothing is found, so the grid shows wherever the query stands.
    const bool found = dmKuvo->sqKontak->Locate(QStringLiteral("contactid"), id, loCaseInsensitive);
    followCursor();
    return found;
}

bool TFormKontak::SyncCursor()
{
    // SyncQueryCursor gets the grid, the query and followCursor as the callback that realigns the
    // grid.
    return SyncQueryCursor(DBGrid1, dmKuvo->sqKontak, [this] { followCursor(); });
}

void TFormKontak::MenuTambahBaruClick()
{
    // The mode is set in edOP before ShowModal; FormKontakUpdate's FormShow reads "new" to clear
    // the form and propose a number.
    FormKontakUpdate->setWindowTitle(QStringLiteral("Kontak - Baru"));
    FormKontakUpdate->edOP->setText(QStringLiteral("new"));
    FormKontakUpdate->ShowModal();
}

void TFormKontak::MenuKoreksiClick()
{
    // Checked here too, because a double click calls this slot directly and not through the
    // action.
    if (!MenuKoreksi->isEnabled())
        return;
    bool hasRow = false;
    // hasRow is set only inside the action, so it stays false when SyncCursor throws.
    RunAction([&] { hasRow = SyncCursor(); });
    // An empty list has no contact to correct.
    if (!hasRow)
        return;
    FormKontakUpdate->setWindowTitle(QStringLiteral("Kontak - Koreksi"));
    // In edit mode the form reads the query's current record, which SyncCursor has just set from
    // the grid.
    FormKontakUpdate->edOP->setText(QStringLiteral("edit"));
    FormKontakUpdate->ShowModal();
}

void TFormKontak::MenuHapusClick()
{
    // The role is read now: a user may have changed since the list was opened.
    if (FormLogin->lbUserAkses->text() != QLatin1String("MAN")) {
        Dialogs::warning(QStringLiteral("Hak akses terbatas untuk user terdaftar"));
        return;
    }
    RunAction([&] {
        if (!SyncCursor())
            return;
        const QString id = dmKuvo->sqKontak->FieldByName(QStringLiteral("contactid")).AsString();
        // Reserved numbers are skipped without any message.
        if (kReservedIds.contains(id))
            return;
        if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"),
                                     QStringLiteral("Yakin akan menghapus data ") + id + QStringLiteral("?")))
            return;
        // commit is reached only when the update did not throw.
        WriteGuard g;
        // Soft delete: the row stays, marked '*'. KontakData::IsDeleted finds it again and
        // KontakData::Revive clears the mark.
        dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update contacts set status='*' where contactid=? "), {id});
        g.commit();
    });
}

void TFormKontak::MenuCariClick()
{
    const auto answer = Dialogs::input(QStringLiteral("Cari.."),
                                       QStringLiteral("Masukkan kata kunci Nomor, Nama, No.Kartu ID, atau HP yang akan dicari"),
                                       QString());
    // A cancelled dialog gives an empty key and does nothing, like an empty entry; the key is
    // upper-cased.
    const QString key = answer.value_or(QString()).toUpper();
    if (key.isEmpty())
        return;
    RunAction([&] {
        TSQLQuery *q = dmKuvo->sqKontak;
        bool found = false;
        // The fields are tried in this order and the first one where Locate finds a partial match
        // wins, so a key matching both a number and a name lands on the number.
        for (const char *field : {"contactid", "contactname", "cellphone", "cardid"}) {
            if (q->Locate(QString::fromLatin1(field), key, loPartialKey)) {
                found = true;
                break;
            }
        }
        if (found)
            followCursor();
        else
            Dialogs::warning(QStringLiteral(
                "Tidak ada data dengan kata kunci tersebut, silahkan masukkan kata kunci lebih spesifik"));
    });
}

void TFormKontak::WriteField(QLineEdit *field, const QString &value, const std::function<void()> &changed)
{
    // Without a handler the text is set with signals on, so the field's own connections fire as
    // usual.
    if (!changed) {
        field->setText(value);
        return;
    }
    // An unchanged text returns before any signal or handler runs.
    if (field->text() == value)
        return;
    {
        // Signals are blocked while the text is set, so connected slots stay quiet and only the
        // given handler runs, once, afterwards.
        const QSignalBlocker block(field);
        field->setText(value);
    }
    changed();
}

void TFormKontak::MenuPilihClick()
{
    bool hasRow = false;
    // Filled inside the action; the fields stay empty if reading fails.
    Picked picked;
    RunAction([&] {
        hasRow = SyncCursor();
        if (!hasRow)
            return;
        // Read before writing: a caller's change handler may move the shared query.
        TSQLQuery *q = dmKuvo->sqKontak;
        picked.id = q->FieldByName(QStringLiteral("contactid")).AsString();
        picked.contactName = q->FieldByName(QStringLiteral("contactname")).AsString();
        // Uses the picker minimum of 2 for the company name.
        picked.name = DisplayName(q->FieldByName(QStringLiteral("companyname")).AsString(), picked.contactName);
        picked.address1 = q->FieldByName(QStringLiteral("address1")).AsString();
        picked.cellphone = q->FieldByName(QStringLiteral("cellphone")).AsString();
    });
    if (!hasRow)
        return;

    // value() gives an empty function for an unknown or empty tag, so nothing is handed over, yet
    // the window still closes with mrOk.
    if (const auto pick = Callers.value(edCallerID->text()))
        RunAction([&] { pick(picked); });
    ModalResult = mrOk;
    Close();
}

void TFormKontak::DBGrid1DblClick()
{
    // Picking takes precedence over correcting when both actions are enabled.
    if (MenuPilih->isEnabled())
        MenuPilihClick();
    else if (MenuKoreksi->isEnabled())
        MenuKoreksiClick();
}

void TFormKontak::DBGrid1KeyUp(int key)
{
    ListKeyUp(key, MenuPilih, MenuCari);
}
