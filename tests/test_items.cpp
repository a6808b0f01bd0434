// The item catalogue: list and picker, search, sort, soft delete, printing, and the item editor
// with its seed rows, wholesale tiers and customer-group prices.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/login.h"
#include "core/querymodel.h"
#include "app/main.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdate.h"
#include "inventory/laporanperubahanstok.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "sales/laporanpenjualanperiodik.h"
#include "sales/penjualan.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace KuvoTest;

namespace {

// Writes a goods row straight to the database, before the program starts or beside it. The seven
// values go in order: code, description, price, 0, status, '1', 0. An empty status makes an active
// row, and "*" makes a soft-deleted one, as softDelete reads back.
void addItem(const QString &code, const QString &description, double price = 1000, const QString &status = QString())
{
    exec("insert into goods values (?, ?, ?, 0, ?, '1', 0)", {code, description, price, status});
}

// Reads goodsid from every record of dmKuvo->sqArtikel by record index. It shows what the query
// holds after any search, whatever the grid displays. search compares it with gridCodes to prove
// the grid lists exactly the query's rows.
QStringList listedCodes()
{
    QStringList r;
    TSQLQuery *q = dmKuvo->sqArtikel;
    for (int i = 0; i < q->RecordCount(); ++i)
        r << q->Value(i, "goodsid").toString();
    return r;
}

// Reads the code column (colKode) of every row in the model behind DBGrid1, top to bottom. The
// sort and search tests use it to see the order the user sees.
QStringList gridCodes()
{
    QStringList r;
    auto *m = FormItemArtikel->DBGrid1->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, TFormItemArtikel::colKode).data().toString();
    return r;
}

// Opens the list through the main window's menu handler, so it gets the same setup a user would.
// If the list does not appear, QVERIFY fails the test and returns from this helper only.
void openList()
{
    FormMain->MenuItemArtikelClick();
    QVERIFY(FormItemArtikel->isVisible());
}

// Puts the list in picker mode. The tag in edcaller decides which window gets the chosen code, as
// pickerTags checks row by row. MenuPilih is enabled before ShowModal, matching what
// layoutByRoleAndMode expects in picker mode.
void openPicker(const QString &tag)
{
    FormItemArtikel->MenuPilih->setEnabled(true);
    FormItemArtikel->edcaller->setText(tag);
    FormItemArtikel->ShowModal();
}

// Makes the row with the given code current in DBGrid1. gridRowIsTheQueryRow shows that this moves
// sqArtikel too, so MenuKoreksi and MenuHapus then act on that item. If the code is not listed,
// the failure message names it.
void selectRow(const QString &code)
{
    const QStringList codes = gridCodes();
    const int row = codes.indexOf(code);
    QVERIFY2(row >= 0, qPrintable(code));
    FormItemArtikel->DBGrid1->setCurrentIndex(FormItemArtikel->DBGrid1->model()->index(row, 0));
}

// Fills the editor as a user would for a new stocked item.
void fillNew(const QString &code, const QString &description, const QString &price)
{
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    e->edgoodsid->setText(code);
    e->eddescription->setText(description);
    e->edprice->setText(price);
    // Checking rbtnhppYA picks the kind; a correction stores it as hppcat '1'. Without either
    // radio checked the save is refused, as the "kind" row of missingInputWritesNothing shows.
    e->rbtnhppYA->setChecked(true);
}

} // namespace

// Each test builds its own Workspace and starts the program itself. No state carries from one test
// to the next except through the shared form objects, which stopProgram tears down.
class TestItems : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs cleanup after every test function and after every data row. Each run therefore
    // ends with the program stopped, even when a check failed halfway.
    void cleanup() { stopProgram(); }

    void newItemWritesItsRowsAndStaysOpenForTheNext();
    // QtTest runs each _data function first and then runs its test once per newRow, fetching the
    // columns with QFETCH.
    void missingInputWritesNothing_data();
    void missingInputWritesNothing();
    void priceFields_data();
    void priceFields();
    void failureHalfwayLeavesNothing();
    void duplicateAndRevive_data();
    void duplicateAndRevive();
    void correctionLoadsAndWritesTheItem();
    void codeAndDescriptionAreNeverCut();
    void priceViewStandsInForThePrice();
    void groupFileProblems_data();
    void groupFileProblems();
    void keyFiltersAndScannedCode_data();
    void keyFiltersAndScannedCode();
    void softDelete_data();
    void softDelete();
    void search_data();
    void search();
    void sortKeepsOrderAndFilter();
    void layoutByRoleAndMode_data();
    void layoutByRoleAndMode();
    void pickerTags_data();
    void pickerTags();
    void pickerOnEmptyList();
    void gridRowIsTheQueryRow();
    void printFillsTemplateByRole_data();
    void printFillsTemplateByRole();
    void printStopsOnAnIncompleteTemplate();
};

