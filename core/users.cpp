/*
 * Holds the writers of the user table and the users window. Each writer opens a WriteGuard, runs
 * one statement with bound values through the shared query sqAll, and commits; a writer that
 * throws or returns before commit leaves its guard to roll back. The window lists the shared query
 * sqUsers through a QueryModel. Its menu actions check the MenuMengelolaUser permission and run
 * their database work inside RunAction. A panel for entering a new user opens from the menu, and
 * focus on the grid, clicks on the form or double clicks close it again. VerifyUser also moves the
 * sqUsers cursor, which the login relies on.
 */
#include "core/users.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/querymodel.h"
#include "core/roles.h"
#include "core/schema.h"
#include "platform/dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

TFormUsers *FormUsers = nullptr;

namespace Users {

// FormAppSeting can still be null when this runs; then, as with an empty field, the built-in
// literal is returned.
QString DefaultPassword()
{
    // An emptied setting must not hand out blank passwords.
    const QString p = FormAppSeting ? FormAppSeting->edDefaultPassword->text() : QString();
    return p.isEmpty() ? QStringLiteral("908172") : p;
}

// VerifyUser compares this result with the stored password column as plain text, so every writer
// must store exactly this form.
QString Digest(const QString &password)
{
    return Schema::Md5Hex(password);
}

// The values go in by position, so their order (name, digest, role) must match the column order of
// usropr. The password stored is the digest of the default password at this moment.
void Add(const QString &name, const QString &role)
{
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("insert  into usropr values (?,?,?)"),
                      {name, Digest(DefaultPassword()), role});
    g.commit();
}

// Matches the exact stored name. A name that is not in the table changes no row, and the empty
// transaction still commits.
void Delete(const QString &name)
{
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("delete from usropr where username=?"), {name});
    g.commit();
}

// Stores the digest of the default password as it stands now; changing the setting later does not
// touch passwords already reset.
void ResetPassword(const QString &name)
{
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update usropr set password=? where username=?"),
                      {Digest(DefaultPassword()), name});
    g.commit();
}

bool ChangePassword(const QString &name, const QString &password)
{
    WriteGuard g;
    dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update usropr set password=? where username=?"),
                      {Digest(password), name});
    // changes() counts the rows changed by the latest statement on this connection, so it must run
    // right after the update and before anything else writes. For example, an unknown name gives 0
    // and a name stored twice gives 2; both return false.
    dmKuvo->OpenQuery(dmKuvo->sqAll, QStringLiteral("select changes() as n"));
    if (dmKuvo->sqAll->FieldByName(QStringLiteral("n")).AsInteger() != 1)
        return false; // the guard rolls back
    g.commit();
    return true;
}

} // namespace Users

