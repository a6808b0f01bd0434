// Contacts: the list and its picker, the contact editor and the customer-group file.
#include "support/kuvotest.h"

#include "accounting/acc_hutang.h"
#include "accounting/acc_jurnalupdateayat.h"
#include "accounting/acc_piutang.h"
#include "accounting/dana_update.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/kontak.h"
#include "core/kontakkategori.h"
#include "core/kontakupdate.h"
#include "core/login.h"
#include "inventory/itemartikelupdatestok.h"
#include "sales/laporan_penjualanriwayat.h"
#include "sales/penjualan.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>

using namespace KuvoTest;

namespace {

// contactid, cardid, cardname, contactname, companyname, address1, address2, ofcphone, cellphone, status, groupid
void addContact(const QStringList &v)
{
    // Each string becomes a QVariant so that exec binds them positionally to the placeholders in
    // table column order. There must be one entry per placeholder.
    QVariantList values;
    for (const QString &s : v)
        values << s;
    exec("insert into contacts values (?,?,?,?,?,?,?,?,?,?,?)", values);
}

// Starts the program with the login window left open; its record is not the test's.
void start(const Workspace &ws)
{
    startProgram(ws);
    // Clearing here means that records(), messages() and questions() in each test see only the
    // dialogs that the test itself raised.
    Dialogs::Script::clearRecords();
}

void setRole(const QString &role)
{
    // Tests treat the login form's access label as the current user's role. For example, KAS, ADM
    // and MAN are used to decide whether a delete is allowed.
    FormLogin->lbUserAkses->setText(role);
}

void openList()
{
    // List mode turns the Data menu on and the Pick menu off. openPicker does the reverse, and
    // gridKeysAndDoubleClick checks that switching back restores list mode.
    FormKontak->MenuPilih->setEnabled(false);
    FormKontak->MenuData->setEnabled(true);
    FormKontak->Show();
}

void openPicker(const QString &tag)
{
    // The tag tells the contact window which caller window receives the picked contact.
    // pickerWritesTheCallersFields shows that the tag is matched exactly, case included.
    FormKontak->edCallerID->setText(tag);
    FormKontak->MenuPilih->setEnabled(true);
    FormKontak->MenuData->setEnabled(false);
    FormKontak->Show();
}

// Puts the grid (as a user's click would) on a contact.
void selectContact(const QString &id)
{
    // The search runs over the shared contact query rather than the grid. It assumes that grid row
    // r shows query record r.
    TSQLQuery *q = dmKuvo->sqKontak;
    for (int r = 0; r < q->RecordCount(); ++r) {
        if (q->Value(r, "contactid").toString() == id) {
            // Setting the grid's current index moves the selection the way a click would. The
            // other methods then read the contact from that row.
            FormKontak->DBGrid1->setCurrentIndex(FormKontak->DBGrid1->model()->index(r, 1));
            return;
        }
    }
    QFAIL(qPrintable("contact not listed: " + id));
}

QString gridContact()
{
    // An invalid index, such as an empty grid or nothing selected, gives an empty string instead
    // of a contact id.
    const QModelIndex i = FormKontak->DBGrid1->currentIndex();
    return i.isValid() ? dmKuvo->sqKontak->Value(i.row(), "contactid").toString() : QString();
}

QStringList contactRow(const QString &id)
{
    QStringList out;
    // An unknown id gives an empty list. Otherwise each column is converted with toString in table
    // order, so the result compares directly with the lists given to addContact.
    const auto r = rows("select * from contacts where contactid=?", {id});
    if (!r.isEmpty())
        for (const QVariant &v : r.first())
            out << v.toString();
    return out;
}

QLineEdit *callerEdit(QWidget *window, const QString &name)
{
    auto *e = window->findChild<QLineEdit *>(name);
    // The new edit is parented to the window and carries the requested object name. Later lookups
    // by that name then find it, and it is destroyed with the window.
    if (!e) { // a control the caller does not have yet stands in for the real one
        e = new QLineEdit(window);
        e->setObjectName(name);
    }
    return e;
}

QWidget *window(const QString &name)
{
    // Returns the first top-level widget with that object name, or nullptr when none exists.
    // Callers verify the result before using it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QStringList questions()
{
    QStringList out;
    // Only records of kind "question" are kept. Each is formatted as "caption|text", the same
    // shape the tests compare for messages().
    for (const auto &r : Dialogs::Script::records())
        if (r.kind == "question")
            out << r.caption + '|' + r.text;
    return out;
}

QString readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // CRLF line endings are normalised to LF so that expected file contents can be written with
    // "\n" whatever endings the program uses.
    return QString::fromUtf8(f.readAll()).replace("\r\n", "\n");
}

} // namespace

