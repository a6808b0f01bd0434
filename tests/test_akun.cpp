// The chart of accounts: the list, its editor (add, correct), deletion, search, and the account
// picker's write-back into each caller.
#include "support/kuvotest.h"

#include "accounting/acc_accountchart.h"
#include "accounting/acc_accountchartupdate.h"
#include "accounting/acc_jurnalupdateayat.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "app/main.h"
#include "platform/named.h"
#include "platform/paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>

using namespace KuvoTest;

namespace {

// Scans every top-level widget and returns the first whose objectName equals name, or nullptr when
// none does. This reaches a window, such as FormAccGL below, that has no typed global here.
QWidget *window(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Starts the program under the given user (ADMIN unless told otherwise), then clears the recorded
// dialogs. Without the clear, anything shown during start-up would appear in the later messages()
// and records() comparisons.
void start(const Workspace &ws, const QString &user = QStringLiteral("ADMIN"))
{
    startProgram(ws, user);
    Dialogs::Script::clearRecords();
}

// Opens the list through the same handler the main menu calls, which also puts the list back in
// list mode. A failing QVERIFY here returns only from this helper, not from the calling function.
void openList()
{
    FormMain->MenuAkunPembukuanClick();
    QVERIFY(FormDaftarAkun->isVisible());
}

// Puts the grid (as a user's click would) on an account.
void selectAccount(const QString &code)
{
    // Looks the code up in the data module's chart query instead of the grid model. Row r of the
    // query is taken to be row r of DBGrid1, so the two must keep the same order.
    TSQLQuery *q = dmKuvo->sqAccChart;
    for (int r = 0; r < q->RecordCount(); ++r) {
        if (q->Value(r, "acc_no").toString() == code) {
            // Column 0 is the code column. scrollTo keeps the row on screen, so doubleClickRow's
            // visualRect lands on a real cell.
            const QModelIndex i = FormDaftarAkun->DBGrid1->model()->index(r, 0);
            FormDaftarAkun->DBGrid1->setCurrentIndex(i);
            FormDaftarAkun->DBGrid1->scrollTo(i);
            return;
        }
    }
    // Reached only when no record carries the code. The caller then goes on with the grid where it
    // was, so its later checks see an unchanged selection.
    QFAIL(qPrintable("account not listed: " + code));
}

// A double-click on the grid's current row.
void doubleClickRow()
{
    QTableView *g = FormDaftarAkun->DBGrid1;
    // Clicks the centre of the current cell's rectangle, in viewport coordinates, because the
    // grid's viewport is what receives mouse events.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->currentIndex()).center());
}

QString gridAccount()
{
    const QModelIndex i = FormDaftarAkun->DBGrid1->currentIndex();
    // Reads column 0 of the current row, whatever column the current index sits in. Returns an
    // empty string when nothing is current, as in the empty-chart case.
    return i.isValid() ? FormDaftarAkun->DBGrid1->model()->index(i.row(), 0).data().toString() : QString();
}

QString account(const QString &code)
{
    // Returns the row as code|name|label|trx|edt, for example
    // "1150|SUPPLIES|PERLENGKAPAN|Yes|Yes". A missing code gives an empty string, which
    // deleteAccount uses to tell whether the row is gone.
    const auto r = rows("select acc_no, acc_name, acc_label, acc_trx, acc_edt from accounts_chart where acc_no=?", {code});
    if (r.isEmpty())
        return QString();
    QStringList cells;
    for (const QVariant &v : r.first())
        cells << v.toString();
    return cells.join('|');
}

// Caption and text joined by '|', the shape messages() reports, for the refusal shown when the
// current role may not run an action.
const QString kRefusedRole = QStringLiteral("Peringatan|Diperlukan pengaturan akses terbatas");

} // namespace

class TestAkun : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every function and every data row. It fixes the screen at 1366×768, the width
    // that listShowsTheChart checks the editor against.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    // Stops the program after each row, so every row starts from its own fresh Workspace and
    // start() call.
    void cleanup() { stopProgram(); }

