// Hostile values typed, pasted (with the keys and from the context menu) and dropped into the
// amount, quantity and free-text fields of the built windows: nothing crashes, every attempt ends
// in a clear Indonesian refusal or in a store of exactly what the field shows, and no row but
// the record's own changes. Then the cases of the faults found that way, one table each.
#include "support/kuvotest.h"

#include "accounting/acc_accountchartupdate.h"
#include "accounting/acc_gl.h"
#include "accounting/acc_hutang.h"
#include "accounting/acc_jurnal.h"
#include "accounting/acc_jurnalupdateayat.h"
#include "accounting/acc_piutang.h"
#include "accounting/dana_update.h"
#include "app/main.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/docprint.h"
#include "core/kontakupdate.h"
#include "core/login.h"
#include "core/numberentry.h"
#include "core/sqlite.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikel_import.h"
#include "inventory/itemartikelupdate.h"
#include "inventory/itemartikelupdatestok.h"
#include "inventory/itemartikelupdateunitqty.h"
#include "inventory/laporanperubahanstok.h"
#include "inventory/laporanstock.h"
#include "inventory/printbarcode.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "platform/printer.h"
#include "sales/bayar.h"
#include "sales/laporan_penjualandetil.h"
#include "sales/laporan_penjualanriwayat.h"
#include "sales/laporan_perolehanjual.h"
#include "sales/laporanpenjualan.h"
#include "sales/laporanpenjualanperiodik.h"
#include "sales/notapengiriman_update.h"
#include "sales/penjualan.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <functional>

using namespace KuvoTest;
using P = TFormPenjualan;

namespace {

// ---- the values and the ways they arrive ----

struct Hostile
{
    // The value's name, used only in failure messages and reports.
    const char *name;
    QString text;
};

// Fifteen values, each run through every field and every way of entry. They include quoting and
// SQL-like text, a 10000-character run, characters outside ASCII and outside the basic plane,
// control, NUL and direction characters, and number edge cases such as overflow, inf, NaN, 20
// digits and commas between digits.
QList<Hostile> hostileValues()
{
    return {
        {"quotes", QStringLiteral("O'Brien \"x\" `y`")},
        {"injection", QStringLiteral("x'); DELETE FROM goods; --")},
        {"10000 characters", QString(10000, QLatin1Char('W'))},
        {"Indonesian diacritics", QStringLiteral("Désa Ñusantara Gödé É")},
        {"emoji", QStringLiteral("toko \U0001F642\U0001F600")},
        {"control characters", QStringLiteral("a\tb\x1b[2J\rc\x7f")},
        {"NUL", QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")},
        {"right-to-left override", QStringLiteral("abc\u202Edcba")},
        {"-1", QStringLiteral("-1")},
        {"0", QStringLiteral("0")},
        {"1e308", QStringLiteral("1e308")},
        {"inf", QStringLiteral("inf")},
        {"NaN", QStringLiteral("NaN")},
        {"20 digits", QStringLiteral("99999999999999999999")},
        {"1,2,3", QStringLiteral("1,2,3")},
    };
}

// Each value is tried by each of these four paths, so every field is tested 60 ways.
enum class Way { Typed, PastedKeys, PastedMenu, Dropped };

// The return after the switch covers an enum value outside the four named cases.
const char *wayName(Way w)
{
    switch (w) {
    case Way::Typed: return "typed";
    case Way::PastedKeys: return "pasted with Ctrl+V";
    case Way::PastedMenu: return "pasted from the menu";
    case Way::Dropped: return "dropped";
    }
    return "";
}

// One key event per character as a keyboard sends it; a character beyond the basic plane
// comes as one event of two code units. Control characters carry no key the windows act on.
void typeText(QWidget *w, const QString &text)
{
    // Walks the text by code unit. A high surrogate is joined with the code unit after it, so an
    // emoji reaches the widget as one key event carrying both halves.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString t(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            t += text.at(++i);
        // Only the capital letters A to Z get a key code. Every other character, lower-case
        // letters included, arrives as key 0 carrying its text.
        const int key = t.size() == 1 && t.at(0) >= QLatin1Char('A') && t.at(0) <= QLatin1Char('Z') ? t.at(0).unicode() : 0;
        // Both a press and a release are sent, as a keyboard does, so handlers that act on either
        // one see each character.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(w, &release);
    }
}

// A QPlainTextEdit takes drops on its viewport, so the events go there. A line edit takes them
// itself.
void drop(QWidget *w, const QString &text)
{
    QWidget *target = w;
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        target = memo->viewport();
    auto *mime = new QMimeData;
    mime->setText(text);
    const QPoint at(2, 2);
    // The widget accepts a drop only if it accepted the enter and move events first, so all three
    // are sent, at the same point near the top-left corner.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // The mime data is freed here, after the last event has been handled.
    delete mime;
}

// Puts the value into the field the way given, after what the field holds.
void enter(QWidget *w, const QString &text, Way way)
{
    // Only a line edit or a memo is handled. For any other widget, only typing and dropping reach
    // it.
    auto *line = qobject_cast<QLineEdit *>(w);
    auto *memo = qobject_cast<QPlainTextEdit *>(w);
    // Moves the cursor to the end without selecting, so a paste adds to the text instead of
    // replacing a selection.
    if (line)
        line->end(false);
    switch (way) {
    case Way::Typed:
        // A person types a screenful, not ten thousand keys.
        typeText(w, text.left(300));
        break;
    case Way::PastedKeys:
        // The clipboard is set first, and Ctrl+V then goes through the widget's own key handling
        // and any filters installed on it.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::PastedMenu:
        // What the context menu's "Paste" runs; a read-only field's menu offers no Paste.
        QGuiApplication::clipboard()->setText(text);
        // The paste is skipped for a read-only field, so such a field keeps its text.
        if (line && !line->isReadOnly())
            line->paste();
        else if (memo && !memo->isReadOnly())
            memo->paste();
        break;
    case Way::Dropped:
        drop(w, text);
        break;
    }
}

// Returns an empty string for a widget that is neither a line edit nor a memo, such as the payment
// window that the counter scenario returns for its "bayar:" targets.
QString shown(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    return QString();
}

void setShown(QWidget *w, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setPlainText(text);
}

// ---- the database before and after ----

using Dump = QSet<QString>;

// Turns every row of every shop table into one string: the table name and the cells joined by the
// 0x1f separator, with NULL written as "<null>" so it differs from an empty text. Set differences
// between two dumps then give the rows added and removed. Identical rows collapse into a single
// entry.
Dump dump()
{
    Dump out;
    SqliteDb db;
    // Opens kuvo.sdb in the current directory on a connection of its own, separate from the
    // program's.
    db.open(QDir::current().filePath(QStringLiteral("kuvo.sdb")));
    QStringList tables;
    {
        // The tables the schema's triggers keep (item list, number counters) follow the others:
        // only the shop's own rows are compared.
        SqliteStmt st(db, QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite_%' "
                                         "and name not like 'kuvo_%'"));
        // The table names are collected first, in a scope of their own, so that statement is done
        // before the per-table queries run.
        while (st.step())
            tables << st.column(0).toString();
    }
    for (const QString &t : std::as_const(tables)) {
        SqliteStmt st(db, QStringLiteral("select * from ") + t);
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i) {
                const QVariant v = st.column(i);
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            // The table name leads each entry so tableOf can tell which table an added row belongs
            // to.
            out.insert(t + QLatin1Char('\x1f') + cells.join(QLatin1Char('\x1f')));
        }
    }
    return out;
}

QString tableOf(const QString &row)
{
    // The text before the first 0x1f separator, which is the table name.
    return row.section(QLatin1Char('\x1f'), 0, 0);
}

QStringList cellsOf(const QString &row)
{
    // Splits on the separator and drops the first part, the table name, leaving only the cells.
    return row.split(QLatin1Char('\x1f')).mid(1);
}

// ---- a window under attack ----

enum class Kind { Text, Amount, Quantity };

// One field to try. attack feeds every value through every way into it.
struct Target
{
    QString field;        // objectName, or "grid:<column>" for a counter cell
    // Decides how cellHolds matches what the field shows against the stored cells.
    Kind kind = Kind::Text;
    bool stored = true;   // what the field shows must be found in the rows written
};

// The steps attack runs for each attempt, in order: prepare, widget, entry, afterEntry if set,
// save, then close if set. The remaining fields say which database changes are allowed.
struct Scenario
{
    std::function<void(int attempt)> prepare; // the window with valid values, a fresh record
    // Returns the field to fill. A null result fails the attempt.
    std::function<QWidget *(const Target &)> widget;
    std::function<void(const Target &)> afterEntry; // e.g. Enter in a cell; may be empty
    // Commits the record. Refusals and questions are then read from the dialog script.
    std::function<void()> save;
    std::function<void()> close;
    QStringList tables;                   // tables that may gain rows
    std::function<QString()> key;         // rows holding it may be replaced; empty: none
    QRegularExpression allowedError;      // an error dialog the window's own rules give
    std::function<bool(const Target &, const QString &shown)> storedElsewhere; // e.g. the settings files
};

// An exact match always counts. A text field also counts if the cell contains the value. A number
// field counts when the cell reads as a double equal to the value read through NumberEntry. For
// example, an amount shown as "1,000" matches a stored 1000.
bool cellHolds(const QString &cell, const QString &value, Kind kind)
{
    if (cell == value)
        return true;
    if (kind == Kind::Text)
        return cell.contains(value);
    bool ok = false;
    const double c = cell.toDouble(&ok);
    if (!ok)
        return false;
    const auto v = NumberEntry::Read(value, kind == Kind::Amount ? NumberEntry::Amount : NumberEntry::Quantity, true);
    return v && *v == c;
}

// Tallies the attempts: stored, refused, or ending with no change and nothing to store.
struct Outcomes
{
    int stored = 0, refused = 0, unchanged = 0;
};