// A caller whose change handler also hears its field change, to count what a pick runs.
class StandInCaller : public QWidget
{
    Q_OBJECT
public:
    StandInCaller()
    {
        // These object names are the ones the sale picker writes: the customer id and the company
        // name.
        id = new QLineEdit(this);
        id->setObjectName("edPelanggan");
        name = new QLineEdit(this);
        name->setObjectName("edPalangganCompany");
        // Every text change of the id edit runs the handler. This is what lets the test see
        // whether a single pick triggers it more than once.
        connect(id, &QLineEdit::textChanged, this, &StandInCaller::edPelangganChange);
    }
    QLineEdit *id, *name;
    // Counts handler runs. writtenIdRunsTheCallersHandlerOnce expects 1 after the first pick and
    // still 1 after repeating it.
    int runs = 0;
public slots:
    void edPelangganChange()
    {
        ++runs;
        // The handler overwrites the name edit. If the picker's later name write still wins, the
        // handler must have run before the name was written.
        name->setText("FROM HANDLER");
    }
};

class TestKontak : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and every data row. Each row therefore starts a fresh program
    // against its own Workspace.
    void cleanup() { stopProgram(); }

    void proposedIds_data();
    void proposedIds();
    void newContactsAreSavedOneAfterAnother();
    void incompleteOrDuplicateNewContactIsRefused_data();
    void incompleteOrDuplicateNewContactIsRefused();
    void deletedIdOfferedForRevival_data();
    void deletedIdOfferedForRevival();
    void failedWriteLeavesNothingBehind_data();
    void failedWriteLeavesNothingBehind();
    void correctionKeepsStatusAndStoredGroup();
    void keyFiltersHoldForTypedAndPastedText_data();
    void keyFiltersHoldForTypedAndPastedText();
    void deleteChecksRoleAndReservedContacts_data();
    void deleteChecksRoleAndReservedContacts();
    void searchMovesToFirstMatchByFieldOrder_data();
    void searchMovesToFirstMatchByFieldOrder();
    void gridKeysAndDoubleClick();
    void listFollowsCommitsOfOtherWindows();
    void pickerWritesTheCallersFields_data();
    void pickerWritesTheCallersFields();
    void pickerUsesCompanyOfTwoCharactersOrMore_data();
    void pickerUsesCompanyOfTwoCharactersOrMore();
    void writtenIdRunsTheCallersHandlerOnce();
    void pickerOnEmptyListDoesNothing();
    void groupFileEditKeepsStoredGroups();
    void shortOrMissingGroupFileIsReported();
};

// legend: extra rows (deleted ones included), date, expected proposal
void TestKontak::proposedIds_data()
{
    // The proposal is the two-digit year followed by the total row count, zero-padded to five
    // digits. Deleted rows are included in that count.
    QTest::addColumn<int>("extra");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("delivered database") << 0 << QDate(2026, 3, 1) << "2600003";
    QTest::newRow("deleted rows count") << 2 << QDate(2026, 3, 1) << "2600005";
    QTest::newRow("new year keeps the count") << 2 << QDate(2027, 1, 1) << "2700005";
    // Worked example: 99997 extra rows plus the three delivered contacts make 100000. "26" plus
    // "100000" gives "26100000", so the count is not cut to five digits.
    QTest::newRow("wide count is not cut") << 99997 << QDate(2026, 3, 1) << "26100000";
}

void TestKontak::proposedIds()
{
    QFETCH(int, extra);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    Workspace ws;
    // The recursive CTE adds rows T1..Tn with status '*' and group '-'. This shows that rows
    // marked deleted still count toward the proposal.
    if (extra > 0)
        exec("with recursive n(x) as (select 1 union all select x+1 from n where x<?) "
             "insert into contacts select 'T'||x,'','','N','','','','','','*','-' from n",
             {extra});
    start(ws);
    // ProposeId takes the date as an argument, so the year prefix can be tested without the clock.
    // A 2027 date gives "27" while the count stays 5.
    QCOMPARE(KontakData::ProposeId(date), expected);
}