    void listShowsTheChart();
    void addAccount_data();
    void addAccount();
    void correctAccount_data();
    void correctAccount();
    void deleteAccount_data();
    void deleteAccount();
    void actionsCheckTheRoleWhenTheyRun_data();
    void actionsCheckTheRoleWhenTheyRun();
    void editorFiltersKeysAndFollowsCapitalEntry();
    void search_data();
    void search();
    void gridKeysAndDoubleClickFollowTheMode();
    void pickerWritesIntoTheJournalLine_data();
    void pickerWritesIntoTheJournalLine();
    void pickerWritesIntoTheGeneralLedger();
    void otherTagsWriteNothingAndStayOpen_data();
    void otherTagsWriteNothingAndStayOpen();
    void emptyChartPicksCorrectsAndDeletesNothing();
};

void TestAkun::listShowsTheChart()
{
    Workspace ws;
    start(ws);
    openList();
    auto *l = FormDaftarAkun;
    QCOMPARE(l->windowTitle(), QStringLiteral("Daftar Akun"));
    QStringList titles, shown;
    for (int c = 0; c < l->DBGrid1->model()->columnCount(); ++c) {
        titles << l->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        if (!l->DBGrid1->isColumnHidden(c))
            shown << titles.last();
    }
    // The model carries all five chart columns. Only two are visible, and the hidden name, TRX and
    // EDT columns still hold data for the editor and the rules.
    QCOMPARE(titles, QStringList({"Kode", "Nama Akun", "Label Deksripsi", "TRX", "EDT"}));
    QCOMPARE(shown, QStringList({"Kode", "Label Deksripsi"}));
    // 51 is the number of accounts in the delivered chart. The clearing in test_backup.cpp
    // restores the same count.
    QCOMPARE(l->DBGrid1->model()->rowCount(), 51);
    QCOMPARE(l->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("11"));
    QCOMPARE(l->DBGrid1->model()->index(1, 2).data().toString(), QStringLiteral("LACI UANG KAS"));
    // In list mode printing is hidden, picking is disabled and the data commands are enabled. The
    // picker cases below reverse the last two.
    QVERIFY(!l->MenuCetak->isVisible());
    QCOMPARE(l->MenuPilih->isEnabled(), false);
    QVERIFY(l->DataEnabled());
    // The label column takes what the code column leaves.
    l->resize(900, 400);
    // The check comes after the resize, so the label column must have been recomputed from the new
    // width. A fixed width would not follow the 900-pixel form.
    QCOMPARE(l->DBGrid1->columnWidth(TFormDaftarAkun::colLabel), 900 - l->DBGrid1->columnWidth(TFormDaftarAkun::colKode) - 26);
    QVERIFY(l->height() <= 700);
    // adjustSize gives the editor its natural size, which must fit the 1366×768 screen that init
    // sets.
    FormDaftarAkunUpdate->adjustSize();
    QVERIFY(FormDaftarAkunUpdate->height() <= 700 && FormDaftarAkunUpdate->width() <= 1366);
}

// Legend: code, name, label typed; answer to the duplicate question (when asked); the warning or
// question shown (empty: saved); whether the editor stays open afterwards.
void TestAkun::addAccount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("staysOpen");
    const QString dup = QStringLiteral("Konfirmasi|Data ditolak karena ada data yang sama dalam database");
    // Only the "new" row saves. In the add mode the editor then stays open for the next account,
    // so staysOpen is true even on success.
    QTest::newRow("new") << "1160" << "PREPAID RENT" << "SEWA DIBAYAR DIMUKA" << false << "" << true;
    // 1110 already exists. Answering No to the duplicate question keeps the editor open with what
    // was typed and saves nothing.
    QTest::newRow("same code, No") << "1110" << "OTHER" << "LAINNYA" << false << dup << true;
    // Answering Yes to the same question closes the editor, yet the count stays 51, so Yes
    // abandons the entry rather than storing the duplicate.
    QTest::newRow("same name, Yes") << "1161" << "CASH DRAWER" << "LAINNYA" << true << dup << false;
    QTest::newRow("same label, No") << "1162" << "OTHER" << "BANK" << false << dup << true;
    // The duplicate check on the label is case-sensitive: "Bank" passes where "BANK" was refused
    // in the row above.
    QTest::newRow("label in other case is no duplicate") << "1163" << "OTHER" << "Bank" << false << "" << true;
    // Each of the three fields is required. Any empty one gives the same warning and no question.
    QTest::newRow("empty code") << "" << "OTHER" << "LAINNYA" << false << "Peringatan|Silahkan melengkapi data dengan lengkap." << true;
    QTest::newRow("empty name") << "1164" << "" << "LAINNYA" << false << "Peringatan|Silahkan melengkapi data dengan lengkap." << true;
    QTest::newRow("empty label") << "1165" << "OTHER" << "" << false << "Peringatan|Silahkan melengkapi data dengan lengkap." << true;
}