// Runs every value every way into every field of the scenario; reports the first failure.
void attack(Scenario &s, const QList<Target> &targets, Outcomes *outcomes)
{
    // Wording of raw database or conversion errors. No message other than an allowed Error may
    // contain it.
    const QRegularExpression rawText(QStringLiteral("invalid|out of bounds|constraint|syntax|SQL|Unable|List index"),
                                     QRegularExpression::CaseInsensitiveOption);
    // Counts attempts across all fields, values and ways, so prepare can build a code that is new
    // for each attempt.
    int attempt = 0;
    for (const Target &t : targets) {
        for (const Hostile &h : hostileValues()) {
            for (Way way : {Way::Typed, Way::PastedKeys, Way::PastedMenu, Way::Dropped}) {
                const QString what = QStringLiteral("%1, %2 %3").arg(t.field, QString::fromLatin1(h.name),
                                                                    QString::fromLatin1(wayName(way)));
                // Clears the recorded dialogs, so only this attempt's messages and questions are
                // judged.
                Dialogs::Script::reset();
                s.prepare(++attempt);
                QWidget *w = s.widget(t);
                QVERIFY2(w, qPrintable(what));
                // Taken after prepare, so the valid values it set are not counted as this
                // attempt's changes.
                const Dump before = dump();
                enter(w, h.text, way);
                // Read right after entry, before afterEntry or save, so this is the text the field
                // displayed when the value came in.
                const QString value = shown(w);
                // The field itself holds no control characters, whatever came in; a memo its line breaks.
                const bool memo = qobject_cast<QPlainTextEdit *>(w);
                for (QChar c : value)
                    QVERIFY2((memo && c == QLatin1Char('\n'))
                                 || (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format),
                             qPrintable(what + QStringLiteral(": control character in the field")));
                if (s.afterEntry)
                    s.afterEntry(t);
                s.save();
                const Dump after = dump();

                bool refused = false;
                // Each message must be under 400 characters. An "Error" is allowed only if the
                // scenario gives a non-empty pattern that matches it, and it counts as a refusal.
                // Any other caption except "Informasi" also counts as a refusal and must not
                // contain raw error wording.
                for (const auto &m : Dialogs::Script::messages()) {
                    const QString said = m.caption + QLatin1Char('|') + m.text;
                    QVERIFY2(m.text.size() < 400, qPrintable(what + QStringLiteral(": overlong message")));
                    if (m.caption == QLatin1String("Error")) {
                        QVERIFY2(s.allowedError.isValid() && !s.allowedError.pattern().isEmpty()
                                     && s.allowedError.match(m.text).hasMatch(),
                                 qPrintable(what + QStringLiteral(": error dialog: ") + said));
                        refused = true;
                        continue;
                    }
                    if (m.caption != QLatin1String("Informasi"))
                        refused = true;
                    QVERIFY2(!rawText.match(m.text).hasMatch(), qPrintable(what + QStringLiteral(": raw text: ") + said));
                }
                // A question that refuses ("Data ditolak ...") refuses as a message does.
                for (const auto &r : Dialogs::Script::records())
                    if (r.kind == QLatin1String("question") && r.text.startsWith(QLatin1String("Data ditolak")))
                        refused = true;
                // Set differences on the dumps. A row whose cells changed shows up once in each.
                const Dump added = after - before;
                const Dump removed = before - after;
                // A refusal must leave the database as it was.
                if (refused)
                    QVERIFY2(added.isEmpty() && removed.isEmpty(), qPrintable(what + QStringLiteral(": refused but written")));
                const QString key = s.key ? s.key() : QString();
                // A removed or replaced row must contain the scenario's key, the record's own
                // number or code. Without a key, no row may be removed.
                for (const QString &r : removed)
                    QVERIFY2(!key.isEmpty() && r.contains(key), qPrintable(what + QStringLiteral(": another row changed: ") + r.left(200)));
                for (const QString &r : added)
                    QVERIFY2(s.tables.contains(tableOf(r)), qPrintable(what + QStringLiteral(": row in another table: ") + r.left(200)));
                // What the field showed must appear in some added cell, or pass storedElsewhere,
                // or be empty. A save that changed nothing passes only when storedElsewhere is not
                // set.
                if (t.stored && !refused) {
                    bool found = value.isEmpty() || (s.storedElsewhere && s.storedElsewhere(t, value));
                    for (const QString &r : added) {
                        const QStringList cells = cellsOf(r);
                        found = found || std::any_of(cells.begin(), cells.end(), [&](const QString &c) { return cellHolds(c, value, t.kind); });
                    }
                    QVERIFY2(found || (added.isEmpty() && removed.isEmpty() && !s.storedElsewhere),
                             qPrintable(what + QStringLiteral(": stored differs from shown \"") + value.left(60) + QLatin1Char('"')));
                }
                // Each attempt falls into exactly one count. A scenario with storedElsewhere never
                // counts as unchanged.
                if (refused)
                    ++outcomes->refused;
                else if (added.isEmpty() && removed.isEmpty() && !s.storedElsewhere)
                    ++outcomes->unchanged;
                else
                    ++outcomes->stored;
                if (s.close)
                    s.close();
            }
        }
    }
    // Checks the database file once, after all attempts have run.
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// Every value every way: some are stored as shown, some refused by a message.
void attackAll(Scenario &s, const QList<Target> &targets, bool stores = true)
{
    // Requires at least one refusal, and at least one store unless stores is false, so the values
    // really reached both the checks and the writes.
    Outcomes o;
    attack(s, targets, &o);
    // A failed QVERIFY inside attack returns only from attack, so the test stops here instead of
    // checking the counts.
    if (QTest::currentTestFailed())
        return;
    qInfo("%d stored, %d refused, %d left nothing to store", o.stored, o.refused, o.unchanged);
    QVERIFY(o.refused > 0);
    QVERIFY(!stores || o.stored > 0);
}

// Every value every way, each used as the field shows it (a filter bound as it stands): the
// action ends without a word every time.
void attackUsedAsShown(Scenario &s, const QList<Target> &targets)
{
    // For filters, where what the field shows is used as it stands, no attempt may end in a
    // refusal.
    Outcomes o;
    attack(s, targets, &o);
    if (QTest::currentTestFailed())
        return;
    qInfo("%d stored, %d refused, %d left nothing to store", o.stored, o.refused, o.unchanged);
    QCOMPARE(o.refused, 0);
}

QLineEdit *lineNamed(QWidget *form, const QString &name)
{
    // Finds the line edit by object name among all descendants of the form, not only its direct
    // children. Returns null if there is none.
    return form->findChild<QLineEdit *>(name);
}

// The field of the form by name, shown (a raw amount stands hidden behind its view) and emptied.
std::function<QWidget *(const Target &)> emptied(QWidget *form)
{
    // A field that is not found gives null, which fails the attempt with the field's name in the
    // message.
    return [form](const Target &t) -> QWidget * {
        QLineEdit *e = lineNamed(form, t.field);
        if (e) {
            e->show();
            e->clear();
        }
        return e;
    };
}

// A dialog with a mode field opened afresh for a new record.
void openNew(KForm *form, QLineEdit *mode)
{
    // The form is closed before the mode is set, so the next Show reads "new" and starts an empty
    // record.
    form->Close();
    mode->setText(QStringLiteral("new"));
    form->Show();
}

// ---- the counter ----

void seedShop()
{
    // Seeds the goods A1 and J1, one stock row for A1 and the contact BUDI, which the counter,
    // stock and customer tests use.
    exec("insert into goods values ('A1','APEL',10000,10,'','1',0),('J1','JASA PASANG',5000,0,'','0',0)");
    exec("insert into itemaddstock values (1,'A1',2460000.5,100000,7000,'','X','')");
    exec("insert into contacts values ('BUDI','','','BUDI SANTOSO','','JL. MELATI 2','','','0813','','-')");
}

QLineEdit *openCell(int row, int col)
{
    // Opens the grid's editor on the cell and returns the visible line edit in the viewport, which
    // is that editor. Returns null if none opened.
    QTableWidget *g = FormPenjualan->sgridData;
    g->setCurrentCell(row, col);
    g->edit(g->currentIndex());
    for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return nullptr;
}

void pressEnter(QWidget *w)
{
    // The press goes to the editor, and the release goes to whichever editor is visible after the
    // press, or to the grid if none is. The release therefore lands where a keyboard's release
    // would after the press has moved on.
    QTest::keyPress(w, Qt::Key_Return);
    QTableWidget *g = FormPenjualan->sgridData;
    QWidget *release = g;
    for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            release = e;
    QTest::keyRelease(release, Qt::Key_Return);
}

// Pays through the payment window: TUNAI with enough money, or the attack on one of its fields.
void pay(const std::function<void()> &inWindow)
{
    // The handler is registered before the payment click, because the payment window opens as a
    // modal inside bbtnBayarClick. Inside the window, inWindow runs after the paid amount has been
    // set, so it can overwrite that amount. The question is answered yes, then the payment is
    // clicked.
    Dialogs::Script::onModal(QStringLiteral("FormBayar"), [inWindow](KForm *) {
        FormBayar->rbtnCASH->click();
        FormBayar->edBayar->setText(QStringLiteral("999999999"));
        if (inWindow)
            inWindow();
        Dialogs::Script::answer(true);
        FormBayar->bbtnBayar->click();
    });
    FormPenjualan->bbtnBayarClick();
    FormBayar->hide();
}

} // namespace

// The message handler that was in place before quiet, to which every other message is passed on.
QtMessageHandler g_next = nullptr;

// The offscreen platform cannot raise windows; the units window asks it on every show.
void quiet(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    // Drops only the raise() warning and passes everything else on.
    if (!msg.contains(QLatin1String("does not support raise()")) && g_next)
        g_next(type, ctx, msg);
}

class TestHostile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { g_next = qInstallMessageHandler(quiet); }
    // Stops the program after each test and each data row, so every one starts again from its own
    // workspace.
    void cleanup() { stopProgram(); }

    void counterAndPayment();
    void itemEditor();
    void stockChange();
    void contactEditor();
    void settings();
    void fundEntry();
    void manualJournal();
    void chartOfAccountsEditor();
    void units();
    void shipmentEditor();
    void dailyReportFilters();
    void reportFilters();
    void labelDialogAndItemImport();
    void reportAndLabelFieldsKeepTheirRules();

    // The faults found, one case each.
    void negativeLinesPostBalancedEntries_data();
    void negativeLinesPostBalancedEntries();
    void absurdNumbersAreRefusedByName_data();
    void absurdNumbersAreRefusedByName();
    void pastedOrDroppedTextInTheItemEditorIsFiltered_data();
    void pastedOrDroppedTextInTheItemEditorIsFiltered();
    void hostileImportCells_data();
    void hostileImportCells();
    void settingsRefuseNumbersOutOfRange_data();
    void settingsRefuseNumbersOutOfRange();
    void emptiedCustomerFallsBackToTheDefault();
    void unusableGroupFileIsReportedOnce_data();
    void unusableGroupFileIsReportedOnce();
    void unusableDatabaseAtStart_data();
    void unusableDatabaseAtStart();
};