void TestKontak::newContactsAreSavedOneAfterAnother()
{
    Workspace ws;
    start(ws);
    // The save runs with a cashier's role, showing that adding contacts is not limited to
    // managers.
    setRole("KAS");
    openList();
    const QString yy = QDate::currentDate().toString("yy");
    QStringList proposals;
    bool stillOpen = false;
    // The callback runs while the editor is modal. MenuTambahBaruClick returns only after the
    // callback closes the window, so the checks after it see the final state.
    Dialogs::Script::onModal("FormKontakUpdate", [&](KForm *) {
        TFormKontakUpdate *u = FormKontakUpdate;
        proposals << u->edContactID->text();
        QVERIFY(!u->edContactID->isReadOnly());
        // The group combo offers the six groups of the delivered group file. A new contact starts
        // on "-".
        QCOMPARE(u->cmbgroupid->count(), 6);
        QCOMPARE(u->cmbgroupid->currentText(), "-");
        typeInto(u->edCardID, "3201/77");
        typeInto(u->edCardName, "KTP");
        typeInto(u->edFullName, "BUDI SANTOSO");
        typeInto(u->edCompanyName, "CV MAJU");
        typeInto(u->edAddress1, "JL. MAWAR 1");
        typeInto(u->edAddress2, "BANDUNG");
        typeInto(u->edPhone, "022-123");
        typeInto(u->edCellPhone, "0812");
        // After saving a new contact the editor stays open with cleared fields, group index 0, and
        // the next proposal (00004). This allows several contacts to be entered in a row.
        u->bbtnSimpan->click();
        proposals << u->edContactID->text();
        QVERIFY(u->edFullName->text().isEmpty());
        QCOMPARE(u->cmbgroupid->currentIndex(), 0);
        typeInto(u->edCardID, "K2");
        typeInto(u->edFullName, "SITI");
        // The group is chosen by its text, and AGEN is stored in the groupid column of the second
        // contact.
        u->cmbgroupid->setCurrentText("AGEN");
        u->bbtnSimpan->click();
        proposals << u->edContactID->text();
        stillOpen = u->isVisible();
        u->Close();
    });
    FormKontak->MenuTambahBaruClick();
    QCOMPARE(FormKontakUpdate->windowTitle(), "Kontak - Baru");
    // The third proposal, 00005, is shown but never saved, because the editor is closed without a
    // third save.
    QCOMPARE(proposals, QStringList({yy + "00003", yy + "00004", yy + "00005"}));
    QVERIFY(stillOpen);
    // Fields left untouched are stored as empty strings. The status column stays empty for an
    // active contact, and the group defaults to "-".
    QCOMPARE(contactRow(yy + "00003"), QStringList({yy + "00003", "3201/77", "KTP", "BUDI SANTOSO", "CV MAJU",
                                                   "JL. MAWAR 1", "BANDUNG", "022-123", "0812", "", "-"}));
    QCOMPARE(contactRow(yy + "00004"),
             QStringList({yy + "00004", "K2", "", "SITI", "", "", "", "", "", "", "AGEN"}));
    // After the saves the grid sits on the last saved contact. The list grows from three to five
    // records.
    QCOMPARE(gridContact(), yy + "00004");
    QCOMPARE(dmKuvo->sqKontak->RecordCount(), 5);
    QVERIFY(messages().isEmpty());
    QCOMPARE(integrityCheck(), "ok");
}

// legend: typed id, card id, full name, expected message ("" = none)
void TestKontak::incompleteOrDuplicateNewContactIsRefused_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Only a duplicate id raises a warning. Rows with a missing or blank required field are
    // refused with no message at all.
    const QString dup = "Peringatan|Data ditolak, ada kode yang sama";
    QTest::newRow("missing card id") << "T1" << "" << "BUDI" << "";
    QTest::newRow("missing name") << "T1" << "K1" << "" << "";
    QTest::newRow("blank name") << "T1" << "K1" << "   " << "";
    QTest::newRow("missing id") << "" << "K1" << "BUDI" << "";
    QTest::newRow("active CASH") << "CASH" << "K1" << "BUDI" << dup;
    // An id differing only in case from the active CASH contact is still treated as a duplicate.
    QTest::newRow("active cash in other case") << "cash" << "K1" << "BUDI" << dup;
}

void TestKontak::incompleteOrDuplicateNewContactIsRefused()
{
    QFETCH(QString, id);
    QFETCH(QString, card);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Workspace ws;
    start(ws);
    openList();
    bool stillOpen = false;
    Dialogs::Script::onModal("FormKontakUpdate", [&](KForm *) {
        TFormKontakUpdate *u = FormKontakUpdate;
        typeInto(u->edContactID, id);
        typeInto(u->edCardID, card);
        typeInto(u->edFullName, name);
        u->bbtnSimpan->click();
        stillOpen = u->isVisible();
    });
    FormKontak->MenuTambahBaruClick();
    QVERIFY(stillOpen);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // Whatever the reason for the refusal, the table keeps its three delivered rows and the CASH
    // record keeps its name.
    QCOMPARE(scalar("select count(*) from contacts").toInt(), 3);
    QCOMPARE(scalar("select contactname from contacts where contactid='CASH'").toString(), "CASH SALE");
}

void TestKontak::deletedIdOfferedForRevival_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes revives the old record") << true;
    QTest::newRow("no keeps it deleted") << false;
}

void TestKontak::deletedIdOfferedForRevival()
{
    QFETCH(bool, yes);
    Workspace ws;
    // The status column (index 9) holds "*", so this id belongs to a deleted contact. Its other
    // values differ from what the test types later.
    const QStringList old = {"2600050", "OLD-1", "SIM", "OLD NAME", "OLD CO", "OLD STREET", "", "", "0800", "*", "MEMBER"};
    addContact(old);
    start(ws);
    openList();
    bool stillOpen = false;
    // The answer is set before the editor opens. The revival question raised by the save gets it
    // without further interaction.
    Dialogs::Script::answer(yes);
    Dialogs::Script::onModal("FormKontakUpdate", [&](KForm *) {
        TFormKontakUpdate *u = FormKontakUpdate;
        typeInto(u->edContactID, "2600050");
        typeInto(u->edCardID, "NEW-2");
        typeInto(u->edFullName, "NEW NAME");
        u->bbtnSimpan->click();
        stillOpen = u->isVisible();
    });
    FormKontak->MenuTambahBaruClick();
    QCOMPARE(questions(), QStringList{"Konfirmasi|Data ditolak karena sudah pernah digunakan dan dihapus. Akan diaktivkan kembali?"});
    QStringList expected = old;
    if (yes)
        expected[9] = "";
    QCOMPARE(contactRow("2600050"), expected);
    // Yes closes the editor once the contact is active again. No leaves it open with the typed
    // values.
    QCOMPARE(stillOpen, !yes);
    QCOMPARE(messages(), yes ? QStringList{"Informasi|Kode/data sudah aktiv dan siap digunakan kembali"} : QStringList());
    if (yes)
        QCOMPARE(gridContact(), "2600050");
    // Neither answer adds a row. The three delivered contacts plus the deleted one stay at four.
    QCOMPARE(scalar("select count(*) from contacts").toInt(), 4);
    QCOMPARE(integrityCheck(), "ok");
}

