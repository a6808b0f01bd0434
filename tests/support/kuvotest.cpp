/*
 * Builds a throwaway workspace for each test and offers helpers that drive and inspect the
 * program. Workspace copies the resource folders and database into a temporary directory, points
 * the program folder and current directory at it, enables scripted dialogs and records the
 * database path in g_dbPath. The query helpers then read that file through connections of their
 * own, while the remaining helpers fill windows, press keys and script modal answers. A workspace
 * must exist before startProgram or any query helper is called.
 */
#include "support/kuvotest.h"
#include "core/login.h"
#include "core/appseting.h"
#include "core/dates.h"
#include "app/program.h"
#include "core/sqlite.h"
#include "platform/kform.h"
#include "platform/paths.h"
#include "platform/stringgrid.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QFile>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>

namespace KuvoTest {

namespace {
// Set by the latest Workspace; rows and exec open this file.
QString g_dbPath;

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform warns about window hints it ignores; keep test logs readable.
void quietHandler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (msg.contains(QLatin1String("propagateSizeHints")))
        return;
    // Forwarded before the fatal check, so the unresolved name is logged before the abort.
    if (g_previousHandler)
        g_previousHandler(type, ctx, msg);
    // A window or control reached by a name that does not exist is a programming error.
    if (msg.startsWith(QLatin1String("Kuvo: unresolved name")))
        qFatal("%s", qPrintable(msg));
}

void copyFolder(const QString &from, const QString &to)
{
    // Copies only files directly in the folder, not subfolders; QFile::copy refuses a target that
    // already exists.
    QDir src(from);
    for (const QString &name : src.entryList(QDir::Files))
        QFile::copy(src.filePath(name), QDir(to).filePath(name));
}
} // namespace

Workspace::Workspace(bool withDatabase)
{
    m_oldCwd = QDir::currentPath();
    m_work = m_dir.filePath(QStringLiteral("work"));
    m_program = m_dir.filePath(QStringLiteral("program"));
    QDir().mkpath(m_work);
    QDir().mkpath(m_program);
    QDir().mkpath(m_work + QStringLiteral("/BackDb"));
    copyFolder(QStringLiteral(KUVO_RESOURCES_DIR) + QStringLiteral("/work"), m_work);
    copyFolder(QStringLiteral(KUVO_RESOURCES_DIR) + QStringLiteral("/program"), m_program);
    if (withDatabase)
        QFile::copy(QStringLiteral(KUVO_DELIVERED_DIR) + QStringLiteral("/kuvo.sdb"), workFile(QStringLiteral("kuvo.sdb")));
    // The database gets owner read and write only, whatever permissions the copy carried.
    QFile::setPermissions(workFile(QStringLiteral("kuvo.sdb")), QFile::ReadOwner | QFile::WriteOwner);
    Paths::setProgramDir(m_program);
    QDir::setCurrent(m_work);
    g_dbPath = workFile(QStringLiteral("kuvo.sdb"));
    Dialogs::Script::enable();
    Dialogs::Script::reset();
    Program::InitApplication();
    // Amounts in expected texts read "1,000": tests that need another locale set their own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Installed once per process; later workspaces keep the handler so it never chains to itself.
    if (!g_previousHandler)
        g_previousHandler = qInstallMessageHandler(quietHandler);
}

Workspace::~Workspace()
{
    // Undone in reverse; the temporary folder is removed afterwards when m_dir is destroyed.
    QDir::setCurrent(m_oldCwd);
    Paths::setProgramDir(QString());
}

QString Workspace::workFile(const QString &name) const
{
    return QDir(m_work).filePath(name);
}

QString Workspace::programFile(const QString &name) const
{
    return QDir(m_program).filePath(name);
}

void login(const QString &user, const QString &password)
{
    FormLogin->edUsername->setText(user);
    FormLogin->edPassword->setText(password);
    FormLogin->bbtnLogin->click();
}

void startProgram(const Workspace &ws, const QString &user, const QString &password)
{
    // Registered before Start, because the login window opens modally during start.
    if (!user.isEmpty())
        Dialogs::Script::onModal(QStringLiteral("FormLogin"), [user, password](KForm *) { login(user, password); });
    Program::Start(ws.work());
}

void stopProgram()
{
    Program::Stop();
    // Clears the scripted answers so the next test begins with none left over.
    Dialogs::Script::reset();
}

QList<QVariantList> rows(const QString &sql, const QVariantList &params)
{
    // A new connection per call sees only what the program has committed.
    SqliteDb db;
    db.open(g_dbPath);
    SqliteStmt st(db, sql);
    st.bindAll(params);
    QList<QVariantList> out;
    while (st.step()) {
        QVariantList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << st.column(i);
        out << r;
    }
    return out;
}