TFormUsers::TFormUsers(QWidget *parent)
    : KForm(QStringLiteral("FormUsers"), parent)
{
    setWindowTitle(QStringLiteral("User"));
    setFixedSize(380, 360);
    auto *lay = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    lay->setMenuBar(MainMenu1);
    // Each menu entry is a plain action on the bar with an object name, wired to its handler on
    // this form.
    auto action = [this](const char *name, const QString &caption, void (TFormUsers::*handler)()) {
        QAction *a = MainMenu1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    MenuTambah = action("MenuTambah", QStringLiteral("&Tambah"), &TFormUsers::MenuTambahClick);
    MenuReset = action("MenuReset", QStringLiteral("&Reset"), &TFormUsers::MenuResetClick);
    MenuHapus = action("MenuHapus", QStringLiteral("&Hapus"), &TFormUsers::MenuHapusClick);

    PanelUser = new QWidget(this);
    PanelUser->setObjectName(QStringLiteral("PanelUser"));
    auto *pl = new QVBoxLayout(PanelUser);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Nama User :"), PanelUser));
    edusername = new QLineEdit(PanelUser);
    edusername->setObjectName(QStringLiteral("edusername"));
    edusername->setMaxLength(35);
    nameRow->addWidget(edusername);
    pl->addLayout(nameRow);
    auto *roleRow = new QHBoxLayout;
    rbtnKasir = new QRadioButton(QStringLiteral("Kasir"), PanelUser);
    rbtnKasir->setObjectName(QStringLiteral("rbtnKasir"));
    rbtnAdmin = new QRadioButton(QStringLiteral("Admin"), PanelUser);
    rbtnAdmin->setObjectName(QStringLiteral("rbtnAdmin"));
    rbtnManager = new QRadioButton(QStringLiteral("Manager"), PanelUser);
    rbtnManager->setObjectName(QStringLiteral("rbtnManager"));
    roleRow->addWidget(rbtnKasir);
    roleRow->addWidget(rbtnAdmin);
    roleRow->addWidget(rbtnManager);
    bbtnSimpan = new QPushButton(QStringLiteral("Simpan"), PanelUser);
    bbtnSimpan->setObjectName(QStringLiteral("bbtnSimpan"));
    roleRow->addWidget(bbtnSimpan);
    pl->addLayout(roleRow);
    lay->addWidget(PanelUser);
    PanelUser->hide();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The model reads the rows of sqUsers in place; the two column widths set below refer to these
    // two columns in this order.
    m_model = new QueryModel(dmKuvo->sqUsers,
                             {{QStringLiteral("username"), QStringLiteral("Nama User"), left, {}},
                              {QStringLiteral("status"), QStringLiteral("Status"), left, {}}},
                             this);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 264);
    DBGrid1->setColumnWidth(1, 79);
    lay->addWidget(DBGrid1);

    Label1 = new QLabel(QStringLiteral("[ADM] Admin     [KAS] Kasir     [MAN] Manager"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(Label1);

    // Forces the name to upper case. setText moves the cursor to the end, so its old position is
    // put back. The second textChanged that setText sends finds the text already upper case and
    // stops there.
    connect(edusername, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = edusername->cursorPosition();
            edusername->setText(up);
            edusername->setCursorPosition(pos);
        }
    });
    connect(bbtnSimpan, &QPushButton::clicked, this, &TFormUsers::bbtnSimpanClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormUsers::hidePanel);
    // With these filters installed, focus entering the grid or a double click on the panel closes
    // an entry in progress.
    DBGrid1->installEventFilter(this);
    PanelUser->installEventFilter(this);
}

bool TFormUsers::eventFilter(QObject *watched, QEvent *event)
{
    // The event always goes on to KForm as well, so the grid and the panel still get their normal
    // handling.
    if ((watched == DBGrid1 && event->type() == QEvent::FocusIn)
        || (watched == PanelUser && event->type() == QEvent::MouseButtonDblClick))
        hidePanel();
    return KForm::eventFilter(watched, event);
}

// A click on the form outside its child widgets closes the entry panel.
void TFormUsers::mousePressEvent(QMouseEvent *e)
{
    FormClick();
    KForm::mousePressEvent(e);
}

void TFormUsers::hidePanel()
{
    PanelUser->hide();
}

void TFormUsers::FormClick()
{
    hidePanel();
}

void TFormUsers::OpenUsers()
{
    dmKuvo->OpenQuery(dmKuvo->sqUsers, QStringLiteral("select * from usropr order by username "));
}

// The list is opened only when sqUsers is inactive, so showing the window again keeps the rows and
// position already loaded.
void TFormUsers::FormShow()
{
    hidePanel();
    RunAction([this] {
        if (!dmKuvo->sqUsers->Active())
            OpenUsers();
    });
}

bool TFormUsers::VerifyUser(const QString &name, const QString &password)
{
    TSQLQuery *q = dmKuvo->sqUsers;
    if (!q->Active())
        OpenUsers();
    // Locate ignores case, so the exact comparison below is still needed: typing "kasir" finds
    // KASIR but fails that comparison and gets the second warning.
    if (!q->Locate(QStringLiteral("username"), name, loCaseInsensitive)) {
        Dialogs::warning(QStringLiteral("User tidak dapat diverifikasi"));
        return false;
    }
    if (q->FieldByName(QStringLiteral("username")).AsString() != name
        || Users::Digest(password) != q->FieldByName(QStringLiteral("password")).AsString()) {
        Dialogs::warning(QStringLiteral("User atau password tidak valid"));
        return false;
    }
    // The window is closed only when it is on screen; a login check made while the window is
    // hidden leaves it hidden.
    if (Showing())
        Close();
    return true;
}