void TestAkun::addAccount()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(bool, answer);
    QFETCH(QString, shown);
    QFETCH(bool, staysOpen);
    Workspace ws;
    start(ws);
    openList();
    auto *e = FormDaftarAkunUpdate;
    // Set inside the modal callback. This confirms the editor opened in add mode with an empty,
    // writable code field before anything was typed.
    bool opened = false;
    // The callback runs while the editor is modal. Typing and the save click therefore happen
    // inside it, and trigger() returns only after the editor is dismissed or the script ends.
    Dialogs::Script::onModal("FormDaftarAkunUpdate", [&](KForm *) {
        opened = e->windowTitle() == QLatin1String("Daftar Akun - Baru") && e->edOP->text() == QLatin1String("new")
            && !e->edacc_no->isReadOnly() && e->edacc_no->text().isEmpty();
        typeInto(e->edacc_no, code);
        typeInto(e->edacc_name, name);
        // The label is set directly rather than typed. No leave-field handler runs, so a typed
        // name cannot propose itself as the label here.
        e->edacc_label->setText(label);
        // The answer is queued before the click, so a duplicate question raised by the save
        // consumes it. Rows that ask nothing leave it unused.
        Dialogs::Script::answer(answer);
        e->bbtnSimpan->click();
    });
    FormDaftarAkun->MenuTambah->trigger();
    QVERIFY(opened);
    QCOMPARE(e->isVisible(), staysOpen);
    const auto records = Dialogs::Script::records();
    QStringList said;
    // Only message and question records count. The recorded modal opening and any other kinds are
    // left out of the comparison.
    for (const auto &r : records)
        if (r.kind == "message" || r.kind == "question")
            said << r.caption + '|' + r.text;
    if (shown.isEmpty()) {
        QCOMPARE(said, QStringList());
        // 52 is the 51 delivered accounts plus the new one. The new row stores acc_trx "Yes" and
        // an empty acc_edt.
        QCOMPARE(count("accounts_chart"), 52);
        QCOMPARE(account(code), code + '|' + name + '|' + label + "|Yes|");
        // Ready for the next account, the list standing on the new one.
        QCOMPARE(e->edacc_no->text() + e->edacc_name->text() + e->edacc_label->text(), QString());
        // After a save the grid and the data module's cursor both stand on the new code, so a
        // following correction would open that account.
        QCOMPARE(gridAccount(), code);
        QCOMPARE(dmKuvo->sqAccChart->FieldByName("acc_no").AsString(), code);
    } else {
        QCOMPARE(said, QStringList({shown}));
        QCOMPARE(count("accounts_chart"), 51);
        // On refusal the fields keep the typed values, so the user can correct them instead of
        // retyping.
        if (staysOpen) // the typed values stay for correction
            QCOMPARE(QStringList({e->edacc_no->text(), e->edacc_name->text(), e->edacc_label->text()}),
                     QStringList({code, name, label}));
    }
}

// Legend: account corrected; expected warning (empty: the editor opens and saves the new
// name and label).
void TestAkun::correctAccount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("refusal");
    const QString refused = QStringLiteral("Peringatan|Akses ditolak karena akun tidak tersedia untuk perbarui");
    // Row names give acc_trx/acc_edt. Correction is refused whenever either value is exactly "No":
    // 1110, 11 and 1180 are refused, while an empty acc_edt (1170) or lower-case "no" (1190) is
    // allowed.
    QTest::newRow("detail Yes/Yes") << "1150" << "";
    QTest::newRow("added by the user Yes/empty") << "1170" << "";
    QTest::newRow("posting account Yes/No") << "1110" << refused;
    QTest::newRow("group No/No") << "11" << refused;
    QTest::newRow("group but editable No/Yes") << "1180" << refused;
    QTest::newRow("lower-case no is not No") << "1190" << "";
}