QVariant scalar(const QString &sql, const QVariantList &params)
{
    const auto r = rows(sql, params);
    // A null QVariant when the statement returns no row or no column.
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

int count(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

QString joined(const QList<QVariantList> &rows, QChar rowSeparator)
{
    QStringList out;
    for (const QVariantList &r : rows) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << v.toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(rowSeparator);
}

QStringList table(const QString &sql, const QVariantList &params)
{
    QStringList out;
    for (const QVariantList &r : rows(sql, params))
        out << joined({r});
    return out;
}

QStringList gridRows(const KStringGrid *grid, int columns)
{
    const int shown = columns < 0 ? grid->ColCount() : columns;
    QStringList out;
    // Starts at row 1, skipping the titles; a negative column count takes every column.
    for (int r = 1; r < grid->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < shown; ++c)
            cells << grid->Cells(c, r);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

void pressKeys(const QStringList &keys)
{
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String("type:"))) {
            // Each character is sent as its Latin-1 key code: "type:12" presses and releases '1',
            // then '2'.
            for (QChar c : key.mid(5)) {
                QTest::keyPress(QApplication::focusWidget(), c.toLatin1());
                QTest::keyRelease(QApplication::focusWidget(), c.toLatin1());
            }
            continue;
        }
        // Only the first combination of the sequence is used, and the focus widget is read again
        // for every key.
        const QKeyCombination k = QKeySequence::fromString(key)[0];
        QTest::keyPress(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
        QTest::keyRelease(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    }
}

void activate(QWidget *window)
{
    window->activateWindow();
    // On failure QVERIFY records it and returns from this helper, not from the calling test.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void exec(const QString &sql, const QVariantList &params)
{
    SqliteDb db;
    db.open(g_dbPath);
    SqliteStmt st(db, sql);
    st.bindAll(params);
    // Steps until the statement is done, discarding any rows.
    while (st.step()) {
    }
}

QString integrityCheck()
{
    // SQLite's integrity check returns "ok" when the file is sound.
    return scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

QStringList messages()
{
    QStringList out;
    for (const auto &m : Dialogs::Script::messages())
        out << m.caption + QLatin1Char('|') + m.text;
    return out;
}

bool opened(const QString &form)
{
    for (const auto &r : Dialogs::Script::records())
        if (r.kind == QLatin1String("modal") && r.caption == form)
            return true;
    return false;
}

QStringList golden(const QString &name)
{
    QFile f(QStringLiteral(KUVO_RESOURCES_DIR "/../tests/goldens/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing golden text");
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Drops the empty piece after the final newline; "a|b |\n" then becomes "a|b ".
    lines.removeLast();
    for (QString &l : lines)
        l.chop(1); // the '|' that keeps trailing blanks visible
    return lines;
}

QVariant julian(int y, int mo, int d, int h, int mi, int s)
{
    return Dates::toJulian(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

void counterLine(const QString &code, const QString &qty)
{
    // The row is taken before the first Enter so the quantity goes on the same line as the code.
    const int row = FormPenjualan->sgridData->currentRow();
    FormPenjualan->setCell(row, TFormPenjualan::colKode, code);
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormPenjualan->setCell(row, TFormPenjualan::colJml, qty);
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
}

void payCash(const QString &amount)
{
    FormBayar->rbtnCASH->click();
    FormBayar->edBayar->setText(amount);
    FormBayar->edBayarKeyUp(0);
    // Set before the click, since the confirmation is asked inside bbtnBayarClick.
    Dialogs::Script::answer(true);
    FormBayar->bbtnBayarClick();
}

void scriptCashPayment(const QString &amount)
{
    Dialogs::Script::onModal(QStringLiteral("FormBayar"), [amount](KForm *) { payCash(amount); });
}

void quietCounter()
{
    TFormAppSeting *s = FormAppSeting;
    // Writes straight into the settings window's controls that the counter reads.
    s->edCustDefault->setText(QStringLiteral("CASH"));
    s->cbxAuto1JualItem->setChecked(false);
    s->cbxAutoCalcItemScanned->setChecked(false);
    s->cbxKontrolStok->setChecked(false);
    s->cbxCetakStrukBayar->setChecked(false);
    s->cbxCetakSuratJalan->setChecked(false);
    s->cbxBukaLaciUang->setChecked(false);
}

Posting::Entry journalEntry(const QDateTime &when, const QString &notes, const QString &contact, const QString &ref,
                            const QVector<Posting::Line> &lines, const QString &category)
{
    Posting::Entry e;
    e.date = when;
    e.category = category;
    e.notes = notes;
    e.contact = contact;
    e.docref = ref;
    // Tolerance and other fields keep Entry's defaults.
    e.user = QStringLiteral("MANAGER");
    e.lines = lines;
    return e;
}

} // namespace KuvoTest