// legend: statement the database refuses, typed id (a deleted one is revived with Yes)
void TestKontak::failedWriteLeavesNothingBehind_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("id");
    QTest::newRow("insert fails") << "insert" << "T9";
    // A new id goes through an insert. A deleted id answered with Yes goes through an update,
    // which is why each row blocks a different statement.
    QTest::newRow("revival fails") << "update" << "2600050";
}

void TestKontak::failedWriteLeavesNothingBehind()
{
    QFETCH(QString, trigger);
    QFETCH(QString, id);
    Workspace ws;
    addContact({"2600050", "OLD-1", "SIM", "OLD NAME", "", "", "", "", "", "*", "-"});
    // The trigger makes the database abort the chosen statement with the text "disk full",
    // simulating a failed write.
    exec("create trigger refuse before " + trigger + " on contacts begin select raise(abort, 'disk full'); end");
    // The snapshot is taken before the program starts, so the final comparison covers every change
    // the failed save could have made.
    const auto before = rows("select * from contacts order by contactid");
    start(ws);
    openList();
    // Answering Yes makes the deleted id reach the update that the trigger refuses.
    Dialogs::Script::answer(true);
    QString typedName;
    Dialogs::Script::onModal("FormKontakUpdate", [&](KForm *) {
        TFormKontakUpdate *u = FormKontakUpdate;
        typeInto(u->edContactID, id);
        typeInto(u->edCardID, "K1");
        typeInto(u->edFullName, "BUDI");
        u->bbtnSimpan->click();
        typedName = u->edFullName->text();
    });
    FormKontak->MenuTambahBaruClick();
    const QStringList msgs = messages();
    // Exactly one error message is expected, and it carries the database's own error text.
    QCOMPARE(msgs.size(), 1);
    QVERIFY(msgs.first().startsWith("Error|"));
    QVERIFY(msgs.first().contains("disk full"));
    QVERIFY(FormKontakUpdate->isVisible());
    QCOMPARE(typedName, "BUDI"); // what was typed is still there to save again
    QCOMPARE(rows("select * from contacts order by contactid"), before);
    // The list shows three records although the table holds four. The deleted contact 2600050 is
    // not listed.
    QCOMPARE(dmKuvo->sqKontak->RecordCount(), 3);
    QCOMPARE(integrityCheck(), "ok");
}

void TestKontak::correctionKeepsStatusAndStoredGroup()
{
    Workspace ws;
    // The stored group is not among the groups in the group file. The editor must still show it
    // and save it unchanged.
    addContact({"C7", "K7", "KTP", "ANI", "PT ANI", "JL 1", "JL 2", "021", "0811", "", "RENAMED GROUP"});
    start(ws);
    openList();
    selectContact("C7");
    QStringList shown;
    bool readOnly = false, stillOpen = true;
    Dialogs::Script::onModal("FormKontakUpdate", [&](KForm *) {
        TFormKontakUpdate *u = FormKontakUpdate;
        for (QLineEdit *e : {u->edContactID, u->edCardID, u->edCardName, u->edFullName, u->edCompanyName, u->edAddress1,
                             u->edAddress2, u->edPhone, u->edCellPhone})
            shown << e->text();
        shown << u->cmbgroupid->currentText();
        // In a correction the contact id cannot be edited.
        readOnly = u->edContactID->isReadOnly();
        typeInto(u->edFullName, "ANI WIJAYA");
        u->bbtnSimpan->click();
        stillOpen = u->isVisible();
    });
    FormKontak->MenuKoreksiClick();
    QCOMPARE(FormKontakUpdate->windowTitle(), "Kontak - Koreksi");
    QCOMPARE(shown, QStringList({"C7", "K7", "KTP", "ANI", "PT ANI", "JL 1", "JL 2", "021", "0811", "RENAMED GROUP"}));
    QVERIFY(readOnly);
    // Unlike a new entry, saving a correction closes the editor.
    QVERIFY(!stillOpen);
    // Only the retyped name changes. The empty status and the unlisted group are written back as
    // they were.
    QCOMPARE(contactRow("C7"),
             QStringList({"C7", "K7", "KTP", "ANI WIJAYA", "PT ANI", "JL 1", "JL 2", "021", "0811", "", "RENAMED GROUP"}));
    QCOMPARE(gridContact(), "C7");
    QCOMPARE(integrityCheck(), "ok");
}

