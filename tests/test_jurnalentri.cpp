// Manual journal entries: the lines, their account check, the contact, the totals, the
// refusals (the entry is balanced on the lines actually written) and what is stored.
#include "support/kuvotest.h"

#include "accounting/acc_jurnalupdateayat.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "core/kontak.h"
#include "core/login.h"
#include "app/main.h"
#include "platform/paths.h"

#include <QLocale>

using namespace KuvoTest;

namespace {

using Form = TFormAccJurnalUpdateAyat;

// The expected dialog texts, in the "caption|text" form that messages() returns. kRefused is the
// general refusal on save. kGroup and kUnknown come from the account check and from the save
// check. kSaved follows a successful write.
const QString kRefused = QStringLiteral("Peringatan|Silahkan lengkapi data jurnal dengan benar");
const QString kGroup = QStringLiteral("Peringatan|Akun tidak dapat digunakan sebagai ayat jurnal.");
const QString kUnknown = QStringLiteral("Peringatan|Tidak ada data akun dengan kode tersebut.");
const QString kSaved = QStringLiteral("Informasi|Jurnal berhasil diperbarui");

// Starts the program as the given user and sets the default contact field in the settings form to
// CASH before the menu opens the journal window, so each entry starts with CASH as its contact.
// Clears the recorded dialogs so a test sees only what its own steps raise, and returns the shared
// form instance.
Form *open(const Workspace &ws, const QString &user = QStringLiteral("ADMIN"))
{
    startProgram(ws, user);
    FormAppSeting->edCustDefault->setText(QStringLiteral("CASH"));
    FormMain->MenuAyatJurnalClick();
    Dialogs::Script::clearRecords();
    return FormAccJurnalUpdateAyat;
}

// Types a code and confirms it with Enter (the account check), then the two amounts, each
// left as the user leaves it. An empty amount is not typed.
void line(Form *f, int n, const QString &code, const QString &debit = QString(), const QString &credit = QString())
{
    const int i = n - 1;
    // Clearing first makes a retyped line replace the old code instead of appending to it, which
    // the tests rely on when they type over a filled line.
    f->edKode[i]->clear();
    QTest::keyClicks(f->edKode[i], code);
    QTest::keyClick(f->edKode[i], Qt::Key_Return);
    if (!debit.isEmpty()) {
        // Amounts go through the handlers, not just keys: ViewEnter brings up the raw edit, the
        // keys go into it, and Exit formats the view and recomputes the totals.
        f->edDebet1ViewEnter(n);
        QTest::keyClicks(f->edDebet[i], debit);
        f->edDebet1Exit(n);
    }
    if (!credit.isEmpty()) {
        f->edKredit1ViewEnter(n);
        QTest::keyClicks(f->edKredit[i], credit);
        f->edKredit1Exit(n);
    }
}

void describe(Form *f, const QString &text)
{
    // Cleared first so a second call replaces the description.
    f->edKeterangan->clear();
    QTest::keyClicks(f->edKeterangan, text);
}

void save(Form *f, bool yes = true)
{
    // The answer is queued before the click because the confirmation question is raised during the
    // click; false takes the No path.
    Dialogs::Script::answer(yes);
    f->bbtnSimpan->click();
}

QString storedLines()
{
    // Every stored line across all entries, in key order, so lines that must survive a failed save
    // can be compared.
    return joined(rows("select jog_no, itm_no, acc_no, debits, credits from journal_itm order by jog_no, itm_no"));
}

QStringList questions()
{
    // Keeps only question dialogs as "caption|text"; warnings and information come from messages()
    // instead.
    QStringList out;
    for (const auto &r : Dialogs::Script::records())
        if (r.kind == "question")
            out << r.caption + '|' + r.text;
    return out;
}

} // namespace

class TestJurnalEntri : public QObject
{
    Q_OBJECT
private slots:
    // Every test runs on a 1366x768 screen, the width windowFitsTheScreen measures against.
    void init() { Paths::setScreenSize(QSize(1366, 768)); }
    // The program is stopped after each test, so the next one starts it again with a new
    // Workspace.
    void cleanup() { stopProgram(); }