void TestItems::newItemWritesItsRowsAndStaysOpenForTheNext()
{
    // The workspace holds one deleted item (OLD) and one active item (B1). This shows that a
    // deleted row still takes part in the numbering of the seed sale line.
    Workspace ws;
    addItem("OLD", "GONE", 5, "*");
    addItem("B1", "BERAS");
    startProgram(ws, "MANAGER");
    openList();
    FormItemArtikel->MenuTambahClick();
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    QVERIFY(e->isVisible());
    QCOMPARE(e->windowTitle(), QStringLiteral("Item Artikel - Baru"));
    // The four group-price labels come from the group names in the workspace. They are in field
    // order MEMBER, RESELLER, AGEN, DISTRIBUTOR, as the addprice rows below prove: ledAddPrice2
    // turns up under RESELLER.
    QCOMPARE(e->lbAddPrice1->text(), QStringLiteral("MEMBER"));
    QCOMPARE(e->lbAddPrice4->text(), QStringLiteral("DISTRIBUTOR"));
    fillNew("A7", "APEL MERAH", "12500");
    // An emptied discount is stored as 0, not refused, as the first row below shows.
    e->eddiscount->clear();
    e->edGrosir1Min->setText("10");
    e->edGrosir1Price->setText("12000");
    e->ledAddPrice2->setText("11500");
    e->bbtnSimpan->click();

    QCOMPARE(rows("select goodsid, description, price, discount, status, hppcat, discountrp from goods where goodsid='A7'"),
             (QList<QVariantList>{{"A7", "APEL MERAH", 12500, 0, "", "1", 0}}));
    // The seed sale line is numbered by all items, the deleted one and the new one included.
    QCOMPARE(rows("select tnumber, itemno, qty, price, discount, notes, status, pricehpp from transact_item where goodsid='A7'"),
             (QList<QVariantList>{{"0000000000", 4, 0, 0, 0, "", "", 0}}));
    // sdate = date('now') gives 1 only if the stock movement is dated today. The operator is the
    // user who logged in.
    QCOMPARE(rows("select qty, moneyval, notes, operator, status, sdate = date('now') from itemaddstock where goodsid='A7'"),
             (QList<QVariantList>{{0, 0, "", "MANAGER", "", 1}}));
    // All three tiers are written for every new item, keyed code-01 to code-03. Tiers left blank
    // are stored as minimum 0 and price 0.
    QCOMPARE(rows("select grosiridx, qtymin, price from grosir where goodsid='A7' order by grosiridx"),
             (QList<QVariantList>{{"A7-01", 10, 12000}, {"A7-02", 0, 0}, {"A7-03", 0, 0}}));
    // One row per group, sorted here by groupid. Only RESELLER holds a price, the 11500 typed into
    // ledAddPrice2.
    QCOMPARE(rows("select groupid, price from addprice where goodsid='A7' order by groupid"),
             (QList<QVariantList>{{"AGEN", 0}, {"DISTRIBUTOR", 0}, {"MEMBER", 0}, {"RESELLER", 11500}}));
    // Creating an item writes no money or journal rows.
    QCOMPARE(count("danaku") + count("journal_hdr") + count("journal_itm"), 0);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));

    // Ready for the next item, the list on the new one.
    QVERIFY(e->isVisible());
    // After the save the editor clears for the next item. The price view reads "0", the group
    // prices reset to "0", and neither kind is checked, so each new item must choose its kind
    // again.
    QCOMPARE(e->edgoodsid->text(), QString());
    QCOMPARE(e->edpriceview->text(), QStringLiteral("0"));
    QCOMPARE(e->ledAddPrice2->text(), QStringLiteral("0"));
    QVERIFY(!e->rbtnhppYA->isChecked() && !e->rbtnhppTIDAK->isChecked());
    // The list's query and the grid both move to the item just written.
    QCOMPARE(dmKuvo->sqArtikel->FieldByName("goodsid").AsString(), QStringLiteral("A7"));
    QCOMPARE(FormItemArtikel->DBGrid1->currentIndex().data().toString(), QStringLiteral("A7"));
    QVERIFY(messages().isEmpty());
}

void TestItems::missingInputWritesNothing_data()
{
    // field left empty (or kind not chosen)
    QTest::addColumn<QString>("missing");
    // Each row names the objectName of the QLineEdit to clear, or "kind" to leave both kind
    // buttons unchecked.
    QTest::newRow("code") << "edgoodsid";
    QTest::newRow("description") << "eddescription";
    QTest::newRow("price") << "edprice";
    QTest::newRow("kind") << "kind";
}

void TestItems::missingInputWritesNothing()
{
    QFETCH(QString, missing);
    Workspace ws;
    startProgram(ws, "MANAGER");
    openList();
    FormItemArtikel->MenuTambahClick();
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    // A price of "0" counts as filled in; only an empty price field is treated as missing.
    fillNew("K1", "KOPI", "0");
    // ClearForm unchecks both kind buttons, so code and description are typed again. The comma
    // operator runs the three calls in order as one statement.
    if (missing == "kind")
        e->ClearForm(), e->edgoodsid->setText("K1"), e->eddescription->setText("KOPI");
    else
        e->findChild<QLineEdit *>(missing)->clear();
    e->bbtnSimpan->click();
    // No table gets a row, no message is shown, and the editor stays open. The typed code is still
    // there unless the code itself was the field left empty.
    QCOMPARE(count("goods") + count("transact_item") + count("itemaddstock") + count("grosir") + count("addprice"), 0);
    QVERIFY(messages().isEmpty());
    QVERIFY(e->isVisible());
    if (missing != "edgoodsid")
        QCOMPARE(e->edgoodsid->text(), QStringLiteral("K1"));
}

void TestItems::priceFields_data()
{
    // field, typed text, saved (false: refused with a warning), value stored for that field
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("stored");
    // The first two rows show that an empty tier minimum or group price saves as 0. "7,500" shows
    // that a thousands separator is accepted: it is stored as 7500.
    QTest::newRow("empty tier minimum is 0") << "edGrosir2Min" << "" << true << 0;
    QTest::newRow("empty group price is 0") << "ledAddPrice3" << "" << true << 0;
    QTest::newRow("group price with separator") << "ledAddPrice3" << "7,500" << true << 7500;
    // Text that is not a number is refused with a warning. This includes a quote-laden string,
    // which is therefore never written.
    QTest::newRow("group price not a number") << "ledAddPrice3" << "12a" << false << 0;
    QTest::newRow("group price quote") << "ledAddPrice1" << "1'); drop table goods; --" << false << 0;
    // The discount accepts 100 and refuses 150, so 100 is the top of the range.
    QTest::newRow("discount above 100") << "eddiscount" << "150" << false << 0;
    QTest::newRow("discount 100") << "eddiscount" << "100" << true << 100;
}