void TestAkun::correctAccount()
{
    QFETCH(QString, code);
    QFETCH(QString, refusal);
    Workspace ws;
    // The three extra accounts are inserted before start, so the list query loads them. The
    // workspace then holds 54 accounts, which the last check relies on.
    exec("insert into accounts_chart values ('1170', 'MINE', 'PUNYAKU', 'Yes', ''), ('1180', 'G', 'GRUP', 'No', 'Yes'), "
         "('1190', 'L', 'KECIL', 'no', 'no')");
    start(ws);
    openList();
    const QString before = account(code);
    selectAccount(code);
    auto *e = FormDaftarAkunUpdate;
    QStringList seen;
    Dialogs::Script::onModal("FormDaftarAkunUpdate", [&](KForm *) {
        // Records title, mode, code and whether the code is read-only ("1"), so a correction that
        // opened in the wrong mode shows up in one comparison.
        seen << e->windowTitle() << e->edOP->text() << e->edacc_no->text() << QString::number(e->edacc_no->isReadOnly());
        typeInto(e->edacc_name, "NEW NAME");
        typeInto(e->edacc_label, "LABEL BARU");
        e->bbtnSimpan->click();
    });
    // In list mode a double-click corrects.
    doubleClickRow();
    // A refused correction never opens the editor. seen stays empty and the stored row is
    // byte-for-byte what it was.
    if (!refusal.isEmpty()) {
        QCOMPARE(messages(), QStringList({refusal}));
        QCOMPARE(seen, QStringList());
        QCOMPARE(account(code), before);
        return;
    }
    QCOMPARE(messages(), QStringList());
    QCOMPARE(seen, QStringList({"Daftar Akun - Koreksi", "edit", code, "1"}));
    // section('|', 3) takes the old trx and edt parts. For 1150, "…|Yes|Yes" yields "Yes|Yes", so
    // a correction changes only the name and label.
    QCOMPARE(account(code), code + "|NEW NAME|LABEL BARU|" + before.section('|', 3));
    QVERIFY(!e->isVisible());
    QCOMPARE(gridAccount(), code);
    // 51 delivered plus 3 inserted. A correction adds no row.
    QCOMPARE(count("accounts_chart"), 54);
}

// Legend: account deleted, answer, whether a journal line uses it; expected warning, whether
// the row is gone and whether the list stays open.
void TestAkun::deleteAccount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<bool>("listOpen");
    const QString inJournal = QStringLiteral("Peringatan|Data ditolak karena data sudah tersimpan pada jurnal");
    // Neither a group (12) nor a protected account (1145) blocks deletion. Only the answer and use
    // in a journal line decide.
    QTest::newRow("detail") << "1150" << true << false << "" << true << true;
    QTest::newRow("group, unused") << "12" << true << false << "" << true << true;
    QTest::newRow("protected, unused") << "1145" << true << false << "" << true << true;
    QTest::newRow("answered No") << "1150" << false << false << "" << false << true;
    // An account that a journal line uses is refused with a warning, and the list then closes
    // (listOpen false).
    QTest::newRow("used by a journal line") << "1150" << true << true << inJournal << false << false;
    // Exercises a code that contains a single quote, so the delete and the in-journal lookup must
    // not break on it.
    QTest::newRow("quote in the code") << "9'9" << true << false << "" << true << true;
}

void TestAkun::deleteAccount()
{
    QFETCH(QString, code);
    QFETCH(bool, answer);
    QFETCH(bool, used);
    QFETCH(QString, warning);
    QFETCH(bool, gone);
    QFETCH(bool, listOpen);
    Workspace ws;
    // The doubled quote in SQL stores the code 9'9. It is inserted in every row, so the chart
    // holds 52 accounts before any deletion.
    exec("insert into accounts_chart values ('9''9', 'Q', 'KUTIP', 'Yes', '')");
    // A line of another account whose number only begins like it does not count.
    exec("insert into journal_itm values ('00000000001', 1, ?, 10, 0)", {used ? code : code + "0"});
    start(ws);
    openList();
    selectAccount(code);
    // Queued before the trigger, so the confirmation question consumes it.
    Dialogs::Script::answer(answer);
    FormDaftarAkun->MenuHapus->trigger();
    const auto records = Dialogs::Script::records();
    // The confirmation is always the first record, even for an account in use. The journal check
    // therefore comes only after the user agrees.
    QCOMPARE(records.first().kind, QStringLiteral("question"));
    QCOMPARE(records.first().caption + '|' + records.first().text,
             "Konfirmasi|Setelah data dihapus kode tidak dapat digunakan kembali. Menghapus data " + code + "?");
    QCOMPARE(messages(), warning.isEmpty() ? QStringList() : QStringList({warning}));
    QCOMPARE(account(code).isEmpty(), gone);
    // Both the table and the grid must drop the row. 52 less 1 gives 51, and the grid would keep
    // showing a stale row if it were not reloaded.
    QCOMPARE(count("accounts_chart"), gone ? 51 : 52);
    QCOMPARE(FormDaftarAkun->isVisible(), listOpen);
    QCOMPARE(FormDaftarAkun->DBGrid1->model()->rowCount(), gone ? 51 : 52);
}