    void entriesAreWrittenLineByLine_data();
    void entriesAreWrittenLineByLine();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void accountCheckOnEnter_data();
    void accountCheckOnEnter();
    void amountsViewsAndTotals();
    void contactIsLookedUpAndStoredAsFound_data();
    void contactIsLookedUpAndStoredAsFound();
    void contactPickerWritesIdAndName();
    void saveChecksTheRoleWhenItRuns_data();
    void saveChecksTheRoleWhenItRuns();
    void failedWriteLeavesNothing();
    void keyFiltersAndCapitalEntry();
    void windowFitsTheScreen();
};

// Legend: lines as "line:code:debit:credit" (empty amounts untyped); stored lines as
// "item:account:debit:credit".
void TestJurnalEntri::entriesAreWrittenLineByLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("two lines") << QStringList{"1:1110:150000:", "2:4110::150000"}
                               << QStringList{"1:1110:150000:0", "2:4110:0:150000"};
    QTest::newRow("six lines") << QStringList{"1:1110:100000:", "2:1120:50000:", "3:5111:25000:", "4:4110::120000",
                                              "5:4210::40000", "6:3110::15000"}
                               << QStringList{"1:1110:100000:0", "2:1120:50000:0", "3:5111:25000:0", "4:4110:0:120000",
                                              "5:4210:0:40000", "6:3110:0:15000"};
    QTest::newRow("lines 1 and 3, no gap") << QStringList{"1:1110:7500:", "3:4110::7500"}
                                           << QStringList{"1:1110:7500:0", "2:4110:0:7500"};
    // One line carrying both sides balances by itself and is stored as a single item.
    QTest::newRow("debit and credit on one line") << QStringList{"1:1150:300:300"} << QStringList{"1:1150:300:300"};
    // A line with an accepted code but no amounts is still stored, with both amounts 0.
    QTest::newRow("accepted code without amounts") << QStringList{"1:1110:500:", "2:1120", "3:4110::500"}
                                                   << QStringList{"1:1110:500:0", "2:1120:0:0", "3:4110:0:500"};
    // The code typed as ab1 is stored as AB1, the case the test's inserted account row holds.
    QTest::newRow("code typed in another case") << QStringList{"1:ab1:10:", "2:4110::10"}
                                                << QStringList{"1:AB1:10:0", "2:4110:0:10"};
}

void TestJurnalEntri::entriesAreWrittenLineByLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, stored);
    Workspace ws;
    // Adds account AB1, which the lowercase case must find.
    exec("insert into accounts_chart values ('AB1', 'MINE', 'PUNYAKU', 'Yes', '')");
    // An earlier entry: the new one is numbered after it.
    exec("insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus) "
         "values ('00000000001', 2461000.5, 'GEN', '', '', '', 'X', 'OK')");
    Form *f = open(ws);
    // Queues the date the picker returns when the date field is double-clicked; the field then
    // shows it as M/d/yyyy, here 2/3/2026.
    Dialogs::Script::answer(QDate(2026, 2, 3));
    f->edTanggalDblClick();
    const QString dateText = QDate(2026, 2, 3).toString(QStringLiteral("M/d/yyyy"));
    QCOMPARE(f->edTanggal->text(), dateText);
    f->edNoRef->setText("REF/01");
    describe(f, "SETOR MODAL");
    for (const QString &l : lines) {
        // p.value(2) and p.value(3) give empty strings when the legend entry is shorter, so
        // "2:1120" types no amounts at all.
        const QStringList p = l.split(':');
        line(f, p[0].toInt(), p[1], p.value(2), p.value(3));
    }
    // Every row types a balanced entry, so the totals agree and the save is expected to pass with
    // kSaved alone.
    QCOMPARE(f->edDebetTotal->text(), f->edKreditTotal->text());
    save(f);

    // Exactly one question is asked: the confirmation naming the contact's shown name and the
    // chosen date.
    QCOMPARE(questions(), QStringList({"Konfirmasi|Jurnal yang sudah disimpan tidak dapat dilakukan perubahan, akan "
                                       "melanjutkan proses jurnal untuk data ontak CASH SALE, tanggal "
                                       + dateText + "?"}));
    QCOMPARE(messages(), QStringList({kSaved}));
    // The new header takes 00000000002, one past the earlier entry, with category MAN, ADMIN as
    // both user columns and a posting time set.
    QCOMPARE(joined(rows("select jog_no, date(jog_date), jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus, "
                         "pusr_id, pdatetime is not null from journal_hdr where jog_no<>'00000000001'")),
             QStringLiteral("00000000002|2026-02-03|MAN|SETOR MODAL|CASH|REF/01|ADMIN|OK|ADMIN|1"));
    QStringList want;
    // Each stored legend entry gets the entry number in front, so "1:1110:150000:0" becomes
    // "00000000002|1|1110|150000|0".
    for (const QString &s : stored)
        want << "00000000002|" + QString(s).replace(':', '|');
    // The earlier header has no lines, so every stored line here belongs to the new entry.
    QCOMPARE(joined(rows("select jog_no, itm_no, acc_no, debits, credits from journal_itm order by itm_no")), want.join(';'));

    // Cleared for the next entry; the date stays.
    QVERIFY(f->isVisible());
    // Concatenating the fields and comparing to an empty string checks that all of them were
    // cleared at once.
    QCOMPARE(f->edKeterangan->text() + f->edNoRef->text() + f->edKode[0]->text() + f->edNamaAkun[0]->text()
                 + f->edDebetView[0]->text() + f->edDebetTotal->text() + f->edKreditTotal->text(),
             QString());
    // The contact returns to the default, with its name looked up again.
    QCOMPARE(f->edkontak->text() + '/' + f->edKontakNama->text(), QStringLiteral("CASH/CASH SALE"));
    QCOMPARE(f->edTanggal->text(), dateText);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