// legend: field, capital entry on, typed text, pasted text, expected text
void TestKontak::keyFiltersHoldForTypedAndPastedText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("capital");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    // Worked example: the space and the apostrophe are dropped from "ab c'1-2.3", leaving letters,
    // digits, dash and dot.
    QTest::newRow("id letters digits dash dot") << "edContactID" << false << "ab c'1-2.3" << "" << "abc1-2.3";
    QTest::newRow("id upper-cased") << "edContactID" << true << "ab-1" << "" << "AB-1";
    QTest::newRow("id paste filtered") << "edContactID" << false << "" << "x';drop" << "xdrop";
    QTest::newRow("name punctuation") << "edFullName" << false << "Budi, S.Kom/x'y" << "" << "Budi, S.Kom/xy";
    // Pasted text goes through the same filter and the capital setting. The apostrophe, semicolon
    // and tab are dropped and the rest is upper-cased.
    QTest::newRow("name paste upper-cased") << "edFullName" << true << "" << "o'neil;\tjr" << "ONEILJR";
    QTest::newRow("address filter") << "edAddress1" << false << "Jl. #5 (A)" << "" << "Jl. 5 A";
    // The card kind is limited to five characters, so "KTPSIM" keeps only "KTPSI".
    QTest::newRow("card kind at most five") << "edCardName" << false << "KTPSIM" << "" << "KTPSI";
    QTest::newRow("phone digits and dash") << "edPhone" << false << "0812-3a4 (5)" << "" << "0812-345";
    QTest::newRow("mobile paste") << "edCellPhone" << false << "" << "+62 812" << "62812";
}

void TestKontak::keyFiltersHoldForTypedAndPastedText()
{
    QFETCH(QString, field);
    QFETCH(bool, capital);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    Workspace ws;
    start(ws);
    // The capital-entry option lives on the application settings form. It is set before typing so
    // that every key goes through the upper-casing.
    FormAppSeting->cbxCapitalEntri->setChecked(capital);
    // Setting edOP to "new" before Show opens the editor as a new entry without going through the
    // contact list.
    FormKontakUpdate->edOP->setText("new");
    FormKontakUpdate->Show();
    auto *e = FormKontakUpdate->findChild<QLineEdit *>(field);
    QVERIFY(e);
    typeInto(e, typed);
    // insert() simulates a paste, which arrives as one block of text rather than key presses.
    e->insert(pasted);
    QCOMPARE(e->text(), expected);
}

// legend: role at the moment of deleting, contact, answer, question expected, message, status after
void TestKontak::deleteChecksRoleAndReservedContacts_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    // Only a manager may delete. Cashier and admin roles get this warning and are never asked to
    // confirm.
    const QString refused = "Peringatan|Hak akses terbatas untuk user terdaftar";
    QTest::newRow("cashier refused") << "KAS" << "CASH" << true << false << refused << "";
    QTest::newRow("admin refused") << "ADM" << "CASH" << true << false << refused << "";
    QTest::newRow("manager yes") << "MAN" << "CASH" << true << true << "" << "*";
    QTest::newRow("manager no") << "MAN" << "CASH" << false << true << "" << "";
    // The two reserved contacts are kept silently: no question, no message, and their status stays
    // empty.
    QTest::newRow("system contact kept") << "MAN" << "1900000" << true << false << "" << "";
    QTest::newRow("second reserved kept") << "MAN" << "1900001" << true << false << "" << "";
}

void TestKontak::deleteChecksRoleAndReservedContacts()
{
    QFETCH(QString, role);
    QFETCH(QString, id);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(QString, message);
    QFETCH(QString, status);
    Workspace ws;
    start(ws);
    // The role changes after the list is open. The check must read the role at the moment of
    // deletion, not when the list was opened.
    setRole("MAN"); // the list was opened by a manager; the role that counts is the one at deletion
    openList();
    selectContact(id);
    setRole(role);
    Dialogs::Script::answer(answer);
    FormKontak->MenuHapusClick();
    QCOMPARE(questions(), asked ? QStringList{"Konfirmasi|Yakin akan menghapus data " + id + "?"} : QStringList());
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // Deleting sets the status to "*" instead of removing the row, which is why the count stays at
    // three.
    QCOMPARE(scalar("select status from contacts where contactid=?", {id}).toString(), status);
    // A contact stays findable in the list only while its status is empty. After a confirmed
    // delete it drops out of the query.
    QCOMPARE(dmKuvo->sqKontak->Locate("contactid", id), status.isEmpty());
    QCOMPARE(scalar("select count(*) from contacts").toInt(), 3);
    QCOMPARE(integrityCheck(), "ok");
}

// legend: answer to the prompt (invalid = cancelled), contact the list is on afterwards, warning
void TestKontak::searchMovesToFirstMatchByFieldOrder_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warned");
    // Fields are tried in order: id, name, mobile, then card. "08" matches the id of 08B before
    // the name 08ANI of A100.
    QTest::newRow("id before name") << QVariant("08") << "08B" << false;
    QTest::newRow("name when no id") << QVariant("08A") << "A100" << false;
    // "555" matches no id or name. The mobile 5552 of D1 wins over the card 5551 of C1.
    QTest::newRow("mobile before card") << QVariant("555") << "D1" << false;
    QTest::newRow("card last") << QVariant("K2") << "08B" << false;
    QTest::newRow("keyword upper-cased") << QVariant("budi") << "08B" << false;
    // The keyword is upper-cased to "EKO", which does not match the lower-case stored name "eko".
    // This produces the no-match warning.
    QTest::newRow("case-sensitive against lower-case data") << QVariant("eko") << "1900000" << true;
    QTest::newRow("no match warns and stays") << QVariant("ZZZ") << "1900000" << true;
    // An empty answer and a cancelled prompt both leave the list where it was and raise no
    // warning.
    QTest::newRow("empty does nothing") << QVariant("") << "1900000" << false;
    QTest::newRow("cancelled does nothing") << QVariant() << "1900000" << false;
}