void TestItems::priceFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, saved);
    QFETCH(int, stored);
    Workspace ws;
    startProgram(ws, "ADMIN");
    openList();
    FormItemArtikel->MenuTambahClick();
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    fillNew("P1", "PENSIL", "2000");
    e->findChild<QLineEdit *>(field)->setText(text);
    e->bbtnSimpan->click();
    // A full save writes 1 goods row, 3 grosir tiers, 4 addprice rows, and one each of
    // transact_item and itemaddstock (2). A refused save writes none of them.
    QCOMPARE(count("goods"), saved ? 1 : 0);
    QCOMPARE(count("grosir"), saved ? 3 : 0);
    QCOMPARE(count("addprice"), saved ? 4 : 0);
    QCOMPARE(count("transact_item") + count("itemaddstock"), saved ? 2 : 0);
    if (!saved) {
        QCOMPARE(messages().size(), 1);
        // messages() records each dialog as caption, "|", then text, so the prefix tells the
        // warning from an error.
        QVERIFY(messages().first().startsWith("Peringatan|"));
        QCOMPARE(e->edgoodsid->text(), QStringLiteral("P1")); // the typed values stay
        return;
    }
    QVERIFY(messages().isEmpty());
    QVariant v;
    if (field == "edGrosir2Min")
        v = scalar("select qtymin from grosir where grosiridx='P1-02'");
    else if (field == "eddiscount")
        v = scalar("select discount from goods where goodsid='P1'");
    else
        v = scalar("select price from addprice where goodsid='P1' and groupid=?",
                   {e->findChild<QLabel *>(QString(field).replace("led", "lb"))->text()});
    QCOMPARE(v.toInt(), stored);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestItems::failureHalfwayLeavesNothing()
{
    Workspace ws;
    // The third group price fails after the item, its seed rows and its tiers were written.
    exec("create trigger refuse_agen before insert on addprice when new.groupid='AGEN' "
         "begin select raise(abort, 'group price refused'); end");
    startProgram(ws, "MANAGER");
    openList();
    FormItemArtikel->MenuTambahClick();
    fillNew("H1", "HALF", "100");
    FormItemArtikelUpdate->bbtnSimpan->click();
    // The database error reaches the user as an "Error" message carrying the trigger's text. All
    // five tables then being empty shows that the item, seed rows, tiers and earlier group prices
    // were undone together.
    const auto m = Dialogs::Script::lastMessage();
    QCOMPARE(m.caption, QStringLiteral("Error"));
    QVERIFY2(m.text.contains("group price refused"), qPrintable(m.text));
    QCOMPARE(count("goods") + count("transact_item") + count("itemaddstock") + count("grosir") + count("addprice"), 0);
    QVERIFY(FormItemArtikelUpdate->isVisible());
    QCOMPARE(FormItemArtikelUpdate->edgoodsid->text(), QStringLiteral("H1"));
    // The list was not refreshed onto a row that was rolled back; it still has no records.
    QCOMPARE(dmKuvo->sqArtikel->RecordCount(), 0);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestItems::duplicateAndRevive_data()
{
    // existing row (code, status), typed code, answer to the revive question, search narrowing
    // the list first, expected message, dialog still open, expected description of the code
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("open");
    // The typed "abc" clashes with the stored "ABC", so the duplicate check ignores case.
    QTest::newRow("active duplicate, other case") << "ABC" << "" << "abc" << false << "" << "Peringatan|Data ditolak, ada kode yang sama" << true;
    // The search hides ABC from the list, yet the save is still refused. The check looks in the
    // table, not only at the listed rows.
    QTest::newRow("active duplicate hidden by a search") << "ABC" << "" << "ABC" << false << "ZZZ" << "Peringatan|Data ditolak, ada kode yang sama" << true;
    // Answering yes to the revive question gives an "Informasi" message and closes the editor.
    // Answering no shows nothing and leaves the editor open.
    QTest::newRow("deleted, revived") << "OLD" << "*" << "OLD" << true << "" << "Informasi|Kode/data sudah aktiv dan siap digunakan kembali" << false;
    QTest::newRow("deleted, not revived") << "OLD" << "*" << "OLD" << false << "" << "" << true;
}

void TestItems::duplicateAndRevive()
{
    QFETCH(QString, existing);
    QFETCH(QString, status);
    QFETCH(QString, typed);
    QFETCH(bool, yes);
    QFETCH(QString, search);
    QFETCH(QString, message);
    QFETCH(bool, open);
    Workspace ws;
    // The existing row has price 777 and one tier (5 at 700). The checks below can then show that
    // neither a refusal nor a revive changes them.
    addItem(existing, "LAMA", 777, status);
    addItem("ZZZ", "LAIN");
    exec("insert into grosir values (?, ?, 5, 700)", {existing + "-01", existing});
    startProgram(ws, "MANAGER");
    openList();
    // The search narrows the list to ZZZ alone before the duplicate is typed.
    if (!search.isEmpty()) {
        Dialogs::Script::answer(search);
        FormItemArtikel->MenuCariClick();
        QCOMPARE(listedCodes(), QStringList{search});
    }
    FormItemArtikel->MenuTambahClick();
    fillNew(typed, "BARU", "5");
    // The revive question is asked only for a deleted code, so an answer is queued only in that
    // case.
    if (status == "*")
        Dialogs::Script::answer(yes);
    FormItemArtikelUpdate->bbtnSimpan->click();
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(FormItemArtikelUpdate->isVisible(), open);
    // Nothing typed is applied; a revived item comes back as it was.
    QCOMPARE(rows("select goodsid, description, price, status from goods where goodsid<>'ZZZ'"),
             (QList<QVariantList>{{existing, "LAMA", 777, yes ? "" : status}}));
    // No seed rows and no group prices are written, and the single tier keeps its values.
    QCOMPARE(count("transact_item") + count("itemaddstock") + count("addprice"), 0);
    QCOMPARE(rows("select grosiridx, qtymin, price from grosir"), (QList<QVariantList>{{existing + "-01", 5, 700}}));
    // An open editor keeps what was typed, so the user can change the code and save again.
    if (open)
        QCOMPARE(FormItemArtikelUpdate->eddescription->text(), QStringLiteral("BARU"));
    // After a revive the list stands on the revived item.
    if (yes)
        QCOMPARE(dmKuvo->sqArtikel->FieldByName("goodsid").AsString(), existing);
}

void TestItems::correctionLoadsAndWritesTheItem()
{
    Workspace ws;
    addItem("A1", "APEL", 1000);
    addItem("B2", "BAYAM", 2500);
    // B2 is given a discount of 5, kind '0', only the -02 tier and only the AGEN price. This shows
    // how missing rows load and save.
    exec("update goods set discount=5, hppcat='0' where goodsid='B2'");
    exec("insert into grosir values ('B2-02', 'B2', 12, 2200)");
    exec("insert into addprice values ('B2', 'AGEN', 2100)");
    startProgram(ws, "MANAGER");
    openList();
    // The editor loads the current sqArtikel record, so the row must be selected before
    // MenuKoreksiClick.
    selectRow("B2");
    FormItemArtikel->MenuKoreksiClick();
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    QCOMPARE(e->windowTitle(), QStringLiteral("Item Artikel - Koreksi"));
    // In Koreksi mode the code cannot be edited.
    QVERIFY(e->edgoodsid->isReadOnly());
    QCOMPARE(e->edgoodsid->text(), QStringLiteral("B2"));
    QCOMPARE(e->eddescription->text(), QStringLiteral("BAYAM"));
    QCOMPARE(e->edprice->text(), QStringLiteral("2500"));
    // edprice holds the bare digits while edpriceview shows them grouped: 2500 shows as "2,500".
    QCOMPARE(e->edpriceview->text(), QStringLiteral("2,500"));
    QCOMPARE(e->eddiscount->text(), QStringLiteral("5"));
    // hppcat '0' loads as TIDAK; below, choosing YA stores '1'.
    QVERIFY(e->rbtnhppTIDAK->isChecked());
    // A tier with no row loads as 0; AGEN's price lands in the third field.
    QCOMPARE(e->edGrosir1Min->text(), QStringLiteral("0"));
    QCOMPARE(e->edGrosir2Min->text(), QStringLiteral("12"));
    QCOMPARE(e->edGrosir2Price->text(), QStringLiteral("2200"));
    QCOMPARE(e->ledAddPrice3->text(), QStringLiteral("2100"));
    QCOMPARE(e->ledAddPrice1->text(), QStringLiteral("0"));

    e->eddescription->setText("BAYAM HIJAU");
    e->edprice->setText("2600");
    e->rbtnhppYA->setChecked(true);
    e->edGrosir2Price->setText("2300");
    e->bbtnSimpan->click();
    // A correction closes the editor, unlike a new item, which keeps it open.
    QVERIFY(!e->isVisible());
    QCOMPARE(rows("select goodsid, description, price, discount, status, hppcat from goods where goodsid='B2'"),
             (QList<QVariantList>{{"B2", "BAYAM HIJAU", 2600, 5, "", "1"}}));
    // The save writes all three tiers and adds the missing -01 and -03 rows as zeros. In the same
    // way it fills addprice up to four rows, one per group.
    QCOMPARE(rows("select grosiridx, qtymin, price from grosir order by grosiridx"),
             (QList<QVariantList>{{"B2-01", 0, 0}, {"B2-02", 12, 2300}, {"B2-03", 0, 0}}));
    QCOMPARE(count("addprice"), 4);
    QCOMPARE(count("transact_item") + count("itemaddstock"), 0); // no seed rows for a correction
    QCOMPARE(FormItemArtikel->DBGrid1->currentIndex().data().toString(), QStringLiteral("B2"));
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestItems::codeAndDescriptionAreNeverCut()
{
    Workspace ws;
    // Written by an import, longer than the editor lets anyone type.
    const QString longCode = "CODE-LONGER-THAN-TWENTY-CHARS";
    const QString longText = "A DESCRIPTION OF THIRTY-ONE CHARS";
    addItem(longCode, longText, 900);
    startProgram(ws, "MANAGER");
    openList();
    FormItemArtikel->MenuKoreksiClick();
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    QCOMPARE(e->edgoodsid->text(), longCode);
    QCOMPARE(e->eddescription->text(), longText);
    // Typing stays limited, deleting stays possible.
    QTest::keyClick(e->eddescription, Qt::Key_End);
    // Typing at the end is ignored because the text is already over the limit. Backspace still
    // shortens it by one.
    QTest::keyClicks(e->eddescription, "X");
    QCOMPARE(e->eddescription->text(), longText);
    QTest::keyClick(e->eddescription, Qt::Key_Backspace);
    QCOMPARE(e->eddescription->text(), longText.chopped(1));
    // The full text is put back before saving, and both values are stored whole: loading and
    // saving do not cut them.
    e->eddescription->setText(longText);
    e->bbtnSimpan->click();
    QCOMPARE(rows("select goodsid, description from goods"), (QList<QVariantList>{{longCode, longText}}));
}

void TestItems::priceViewStandsInForThePrice()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    openList();
    FormItemArtikel->MenuTambahClick();
    TFormItemArtikelUpdate *e = FormItemArtikelUpdate;
    e->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e));
    // edprice sits hidden behind edpriceview while the price is not being edited.
    QVERIFY(!e->edprice->isVisible() && e->edpriceview->isVisible());
    // Tab from the description reaches the price through its view; a price of the most digits
    // typed over its "0" stays whole.
    e->eddescription->setFocus();
    pressKeys({"Tab"});
    QVERIFY(e->edprice->isVisible() && !e->edpriceview->isVisible());
    QVERIFY(e->edprice->hasFocus());
    // Ten digits is the most the price filter takes, and the full 1234567890 shows grouped as
    // "1,234,567,890".
    pressKeys({"type:1234567890", "Tab"});
    QVERIFY(!e->edprice->isVisible() && e->edpriceview->isVisible());
    QCOMPARE(e->edpriceview->text(), QStringLiteral("1,234,567,890"));
    QCOMPARE(e->edprice->text(), QStringLiteral("1234567890"));
    // An emptied price shows as 0 instead of failing.
    e->edprice->clear();
    // Clearing the field from code does not move focus, so the exit handler is called directly.
    e->edpriceExit();
    QCOMPARE(e->edpriceview->text(), QStringLiteral("0"));
    QVERIFY(messages().isEmpty());
}