// Legend: what is done to a balanced two-line entry (1110 debit 150000, 4110 credit 150000)
// before saving; the warning expected. Nothing is written in any case.
void TestJurnalEntri::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("empty description") << "no-description" << QStringList{kRefused};
    QTest::newRow("totals differ") << "credit-100000" << QStringList{kRefused};
    // T9 is inserted with status '*', so the lookup does not find it, shows ER and the save
    // refuses.
    QTest::newRow("contact not found") << "contact-ER" << QStringList{kRefused};
    // setText puts the name TOKO beside T9 without a lookup, yet the save still refuses the id.
    QTest::newRow("name beside an id no contact has") << "contact-name-only" << QStringList{kRefused};
    // The totals count this line, the entry would not: its group code was refused after its
    // amount was typed, and a credit on a valid line balances the shown totals.
    QTest::newRow("label emptied after its amount") << "group-after-amount" << QStringList{kGroup, kRefused};
    // An unknown code typed over an accepted one keeps the old label.
    QTest::newRow("unknown code keeps an old label") << "unknown-over-label" << QStringList{kUnknown, kUnknown};
    // The group code is written without Enter, so only the save check sees it, and kGroup is the
    // only message.
    QTest::newRow("group code written over a label") << "group-label" << QStringList{kGroup};
    // All checks pass, so one question is asked; answering No writes nothing and shows no message.
    QTest::newRow("question answered No") << "no" << QStringList{};
}

void TestJurnalEntri::refusalsWriteNothing()
{
    QFETCH(QString, change);
    QFETCH(QStringList, said);
    Workspace ws;
    exec("insert into contacts values ('T9', '', 'KTP', 'TOKO', 'TOKO', '', '', '', '', '*', '-')");
    Form *f = open(ws);
    describe(f, "BAYAR");
    line(f, 1, "1110", "150000");
    line(f, 2, "4110", "", "150000");
    if (change == "no-description") {
        f->edKeterangan->clear();
    } else if (change == "credit-100000") {
        f->edKredit1ViewEnter(2);
        f->edKredit[1]->clear();
        QTest::keyClicks(f->edKredit[1], "100000");
        f->edKredit1Exit(2);
        QCOMPARE(f->edDebetTotal->text() + " / " + f->edKreditTotal->text(),
                 Amount::Format(150000) + " / " + Amount::Format(100000));
    } else if (change == "contact-ER") {
        f->edkontak->clear();
        QTest::keyClicks(f->edkontak, "T9"); // deleted
        QCOMPARE(f->edKontakNama->text(), QStringLiteral("ER"));
    } else if (change == "contact-name-only") {
        f->edkontak->setText("T9");
        f->edKontakNama->setText("TOKO");
    } else if (change == "group-after-amount") {
        line(f, 3, "1150", "5000");
        line(f, 4, "1120", "", "5000");
        line(f, 3, "12");
        QCOMPARE(f->edKode[2]->text() + f->edNamaAkun[2]->text(), QString());
        QCOMPARE(f->edDebet[2]->text(), QStringLiteral("5000"));
        QCOMPARE(f->edDebetTotal->text(), f->edKreditTotal->text());
    } else if (change == "unknown-over-label") {
        line(f, 2, "9999");
        QCOMPARE(f->edNamaAkun[1]->text(), QStringLiteral("PENJUALAN"));
        QCOMPARE(f->edDebetTotal->text(), f->edKreditTotal->text());
    } else if (change == "group-label") {
        f->edKode[1]->setText("41");
    }
    // Every change except "no" answers Yes, so any refusal comes from the checks, not from the
    // question.
    save(f, change != "no");

    QCOMPARE(messages(), said);
    // The question is reached only when every check passes, which here is only the "no" case.
    QCOMPARE(questions().size(), change == "no" ? 1 : 0);
    QCOMPARE(count("journal_hdr"), 0);
    QCOMPARE(count("journal_itm"), 0);
    // The entry stays as typed for another try.
    QCOMPARE(f->edKode[0]->text(), QStringLiteral("1110"));
}