// Legend: role set after the list was opened by a manager; command.
void TestAkun::actionsCheckTheRoleWhenTheyRun_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("command");
    // Eight rows: the KAS role and an empty role, each with three menu actions and the editor's
    // save button. The empty role is named "nobody" in the row tag.
    for (const char *role : {"KAS", ""})
        for (const char *command : {"MenuTambah", "MenuKoreksi", "MenuHapus", "bbtnSimpan"})
            QTest::addRow("%s %s", *role ? role : "nobody", command) << role << command;
}

void TestAkun::actionsCheckTheRoleWhenTheyRun()
{
    QFETCH(QString, role);
    QFETCH(QString, command);
    Workspace ws;
    // A manager opens the list and the editor, so any refusal must come from a check made when the
    // action runs, not when the form opened.
    start(ws, "MANAGER");
    openList();
    selectAccount("1150");
    // Puts the editor in edit mode on 1150 with a changed name, so a save that skipped the role
    // check would overwrite the account.
    FormDaftarAkunUpdate->edOP->setText("edit");
    FormDaftarAkunUpdate->Show();
    FormDaftarAkunUpdate->edacc_name->setText("X");
    // Rewrites the logged-in role after everything is open. For the empty role, clearing the
    // username removes the user as well.
    FormLogin->lbUserAkses->setText(role);
    if (role.isEmpty())
        FormLogin->edUsername->clear();
    // Drops what opening recorded, so messages() holds only what the command itself shows.
    Dialogs::Script::clearRecords();
    // A Yes is queued so a delete or save confirmation would go through. A pending count of 1
    // afterwards proves no question came before the refusal.
    Dialogs::Script::answer(true);
    if (command == "bbtnSimpan")
        FormDaftarAkunUpdate->bbtnSimpan->click();
    else
        FormDaftarAkun->findChild<QAction *>(command)->trigger();
    QCOMPARE(messages(), QStringList({kRefusedRole}));
    QCOMPARE(Dialogs::Script::pendingAnswers(), 1); // no question was asked
    // The stored row keeps its delivered values and the count stays 51, so neither add, edit,
    // delete nor save reached the database.
    QCOMPARE(account("1150"), QStringLiteral("1150|SUPPLIES|PERLENGKAPAN|Yes|Yes"));
    QCOMPARE(count("accounts_chart"), 51);
}

void TestAkun::editorFiltersKeysAndFollowsCapitalEntry()
{
    Workspace ws;
    start(ws);
    openList();
    // Capital entry is switched on before the editor opens, so the name and label arrive in upper
    // case.
    FormAppSeting->cbxCapitalEntri->setChecked(true);
    auto *e = FormDaftarAkunUpdate;
    Dialogs::Script::onModal("FormDaftarAkunUpdate", [&](KForm *) {
        // The code field drops characters outside its set, here the quote and the semicolon,
        // leaving ab19x.
        typeInto(e->edacc_no, "ab'1;9x");
        // The name's apostrophe is dropped as well (c'd becomes CD), while parentheses, comma,
        // hyphen, dot and ampersand pass.
        typeInto(e->edacc_name, "sewa (toko), 2-a.b & c'd!");
        // Leaving the code field with an empty label proposes the name.
        e->edacc_noExit();
        e->bbtnSimpan->click();
        // In add mode the editor stays open after saving. Escape closes it, and trigger() can then
        // return.
        QTest::keyClick(e->edacc_name, Qt::Key_Escape);
    });
    FormDaftarAkun->MenuTambah->trigger();
    QVERIFY(!e->isVisible());
    // Six characters at most; the quote and what else is outside the set never arrive.
    QCOMPARE(account("ab19x"), QStringLiteral("ab19x|SEWA (TOKO), 2-A.B & CD|SEWA (TOKO), 2-A.B & CD|Yes|"));

    // Without the setting the name is stored as typed.
    FormAppSeting->cbxCapitalEntri->setChecked(false);
    Dialogs::Script::onModal("FormDaftarAkunUpdate", [&](KForm *) {
        typeInto(e->edacc_no, "7777");
        typeInto(e->edacc_name, "Kecil");
        typeInto(e->edacc_label, "Label kecil");
        e->bbtnSimpan->click();
        QTest::keyClick(e->edacc_name, Qt::Key_Escape);
    });
    FormDaftarAkun->MenuTambah->trigger();
    // With the setting off, name and label are stored with their mixed case as typed.
    QCOMPARE(account("7777"), QStringLiteral("7777|Kecil|Label kecil|Yes|"));
    QVERIFY(!e->isVisible());
}