void TestItems::groupFileProblems_data()
{
    // contents of addprce.cfg (null: no file)
    QTest::addColumn<QString>("contents");
    // A null string means the test deletes the file and writes none. The second row writes four
    // lines whose first is "-".
    QTest::newRow("missing") << QString();
    QTest::newRow("four lines") << QString("-\nMEMBER\nRESELLER\nAGEN\n");
}

void TestItems::groupFileProblems()
{
    QFETCH(QString, contents);
    Workspace ws;
    // The file is removed first, so the "missing" row starts without one. remove just returns
    // false when there is nothing to delete.
    QFile::remove(ws.workFile("addprce.cfg"));
    if (!contents.isNull()) {
        QFile f(ws.workFile("addprce.cfg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents.toUtf8());
    }
    startProgram(ws, "MANAGER");
    openList();
    FormItemArtikel->MenuTambahClick();
    // Opening the editor reports the file problem once, as an "Error" message.
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().startsWith("Error|"), qPrintable(messages().first()));
    // Prices would land under wrong group names: the save is refused.
    fillNew("G1", "GULA", "100");
    FormItemArtikelUpdate->bbtnSimpan->click();
    // The save then adds a second message, a warning, and writes no goods or group price.
    QCOMPARE(messages().size(), 2);
    QVERIFY(messages().last().startsWith("Peringatan|"));
    QCOMPARE(count("goods") + count("addprice"), 0);
}

void TestItems::keyFiltersAndScannedCode_data()
{
    // capital entry, remove leading zeros, field, typed keys (Enter pressed after a code), text
    QTest::addColumn<bool>("capital");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // In a code, letters, digits, '-' and '.' are kept and '#', ' ' and '*' are dropped. Case is
    // kept unless capital entry is on.
    QTest::newRow("code keeps letters digits - .") << false << false << "edgoodsid" << "ab-1.c#d e*" << "ab-1.cde";
    QTest::newRow("code in capitals") << true << false << "edgoodsid" << "ab-1" << "AB-1";
    QTest::newRow("code at most 20 typed") << false << false << "edgoodsid" << "123456789012345678901234" << "12345678901234567890";
    // Leading zeros are stripped only when Enter ends the code and the remove-zero setting is on.
    // The same keys without Enter keep them.
    QTest::newRow("scanned code loses leading zeros") << false << true << "edgoodsid" << "000123\n" << "123";
    QTest::newRow("typed code without Enter keeps them") << false << true << "edgoodsid" << "000123" << "000123";
    // With capital entry on, the description is upper-cased. ';' is dropped while brackets, '/',
    // '&', ',', '-', '.' and spaces stay.
    QTest::newRow("description punctuation") << true << false << "eddescription" << "teh (1/2) & gula, 5-a.b;x" << "TEH (1/2) & GULA, 5-A.BX";
    // Of the 26 letters typed, the description keeps 25. The price keeps digits only, up to 10,
    // and the discount keeps 3. Tier fields take any number of digits.
    QTest::newRow("description at most 25 typed") << false << false << "eddescription" << "abcdefghijklmnopqrstuvwxyz" << "abcdefghijklmnopqrstuvwxy";
    QTest::newRow("price digits, 10 at most") << false << false << "edprice" << "1a2.3,45678901234" << "1234567890";
    QTest::newRow("discount 3 digits") << false << false << "eddiscount" << "1234" << "123";
    QTest::newRow("tier digits unlimited") << false << false << "edGrosir3Price" << "12x345678901" << "12345678901";
}

void TestItems::keyFiltersAndScannedCode()
{
    QFETCH(bool, capital);
    QFETCH(bool, zero);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Workspace ws;
    startProgram(ws, "MANAGER");
    // Both settings are set on FormAppSeting before the editor is opened.
    FormAppSeting->cbxCapitalEntri->setChecked(capital);
    FormAppSeting->cbxBarcodeRemoveZero->setChecked(zero);
    openList();
    FormItemArtikel->MenuTambahClick();
    auto *ed = FormItemArtikelUpdate->findChild<QLineEdit *>(field);
    // edprice is hidden behind its view (see priceViewStandsInForThePrice), so it is shown to
    // receive the key clicks.
    ed->show();
    ed->clear();
    // Keys are sent one character at a time. '\n' becomes Return, so the code-entry handling for
    // Enter runs.
    for (const QChar c : keys) {
        if (c == '\n')
            QTest::keyClick(ed, Qt::Key_Return);
        else
            QTest::keyClicks(ed, QString(c));
    }
    QCOMPARE(ed->text(), text);
}

void TestItems::softDelete_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("answered No") << false;
    QTest::newRow("answered Yes") << true;
}