// Legend: code typed into line 2 that held 1120 "BANK"; code, label left, warning.
void TestJurnalEntri::accountCheckOnEnter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("warning");
    QTest::newRow("detail") << "5120" << "5120" << "BEBAN GAJI" << "";
    QTest::newRow("case ignored") << "ab1" << "ab1" << "PUNYAKU" << "";
    QTest::newRow("group") << "51" << "" << "" << kGroup;
    QTest::newRow("unknown keeps the label") << "5999" << "5999" << "BANK" << kUnknown;
    QTest::newRow("emptied") << "" << "" << "" << "";
}

void TestJurnalEntri::accountCheckOnEnter()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, label);
    QFETCH(QString, warning);
    Workspace ws;
    exec("insert into accounts_chart values ('AB1', 'MINE', 'PUNYAKU', 'Yes', '')");
    Form *f = open(ws);
    line(f, 2, "1120", "700");
    QCOMPARE(f->edNamaAkun[1]->text(), QStringLiteral("BANK"));
    // Clears records so only the retype's warning is compared.
    Dialogs::Script::clearRecords();
    line(f, 2, typed);
    QCOMPARE(f->edKode[1]->text(), code);
    QCOMPARE(f->edNamaAkun[1]->text(), label);
    QCOMPARE(messages(), warning.isEmpty() ? QStringList() : QStringList({warning}));
    // An emptied code empties the line's amounts too.
    QCOMPARE(f->edDebet[1]->text(), typed.isEmpty() ? QString() : QStringLiteral("700"));
}

void TestJurnalEntri::amountsViewsAndTotals()
{
    Workspace ws;
    Form *f = open(ws);
    // A fresh entry: views shown, raw edits hidden, no totals.
    QVERIFY(f->edDebetView[0]->isVisible() && !f->edDebet[0]->isVisible());
    QCOMPARE(f->edDebetTotal->text() + f->edKreditTotal->text(), QString());
    // The view shows the amount through FormatBlankZero while the raw edit is hidden again after
    // Exit.
    line(f, 1, "1110", "1234567");
    QCOMPARE(f->edDebetView[0]->text(), Amount::FormatBlankZero(1234567));
    QVERIFY(!f->edDebet[0]->isVisible());
    // A typed 0 shows as an empty view, and both totals reach 1234567.
    line(f, 2, "4110", "0", "1234567");
    QCOMPARE(f->edDebetView[1]->text(), QString()); // 0 shows empty
    QCOMPARE(f->edDebetTotal->text(), Amount::Format(1234567));
    QCOMPARE(f->edKreditTotal->text(), Amount::Format(1234567));
    // Leaving an amount of a line without a code sets it to 0.
    f->edDebet1ViewEnter(3);
    QTest::keyClicks(f->edDebet[2], "99");
    // The debit total follows the raw edit while typing: 1234567 + 99 = 1234666 before Exit.
    QCOMPARE(f->edDebetTotal->text(), Amount::Format(1234666));
    f->edDebet1Exit(3);
    // Exit on a line with no code sets both raw and view to 0, and the total returns to 1234567.
    QCOMPARE(f->edDebet[2]->text() + '/' + f->edDebetView[2]->text(), QStringLiteral("0/0"));
    QCOMPARE(f->edDebetTotal->text(), Amount::Format(1234567));
    // Only digits reach an amount.
    f->edKredit1ViewEnter(3);
    // Letters, minus and point are dropped, so "1a-2.3" becomes "123".
    QTest::keyClicks(f->edKredit[2], "1a-2.3");
    QCOMPARE(f->edKredit[2]->text(), QStringLiteral("123"));
}