void TestKontak::searchMovesToFirstMatchByFieldOrder()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, expected);
    QFETCH(bool, warned);
    Workspace ws;
    addContact({"A100", "K1", "", "08ANI", "", "", "", "", "0811", "", "-"});
    addContact({"08B", "K2", "", "BUDI", "", "", "", "", "0899", "", "-"});
    addContact({"C1", "5551", "", "CICI", "", "", "", "", "999", "", "-"});
    addContact({"D1", "X", "", "DODO", "", "", "", "", "5552", "", "-"});
    addContact({"E1", "X", "", "eko", "", "", "", "", "", "", "-"});
    start(ws);
    openList();
    // The list starts on 1900000, so a row expecting 1900000 means the search did not move.
    selectContact("1900000");
    Dialogs::Script::answer(answer);
    FormKontak->MenuCariClick();
    // The first record is the input prompt, whose caption the search uses.
    QCOMPARE(Dialogs::Script::records().first().caption, "Cari..");
    QCOMPARE(gridContact(), expected);
    QCOMPARE(dmKuvo->sqKontak->FieldByName("contactid").AsString(), expected);
    // Eight records, the three delivered plus five added, remain after searching. The search moves
    // the cursor of the query and the grid rather than filtering the list.
    QCOMPARE(dmKuvo->sqKontak->RecordCount(), 8); // found, not filtered
    QCOMPARE(messages(),
             warned ? QStringList{"Peringatan|Tidak ada data dengan kata kunci tersebut, silahkan masukkan kata kunci lebih spesifik"}
                    : QStringList());
}

void TestKontak::gridKeysAndDoubleClick()
{
    Workspace ws;
    start(ws);
    openList();
    selectContact("CASH");
    // F3 on the grid opens the same search prompt as the menu, recorded as an input dialog.
    QTest::keyRelease(FormKontak->DBGrid1, Qt::Key_F3);
    QCOMPARE(Dialogs::Script::records().last().kind, "input");
    // List mode: a double-click corrects the contact under the cursor.
    QString editing;
    Dialogs::Script::onModal("FormKontakUpdate", [&](KForm *f) {
        editing = FormKontakUpdate->edContactID->text();
        f->Close();
    });
    QTest::mouseDClick(FormKontak->DBGrid1->viewport(), Qt::LeftButton);
    QCOMPARE(editing, "CASH");
    // The double-click opened the editor in correction mode for the contact under the cursor.
    QCOMPARE(FormKontakUpdate->edOP->text(), "edit");
    QTest::keyRelease(FormKontak->DBGrid1, Qt::Key_Escape);
    QVERIFY(!FormKontak->isVisible());
    // Picker mode: F2 and a double-click pick.
    auto *id = callerEdit(FormAccJurnalUpdateAyat, "edkontak");
    callerEdit(FormAccJurnalUpdateAyat, "edKontakNama");
    openPicker("JURNALENTRI");
    selectContact("1900001");
    // In picker mode F2 writes the contact into the caller and closes the contact window.
    QTest::keyRelease(FormKontak->DBGrid1, Qt::Key_F2);
    QCOMPARE(id->text(), "1900001");
    QVERIFY(!FormKontak->isVisible());
    openPicker("JURNALENTRI");
    selectContact("CASH");
    QTest::mouseDClick(FormKontak->DBGrid1->viewport(), Qt::LeftButton);
    QCOMPARE(id->text(), "CASH");
    // Opening as a list again after a picker use: Data on, Pilih off.
    openList();
    QVERIFY(FormKontak->MenuData->isEnabled());
    QVERIFY(!FormKontak->MenuPilih->isEnabled());
}

void TestKontak::listFollowsCommitsOfOtherWindows()
{
    Workspace ws;
    start(ws);
    openList();
    // Resizing and grabbing renders the grid once before another window's write, so the refresh is
    // tested against a list already on screen.
    FormKontak->resize(900, 400);
    FormKontak->grab();
    selectContact("CASH");
    // Another window's write reopens the shared lists; the shown list follows.
    {
        // The write goes through the shared module inside a committed guard. The comment above
        // says this reopens the shared lists.
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update contacts set contactname='TUNAI' where contactid='CASH'");
        g.commit();
    }
    // Grabbing again renders the refreshed model. The grid must still paint after its data was
    // reopened.
    const QImage shot = FormKontak->grab().toImage();
    QVERIFY(!shot.isNull());
    QStringList titles;
    for (int c = 0; c < FormKontak->DBGrid1->model()->columnCount(); ++c)
        titles << FormKontak->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"Nomor", "No. Kartu ID", "Kartu", "Perusahaan", "Nama Lengkap", "Alamat", "HP", "Kategori"}));
    QCOMPARE(FormKontak->DBGrid1->model()->rowCount(), 3);
    // Column 4 is "Nama Lengkap", and it shows the name committed by the other write.
    QCOMPARE(FormKontak->DBGrid1->model()->index(2, 4).data().toString(), "TUNAI");
    // The grid still has a current row after the reopen, so the picker and correction keep
    // working.
    QVERIFY(FormKontak->DBGrid1->currentIndex().isValid());
}