// Tries the counter's customer, discount, sales and shipping fields and the grid's code, price,
// quantity and note cells, then the payment window's fields. Every journal entry written along the
// way must balance.
void TestHostile::counterAndPayment()
{
    Workspace ws;
    seedShop();
    startProgram(ws, "MANAGER");
    quietCounter();
    // Allows the price to be retyped, so the price cell can be tried.
    FormAppSeting->cbxHargaJualEdit->setChecked(true);
    FormPenjualan->Show();
    QString number;
    Target current;
    Scenario s;
    // Each attempt starts a new sale with one line of A1, quantity 1, and records the sale's
    // number as the key its rows may carry.
    s.prepare = [&](int) {
        FormPenjualan->PenjualanBaru();
        number = FormPenjualan->edtnumber->text();
        counterLine(QStringLiteral("A1"), QStringLiteral("1"));
        FormPenjualan->cbxKirimBarang->setChecked(true);
    };
    s.widget = [&](const Target &t) -> QWidget * {
        current = t;
        if (t.field.startsWith(QLatin1String("grid:"))) {
            const int col = t.field.mid(5).toInt();
            // A code is attacked on a line of its own; the other cells on the priced line.
            if (col == P::colKode)
                return openCell(2, P::colKode);
            // The cell's editor is emptied first, so the value replaces the catalogue value
            // instead of being appended to it.
            QLineEdit *e = openCell(1, col);
            if (e)
                e->clear();
            return e;
        }
        if (t.field.startsWith(QLatin1String("bayar:")))
            return FormBayar; // entered inside the payment window
        QLineEdit *e = lineNamed(FormPenjualan, t.field);
        if (e)
            e->clear();
        return e;
    };
    // The text the payment loop below pastes into the payment window's field.
    QString bayarValue;
    s.afterEntry = [&](const Target &t) {
        if (t.field.startsWith(QLatin1String("grid:"))) {
            // Confirms each open cell editor with Enter, as a cashier would, so the grid takes the
            // value in.
            for (QLineEdit *e : FormPenjualan->sgridData->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible())
                    pressEnter(e);
            // A retyped price counts once the line's quantity is confirmed again.
            if (t.field == QStringLiteral("grid:%1").arg(P::colHarga)) {
                FormPenjualan->sgridData->setCurrentCell(1, P::colJml);
                FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
            }
        }
        // Calls the key-up handler so the total is worked out again with the new extra discount.
        if (t.field == QLatin1String("edTambahanDiskon"))
            FormPenjualan->edTambahanDiskonKeyUp(0);
    };
    s.save = [&] {
        // Fields outside the payment window are followed by a plain payment with the default cash
        // amount.
        if (!current.field.startsWith(QLatin1String("bayar:"))) {
            pay({});
            return;
        }
        // The payment window's fields take the attack while the window is up.
        pay([&] {
            QLineEdit *e = lineNamed(FormBayar, current.field.mid(6));
            e->clear();
            enter(e, bayarValue, Way::PastedMenu);
            // Calls the key-up handler so the payment window works out the change from the pasted
            // amount.
            FormBayar->edBayarKeyUp(0);
        });
    };
    // The tables a sale may write to. A row in any other table fails the attempt.
    s.tables = {"transact_hdr", "transact_item", "transact_strknote", "danaku", "pengiriman", "journal_hdr",
                "journal_itm", "transact_sales"};
    s.key = [&] { return number; };

    // The customer and the code are looked up, not stored as typed, so they are not checked
    // against the stored rows.
    QList<Target> targets = {
        {"edPelanggan", Kind::Text, false},        {"edTambahanDiskon", Kind::Amount, true},
        {"edSales", Kind::Text, true},             {"edNamaKirim", Kind::Text, true},
        {"edAlamatKirim", Kind::Text, true},       {"edTelpKirim", Kind::Text, true},
        {"edKetKirim", Kind::Text, true},          {QStringLiteral("grid:%1").arg(P::colKode), Kind::Text, false},
        {QStringLiteral("grid:%1").arg(P::colHarga), Kind::Amount, true},
        {QStringLiteral("grid:%1").arg(P::colJml), Kind::Quantity, true},
        {QStringLiteral("grid:%1").arg(P::colCatatan), Kind::Text, true},
    };
    attackAll(s, targets);
    if (QTest::currentTestFailed())
        return;

    // The payment window: each value arrives while the window is up, and every stored sale
    // posts an entry whose debits equal its credits.
    for (const char *field : {"edBayar", "ednotes"}) {
        for (const Hostile &h : hostileValues()) {
            bayarValue = h.text;
            Dialogs::Script::reset();
            s.prepare(0);
            current = {QStringLiteral("bayar:") + QString::fromLatin1(field), Kind::Text, false};
            const Dump before = dump();
            s.save();
            const Dump changed = dump() - before;
            const QString what = QString::fromLatin1(field) + QStringLiteral(", ") + QString::fromLatin1(h.name);
            for (const auto &m : Dialogs::Script::messages())
                QVERIFY2(m.caption != QLatin1String("Error") && !m.text.contains(QLatin1String("invalid")),
                         qPrintable(what + QLatin1Char(' ') + m.text));
            // journal_itm rows do not carry the sale number, so they are the only new rows allowed
            // without it.
            for (const QString &r : changed)
                QVERIFY2(r.contains(number) || tableOf(r) == QLatin1String("journal_itm"), qPrintable(what));
        }
    }
    // Only the sub-rupiah rounding of a fractional line discount may stand between the two sides.
    const auto unbalanced = rows("select h.docref_no from journal_hdr h join journal_itm i on i.jog_no=h.jog_no "
                                 "group by h.jog_no having abs(sum(i.debits) - sum(i.credits)) >= 1");
    QVERIFY2(unbalanced.isEmpty(), qPrintable(unbalanced.isEmpty() ? QString() : unbalanced.first().first().toString()));
}

void TestHostile::itemEditor()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    // Unchecked, as in the filtering test further down, where lower-case text stays as pasted.
    FormAppSeting->cbxCapitalEntri->setChecked(false);
    QString code;
    Target current;
    Scenario s;
    s.prepare = [&](int attempt) {
        TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
        openNew(e, e->edOP);
        // Attempt 42 gives "HX00042", a new code each time, so no save meets an existing item.
        code = QStringLiteral("HX%1").arg(attempt, 5, 10, QLatin1Char('0'));
        e->edgoodsid->setText(code);
        e->eddescription->setText(QStringLiteral("BARANG UJI"));
        e->edprice->setText(QStringLiteral("1000"));
        e->rbtnhppYA->setChecked(true);
    };
    s.widget = [&](const Target &t) {
        current = t;
        return emptied(FormItemArtikelUpdate)(t);
    };
    s.save = [] { FormItemArtikelUpdate->bbtnSimpan->click(); };
    s.close = [] { FormItemArtikelUpdate->Close(); };
    s.tables = {"goods", "transact_item", "itemaddstock", "grosir", "addprice"};
    // The code attacked is the key: what the field shows is the item's code.
    s.key = [&] { return current.field == QLatin1String("edgoodsid") ? shown(FormItemArtikelUpdate->edgoodsid) : code; };
    attackAll(s, {{"edgoodsid", Kind::Text, true},
               {"eddescription", Kind::Text, true},
               {"edprice", Kind::Amount, true},
               {"eddiscount", Kind::Quantity, true},
               {"edGrosir1Min", Kind::Quantity, true},
               {"edGrosir2Price", Kind::Amount, true},
               {"ledAddPrice1", Kind::Amount, true},
               {"ledAddPrice4", Kind::Amount, true}});
}

// Tries a stock purchase. Each attempt reopens the form from the main window, buys 2 of A1 for
// 1000 from the cash fund with BUDI as the contact, and then tries one field.
void TestHostile::stockChange()
{
    Workspace ws;
    seedShop();
    startProgram(ws, "ADMIN");
    FormAppSeting->cbxKontrolStok->setChecked(false);
    auto *f = FormItemArtikelUpdateStok;
    Scenario s;
    s.prepare = [&](int) {
        f->Close();
        f->lbcallerid->setText(QStringLiteral("main"));
        f->Show();
        f->cbxStatus->setCurrentIndex(1); // PEMBELIAN
        f->cmbPakaiDana->setCurrentIndex(f->cmbPakaiDana->findText(QStringLiteral("DANA KAS")));
        f->edgoodsid->setText(QStringLiteral("A1"));
        // Return in the code field looks the item up before the other fields are filled.
        QTest::keyClick(f->edgoodsid, Qt::Key_Return);
        f->edqty->setText(QStringLiteral("2"));
        f->edmoneyval->setText(QStringLiteral("1000"));
        f->edkontak->setText(QStringLiteral("BUDI"));
        f->ednotes->setText(QStringLiteral("BELI"));
    };
    s.widget = emptied(f);
    s.save = [&] {
        // The save asks for confirmation, so the answer is queued before the click.
        Dialogs::Script::answer(true);
        f->bbtnSimpan->click();
    };
    s.close = [&] { f->Close(); };
    s.tables = {"itemaddstock", "danaku", "journal_hdr", "journal_itm"};
    attackAll(s, {{"edgoodsid", Kind::Text, false},
               {"edqty", Kind::Quantity, true},
               {"edmoneyval", Kind::Amount, true},
               {"ednotes", Kind::Text, true},
               {"ednoref", Kind::Text, true},
               {"edkontak", Kind::Text, false}});
}

void TestHostile::contactEditor()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    FormAppSeting->cbxCapitalEntri->setChecked(false);
    TFormKontakUpdate *k = FormKontakUpdate;
    Target current;
    QString id;
    Scenario s;
    // Each attempt opens a new contact with a code unique to that attempt and the required fields
    // filled, so only the field being tried can cause a refusal.
    s.prepare = [&](int attempt) {
        openNew(k, k->edOP);
        id = QStringLiteral("HX%1").arg(attempt, 5, 10, QLatin1Char('0'));
        k->edContactID->setText(id);
        k->edCardID->setText(QStringLiteral("K1"));
        k->edFullName->setText(QStringLiteral("NAMA UJI"));
    };
    s.widget = [&](const Target &t) {
        current = t;
        return emptied(k)(t);
    };
    s.save = [&] { k->bbtnSimpan->click(); };
    s.close = [&] { k->Close(); };
    s.tables = {"contacts"};
    s.key = [&] { return current.field == QLatin1String("edContactID") ? shown(k->edContactID) : id; };
    QList<Target> targets;
    for (const char *n : {"edContactID", "edCardID", "edCardName", "edFullName", "edCompanyName", "edAddress1",
                          "edAddress2", "edPhone", "edCellPhone"})
        targets.append({QString::fromLatin1(n), Kind::Text, true});
    attackAll(s, targets);
}