// Legend: contact typed; name shown; contact stored (empty: refused).
void TestJurnalEntri::contactIsLookedUpAndStoredAsFound_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("as listed") << "CASH" << "CASH SALE" << "CASH";
    QTest::newRow("small letters") << "cash" << "CASH SALE" << "CASH";
    // P1's row holds the two-character PT where P2 holds CV A; for P1 the person name PUTRI is
    // shown instead.
    QTest::newRow("company of two characters is not shown") << "p1" << "PUTRI" << "P1";
    QTest::newRow("company of three") << "P2" << "CV A" << "P2";
    // A partial id matches nothing, shows ER, and the save is refused.
    QTest::newRow("partly typed") << "CAS" << "ER" << "";
    QTest::newRow("deleted") << "T9" << "ER" << "";
}

void TestJurnalEntri::contactIsLookedUpAndStoredAsFound()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    Workspace ws;
    exec("insert into contacts values ('P1', '', 'KTP', 'PUTRI', 'PT', '', '', '', '', '', '-'), "
         "('P2', '', 'KTP', 'BUDI', 'CV A', '', '', '', '', '', '-'), "
         "('T9', '', 'KTP', 'TOKO', 'TOKO', '', '', '', '', '*', '-')");
    Form *f = open(ws);
    f->edkontak->clear();
    // Keys are typed one by one, so the name shown is the one looked up for the full id.
    QTest::keyClicks(f->edkontak, typed);
    QCOMPARE(f->edKontakNama->text(), name);
    describe(f, "X");
    line(f, 1, "1110", "5");
    line(f, 2, "4110", "", "5");
    save(f);
    if (stored.isEmpty()) {
        QCOMPARE(messages(), QStringList({kRefused}));
        QCOMPARE(count("journal_hdr"), 0);
    } else {
        QCOMPARE(messages(), QStringList({kSaved}));
        QCOMPARE(scalar("select contact_id from journal_hdr").toString(), stored);
    }
}

void TestJurnalEntri::contactPickerWritesIdAndName()
{
    Workspace ws;
    // Marking CASH with status '*' makes the default contact not found from the start.
    exec("update contacts set status='*' where contactid='CASH'");
    Form *f = open(ws);
    // The default contact is not found: refused until another is picked.
    QCOMPARE(f->edkontak->text() + '/' + f->edKontakNama->text(), QStringLiteral("CASH/ER"));
    describe(f, "X");
    line(f, 1, "1110", "5");
    line(f, 2, "4110", "", "5");
    save(f);
    QCOMPARE(messages(), QStringList({kRefused}));

    // A double-click opens the contact picker for this window, with choosing enabled and data
    // editing disabled.
    QTest::mouseDClick(f->edkontak, Qt::LeftButton);
    QVERIFY(FormKontak->isVisible()); // not modal: the entry stays usable
    QCOMPARE(FormKontak->edCallerID->text(), QStringLiteral("JURNALENTRI"));
    QVERIFY(FormKontak->MenuPilih->isEnabled());
    QVERIFY(!FormKontak->MenuData->isEnabled());
    // The chosen contact's id and name go straight into the entry's two contact fields.
    QVERIFY(FormKontak->GotoContact("1900001"));
    FormKontak->MenuPilihClick();
    QCOMPARE(f->edkontak->text() + '/' + f->edKontakNama->text(), QStringLiteral("1900001/CASH SALE"));
    save(f);
    // The earlier refusal is still recorded, so only the last message is checked.
    QCOMPARE(messages().last(), kSaved);
    QCOMPARE(scalar("select contact_id from journal_hdr").toString(), QStringLiteral("1900001"));
}

// Legend: role and user at the moment of saving.
void TestJurnalEntri::saveChecksTheRoleWhenItRuns_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("user");
    // Each row is a role and user combination that the save refuses before asking its question.
    QTest::newRow("cashier") << "KAS" << "KASIR";
    QTest::newRow("nobody logged in") << "ADM" << "";
    QTest::newRow("unknown role") << "XYZ" << "ADMIN";
}