// Legend: keyword answered (invalid: cancelled); account the list moves to, or the warning.
void TestAkun::search_data()
{
    QTest::addColumn<QVariant>("keyword");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("warned");
    // The search matches a prefix of the code first. "11" stops on the group 11, the first row in
    // list order.
    QTest::newRow("number prefix") << QVariant("11") << "11" << false;
    QTest::newRow("longer number prefix") << QVariant("114") << "1140" << false;
    // A name match is preferred over a label match, and the first such row in list order wins.
    QTest::newRow("name before label, list order") << QVariant("EXPENSE") << "51" << false;
    QTest::newRow("label") << QVariant("LACI") << "1110" << false;
    // The match is case-sensitive and prefix-only. When nothing matches the warning appears and
    // the grid stays on 1150.
    QTest::newRow("lower case finds nothing") << QVariant("laci") << "1150" << true;
    QTest::newRow("inside a text is no prefix") << QVariant("UANG") << "1150" << true;
    // An empty keyword neither moves nor warns, and neither does a cancelled input (an invalid
    // QVariant).
    QTest::newRow("empty") << QVariant("") << "1150" << false;
    QTest::newRow("cancelled") << QVariant() << "1150" << false;
}

void TestAkun::search()
{
    QFETCH(QVariant, keyword);
    QFETCH(QString, found);
    QFETCH(bool, warned);
    Workspace ws;
    start(ws);
    openList();
    // Starting on 1150 makes "stayed where it was" visible as 1150.
    selectAccount("1150");
    Dialogs::Script::answer(keyword);
    // The grid reacts to the key release, not the press, so keyRelease is what triggers the
    // search.
    QTest::keyRelease(FormDaftarAkun->DBGrid1, Qt::Key_F3);
    // The first record is the input dialog, and its text promises the case-sensitive search that
    // the rows above check.
    const auto r = Dialogs::Script::records().first();
    QCOMPARE(r.kind + '|' + r.caption + '|' + r.text,
             QStringLiteral("input|Cari..|Masukkan kata kunci nomor atau nama akun (case-sensitive) yang akan dicari"));
    QCOMPARE(messages(), warned ? QStringList({"Peringatan|Tidak ada data dengan kata kunci tersebut, silahkan masukkan kata "
                                               "kunci lebih spesifik"})
                                : QStringList());
    QCOMPARE(gridAccount(), found);
}