void TestHostile::settings()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    TFormAppSeting *st = FormAppSeting;
    Scenario s;
    // Both font sizes are reset to 9, inside the 7 to 16 range, so only the field being tried can
    // cause a refusal.
    s.prepare = [&](int) {
        st->Close();
        st->Show();
        st->ledStrukFontSize->setText(QStringLiteral("9"));
        st->ledInvoiceFontSize->setText(QStringLiteral("9"));
    };
    s.widget = [&](const Target &t) -> QWidget * {
        // Uses a generic widget search so the memo fields can be tried as well as the line edits.
        QWidget *w = st->findChild<QWidget *>(t.field);
        setShown(w, QString());
        return w;
    };
    s.save = [&] { st->bbtnSimpan->click(); };
    s.close = [&] { st->Close(); };
    // The settings are files: what was saved is what the window shows when it reads them again.
    s.storedElsewhere = [&](const Target &t, const QString &value) {
        st->Close();
        st->Show();
        const QString back = shown(st->findChild<QWidget *>(t.field));
        // Text must come back exactly. A number field matches when both read as the same integer.
        return t.kind == Kind::Text ? back == value : back.toInt() == value.toInt();
    };
    QList<Target> targets = {{"edCustDefault", Kind::Text, true},     {"ledStrukFontSize", Kind::Quantity, true},
                             {"ledInvoiceFontSize", Kind::Quantity, true}, {"edPajakTotal", Kind::Quantity, true},
                             {"edStationPrefix", Kind::Quantity, true}, {"edCompanyName", Kind::Text, true},
                             {"edCompanyAddress", Kind::Text, true},  {"ledKodeBarcode", Kind::Text, true},
                             {"memoNoteStrukBayar", Kind::Text, true}, {"memoSuratJalan", Kind::Text, true}};
    attackAll(s, targets);
}

void TestHostile::fundEntry()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    TFormDanaUpdate *f = FormDanaUpdate;
    // With both print settings off, saving a fund entry prints nothing.
    FormAppSeting->cbxCetakDanaMasukKeluar->setChecked(false);
    FormAppSeting->cbxCetakDanaHutangPiutang->setChecked(false);
    Scenario s;
    s.prepare = [&](int) {
        QMetaObject::invokeMethod(FormMain, "MenuDanaKasTambahClick");
        const int i = f->cmbJenisDana->findText(QStringLiteral("SETORAN MODAL"));
        f->cmbJenisDana->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand for the form's handler.
        emit f->cmbJenisDana->activated(i);
        f->edmoneyval->setText(QStringLiteral("1000"));
        f->ednotes->setText(QStringLiteral("MODAL"));
        f->edtrxid->setText(QStringLiteral("REF"));
    };
    s.widget = emptied(f);
    s.save = [&] {
        Dialogs::Script::answer(true);
        f->bbtnSimpanClick();
    };
    s.close = [&] { f->Close(); };
    s.tables = {"danaku", "journal_hdr", "journal_itm"};
    attackAll(s, {{"edmoneyval", Kind::Amount, true},
               {"ednotes", Kind::Text, true},
               {"edtrxid", Kind::Text, true},
               {"edcontactid", Kind::Text, false}});
}

void TestHostile::manualJournal()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    FormAppSeting->edCustDefault->setText(QStringLiteral("CASH"));
    TFormAccJurnalUpdateAyat *f = FormAccJurnalUpdateAyat;
    // n counts from 1. Return in the code field looks the account up before the amounts are set.
    auto line = [&](int n, const QString &code, const QString &debit, const QString &credit) {
        const int i = n - 1;
        f->edKode[i]->setText(code);
        QTest::keyClick(f->edKode[i], Qt::Key_Return);
        f->edDebet[i]->setText(debit);
        f->edKredit[i]->setText(credit);
    };
    Scenario s;
    s.prepare = [&](int) {
        f->Close();
        FormMain->MenuAyatJurnalClick();
        f->edKeterangan->setText(QStringLiteral("UJI"));
        // Two lines, 1000 debit to 1110 and 1000 credit to 3110, make a balanced entry before any
        // field is tried.
        line(1, QStringLiteral("1110"), QStringLiteral("1000"), QString());
        line(2, QStringLiteral("3110"), QString(), QStringLiteral("1000"));
    };
    s.widget = emptied(f);
    s.afterEntry = [&](const Target &t) {
        if (t.field.startsWith(QLatin1String("edKode")))
            QTest::keyClick(lineNamed(f, t.field), Qt::Key_Return);
        // The credit follows the debit, so an amount that reads is a balanced entry.
        if (t.field == QLatin1String("edDebet1"))
            f->edKredit[1]->setText(f->edDebet[0]->text());
    };
    s.save = [&] {
        Dialogs::Script::answer(true);
        f->bbtnSimpan->click();
    };
    s.close = [&] { f->Close(); };
    s.tables = {"journal_hdr", "journal_itm"};
    attackAll(s, {{"edNoRef", Kind::Text, true},
               {"edKeterangan", Kind::Text, true},
               {"edkontak", Kind::Text, false},
               {"edKode1", Kind::Text, false},
               {"edDebet1", Kind::Amount, true}});
}

void TestHostile::chartOfAccountsEditor()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    FormAppSeting->cbxCapitalEntri->setChecked(false);
    TFormDaftarAkunUpdate *f = FormDaftarAkunUpdate;
    Target current;
    QString code;
    Scenario s;
    s.prepare = [&](int attempt) {
        openNew(f, f->edOP);
        // Attempt 42 gives "900042". The code is always "9" followed by five digits.
        code = QStringLiteral("9%1").arg(attempt % 100000, 5, 10, QLatin1Char('0'));
        f->edacc_no->setText(code);
        f->edacc_name->setText(QStringLiteral("AKUN ") + code);
        f->edacc_label->setText(QStringLiteral("LABEL ") + code);
    };
    s.widget = [&](const Target &t) {
        current = t;
        return emptied(f)(t);
    };
    s.save = [&] {
        // A refused duplicate asks; No keeps the entry.
        Dialogs::Script::answer(false);
        f->bbtnSimpan->click();
    };
    s.close = [&] { f->Close(); };
    s.tables = {"accounts_chart"};
    attackAll(s, {{"edacc_no", Kind::Text, true}, {"edacc_name", Kind::Text, true}, {"edacc_label", Kind::Text, true}});
}

void TestHostile::units()
{
    Workspace ws;
    seedShop();
    startProgram(ws, "MANAGER");
    FormAppSeting->cbxCapitalEntri->setChecked(true);
    TFormItemArtikelUpdateUnitQty *u = FormItemArtikelUpdateUnitQty;
    Scenario s;
    s.prepare = [&](int attempt) {
        u->Close();
        FormMain->MenuItemArtikelClick();
        // Selects the first item in the list before opening its units window from the menu.
        FormItemArtikel->DBGrid1->setCurrentIndex(FormItemArtikel->DBGrid1->model()->index(0, 0));
        FormItemArtikel->MenuSatuanUnit->trigger();
        // Letters only: a fresh name of seven letters per attempt.
        QString name;
        // Five base-26 digits of the attempt number, lowest first. Attempt 1 gives "BAAAA", so the
        // unit is "UBAAAA".
        for (int n = attempt, i = 0; i < 5; ++i, n /= 26)
            name += QChar(u'A' + n % 26);
        u->edSatuanBaru->setText(QStringLiteral("U") + name);
        u->edJumlah->setText(QStringLiteral("6"));
    };
    s.widget = emptied(u);
    // Adding the unit is the save. The window is closed here, so the scenario needs no close step.
    s.save = [&] {
        u->bbtnTambah->click();
        u->Close();
    };
    s.tables = {"goodsunt"};
    // A unit the item has already: the table's key refuses it with the error dialog.
    s.allowedError = QRegularExpression(QStringLiteral("^UNIQUE constraint failed: goodsunt"));
    attackAll(s, {{"edSatuanBaru", Kind::Text, true}, {"edJumlah", Kind::Quantity, true}});
}

void TestHostile::shipmentEditor()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    TFormPengirimanUpdate *f = FormPengirimanUpdate;
    Target current;
    QString number;
    Scenario s;
    s.prepare = [&](int attempt) {
        openNew(f, f->edOP);
        // Attempt 42 gives "01J0000042", a new number each time.
        number = QStringLiteral("01J%1").arg(attempt, 7, 10, QLatin1Char('0'));
        f->edtnumber->setText(number);
        f->edNamaKirim->setText(QStringLiteral("BUDI"));
    };
    s.widget = [&](const Target &t) {
        current = t;
        return emptied(f)(t);
    };
    s.save = [&] { f->bbtnSimpan->click(); };
    s.close = [&] { f->Close(); };
    s.tables = {"pengiriman"};
    QList<Target> targets;
    for (const char *n : {"edtnumber", "edNamaKirim", "edAlamatKirim", "edTelpKirim", "edKetKirim"})
        targets.append({QString::fromLatin1(n), Kind::Text, true});
    attackAll(s, targets);
}

void TestHostile::dailyReportFilters()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    TFormLaporanPenjualan *f = FormLaporanPenjualan;
    f->Show();
    Scenario s;
    s.prepare = [&](int) {
        // The hours are reset to the whole day and the cashier filter emptied, so only the field
        // being tried limits the load.
        f->edJam1->setText(QStringLiteral("00:00"));
        f->edJam2->setText(QStringLiteral("23:59"));
        f->edOPKasir->clear();
    };
    s.widget = emptied(f);
    s.save = [&] { f->bbtnBuka->click(); };
    // An hour that forms no time stops the load with the conversion error.
    s.allowedError = QRegularExpression(QStringLiteral("is not a valid date and time$"));
    // A report filter stores nothing, so no store is required, but the hours must bring some
    // refusals.
    attackAll(s, {{"edJam1", Kind::Text, false}, {"edJam2", Kind::Text, false}, {"edOPKasir", Kind::Text, false}}, false);
}