QString TFormUsers::SelectedUser()
{
    TSQLQuery *q = dmKuvo->sqUsers;
    if (!q->Active() || q->RecordCount() == 0)
        return QString();
    const QModelIndex cur = DBGrid1->currentIndex();
    // Uses the grid's current row when there is one, otherwise the query's record number, with a
    // negative value read as row 0. The name is read by row index, so the query cursor does not
    // move.
    const int row = cur.isValid() ? cur.row() : std::max(0, q->RecNo());
    return q->Value(row, QStringLiteral("username")).toString();
}

void TFormUsers::selectUser(const QString &name)
{
    TSQLQuery *q = dmKuvo->sqUsers;
    // The record number of the located row becomes the grid row, which relies on the model showing
    // sqUsers row for row. When no row matches, the grid keeps its selection.
    if (q->Locate(QStringLiteral("username"), name, loCaseInsensitive))
        DBGrid1->setCurrentIndex(m_model->index(q->RecNo(), 0));
}

void TFormUsers::MenuTambahClick()
{
    PanelUser->show();
    edusername->clear();
    // Radio buttons of one group cannot all be cleared while exclusive.
    for (QRadioButton *b : {rbtnKasir, rbtnAdmin, rbtnManager}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    edusername->setFocus();
}

void TFormUsers::bbtnSimpanClick()
{
    // The permission check comes before the input checks, so a user without the right never sees
    // the validation warnings.
    if (!Roles::Check(QStringLiteral("FormMain"), QStringLiteral("MenuMengelolaUser")))
        return;
    const QString name = edusername->text().trimmed();
    if (name.isEmpty()) {
        Dialogs::warning(QStringLiteral("Silahkan masukkan user.."));
        return;
    }
    QString role;
    if (rbtnKasir->isChecked())
        role = QStringLiteral("KAS");
    else if (rbtnAdmin->isChecked())
        role = QStringLiteral("ADM");
    else if (rbtnManager->isChecked())
        role = QStringLiteral("MAN");
    if (role.isEmpty()) {
        Dialogs::warning(QStringLiteral("Silahkan pilih status.."));
        return;
    }
    // The grid is moved to the new user and the panel closed only when Add did not throw, because
    // all three calls run in the same action.
    RunAction([&] {
        Users::Add(name, role);
        selectUser(name);
        hidePanel();
    });
}

void TFormUsers::MenuHapusClick()
{
    // The panel closes before the permission check, so a refused delete still closes it.
    hidePanel();
    if (!Roles::Check(QStringLiteral("FormMain"), QStringLiteral("MenuMengelolaUser")))
        return;
    RunAction([this] {
        const QString name = SelectedUser();
        if (name.isEmpty())
            return;
        // The built-in users are refused by their exact upper-case names; names entered in this
        // window are always upper case.
        if (name == QLatin1String("KASIR") || name == QLatin1String("ADMIN") || name == QLatin1String("MANAGER")) {
            Dialogs::warning(QStringLiteral("Tidak bisa menghapus user sistim?"));
            return;
        }
        if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"), QStringLiteral("Akan menghapus user?")))
            return;
        Users::Delete(name);
    });
}

void TFormUsers::MenuResetClick()
{
    hidePanel();
    if (!Roles::Check(QStringLiteral("FormMain"), QStringLiteral("MenuMengelolaUser")))
        return;
    // The selected name is shown in the edit field and confirmed before the reset; answering no
    // leaves the password unchanged.
    RunAction([this] {
        const QString name = SelectedUser();
        if (name.isEmpty())
            return;
        edusername->setText(name);
        if (!Dialogs::askDestructive(QStringLiteral("Konfirmasi"),
                                     QStringLiteral("Akan me-reset password user ") + name + QStringLiteral("?")))
            return;
        Users::ResetPassword(name);
        selectUser(name);
    });
}