void TestItems::softDelete()
{
    QFETCH(bool, yes);
    Workspace ws;
    addItem("A1", "APEL");
    addItem("B2", "BAYAM");
    // B2 gets a stock movement, a sale line and a tier. The check after the delete shows all three
    // survive.
    exec("insert into itemaddstock values (1, 'B2', '2026-01-01', 5, 700, 'STOK AWAL', 'X', '')");
    exec("insert into transact_item values ('01J0000001', 1, 'B2', 1, 1000, 0, '', '', 700)");
    exec("insert into grosir values ('B2-01', 'B2', 3, 900)");
    startProgram(ws, "MANAGER");
    openList();
    selectRow("B2");
    // The answer is queued before MenuHapusClick because the confirmation is asked inside it.
    Dialogs::Script::answer(yes);
    FormItemArtikel->MenuHapusClick();
    const auto q = Dialogs::Script::records();
    QCOMPARE(q.last().caption, QStringLiteral("Konfirmasi"));
    QCOMPARE(q.last().text, QStringLiteral("Yakin akan menghapus data B2?"));
    // Yes marks the row with "*" instead of removing it; No leaves the status empty.
    QCOMPARE(scalar("select status from goods where goodsid='B2'").toString(), yes ? QStringLiteral("*") : QString(""));
    QCOMPARE(gridCodes(), yes ? QStringList({"A1"}) : QStringList({"A1", "B2"}));
    // sqLapStock is queried again too and loses the deleted item: 2 records become 1.
    QCOMPARE(dmKuvo->sqLapStock->RecordCount(), yes ? 1 : 2);
    QCOMPARE(count("itemaddstock") + count("transact_item") + count("grosir"), 3);
    QCOMPARE(integrityCheck(), QStringLiteral("ok"));
}