void TestHostile::reportFilters()
{
    Workspace ws;
    seedShop();
    startProgram(ws, "MANAGER");
    // Each window shown once (a first show loads); every attempt starts from the texts its
    // fields had then. A target names its window: "<window>/<field>".
    const QList<KForm *> forms = {FormAccJurnal,        FormAccGL,
                                  FormAccPiutang,       FormAccHutang,
                                  FormLaporanStock,     FormLaporanPerubahanStok,
                                  FormLaporanPenjualanPeriodik, FormLaporanPerolehanJual,
                                  FormRiwayatPenjualan, FormRiwayatPenjualanDetil};
    // Keeps the text of every writable line edit after the first show. prepare restores them all,
    // so each attempt leaves the windows as they were.
    QHash<QLineEdit *, QString> initial;
    for (KForm *f : forms) {
        f->Show();
        for (QLineEdit *e : f->findChildren<QLineEdit *>())
            if (!e->isReadOnly())
                initial.insert(e, e->text());
    }
    KForm *current = nullptr;
    Scenario s;
    s.prepare = [&](int) {
        for (auto it = initial.cbegin(); it != initial.cend(); ++it)
            it.key()->setText(it.value());
    };
    s.widget = [&](const Target &t) -> QWidget * {
        const QString window = t.field.section(QLatin1Char('/'), 0, 0);
        current = nullptr;
        for (KForm *f : forms)
            if (f->objectName() == window)
                current = f;
        // Only the part after the "/" is passed to emptied, because the field is looked up inside
        // the window that was found.
        return current ? emptied(current)(Target{t.field.section(QLatin1Char('/'), 1), t.kind, t.stored}) : nullptr;
    };
    s.save = [&] { current->findChild<QPushButton *>(QStringLiteral("bbtnBuka"))->click(); };
    // An hour that forms no time stops the load with the conversion error.
    s.allowedError = QRegularExpression(QStringLiteral("is not a valid date and time$"));

    QList<Target> filters;
    for (const char *f : {"FormAccJurnal/edFilter", "FormAccGL/edacc_no", "FormAccPiutang/edFilter", "FormAccHutang/edFilter",
                          "FormLaporanStock/edFilter", "FormLaporanPerubahanStok/edArtikel",
                          "FormLaporanPenjualanPeriodik/edOPKasir", "FormLaporanPenjualanPeriodik/leditemartikel",
                          "FormRiwayatPenjualanDetil/leCari"})
        filters.append({QString::fromLatin1(f), Kind::Text, false});
    // Free-text filters must never refuse. The hours and the sales-history customer below must
    // refuse at least once.
    attackUsedAsShown(s, filters);
    if (QTest::currentTestFailed())
        return;
    // Hours that form no time, and a customer that names no contact, are refused.
    QList<Target> refusing;
    for (const char *f : {"FormLaporanPenjualanPeriodik/edjam1", "FormLaporanPenjualanPeriodik/edjam2",
                          "FormLaporanPerolehanJual/edjam1", "FormLaporanPerolehanJual/edjam2", "FormRiwayatPenjualan/leCari"})
        refusing.append({QString::fromLatin1(f), Kind::Text, false});
    attackAll(s, refusing, false);
}

void TestHostile::labelDialogAndItemImport()
{
    Workspace ws;
    // Print jobs go to a capture that the test reads back, instead of to a printer.
    KPrinter::useCapture({QStringLiteral("Laporan"), QStringLiteral("Struk")});
    startProgram(ws, "MANAGER");
    FormAppSeting->cbxPrinterStruk->setCurrentIndex(1);

    // The label dialog: what a field shows is what the label prints.
    TFormPrintBarcode *b = FormPrintBarcode;
    b->Show();
    Scenario s;
    s.prepare = [&](int) {
        // Clears earlier jobs, so the check below sees only this attempt's single job.
        Printer().clearJobs();
        b->cbxtipe->setCurrentIndex(2); // Code 39
        b->edkode->setText(QStringLiteral("ABC"));
        b->edjudul->setText(QStringLiteral("LABEL"));
        b->edtinggi->setText(QStringLiteral("41"));
        b->edlebar->setText(QStringLiteral("2"));
        b->edjml->setText(QStringLiteral("1"));
        b->edSpasi->setText(QStringLiteral("1"));
    };
    s.widget = emptied(b);
    s.save = [&] { b->BitBtn1->click(); };
    // A size, count or spacing that is no number stops the print with the error dialog.
    s.allowedError = QRegularExpression(QStringLiteral("^(Tinggi|Lebar|Jumlah|Spasi) harus berupa angka dari \\d+ sampai \\d+\\.$"));
    // A number field is found by the two bytes tied to that field followed by the number as one
    // byte. For edjml, that byte pair must occur the given number of times. For edSpasi, the job
    // must end with the fixed tail plus that many CRLFs when the number is 2 or more. Text must
    // appear in the job after conversion to the printer's code page.
    s.storedElsewhere = [](const Target &t, const QString &value) {
        const QList<KPrintJob> jobs = Printer().jobs();
        if (jobs.size() != 1)
            return false;
        const QByteArray &bytes = jobs.first().bytes;
        const int n = value.toInt();
        if (t.field == QLatin1String("edtinggi"))
            return bytes.contains(QByteArray("\x1d\x68", 2) + char(n));
        if (t.field == QLatin1String("edlebar"))
            return bytes.contains(QByteArray("\x1d\x77", 2) + char(n));
        if (t.field == QLatin1String("edjml"))
            return bytes.count(QByteArray("\x1d\x6b", 2)) == n;
        if (t.field == QLatin1String("edSpasi"))
            return bytes.endsWith(QByteArray("\x00\x0a\x1b\x61\x00", 5) + (n >= 2 ? QByteArray("\r\n").repeated(n) : QByteArray()));
        return bytes.contains(DocPrint::ToCodePage(value));
    };
    attackAll(s, {{"edkode", Kind::Text, true},
               {"edjudul", Kind::Text, true},
               {"edtinggi", Kind::Quantity, true},
               {"edlebar", Kind::Quantity, true},
               {"edjml", Kind::Quantity, true},
               {"edSpasi", Kind::Quantity, true}});
    if (QTest::currentTestFailed())
        return;
    b->Close();

    // The import window's one field, its date, is read-only: nothing enters it, and each import
    // of a one-item file stores that item under the date it shows.
    TFormItemArtikel_Import *im = FormItemArtikel_Import;
    im->Show();
    // The date shown at the start. Each save checks that it is still the same, because the field
    // is read-only.
    const QString date = im->edDate->text();
    const QString file = ws.workFile(QStringLiteral("hostile.csv"));
    Scenario i;
    i.prepare = [&](int attempt) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A one-item file with code IM plus the attempt number, written again before each load.
        f.write(QStringLiteral("%1\n1,IM%2,BARANG IMPOR,1000,2000,2,,0\n")
                    .arg(QString::fromLatin1(ItemCsv::Header))
                    .arg(attempt, 5, 10, QLatin1Char('0'))
                    .toUtf8());
        f.close();
        im->LoadFile(file);
    };
    i.widget = [&](const Target &) -> QWidget * { return im->edDate; };
    i.save = [&] {
        QCOMPARE(im->edDate->text(), date);
        Dialogs::Script::answer(true);
        im->BitBtn2->click();
    };
    i.tables = {"goods", "transact_item", "itemaddstock", "journal_hdr", "journal_itm"};
    attackUsedAsShown(i, {{"edDate", Kind::Text, false}});
    // 1 field × 15 values × 4 ways = 60 imports, each storing its own IM item.
    QCOMPARE(scalar("select count(*) from goods where goodsid like 'IM%'").toInt(), 60);
}

// Pasted (keys, menu) or dropped text keeps each field's own rule: its characters, its
// length, upper case where typing is upper-cased.
void TestHostile::reportAndLabelFieldsKeepTheirRules()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    struct Case
    {
        const char *field; // "<window>/<field>"
        QString pasted, shown;
    };
    // Tab, escape, carriage return, NUL and the direction override are all put into the pasted
    // text, and none of them may show in the field.
    const QString controls = QStringLiteral("\t\x1b\r") + QChar(0) + QStringLiteral("\u202E");
    const QList<Case> cases = {
        {"FormAccJurnal/edFilter", "No.'1'" + controls + "\U0001F642", "No.'1'\U0001F642"},
        {"FormAccJurnal/edFilter", QString(10000, 'j'), QString(50, 'j')},
        {"FormAccGL/edacc_no", "1110" + controls + "99999", "111099"},
        {"FormAccPiutang/edFilter", "Budi" + controls + QString(100, 'c'), "Budi" + QString(21, 'c')},
        {"FormAccHutang/edFilter", QString(10000, 'h'), QString(25, 'h')},
        {"FormLaporanStock/edFilter", "gula 'pasir'" + controls + QString(100, 's'), "gula 'pasir'" + QString(13, 's')},
        {"FormLaporanPerubahanStok/edArtikel", "ab-1 2'\u00e9" + controls + "z", "AB12Z"},
        {"FormLaporanPerubahanStok/edArtikel", QString(10000, 'k'), QString(25, 'K')},
        {"FormLaporanPenjualanPeriodik/edjam1", "0\u0668:30 pm" + controls, "0:30"},
        {"FormLaporanPenjualanPeriodik/edOPKasir", "kasir" + controls + "1" + QString(100, 'k'), "KASIR1" + QString(24, 'K')},
        {"FormLaporanPenjualanPeriodik/leditemartikel", "a'b" + controls + QString(100, 'x'), "a'b" + QString(22, 'x')},
        {"FormLaporanPerolehanJual/edjam2", "23:59:59", "23:59"},
        {"FormRiwayatPenjualan/leCari", QString(10000, 'r'), QString(40, 'r')},
        {"FormRiwayatPenjualanDetil/leCari", "toko" + controls + QString(100, 'd'), "toko" + QString(36, 'd')},
        {"FormPrintBarcode/edkode", "899" + controls + QString(100, '7'), "899" + QString(10, '7')},
        {"FormPrintBarcode/edjudul", "Rp" + controls + "@5.000" + QString(100, 'L'), "Rp@5.000" + QString(24, 'L')},
        {"FormPrintBarcode/edtinggi", "1a2b3c4", "123"},
        {"FormPrintBarcode/edlebar", "2" + controls, "2"},
        {"FormPrintBarcode/edjml", "12345", "123"},
        {"FormPrintBarcode/edSpasi", "9x9x9", "99"},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        // Finds the window by its object name. A name with no window fails the case.
        auto *form = qobject_cast<KForm *>(Named::window(field.section(QLatin1Char('/'), 0, 0)));
        QVERIFY2(form, c.field);
        form->Show();
        QLineEdit *e = lineNamed(form, field.section(QLatin1Char('/'), 1));
        QVERIFY2(e, c.field);
        for (Way way : {Way::PastedKeys, Way::PastedMenu, Way::Dropped}) {
            e->clear();
            enter(e, c.pasted, way);
            QVERIFY2(e->text() == c.shown, qPrintable(field + QLatin1Char(' ') + QString::fromLatin1(wayName(way)) + QStringLiteral(": \"")
                                                        + e->text().left(60) + QLatin1Char('"')));
        }
    }
}

// ---- the faults found ----