void TestJurnalEntri::saveChecksTheRoleWhenItRuns()
{
    QFETCH(QString, role);
    QFETCH(QString, user);
    Workspace ws;
    Form *f = open(ws);
    describe(f, "X");
    line(f, 1, "1110", "5");
    line(f, 2, "4110", "", "5");
    // Role and user are changed after the form opened, so the check is made when saving, not when
    // opening.
    FormLogin->lbUserAkses->setText(role);
    FormLogin->edUsername->setText(user);
    save(f);
    QCOMPARE(messages(), QStringList({"Peringatan|Diperlukan pengaturan akses terbatas"}));
    QCOMPARE(questions(), QStringList());
    QCOMPARE(count("journal_hdr"), 0);
}

void TestJurnalEntri::failedWriteLeavesNothing()
{
    Workspace ws;
    // A stray line already holds the new entry's second line number.
    exec("insert into journal_itm values ('00000000001', 2, '1110', 1, 0)");
    Form *f = open(ws);
    describe(f, "X");
    line(f, 1, "1110", "5");
    line(f, 2, "4110", "", "5");
    save(f);
    // The failure is reported with an "Error|" message.
    QVERIFY(messages().last().startsWith(QStringLiteral("Error|")));
    QCOMPARE(count("journal_hdr"), 0);
    QCOMPARE(storedLines(), QStringLiteral("00000000001|2|1110|1|0"));
    QCOMPARE(f->edKode[1]->text(), QStringLiteral("4110")); // kept for another try
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestJurnalEntri::keyFiltersAndCapitalEntry()
{
    Workspace ws;
    // Opened without open() so capital entry is switched on before the form appears.
    startProgram(ws, "ADMIN");
    FormAppSeting->cbxCapitalEntri->setChecked(true);
    FormMain->MenuAyatJurnalClick();
    Form *f = FormAccJurnalUpdateAyat;
    // Apostrophe and semicolon are dropped and letters raised, giving "PO-1/A,B.CDE".
    QTest::keyClicks(f->edNoRef, "po-1/a,b.c'd;e");
    QCOMPARE(f->edNoRef->text(), QStringLiteral("PO-1/A,B.CDE"));
    // The description keeps apostrophes but is raised to capitals.
    QTest::keyClicks(f->edKeterangan, "bayar sewa 'mei'");
    QCOMPARE(f->edKeterangan->text(), QStringLiteral("BAYAR SEWA 'MEI'"));
    // The contact id and the codes have no key filter.
    QTest::keyClicks(f->edKode[0], "a'1");
    QCOMPARE(f->edKode[0]->text(), QStringLiteral("a'1"));
    // Esc in the contact field closes the window; the next opening starts a fresh entry.
    QTest::keyClick(f->edkontak, Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    // With capital entry off, reopening starts empty and keeps lowercase.
    FormAppSeting->cbxCapitalEntri->setChecked(false);
    FormMain->MenuAyatJurnalClick();
    QCOMPARE(f->edNoRef->text() + f->edKode[0]->text(), QString());
    QTest::keyClicks(f->edKeterangan, "kecil");
    QCOMPARE(f->edKeterangan->text(), QStringLiteral("kecil"));
}

void TestJurnalEntri::windowFitsTheScreen()
{
    Workspace ws;
    Form *f = open(ws);
    QCOMPARE(f->windowTitle(), QStringLiteral("Ayat Jurnal"));
    f->adjustSize();
    // The fitted window must stay within 1366 wide and 700 high; a failure prints the actual size.
    QVERIFY2(f->width() <= 1366 && f->height() <= 700, qPrintable(QStringLiteral("%1x%2").arg(f->width()).arg(f->height())));
    QCOMPARE(f->findChild<QLabel *>("Panel1")->text(), QStringLiteral("   Tekan tombol [F2] Memilih Akun"));
    // The account labels, the raw amounts and the totals are no tab stops.
    for (QWidget *w : {static_cast<QWidget *>(f->edNamaAkun[0]), static_cast<QWidget *>(f->edDebet[0]),
                       static_cast<QWidget *>(f->edKreditTotal)})
        QVERIFY(!(w->focusPolicy() & Qt::TabFocus));
    // The amount view is a tab stop, unlike the raw edit behind it.
    QVERIFY(f->edDebetView[0]->focusPolicy() & Qt::TabFocus);
}

// QTEST_MAIN runs each private slot with init before it and cleanup after it.
QTEST_MAIN(TestJurnalEntri)
#include "test_jurnalentri.moc"