void TestItems::search_data()
{
    // settings (remove blanks, asterisks, leading zeros), answer (invalid: cancelled), listed codes
    QTest::addColumn<bool>("space");
    QTest::addColumn<bool>("asterisk");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QStringList>("listed");
    const QStringList all = {"0077", "ABC9", "L1", "X1", "Z"};
    // "abc" is upper-cased to "ABC" and found in code ABC9 and in description XABCY (X1). L1's
    // lower-case "xabcy" is not found, so matching respects case once the keyword is upper-cased.
    QTest::newRow("contains, either field, upper-cased") << false << false << false << QVariant("abc") << QStringList{"ABC9", "X1"};
    // "07" lies inside "0077", so the match is anywhere in the code.
    QTest::newRow("code middle") << false << false << false << QVariant("07") << QStringList{"0077"};
    // With the matching setting on, blanks, asterisks or zeros alone reduce the keyword to
    // nothing, and every item is listed.
    QTest::newRow("blanks only") << true << false << false << QVariant("   ") << all;
    QTest::newRow("asterisks only") << false << true << false << QVariant("**") << all;
    QTest::newRow("zeros only") << false << false << true << QVariant("000") << all;
    // An invalid answer cancels the question and leaves the full list.
    QTest::newRow("cancelled") << false << false << false << QVariant() << all;
    // A quote is matched as a plain character, finding only JOE'S.
    QTest::newRow("quote is a plain character") << false << false << false << QVariant("'") << QStringList{"Z"};
}

void TestItems::search()
{
    QFETCH(bool, space);
    QFETCH(bool, asterisk);
    QFETCH(bool, zero);
    QFETCH(QVariant, answer);
    QFETCH(QStringList, listed);
    Workspace ws;
    addItem("X1", "XABCY");
    addItem("ABC9", "PLAIN");
    addItem("L1", "xabcy");
    addItem("Z", "JOE'S");
    addItem("0077", "NOL");
    startProgram(ws, "MANAGER");
    FormAppSeting->cbxBarcodeRemoveSpace->setChecked(space);
    FormAppSeting->cbxBarcodeRemoveAsterix->setChecked(asterisk);
    FormAppSeting->cbxBarcodeRemoveZero->setChecked(zero);
    // edUrut is set before the list opens, so rows come in code order: 0077, ABC9, L1, X1, Z.
    FormItemArtikel->edUrut->setText("goodsid");
    openList();
    Dialogs::Script::answer(answer);
    // F3 on the grid opens the same search question as MenuCari.
    QTest::keyClick(FormItemArtikel->DBGrid1, Qt::Key_F3);
    const auto q = Dialogs::Script::records();
    QCOMPARE(q.last().caption, QStringLiteral("Cari.."));
    QCOMPARE(q.last().text, QStringLiteral("Masukkan kata kunci untuk kode atau nama item artikel yang akan dicari"));
    QCOMPARE(listedCodes(), listed);
    QCOMPARE(gridCodes(), listed);

    // An empty keyword keeps a search in force; showing the window again lists everything.
    Dialogs::Script::answer(QString("abc"));
    FormItemArtikel->MenuCariClick();
    Dialogs::Script::answer(QString());
    FormItemArtikel->MenuCariClick();
    QCOMPARE(listedCodes(), (QStringList{"ABC9", "X1"}));
    FormItemArtikel->Close();
    QCOMPARE(listedCodes().size(), 5);
    // Hiding and showing the list again also drops a search.
    Dialogs::Script::answer(QString("abc"));
    FormItemArtikel->MenuCariClick();
    FormItemArtikel->hide();
    openList();
    QCOMPARE(gridCodes().size(), 5);
}

void TestItems::sortKeepsOrderAndFilter()
{
    Workspace ws;
    addItem("C3", "APEL");
    addItem("A1", "JERUK");
    addItem("B2", "BAYAM");
    startProgram(ws, "MANAGER");
    openList();
    // MenuUrutKodeClick writes "goodsid" to edUrut and checks only MenuUrutKode. The popup entry
    // does the same for description.
    FormItemArtikel->MenuUrutKodeClick();
    QCOMPARE(FormItemArtikel->edUrut->text(), QStringLiteral("goodsid"));
    QVERIFY(FormItemArtikel->MenuUrutKode->isChecked() && !FormItemArtikel->MenuUrutNama->isChecked());
    QCOMPARE(gridCodes(), (QStringList{"A1", "B2", "C3"}));
    FormItemArtikel->PopupUrutNama->trigger();
    QCOMPARE(FormItemArtikel->edUrut->text(), QStringLiteral("description"));
    QVERIFY(!FormItemArtikel->MenuUrutKode->isChecked() && FormItemArtikel->MenuUrutNama->isChecked());
    // By description, APEL (C3), BAYAM (B2), JERUK (A1) gives C3, B2, A1.
    QCOMPARE(gridCodes(), (QStringList{"C3", "B2", "A1"}));
    // A search and a write elsewhere keep both the order and the search.
    Dialogs::Script::answer(QString("A"));
    FormItemArtikel->MenuCariClick();
    // The write runs as another action and is committed inside a WriteGuard. The visible list is
    // refreshed afterwards with its order and search intact.
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "insert into goods values ('D4', 'ANGGUR', 1, 0, '', '1', 0)");
        g.commit();
    }));
    QCOMPARE(gridCodes(), (QStringList{"D4", "C3", "B2", "A1"}));
    FormItemArtikel->MenuUrutKodeClick();
    QCOMPARE(gridCodes(), (QStringList{"A1", "B2", "C3", "D4"}));
}

void TestItems::layoutByRoleAndMode_data()
{
    // user, picker mode, cost column width, description width, list commands enabled
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<int>("cost");
    QTest::addColumn<int>("description");
    QTest::addColumn<bool>("commands");
    // A cashier's cost column has width 0 and the description takes its 90: 250 + 90 = 340. The
    // picker lays out the same way even for a manager.
    QTest::newRow("cashier list") << "KASIR" << false << 0 << 340 << false;
    QTest::newRow("administrator list") << "ADMIN" << false << 90 << 250 << true;
    QTest::newRow("manager list") << "MANAGER" << false << 90 << 250 << true;
    QTest::newRow("manager picker") << "MANAGER" << true << 0 << 340 << false;
}