// legend: code, quantity, price retyped (empty: the catalogue's), extra discount pasted, amount
// paid; the journal lines stored (account|debit|credit), which balance.
void TestHostile::negativeLinesPostBalancedEntries_data()
{
    // With the goods as seeded: a quantity of -1 posts debits -9000 - 1000 - 7000 = -17000 against
    // credits -10000 - 7000 = -17000, so the entry balances even with negative amounts.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("quantity -1") << "A1" << "-1" << "" << "" << "0"
                                 << QStringList{"1110|-9000|0", "4310|-1000|0", "4110|0|-10000", "6110|-7000|0",
                                                "1140|0|-7000"};
    QTest::newRow("price -1000 retyped") << "J1" << "1" << "-1000" << "" << "0"
                                         << QStringList{"1110|-1000|0", "4210|0|-1000", "6110|0|0", "1140|0|0"};
    // The field takes digits only: the "-" of a pasted "-1" is dropped.
    QTest::newRow("extra discount -1 pasted") << "A1" << "1" << "" << "-1" << "8999"
                                              << QStringList{"1110|8999|0", "4310|1001|0", "4110|0|10000", "6110|7000|0",
                                                             "1140|0|7000"};
}

// The cashier user sells one line. Optionally the price is retyped and confirmed, then the
// quantity is confirmed again. Optionally an extra discount is pasted. The sale is then paid with
// the given amount.
void TestHostile::negativeLinesPostBalancedEntries()
{
    QFETCH(QString, code);
    QFETCH(QString, qty);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, paid);
    QFETCH(QStringList, lines);
    Workspace ws;
    seedShop();
    startProgram(ws, "KASIR");
    quietCounter();
    // Allows retyping only for the row that retypes a price.
    FormAppSeting->cbxHargaJualEdit->setChecked(!price.isEmpty());
    FormPenjualan->Show();
    counterLine(code, qty);
    if (!price.isEmpty()) {
        QLineEdit *e = openCell(1, P::colHarga);
        e->clear();
        enter(e, price, Way::Typed);
        pressEnter(e);
        FormPenjualan->sgridData->setCurrentCell(1, P::colJml);
        FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    }
    if (!discount.isEmpty()) {
        FormPenjualan->edTambahanDiskon->clear();
        enter(FormPenjualan->edTambahanDiskon, discount, Way::PastedMenu);
        FormPenjualan->edTambahanDiskonKeyUp(0);
    }
    pay([&] { FormBayar->edBayar->setText(paid); });
    // A single success message means no check refused the negative line.
    QCOMPARE(messages(), QStringList{"Informasi|Transaksi berhasil disimpan.\r\nSilahkan melanjutkan transaksi berikutnya."});
    QStringList stored;
    for (const QVariantList &r : rows("select acc_no, debits, credits from journal_itm order by itm_no"))
        stored << r[0].toString() + '|' + r[1].toString() + '|' + r[2].toString();
    QCOMPARE(stored, lines);
    // Debits minus credits over all journal lines must be exactly 0.
    QCOMPARE(scalar("select sum(debits) - sum(credits) from journal_itm").toDouble(), 0.0);
}

// legend: where the value goes, the value, the refusal shown; nothing is stored.
void TestHostile::absurdNumbersAreRefusedByName_data()
{
    // where names either a counter value ("price", "quantity", "paid") or an item editor field
    // (names starting with "ed" or "led"). The refusal is the first message expected:
    // caption|text.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");
    const QString price = "Peringatan|Harga item ke-1 harus berupa angka dari -999,999,999,999 sampai 999,999,999,999.";
    QTest::newRow("price 1e308") << "price" << "1e308" << price;
    QTest::newRow("price inf") << "price" << "inf" << price;
    QTest::newRow("price NaN") << "price" << "NaN" << price;
    QTest::newRow("price 20 digits") << "price" << "99999999999999999999" << price;
    QTest::newRow("price long text") << "price" << QString(10000, 'W') << price;
    QTest::newRow("quantity -") << "quantity" << "-"
                                << "Peringatan|Jml. item ke-1 harus berupa bilangan bulat dari -9,999,999 sampai 9,999,999.";
    // Cut to the field's length: thirteen nines, beyond the limit.
    QTest::newRow("paid 20 digits") << "paid" << "99999999999999999999"
                                    << "Peringatan|Bayar harus berupa angka dari -999,999,999,999 sampai 999,999,999,999.";
    QTest::newRow("group price 1e308") << "ledAddPrice1" << "1e308"
                                       << "Peringatan|Harga khusus MEMBER harus berupa angka dari 0 sampai 999,999,999,999.";
    QTest::newRow("tier minimum NaN") << "edGrosir2Min" << "NaN"
                                      << "Peringatan|Jml. Minimal ke-2 harus berupa bilangan bulat dari 0 sampai 9,999,999.";
    QTest::newRow("tier price inf") << "edGrosir3Price" << "inf"
                                    << "Peringatan|Harga grosir ke-3 harus berupa angka dari 0 sampai 999,999,999,999.";
    QTest::newRow("item price 20 digits") << "edprice" << "99999999999999999999"
                                          << "Peringatan|Harga harus berupa angka dari 0 sampai 999,999,999,999.";
}

// Each value must be refused with a warning that names the field and its range, and the database
// must end exactly as it began.
void TestHostile::absurdNumbersAreRefusedByName()
{
    QFETCH(QString, where);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    Workspace ws;
    seedShop();
    startProgram(ws, "MANAGER");
    quietCounter();
    FormAppSeting->cbxHargaJualEdit->setChecked(true);
    const Dump before = dump();
    // The value is set with setText, so it skips the paste filters and reaches the save check as
    // written.
    if (where.startsWith("ed") || where.startsWith("led")) {
        // A stored or written value reaches the item editor's check as it stands.
        TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
        e->edOP->setText("new");
        e->Show();
        e->edgoodsid->setText("X1");
        e->eddescription->setText("BARANG");
        e->edprice->setText("1000");
        e->rbtnhppYA->setChecked(true);
        lineNamed(e, where)->setText(value);
        e->bbtnSimpan->click();
    } else {
        FormPenjualan->Show();
        counterLine("A1", "1");
        QLineEdit *cellEditor = nullptr;
        if (where == "price") {
            cellEditor = openCell(1, P::colHarga);
            cellEditor->clear();
            enter(cellEditor, value, Way::PastedMenu);
            pressEnter(cellEditor);
            FormPenjualan->sgridData->setCurrentCell(1, P::colJml);
            FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
        } else if (where == "quantity") {
            cellEditor = openCell(1, P::colJml);
            cellEditor->clear();
            enter(cellEditor, value, Way::PastedMenu);
            pressEnter(cellEditor);
        }
        // Only the "paid" row changes the payment window. The others pay with the default amount
        // after the refused line.
        pay([&] {
            if (where == "paid") {
                FormBayar->edBayar->clear();
                enter(FormBayar->edBayar, value, Way::PastedMenu);
            }
        });
    }
    QVERIFY(!messages().isEmpty());
    // Every message after the first must also be a warning, never an Error.
    QCOMPARE(messages().first(), refusal);
    for (const QString &m : messages())
        QVERIFY2(m.startsWith("Peringatan|") || m.startsWith("Warning|"), qPrintable(m));
    QCOMPARE(dump(), before);
}

// legend: field, text pasted (keys, menu) or dropped, what the field shows (and the item stores)
void TestHostile::pastedOrDroppedTextInTheItemEditorIsFiltered_data()
{
    // Pasted text loses quotes, blanks, control, format and emoji characters. "-" and "." survive
    // in a code, and "&", "(" and "/" in a description. A code stops at 20 characters and a
    // description at 25.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("code") << "edgoodsid" << QString("a'b \"c\x1b") + QChar(0) + "d\u202E\U0001F642-1.2" << "abcd-1.2";
    QTest::newRow("code at most 20") << "edgoodsid" << QString(10000, 'K') << QString(20, 'K');
    QTest::newRow("description") << "eddescription" << "Gula 'Pasir' & Teh (1/2);\t\u202E\U0001F642" << "Gula Pasir & Teh (1/2)";
    QTest::newRow("description at most 25") << "eddescription" << QString(10000, 'd') << QString(25, 'd');
}

// The same text is entered three ways, each into an emptied field. Saving then must store exactly
// what the field showed.
void TestHostile::pastedOrDroppedTextInTheItemEditorIsFiltered()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    Workspace ws;
    startProgram(ws, "MANAGER");
    FormAppSeting->cbxCapitalEntri->setChecked(false);
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    e->edOP->setText("new");
    e->Show();
    e->edgoodsid->setText("P1");
    e->eddescription->setText("BARANG");
    e->edprice->setText("1000");
    e->rbtnhppYA->setChecked(true);
    QLineEdit *f = lineNamed(e, field);
    for (Way way : {Way::PastedKeys, Way::Dropped, Way::PastedMenu}) {
        f->clear();
        enter(f, pasted, way);
        QCOMPARE(f->text(), shown);
    }
    e->bbtnSimpan->click();
    const QString column = field == "edgoodsid" ? "goodsid" : "description";
    // The form was set up with one new item, so goods holds a single row here.
    QCOMPARE(scalar("select " + column + " from goods").toString(), shown);
}