// legend: tag, caller window, "field=expected text" after picking contact P1 (company "PT")
void TestKontak::pickerWritesTheCallersFields_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("sale") << "PENJUALAN" << "FormPenjualan"
                          << QStringList{"edPelanggan=P1", "edPalangganCompany=PT", "edNamaKirim=PUTRI",
                                         "edAlamatKirim=JL MAWAR", "edTelpKirim=0811"};
    QTest::newRow("stock change") << "PERBARUISTOK" << "FormItemArtikelUpdateStok"
                                  << QStringList{"edkontak=P1", "ednamakontak=PT"};
    QTest::newRow("fund entry") << "DANA" << "FormDanaUpdate" << QStringList{"edcontactid=P1", "edcontactname=PT"};
    QTest::newRow("manual journal") << "JURNALENTRI" << "FormAccJurnalUpdateAyat"
                                    << QStringList{"edkontak=P1", "edKontakNama=PT"};
    QTest::newRow("receivables") << "PIUTANG" << "FormAccPiutang" << QStringList{"edFilter=P1", "edNamaKontak=PT"};
    QTest::newRow("payables") << "HUTANG" << "FormAccHutang" << QStringList{"edFilter=P1", "edNamaKontak=PT"};
    QTest::newRow("customer history") << "RIWAYATJUAL" << "FormRiwayatPenjualan"
                                      << QStringList{"leCari=P1", "edcontactname=PT"};
    // A lower-case tag matches no caller, so every field keeps its preset "OLD".
    QTest::newRow("tag compared exactly") << "penjualan" << "FormPenjualan"
                                          << QStringList{"edPelanggan=OLD", "edPalangganCompany=OLD"};
}

void TestKontak::pickerWritesTheCallersFields()
{
    QFETCH(QString, tag);
    QFETCH(QString, caller);
    QFETCH(QStringList, fields);
    Workspace ws;
    addContact({"P1", "K", "", "PUTRI", "PT", "JL MAWAR", "", "", "0811", "", "-"});
    start(ws);
    QWidget *w = window(caller);
    QVERIFY(w);
    QList<QLineEdit *> edits;
    for (const QString &f : fields) {
        // The part before "=" is the field's object name. Each field is preset to "OLD" so that
        // any field left unwritten shows up in the comparison.
        edits << callerEdit(w, f.section('=', 0, 0));
        edits.last()->setText("OLD");
    }
    openPicker(tag);
    selectContact("P1");
    FormKontak->MenuPilihClick();
    QVERIFY(!FormKontak->isVisible());
    // Comparing "name=text" strings makes a failure show which field went wrong.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(edits[i]->objectName() + '=' + edits[i]->text(), fields[i]);
}

// legend: company of the picked contact, name written back
void TestKontak::pickerUsesCompanyOfTwoCharactersOrMore_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("name");
    // A company of two or more characters is written as the name. Shorter or empty companies fall
    // back to the contact's full name.
    QTest::newRow("two characters") << "PT" << "PT";
    QTest::newRow("one character") << "X" << "PUTRI";
    QTest::newRow("none") << "" << "PUTRI";
}

void TestKontak::pickerUsesCompanyOfTwoCharactersOrMore()
{
    QFETCH(QString, company);
    QFETCH(QString, name);
    Workspace ws;
    addContact({"P1", "K", "", "PUTRI", company, "", "", "", "", "", "-"});
    start(ws);
    auto *nameEdit = callerEdit(FormItemArtikelUpdateStok, "ednamakontak");
    openPicker("PERBARUISTOK");
    selectContact("P1");
    FormKontak->MenuPilihClick();
    QCOMPARE(nameEdit->text(), name);
}

void TestKontak::writtenIdRunsTheCallersHandlerOnce()
{
    Workspace ws;
    StandInCaller caller;
    const auto pick = [&] {
        // WriteField takes the edit, the new text and an optional handler. The expected count of 1
        // means the handler runs once, even though the edit's own textChanged connection would
        // also run it.
        TFormKontak::WriteField(caller.id, "P1", [&] { caller.edPelangganChange(); });
        TFormKontak::WriteField(caller.name, "PT");
    };
    pick();
    QCOMPARE(caller.runs, 1);
    // The name written after the id survives the handler's "FROM HANDLER", so the handler ran
    // before the name was written.
    QCOMPARE(caller.name->text(), "PT"); // the picker's name stays
    pick();
    // Writing the same id again runs nothing. Only a changed text counts as a change.
    QCOMPARE(caller.runs, 1); // the same id again is no change
    // A field written without a handler still tells whoever listens to it.
    QLineEdit plain;
    QSignalSpy spy(&plain, &QLineEdit::textChanged);
    TFormKontak::WriteField(&plain, "P1");
    // Without a handler WriteField still sets the text so that textChanged fires exactly once for
    // outside listeners.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(plain.text(), "P1");
}