void TestItems::layoutByRoleAndMode()
{
    QFETCH(QString, user);
    QFETCH(bool, picker);
    QFETCH(int, cost);
    QFETCH(int, description);
    QFETCH(bool, commands);
    Workspace ws;
    addItem("A1", "APEL");
    // The cost is the value of the movement with the highest row number, whatever its date.
    exec("insert into itemaddstock values (1, 'A1', '2026-03-14', 10, 650, '', 'X', ''), "
         "(2, 'A1', '2026-03-01', 5, 700, '', 'X', '')");
    startProgram(ws, user);
    if (picker)
        openPicker("LAPPERUBAHANSTOK");
    else
        openList();
    TFormItemArtikel *f = FormItemArtikel;
    QCOMPARE(f->windowTitle(), QStringLiteral("Item Artikel"));
    QCOMPARE(f->DBGrid1->columnWidth(TFormItemArtikel::colPerolehan), cost);
    QCOMPARE(f->DBGrid1->columnWidth(TFormItemArtikel::colDeskripsi), description);
    QCOMPARE(f->DBGrid1->columnWidth(TFormItemArtikel::colKode), 125);
    // The editing, import, export, delete and print commands are enabled only for ADMIN and
    // MANAGER in list mode.
    for (QAction *a : {f->MenuTambah, f->MenuKoreksi, f->MenuPerbaruiStok, f->MenuItemImpor, f->MenuItemEkspor, f->MenuHapus, f->MenuCetak})
        QVERIFY2(a->isEnabled() == commands, qPrintable(a->objectName()));
    QCOMPARE(f->MenuCetakBarcodeTerpilih->isEnabled(), !picker);
    QCOMPARE(f->MenuPilih->isEnabled(), picker);
    QCOMPARE(f->DBGrid1->model()->headerData(TFormItemArtikel::colPerolehan, Qt::Horizontal).toString(), QStringLiteral("Perolehan"));
    // A price of 1000 shows as "1,000". The cost shows 700 from movement 2, though movement 1 at
    // 650 is dated later.
    QCOMPARE(f->DBGrid1->model()->index(0, TFormItemArtikel::colHarga).data().toString(), QStringLiteral("1,000"));
    QCOMPARE(f->DBGrid1->model()->index(0, TFormItemArtikel::colPerolehan).data().toString(), QStringLiteral("700"));
    // Back in list mode after a picker use, the selected label prints again.
    if (picker) {
        // Closing the picker and opening the list returns it to list mode, with the commands and
        // the cost column back.
        f->Close();
        openList();
        QVERIFY(f->MenuCetakBarcodeTerpilih->isEnabled());
        QVERIFY(f->MenuTambah->isEnabled());
        QCOMPARE(f->DBGrid1->columnWidth(TFormItemArtikel::colPerolehan), 90);
    }
}

void TestItems::pickerTags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("sale by Pilih") << "PENJUALAN" << false;
    QTest::newRow("stock-change report by double-click") << "LAPPERUBAHANSTOK" << true;
    QTest::newRow("periodic report") << "LAPPENJUALAN_PERIODIK" << false;
    // The tag is compared exactly, so lower-case "penjualan" sends the code nowhere.
    QTest::newRow("tag compared exactly") << "penjualan" << false;
}

void TestItems::pickerTags()
{
    QFETCH(QString, tag);
    QFETCH(bool, doubleClick);
    Workspace ws;
    addItem("A1", "APEL");
    addItem("B2", "BAYAM", 2500);
    startProgram(ws, "MANAGER");
    // Stand-ins where the report windows do not have their controls yet.
    auto ensureEdit = [](QWidget *w, const char *name) {
        if (!w->findChild<QLineEdit *>(name))
            (new QLineEdit(w))->setObjectName(name);
        return w->findChild<QLineEdit *>(name);
    };
    QLineEdit *edArtikel = ensureEdit(FormLaporanPerubahanStok, "edArtikel");
    auto *checkBox = FormLaporanPerubahanStok->findChild<QCheckBox *>("CheckBox1");
    if (!checkBox)
        (checkBox = new QCheckBox(FormLaporanPerubahanStok))->setObjectName("CheckBox1");
    // The checkbox starts unchecked and disabled. Picking for the stock-change report must then
    // check and enable it.
    checkBox->setChecked(false);
    checkBox->setEnabled(false);
    QLineEdit *leditem = ensureEdit(FormLaporanPenjualanPeriodik, "leditemartikel");
    auto *buka = FormLaporanPenjualanPeriodik->findChild<QPushButton *>("bbtnBuka");
    if (!buka)
        (buka = new QPushButton(FormLaporanPenjualanPeriodik))->setObjectName("bbtnBuka");
    // Counts clicks of bbtnBuka. The periodic report tag clicks it once after filling
    // leditemartikel.
    int bukaClicks = 0;
    connect(buka, &QPushButton::clicked, this, [&] { ++bukaClicks; });
    // The sale window is shown with row 1, column 0 current; that is the cell a PENJUALAN pick
    // fills.
    FormPenjualan->Show();
    FormPenjualan->sgridData->setCurrentCell(1, 0);

    openPicker(tag);
    selectRow("B2");
    // Double-click and F2 both choose the current row; either way the picker closes.
    if (doubleClick)
        FormItemArtikel->DBGrid1DblClick();
    else
        QTest::keyClick(FormItemArtikel->DBGrid1, Qt::Key_F2);
    QVERIFY(!FormItemArtikel->isVisible());
    QCOMPARE(FormPenjualan->cell(1, 0), tag == "PENJUALAN" ? QStringLiteral("B2") : QString());
    if (tag == "PENJUALAN") // confirmed as if typed and entered
        QCOMPARE(FormPenjualan->cell(1, TFormPenjualan::colNama), QStringLiteral("BAYAM"));
    QCOMPARE(edArtikel->text(), tag == "LAPPERUBAHANSTOK" ? QStringLiteral("B2") : QString());
    QCOMPARE(checkBox->isChecked() && checkBox->isEnabled(), tag == "LAPPERUBAHANSTOK");
    QCOMPARE(leditem->text(), tag == "LAPPENJUALAN_PERIODIK" ? QStringLiteral("B2") : QString());
    QCOMPARE(bukaClicks, tag == "LAPPENJUALAN_PERIODIK" ? 1 : 0);
}