// legend: a data row of an item file, imported after the row "1,OK1,BAIK,1000,2000,3,,0"; then
// the items stored with their opening stock (code|description|price|discount|stock|HPP), the
// lines of impor.txt before its last line (none: no file), the value of the opening-stock entry
// (empty: no entry), and the message. A number cell that cannot be read counts as 0.
void TestHostile::hostileImportCells_data()
{
    // stored lists code|description|price|discount|stock|HPP, matching the columns of OK1's file
    // row: HPP 1000, price 2000, stock 3, discount 0. total is the sum of stock × HPP. OK1 alone
    // gives 3000, and a second item with HPP 100 and stock 1 gives 3100.
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("message");
    const QString ok = "OK1|BAIK|2000|0|3|1000";
    const QString okLog = "OK BERHASIL  => OK1 BAIK";
    const QString end = "------<<< selesai >>>------ ";
    const QString done = "Informasi|Proses impor data selesai";
    // The log lines when both rows are imported, with the second row's line in between.
    auto imported = [&](const QString &line) { return QStringList{okLog, line, end, "JUMLAH=2 OK=2 ER=0"}; };

    QTest::newRow("HPP 1e308") << QByteArray("2,H1,HPP BESAR,1e308,2000,5,,0") << QStringList{ok, "H1|HPP BESAR|2000|0|5|0"}
                               << imported("OK BERHASIL  => H1 HPP BESAR") << "3000" << done;
    QTest::newRow("HPP of 20 digits") << QByteArray("2,H2,HPP PANJANG,12345678901234567890,2000,5,,0")
                                      << QStringList{ok, "H2|HPP PANJANG|2000|0|5|0"}
                                      << imported("OK BERHASIL  => H2 HPP PANJANG") << "3000" << done;
    QTest::newRow("HPP inf") << QByteArray("2,H3,HPP INF,inf,2000,5,,0") << QStringList{ok, "H3|HPP INF|2000|0|5|0"}
                             << imported("OK BERHASIL  => H3 HPP INF") << "3000" << done;
    QTest::newRow("HPP nan") << QByteArray("2,H4,HPP NAN,nan,2000,5,,0") << QStringList{ok, "H4|HPP NAN|2000|0|5|0"}
                             << imported("OK BERHASIL  => H4 HPP NAN") << "3000" << done;
    QTest::newRow("HPP -1") << QByteArray("2,H5,HPP MINUS,-1,2000,5,,0") << QStringList{ok, "H5|HPP MINUS|2000|0|5|0"}
                            << imported("OK BERHASIL  => H5 HPP MINUS") << "3000" << done;
    QTest::newRow("price 1e20") << QByteArray("2,P1,HARGA BESAR,100,1e20,1,,0") << QStringList{ok, "P1|HARGA BESAR|0|0|1|100"}
                                << imported("OK BERHASIL  => P1 HARGA BESAR") << "3100" << done;
    QTest::newRow("price 1e308") << QByteArray("2,P2,HARGA BESAR,100,1e308,1,,0") << QStringList{ok, "P2|HARGA BESAR|0|0|1|100"}
                                 << imported("OK BERHASIL  => P2 HARGA BESAR") << "3100" << done;
    QTest::newRow("price of 20 digits") << QByteArray("2,P3,HARGA PANJANG,100,99999999999999999999,1,,0")
                                        << QStringList{ok, "P3|HARGA PANJANG|0|0|1|100"}
                                        << imported("OK BERHASIL  => P3 HARGA PANJANG") << "3100" << done;
    QTest::newRow("price -1") << QByteArray("2,P4,HARGA MINUS,100,-1,1,,0") << QStringList{ok, "P4|HARGA MINUS|0|0|1|100"}
                              << imported("OK BERHASIL  => P4 HARGA MINUS") << "3100" << done;
    QTest::newRow("stock -1") << QByteArray("2,S1,STOK MINUS,100,200,-1,,0") << QStringList{ok, "S1|STOK MINUS|200|0|0|100"}
                              << imported("OK BERHASIL  => S1 STOK MINUS") << "3000" << done;
    QTest::newRow("stock 1e6") << QByteArray("2,S2,STOK EKSPONEN,100,200,1e6,,0")
                               << QStringList{ok, "S2|STOK EKSPONEN|200|0|0|100"}
                               << imported("OK BERHASIL  => S2 STOK EKSPONEN") << "3000" << done;
    QTest::newRow("stock beyond 9,999,999") << QByteArray("2,S3,STOK BESAR,100,200,10000000,,0")
                                            << QStringList{ok, "S3|STOK BESAR|200|0|0|100"}
                                            << imported("OK BERHASIL  => S3 STOK BESAR") << "3000" << done;
    QTest::newRow("discount nan") << QByteArray("2,D1,DISKON NAN,100,200,1,,nan") << QStringList{ok, "D1|DISKON NAN|200|0|1|100"}
                                  << imported("OK BERHASIL  => D1 DISKON NAN") << "3100" << done;
    QTest::newRow("discount -1") << QByteArray("2,D2,DISKON MINUS,100,200,1,,-1") << QStringList{ok, "D2|DISKON MINUS|200|0|1|100"}
                                 << imported("OK BERHASIL  => D2 DISKON MINUS") << "3100" << done;
    // Cells at their limits are kept; a sum beyond what the books take stops the whole import.
    QTest::newRow("stock and HPP at the limit of the books")
        << QByteArray("2,B1,BATAS,100000,999999999999,9999999,,0") << QStringList{ok, "B1|BATAS|999999999999|0|9999999|100000"}
        << imported("OK BERHASIL  => B1 BATAS") << "999999903000" << done;
    // 9999999 × 100001 = 1,000,009,899,999, which is over the limit, so nothing is stored and no
    // log is written. Row 3 counts the header as row 1.
    QTest::newRow("value beyond the limit of the books")
        << QByteArray("2,B2,LEWAT BATAS,100001,2000,9999999,,0") << QStringList{} << QStringList{} << ""
        << "Error|Impor dibatalkan pada baris 3 file (kode \"B2\"); tidak ada data yang disimpan.\n"
           "Jumlah nilai stok awal (stok x HPP) melebihi 999,999,999,999.";
    // A code takes no control or formatting character, as in the item editor; the rest stays.
    QTest::newRow("tab and control characters in the code")
        << QByteArray("2,K\t1\x01\x1b,KODE KONTROL,100,200,1,,0") << QStringList{ok, "K1|KODE KONTROL|200|0|1|100"}
        << imported("OK BERHASIL  => K1 KODE KONTROL") << "3100" << done;
    // The length is given because a QByteArray built from a plain C string stops at the first NUL.
    QTest::newRow("NUL in the code") << QByteArray("2,K\0002,KODE NUL,100,200,1,,0", 27)
                                     << QStringList{ok, "K2|KODE NUL|200|0|1|100"} << imported("OK BERHASIL  => K2 KODE NUL")
                                     << "3100" << done;
    // Inside quotes the line break stays in the one cell and is then removed from the code, giving
    // "K3".
    QTest::newRow("line break in a quoted code")
        << QByteArray("2,\"K\r\n3\",KODE BARIS,100,200,1,,0") << QStringList{ok, "K3|KODE BARIS|200|0|1|100"}
        << imported("OK BERHASIL  => K3 KODE BARIS") << "3100" << done;
    // The literal is split so that the hex escape ends before "4", which would otherwise be read
    // as part of it.
    QTest::newRow("direction override in the code")
        << QByteArray("2,K\xe2\x80\xae" "4,KODE ARAH,100,200,1,,0") << QStringList{ok, "K4|KODE ARAH|200|0|1|100"}
        << imported("OK BERHASIL  => K4 KODE ARAH") << "3100" << done;
    // After cleaning only "X" remains. It is not stored, and the log gives it neither an OK line
    // nor an error count.
    QTest::newRow("one character left") << QByteArray("2,\x01X\x02,SATU HURUF,100,200,1,,0") << QStringList{ok}
                                        << QStringList{okLog, end, "JUMLAH=2 OK=1 ER=0"} << "3000" << done;
    // "OK\t1" becomes "OK1", the code imported just before, so it is logged as a duplicate and
    // counted in ER.
    QTest::newRow("a duplicate once cleaned") << QByteArray("2,OK\t1,LAGI,100,200,1,,0") << QStringList{ok}
                                              << QStringList{okLog, "ERR DUPLIKAT => OK1 LAGI", end, "JUMLAH=2 OK=1 ER=1"}
                                              << "3000" << done;
}