void TestKontak::pickerOnEmptyListDoesNothing()
{
    Workspace ws;
    // With every contact removed, the grid has no current row for any pick path to use.
    exec("delete from contacts");
    start(ws);
    auto *id = callerEdit(FormDanaUpdate, "edcontactid");
    id->setText("OLD");
    openPicker("DANA");
    FormKontak->MenuPilihClick();
    QTest::keyRelease(FormKontak->DBGrid1, Qt::Key_F2);
    QTest::mouseDClick(FormKontak->DBGrid1->viewport(), Qt::LeftButton);
    // None of the three pick paths closes the window or changes the caller's field.
    QVERIFY(FormKontak->isVisible());
    QCOMPARE(id->text(), "OLD");
    // In list mode an empty list has nothing to correct.
    openList();
    FormKontak->DBGrid1DblClick();
    // No dialog record means the double-click opened no editor.
    QCOMPARE(Dialogs::Script::records().size(), 0);
    QVERIFY(messages().isEmpty());
}

void TestKontak::groupFileEditKeepsStoredGroups()
{
    Workspace ws;
    addContact({"M1", "K", "", "MIRA", "", "", "", "", "", "", "MEMBER"});
    // A price row references the MEMBER group, so the test can check that editing the group file
    // leaves stored references alone.
    exec("insert into addprice (goodsid, groupid, price) values ('A1', 'MEMBER', 900)");
    start(ws);
    setRole("MAN");
    FormKontakUpdate->edOP->setText("new");
    FormKontakUpdate->Show();
    QCOMPARE(FormKontakUpdate->cmbgroupid->count(), 6);
    Dialogs::Script::onModal("FormKontakKategori", [](KForm *) {
        TFormKontakKategori *k = FormKontakKategori;
        // The memo lists the six lines of the group file. The first and last lines are "-".
        QCOMPARE(k->MemoGroup->toPlainText(), "-\nMEMBER\nRESELLER\nAGEN\nDISTRIBUTOR\n-");
        // The edit lower-cases one group and changes both end lines. The written file shows
        // upper-casing and "-" kept at both ends.
        k->MemoGroup->setPlainText("x\nvip\nRESELLER\nAGEN\nDISTRIBUTOR\nY");
        // A Return keypress in the memo still leaves the six groups shown in the written file.
        QTest::keyClick(k->MemoGroup, Qt::Key_Return);
        k->bbtnPerbaruiGroup->click();
    });
    FormKontakUpdate->bbtnUpdateGroupIDClick();
    // The file is written upper-cased, with "-" at the first and last lines, one group per line
    // and a final newline.
    QCOMPARE(readFile(ws.workFile("addprce.cfg")), "-\nVIP\nRESELLER\nAGEN\nDISTRIBUTOR\n-\n");
    QCOMPARE(messages(), QStringList{"Informasi|Data telah diperbarui."});
    QVERIFY(!FormKontakKategori->isVisible());
    // The open editor's group combo is refreshed at once with the new second group.
    QCOMPARE(FormKontakUpdate->cmbgroupid->itemText(1), "VIP");
    // Renaming a group in the file does not rename it in contacts or in prices. Both keep MEMBER.
    QCOMPARE(scalar("select groupid from contacts where contactid='M1'").toString(), "MEMBER");
    QCOMPARE(scalar("select groupid from addprice").toString(), "MEMBER");
}

void TestKontak::shortOrMissingGroupFileIsReported()
{
    Workspace ws;
    start(ws);
    // Fewer than six lines: nothing is written.
    const QString before = readFile(ws.workFile("addprce.cfg"));
    FormKontakKategori->Show();
    // Only four lines are given. Fewer than six are refused with an error, the file is left
    // untouched and the window stays open.
    FormKontakKategori->MemoGroup->setPlainText("-\nA\nB\n-");
    FormKontakKategori->bbtnPerbaruiGroupClick();
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().startsWith("Error|"));
    QCOMPARE(readFile(ws.workFile("addprce.cfg")), before);
    QVERIFY(FormKontakKategori->isVisible());
    FormKontakKategori->Close();
    // Missing file: reported on opening; a contact can still be kept with the group "-".
    Dialogs::Script::clearRecords();
    // With the group file gone, opening the editor for a new contact reports one error.
    QFile::remove(ws.workFile("addprce.cfg"));
    openList();
    Dialogs::Script::onModal("FormKontakUpdate", [&](KForm *) {
        TFormKontakUpdate *u = FormKontakUpdate;
        typeInto(u->edContactID, "N1");
        typeInto(u->edCardID, "K1");
        typeInto(u->edFullName, "NINA");
        u->bbtnSimpan->click();
        u->Close();
    });
    FormKontak->MenuTambahBaruClick();
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().startsWith("Error|"));
    // The contact is still saved, with the default group "-".
    QCOMPARE(scalar("select groupid from contacts where contactid='N1'").toString(), "-");
    FormKontakKategori->Show();
    // Opening the group window without the file reports a second error and shows an empty memo.
    QCOMPARE(messages().size(), 2);
    QVERIFY(FormKontakKategori->MemoGroup->toPlainText().isEmpty());
    QCOMPARE(integrityCheck(), "ok");
}

QTEST_MAIN(TestKontak)
#include "test_kontak.moc"