void TestAkun::gridKeysAndDoubleClickFollowTheMode()
{
    Workspace ws;
    start(ws);
    // The journal line editor is shown first, so the code fields used later exist and can open the
    // picker.
    FormAccJurnalUpdateAyat->Show();
    openList();
    selectAccount("1120");
    // List mode: F2 picks nothing, F8 does nothing, a double-click corrects.
    QTest::keyRelease(FormDaftarAkun->DBGrid1, Qt::Key_F2);
    QTest::keyRelease(FormDaftarAkun->DBGrid1, Qt::Key_F8);
    QVERIFY(FormDaftarAkun->isVisible());
    // Neither key may raise any dialog in list mode.
    QCOMPARE(Dialogs::Script::records().size(), 0);
    QString corrected;
    // The script records which account the editor opened on and closes it without saving. A later
    // double-click that corrects would overwrite corrected.
    Dialogs::Script::onModal("FormDaftarAkunUpdate", [&](KForm *f) {
        corrected = FormDaftarAkunUpdate->edacc_no->text();
        f->Close();
    });
    selectAccount("1150");
    doubleClickRow();
    QCOMPARE(corrected, QStringLiteral("1150"));
    // Escape on the grid hides the list, so the F2 below must reopen it in picker mode.
    QTest::keyRelease(FormDaftarAkun->DBGrid1, Qt::Key_Escape);
    QVERIFY(!FormDaftarAkun->isVisible());

    // Picker mode, opened from the journal's code field: Data off, Pilih on; F2 picks.
    QTest::keyClick(FormAccJurnalUpdateAyat->edKode[1], Qt::Key_F2);
    QVERIFY(FormDaftarAkun->isVisible());
    QCOMPARE(FormDaftarAkun->edCallerID->text(), QStringLiteral("jurnalentri_kode2"));
    QVERIFY(FormDaftarAkun->MenuPilih->isEnabled());
    QVERIFY(!FormDaftarAkun->DataEnabled());
    selectAccount("1120");
    // In picker mode F2 writes the chosen code back and closes the picker.
    QTest::keyRelease(FormDaftarAkun->DBGrid1, Qt::Key_F2);
    QVERIFY(!FormDaftarAkun->isVisible());
    QCOMPARE(FormAccJurnalUpdateAyat->edKode[1]->text(), QStringLiteral("1120"));
    // A double-click on a code field opens it too; a double-click in the list picks.
    QTest::mouseDClick(FormAccJurnalUpdateAyat->edKode[4], Qt::LeftButton);
    // edKode[4] gives tag kode5, and the picked account's label goes into edNamaAkun[4].
    QCOMPARE(FormDaftarAkun->edCallerID->text(), QStringLiteral("jurnalentri_kode5"));
    selectAccount("5110");
    doubleClickRow();
    QCOMPARE(FormAccJurnalUpdateAyat->edNamaAkun[4]->text(), QStringLiteral("BEBAN OPERASIONAL"));
    // corrected still holds 1150, so the picker-mode double-click picked instead of opening a
    // correction.
    QCOMPARE(corrected, QStringLiteral("1150")); // no correction was opened
    // Other callers switch the mode by the menus' names.
    Named::setEnabled(FormDaftarAkun, "MenuData", true);
    QVERIFY(FormDaftarAkun->DataEnabled());
    Named::setEnabled(FormDaftarAkun, "MenuData", false);
    QVERIFY(!FormDaftarAkun->DataEnabled());
    // The main menu puts it back in list mode.
    openList();
    QVERIFY(FormDaftarAkun->DataEnabled());
    QVERIFY(!FormDaftarAkun->MenuPilih->isEnabled());
    QCOMPARE(FormDaftarAkun->edCallerID->text(), QStringLiteral("MAIN"));
}

void TestAkun::pickerWritesIntoTheJournalLine_data()
{
    QTest::addColumn<int>("line");
    // Six rows, one per journal line, tagged with the same string the picker receives.
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("jurnalentri_kode%d", n) << n;
}

void TestAkun::pickerWritesIntoTheJournalLine()
{
    QFETCH(int, line);
    Workspace ws;
    start(ws);
    auto *j = FormAccJurnalUpdateAyat;
    j->Show();
    QVERIFY(QTest::qWaitForWindowExposed(j));
    // Every line starts as 1120/BANK, so a write to the wrong line, or to more than one, breaks
    // the comparison.
    for (int i = 0; i < 6; ++i) {
        j->edKode[i]->setText("1120");
        j->edNamaAkun[i]->setText("BANK");
    }
    FormDaftarAkun->ShowPicker(QStringLiteral("jurnalentri_kode") + QString::number(line));
    selectAccount("4110");
    FormDaftarAkun->MenuPilihClick();
    QVERIFY(!FormDaftarAkun->isVisible());
    QStringList codes, labels;
    for (int i = 0; i < 6; ++i) {
        codes << j->edKode[i]->text();
        labels << j->edNamaAkun[i]->text();
    }
    QStringList wantCodes(6, "1120"), wantLabels(6, "BANK");
    wantCodes[line - 1] = "4110";
    wantLabels[line - 1] = "PENJUALAN";
    QCOMPARE(codes, wantCodes);
    QCOMPARE(labels, wantLabels);
    // The cursor stands in the line's debit amount, its raw edit shown in the view's place.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(j->edDebet[line - 1]));
    // The editable field takes the place of its view widget once it has focus.
    QVERIFY(j->edDebet[line - 1]->isVisible());
    QVERIFY(!j->edDebetView[line - 1]->isVisible());
}