void TestHostile::hostileImportCells()
{
    QFETCH(QByteArray, row);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, log);
    QFETCH(QString, total);
    QFETCH(QString, message);
    Workspace ws;
    const QString file = ws.workFile(QStringLiteral("impor.csv"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file uses CRLF line ends: the header, the OK1 row, then the row under test.
        f.write(QByteArray(ItemCsv::Header) + "\r\n1,OK1,BAIK,1000,2000,3,,0\r\n" + row + "\r\n");
    }
    startProgram(ws, "ADMIN");
    TFormItemArtikel_Import *im = FormItemArtikel_Import;
    im->Show();
    im->LoadFile(file);
    // Clears what was recorded while the program started, so the comparison sees only the import's
    // message.
    Dialogs::Script::clearRecords();
    Dialogs::Script::answer(true);
    im->BitBtn2Click();
    QCOMPARE(messages(), QStringList{message});
    QCOMPARE(table("select g.goodsid, g.description, g.price, g.discount, s.qty, s.moneyval from goods g "
                   "join itemaddstock s on s.goodsid=g.goodsid order by g.rowid"),
             stored);
    QFile written(ws.workFile(QString::fromLatin1(ItemCsv::LogFile)));
    if (log.isEmpty()) {
        QVERIFY(!written.exists());
    } else {
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The log ends with its closing line followed by CRLF, hence the empty last element.
        QCOMPARE(QString::fromUtf8(written.readAll()), (log + QStringList{"------<<<impor.txt>>>------ ", ""}).join("\r\n"));
    }
    // The entry holds the value as a plain number on both sides; nothing stored is beyond the
    // limits or not a number.
    QCOMPARE(table("select acc_no, debits, credits from journal_itm order by itm_no"),
             (total.isEmpty() ? QStringList{} : QStringList{"1140|" + total + "|0", "3110|0|" + total}));
    // coalesce turns NULL into -1, which lies outside every range, so a missing number counts as
    // well as one that is too large or negative.
    QCOMPARE(scalar("select (select count(*) from journal_itm where not (coalesce(debits, -1) between 0 and 999999999999) "
                    "or not (coalesce(credits, -1) between 0 and 999999999999)) "
                    "+ (select count(*) from goods where not (coalesce(price, -1) between 0 and 999999999999)) "
                    "+ (select count(*) from itemaddstock where not (coalesce(moneyval, -1) between 0 and 999999999999) "
                    "or not (coalesce(qty, -1) between 0 and 9999999))")
                 .toInt(),
             0);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// legend: field, value, refusal; the settings file stays as it was and the window open.
void TestHostile::settingsRefuseNumbersOutOfRange_data()
{
    // An empty field is refused like an out-of-range one. The expected text follows the
    // "Peringatan|" caption.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("receipt font empty") << "ledStrukFontSize" << "" << "Ukuran huruf struk harus berupa angka dari 7 sampai 16.";
    QTest::newRow("receipt font 6") << "ledStrukFontSize" << "6" << "Ukuran huruf struk harus berupa angka dari 7 sampai 16.";
    QTest::newRow("invoice font 17") << "ledInvoiceFontSize" << "17"
                                     << "Ukuran huruf dokumen Invoice/SuratJalan harus berupa angka dari 7 sampai 16.";
    QTest::newRow("tax empty") << "edPajakTotal" << "" << "Besaran Perhitungan Pajak (%) harus berupa angka dari 0 sampai 100.";
    QTest::newRow("tax 101") << "edPajakTotal" << "101" << "Besaran Perhitungan Pajak (%) harus berupa angka dari 0 sampai 100.";
    QTest::newRow("feed empty") << "edPrinterFeed" << "" << "Printer Feed harus berupa angka dari 0 sampai 999.";
    QTest::newRow("station empty") << "edStationPrefix" << "" << "Nomor stasiun harus berupa angka dari 0 sampai 99.";
}

// The settings file's bytes are read before the save and compared after it. The window must still
// be open, so the user can correct the value.
void TestHostile::settingsRefuseNumbersOutOfRange()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    Workspace ws;
    startProgram(ws, "MANAGER");
    QFile file(ws.workFile("appstg.cfg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    FormAppSeting->Show();
    Dialogs::Script::clearRecords();
    lineNamed(FormAppSeting, field)->setText(value);
    FormAppSeting->bbtnSimpan->click();
    QCOMPARE(messages(), QStringList{"Peringatan|" + refusal});
    QVERIFY(FormAppSeting->isVisible());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// What is shown is what is stored: an emptied customer takes the default customer.
void TestHostile::emptiedCustomerFallsBackToTheDefault()
{
    // The cashier sells A1 to the default customer after emptying the customer field in one step.
    // Later, a named customer is emptied and the field is left, which must bring back CASH and
    // clear the lines.
    Workspace ws;
    seedShop();
    startProgram(ws, "KASIR");
    quietCounter();
    FormPenjualan->Show();
    counterLine("A1", "1");
    // Emptied at once (select all, delete): the lookup of an empty code changes nothing on screen.
    QTest::keyClick(FormPenjualan->edPelanggan, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(FormPenjualan->edPelanggan, Qt::Key_Delete);
    QCOMPARE(FormPenjualan->edPelanggan->text(), QString());
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QStringLiteral("CASH SALE"));
    // At payment the default customer comes back; the lines were priced for it and stay.
    pay([] { FormBayar->edBayar->setText("9000"); });
    // The first sale of the workspace has the number 01J0000001. Its single line is the one priced
    // before the field was emptied.
    QCOMPARE(scalar("select tcust from transact_hdr").toString(), QStringLiteral("CASH"));
    QCOMPARE(scalar("select count(*) from transact_item where tnumber='01J0000001'").toInt(), 1);

    // Another customer emptied and left: the default customer, and the lines go with the change.
    FormPenjualan->edPelanggan->setText("BUDI");
    counterLine("A1", "1");
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QStringLiteral("BUDI SANTOSO"));
    FormPenjualan->edPelanggan->selectAll();
    QTest::keyClick(FormPenjualan->edPelanggan, Qt::Key_Delete);
    // Leaving the field with Tab is what makes the counter act on the empty customer.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(FormPenjualan->edPelanggan, &left);
    QCOMPARE(FormPenjualan->edPelanggan->text(), QStringLiteral("CASH"));
    QCOMPARE(FormPenjualan->edPalangganCompany->text(), QStringLiteral("CASH SALE"));
    QCOMPARE(FormPenjualan->cell(1, P::colNama), QString());
}

// legend: contents of addprce.cfg, what the report names
void TestHostile::unusableGroupFileIsReportedOnce_data()
{
    // what is the part of the Error report that names why the file cannot be used.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("what");
    QTest::newRow("binary bytes") << QByteArray::fromHex("2d0a00ff13a70a8081fe0a41420c0a1b5b324a0a2d0a")
                                  << "baris ke-2 bukan nama kategori (1 sampai 15 huruf)";
    QTest::newRow("two lines") << QByteArray("-\nMEMBER\n") << "isinya 2 baris, seharusnya 6 baris";
    QTest::newRow("overlong name") << QByteArray("-\nMEMBER\n" + QByteArray(40, 'R') + "\nAGEN\nDIST\n-\n")
                                   << "baris ke-3 bukan nama kategori (1 sampai 15 huruf)";
    QTest::newRow("empty name") << QByteArray("-\nMEMBER\nRESELLER\n \nDIST\n-\n")
                                << "baris ke-4 bukan nama kategori (1 sampai 15 huruf)";
    QTest::newRow("too large") << QByteArray(100000, '\n') << "ukurannya 100000 byte";
}

// The broken group file is written before the program starts. Opening the item editor must report
// it once, label all four group prices "-", and save no item and no group price. The contact
// editor then gives the same report and offers only "-".
void TestHostile::unusableGroupFileIsReportedOnce()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, what);
    Workspace ws;
    {
        QFile f(ws.workFile("addprce.cfg"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    }
    startProgram(ws, "MANAGER");
    const QString report = "Error|File \"" + ws.workFile("addprce.cfg") + "\" (kategori pelanggan) tidak dapat dipakai: " + what
                           + "; perbaiki daftar kategori lewat Kategori Kontak.";
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    e->edOP->setText("new");
    e->Show();
    QCOMPARE(messages(), QStringList{report});
    for (QLabel *l : {e->lbAddPrice1, e->lbAddPrice2, e->lbAddPrice3, e->lbAddPrice4})
        QCOMPARE(l->text(), QStringLiteral("-"));
    e->edgoodsid->setText("G1");
    e->eddescription->setText("GULA");
    e->edprice->setText("100");
    e->rbtnhppYA->setChecked(true);
    e->bbtnSimpan->click();
    // The sum of both counts must be 0, so neither the item nor its group prices were saved.
    QCOMPARE(scalar("select count(*) from addprice").toInt() + scalar("select count(*) from goods").toInt(), 0);
    e->Close();
    // The contact editor: the same report, and no group read from the file to choose.
    Dialogs::Script::clearRecords();
    FormKontakUpdate->edOP->setText("new");
    FormKontakUpdate->Show();
    QCOMPARE(messages(), QStringList{report});
    QCOMPARE(FormKontakUpdate->cmbgroupid->count(), 1);
    QCOMPARE(FormKontakUpdate->cmbgroupid->itemText(0), QStringLiteral("-"));
}

// legend: how the file is spoiled, what the sentence says, the database's own message
void TestHostile::unusableDatabaseAtStart_data()
{
    // %1 is the file or folder path. For the truncated file, %2 is its size before it was cut. own
    // is the database's own message expected on a second line: "" means there is no second line,
    // and "*" accepts any second line.
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("own");
    const QString restore = "pulihkan database dari file cadangan di folder BackDb.";
    QTest::newRow("zero length") << "empty" << "File database \"%1\" kosong (0 byte); " + restore << "";
    QTest::newRow("random bytes") << "random" << "File \"%1\" bukan file database (isinya bukan database SQLite); " + restore << "";
    QTest::newRow("text file") << "text" << "File \"%1\" bukan file database (isinya bukan database SQLite); " + restore << "";
    QTest::newRow("truncated") << "truncated" << "File database \"%1\" rusak karena terpotong (98304 dari %2 byte); " + restore
                               << "*";
    QTest::newRow("locked") << "locked"
                            << "File database \"%1\" sedang dikunci oleh program lain; tutup program lain yang memakai "
                               "database ini, lalu jalankan Kuvo lagi."
                            << "database is locked";
    QTest::newRow("read-only file") << "read-only file"
                                    << "File database \"%1\" hanya dapat dibaca (read-only), sehingga transaksi tidak dapat "
                                       "disimpan; perbaiki hak akses file itu agar dapat ditulis."
                                    << "";
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "Folder \"%1\" tempat file database kuvo.sdb hanya dapat dibaca (read-only), sehingga "
                                         "transaksi tidak dapat disimpan; perbaiki hak akses folder itu agar dapat ditulis."
                                      << "";
}

// Spoils kuvo.sdb or its folder, starts the program, and then expects one Error whose first line
// is the sentence, with the file left as it was and no login shown.
void TestHostile::unusableDatabaseAtStart()
{
    QFETCH(QString, spoil);
    QFETCH(QString, sentence);
    QFETCH(QString, own);
    Workspace ws;
    const QString db = ws.workFile("kuvo.sdb");
    QFile f(db);
    qint64 whole = 0; // the size of the file before it was cut
    SqliteDb holder;
    if (spoil == "empty" || spoil == "random" || spoil == "text") {
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (spoil == "random") {
            QByteArray bytes(4096, '\0');
            quint32 x = 17;
            // A fixed-seed linear congruential sequence, taking the top byte of each state, so
            // every run writes the same 4096 bytes.
            for (char &c : bytes)
                c = char((x = x * 1103515245u + 12345u) >> 24);
            f.write(bytes);
        } else if (spoil == "text") {
            f.write("Ini catatan toko, bukan database.\n");
        }
        f.close();
    } else if (spoil == "truncated") {
        // The original size is kept for the expected message, then the file is cut to 98304 bytes.
        whole = f.size();
        QVERIFY(f.resize(98304));
    } else if (spoil == "locked") {
        // An exclusive lock held on this connection until holder.close(), so the program finds the
        // database locked during start.
        holder.open(db);
        holder.exec("PRAGMA locking_mode=EXCLUSIVE");
        holder.exec("BEGIN EXCLUSIVE");
    } else if (spoil == "read-only file") {
        QVERIFY(QFile::setPermissions(db, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
    } else if (spoil == "read-only folder") {
        // Leaves the folder readable and searchable but not writable, so the file can be read but
        // nothing new can be created beside it.
        QVERIFY(QFile::setPermissions(ws.work(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
    }
    // The file as it was: refused files are not opened (the locked one is held by a connection
    // of this process, whose locks a read here would drop).
    auto bytesOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = spoil == "locked" ? QByteArray() : bytesOf(db);
    startProgram(ws, "KASIR");
    // Write access to the folder is restored for every row, so the workspace can be cleaned up
    // afterwards.
    QFile::setPermissions(ws.work(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                         | QFile::WriteUser | QFile::ExeUser);
    holder.close();
    if (spoil != "locked")
        QCOMPARE(bytesOf(db), before);

    QCOMPARE(messages().size(), 1);
    const Dialogs::Recorded m = Dialogs::Script::messages().first();
    QCOMPARE(m.caption, QStringLiteral("Error"));
    const QStringList parts = m.text.split('\n');
    // The folder path appears only in the read-only folder sentence. Every other sentence names
    // the file.
    QString expected = sentence.arg(spoil == "read-only folder" ? ws.work() : db);
    if (spoil == "truncated")
        expected = expected.arg(whole);
    QCOMPARE(parts.first(), expected);
    if (own.isEmpty())
        QCOMPARE(parts.size(), 1);
    else if (own != "*")
        QVERIFY2(parts.size() == 2 && parts.at(1).endsWith(own), qPrintable(m.text));
    // The start stops before the login: nobody sells on such a file.
    for (const auto &r : Dialogs::Script::records())
        QVERIFY(!(r.kind == "modal" && r.caption == "FormLogin"));
    // The username field stays empty because start ended before the login window opened.
    QCOMPARE(FormLogin->edUsername->text(), QString());
}

// The moc output is included because TestHostile is a Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(TestHostile)
#include "test_hostile.moc"