void TestItems::pickerOnEmptyList()
{
    Workspace ws;
    startProgram(ws, "MANAGER");
    // On an empty list, F2, double-click and MenuPilih choose nothing and the picker stays open.
    // Escape still closes it, and no message appears.
    openPicker("LAPPERUBAHANSTOK");
    QTest::keyClick(FormItemArtikel->DBGrid1, Qt::Key_F2);
    FormItemArtikel->DBGrid1DblClick();
    FormItemArtikel->MenuPilih->trigger();
    QVERIFY(FormItemArtikel->isVisible());
    QTest::keyClick(FormItemArtikel->DBGrid1, Qt::Key_Escape);
    QVERIFY(!FormItemArtikel->isVisible());
    QVERIFY(messages().isEmpty());
}

void TestItems::gridRowIsTheQueryRow()
{
    Workspace ws;
    // Codes are zero-padded to two digits, K01 to K30, so code order matches number order.
    for (int i = 1; i <= 30; ++i)
        addItem(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("ITEM %1").arg(i));
    startProgram(ws, "MANAGER");
    FormItemArtikel->edUrut->setText("goodsid");
    openList();
    QTableView *g = FormItemArtikel->DBGrid1;
    QCOMPARE(g->currentIndex().row(), 0);
    g->setFocus();
    // Two Down keys from row 0 reach row 2, and the query follows to K03.
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(dmKuvo->sqArtikel->FieldByName("goodsid").AsString(), QStringLiteral("K03"));
    // A commit elsewhere while the list is hidden does not run the list's query.
    FormItemArtikel->Close();
    QVERIFY(RunAction([] {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, "update goods set price=2 where goodsid='K01'");
        g.commit();
    }));
    QVERIFY(dmKuvo->sqArtikel->IsPending());
    openList();
    QCOMPARE(g->model()->rowCount(), 30);
    QCOMPARE(g->model()->index(0, TFormItemArtikel::colHarga).data().toString(), QStringLiteral("2"));
}

void TestItems::printFillsTemplateByRole_data()
{
    // user, cost objects shown, description width
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("cost");
    QTest::addColumn<int>("width");
    // Where the role shows no cost, the description is widened: 328 against 240.
    QTest::newRow("cashier") << "KASIR" << false << 328;
    QTest::newRow("manager") << "MANAGER" << true << 240;
}

void TestItems::printFillsTemplateByRole()
{
    QFETCH(QString, user);
    QFETCH(bool, cost);
    QFETCH(int, width);
    Workspace ws;
    addItem("A1", "APEL", 1500);
    addItem("B2", "BAYAM", 2500);
    addItem("C3", "CABAI", 3500);
    exec("insert into itemaddstock values (1, 'B2', '2026-01-01', 5, 700, '', 'X', '')");
    startProgram(ws, user);
    FormAppSeting->edCompanyName->setText("TOKO MAJU");
    FormAppSeting->edCompanyAddress->setText("JL. MERDEKA 1");
    FormAppSeting->edCompanyInfo3->setText("TELP 123");
    FormItemArtikel->edUrut->setText("goodsid");
    openList();
    // The print is asked for from the active window, so the list must be active.
    QApplication::setActiveWindow(FormItemArtikel); // the print is asked for in the list
    // The print follows the list as it stands: its order and its search.
    Dialogs::Script::answer(QString("A"));
    FormItemArtikel->MenuCariClick();
    FormItemArtikel->MenuCetakClick();
    QVERIFY(FormItemArtikel->frReport1);
    const KReportDocument &doc = FormItemArtikel->frReport1->document();
    QCOMPARE(doc.text("memo1"), QStringLiteral("TOKO MAJU"));
    QCOMPARE(doc.text("memo2"), QStringLiteral("JL. MERDEKA 1"));
    QCOMPARE(doc.text("memo3"), QStringLiteral("TELP 123"));
    QCOMPARE(doc.text("memo4"), QStringLiteral("DAFTAR ITEM ARTIKEL"));
    QCOMPARE(doc.column("memo11"), (QStringList{"A1", "B2", "C3"}));
    // memo18 and memo19 carry the cost and appear only for a role that sees cost. Only B2 has a
    // movement, so its cost is "700" and the others are empty.
    QCOMPARE(!doc.lines("memo18").isEmpty(), cost);
    QCOMPARE(doc.column("memo19"), cost ? QStringList({"", "700", ""}) : QStringList());
    QCOMPARE(int(doc.lines("memo12").first().rect.width()), width);
    QCOMPARE(int(doc.lines("memo7").first().rect.width()), width);
    // The preview opens as a modal dialog captioned "ReportPreview".
    bool previewed = false;
    for (const auto &r : Dialogs::Script::records())
        previewed = previewed || (r.kind == "modal" && r.caption == "ReportPreview");
    QVERIFY(previewed);
    QVERIFY(messages().isEmpty());
    // Saving the preview proposes the list's caption and the day.
    Dialogs::Script::answer(QVariant());
    FormItemArtikel->frReport1->preview()->btnSaveClick();
    QCOMPARE(QFileInfo(Dialogs::Script::records().last().proposed).fileName(),
             FormItemArtikel->windowTitle() + QDate::currentDate().toString(" yyyyMMdd") + ".pdf");
}

void TestItems::printStopsOnAnIncompleteTemplate()
{
    Workspace ws;
    QFile f(ws.workFile("itrpt.lrf"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The workspace's itrpt.lrf is rewritten with its memo18 field renamed, so the template no
    // longer has that object.
    QString text = QString::fromUtf8(f.readAll()).replace("[text:memo18]", "[text:other18]");
    f.close();
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.close();
    addItem("A1", "APEL");
    startProgram(ws, "MANAGER");
    openList();
    FormItemArtikel->MenuCetakClick();
    // The print stops with one "Error" message naming memo18 and never opens the preview.
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().startsWith("Error|") && messages().first().contains("memo18"), qPrintable(messages().first()));
    for (const auto &r : Dialogs::Script::records())
        QVERIFY(!(r.kind == "modal" && r.caption == "ReportPreview"));
}

// QTEST_MAIN supplies main, which creates the application and runs every slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestItems)
#include "test_items.moc"