void TestAkun::pickerWritesIntoTheGeneralLedger()
{
    Workspace ws;
    start(ws, "MANAGER");
    // FormAccGL is reached by object name through window(), because only its children are used.
    QWidget *ledger = window("FormAccGL");
    QVERIFY(ledger);
    QStringList lacking;
    // The three children the "generalledger" pick writes to or clicks. Any missing one sends the
    // function down the skip path.
    for (const char *name : {"edacc_no", "PanelTitle", "bbtnBuka"})
        if (!ledger->findChild<QObject *>(QString::fromLatin1(name)))
            lacking << QString::fromLatin1(name);
    if (!lacking.isEmpty()) {
        // The picker already names what it could not reach; the ledger's own window adds them.
        FormDaftarAkun->ShowPicker("generalledger");
        selectAccount("1110");
        // ignoreMessage requires the warning to appear. If the picker stayed silent, the function
        // would fail before reaching QSKIP.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Daftar Akun: the caller of \"generalledger\" lacks .*"));
        FormDaftarAkun->MenuPilihClick();
        QVERIFY(!FormDaftarAkun->isVisible());
        const QString why = "NOT VERIFIED: FormAccGL has no " + lacking.join(", ")
            + " yet, so the \"generalledger\" pick (account, title, reload) is untested";
        qWarning("%s", qPrintable(why));
        QSKIP(qPrintable(why));
    }
    auto *account = ledger->findChild<QObject *>("edacc_no");
    // "OLD" makes a pick that wrote nothing visible in the comparison below.
    account->setProperty("text", "OLD");
    FormDaftarAkun->ShowPicker("generalledger");
    selectAccount("1110");
    FormDaftarAkun->MenuPilihClick();
    QVERIFY(!FormDaftarAkun->isVisible());
    QCOMPARE(account->property("text").toString(), QStringLiteral("1110"));
    // The title is built as code, " / ", label, from the picked row of 1110.
    QCOMPARE(ledger->findChild<QObject *>("PanelTitle")->property("text").toString(), QStringLiteral("1110 / LACI UANG KAS"));
    // The ledger reloaded for the account: its query holds a result.
    QVERIFY(dmKuvo->sqAccGL->Active());
}

void TestAkun::otherTagsWriteNothingAndStayOpen_data()
{
    QTest::addColumn<QString>("tag");
    QTest::newRow("main menu") << "MAIN";
    // Tags are compared exactly. An upper-case tag, a seventh line, MAIN or an empty tag write
    // nothing.
    QTest::newRow("compared exactly") << "JURNALENTRI_KODE1";
    QTest::newRow("no seventh line") << "jurnalentri_kode7";
    QTest::newRow("empty") << "";
}

void TestAkun::otherTagsWriteNothingAndStayOpen()
{
    QFETCH(QString, tag);
    Workspace ws;
    start(ws);
    FormAccJurnalUpdateAyat->Show();
    FormDaftarAkun->ShowPicker(tag);
    selectAccount("1110");
    FormDaftarAkun->MenuPilihClick();
    // With an unknown tag the pick leaves the picker open instead of closing it.
    QVERIFY(FormDaftarAkun->isVisible());
    // The journal form was shown fresh, so all six code fields must still be empty.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(FormAccJurnalUpdateAyat->edKode[i]->text(), QString());
    QCOMPARE(Dialogs::Script::records().size(), 0);
}

void TestAkun::emptyChartPicksCorrectsAndDeletesNothing()
{
    Workspace ws;
    // Deleting every account before start means the list query loads nothing.
    exec("delete from accounts_chart");
    start(ws);
    openList();
    QCOMPARE(FormDaftarAkun->DBGrid1->model()->rowCount(), 0);
    // A Yes is queued, and the pending count of 1 at the end shows that neither correction nor
    // deletion asked anything without a current row.
    Dialogs::Script::answer(true);
    FormDaftarAkun->MenuKoreksi->trigger();
    FormDaftarAkun->MenuHapus->trigger();
    FormDaftarAkun->ShowPicker("jurnalentri_kode1");
    FormDaftarAkun->MenuPilihClick();
    // A pick with no row closes nothing and writes nothing to the first journal line.
    QVERIFY(FormDaftarAkun->isVisible());
    QCOMPARE(Dialogs::Script::records().size(), 0);
    QCOMPARE(Dialogs::Script::pendingAnswers(), 1);
    QCOMPARE(FormAccJurnalUpdateAyat->edKode[0]->text(), QString());
}

QTEST_MAIN(TestAkun)
#include "test_akun.moc"
