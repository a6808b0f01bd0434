// An item's other units: managed from the item list (changes wait until the window closes),
// and chosen at the counter, where the pick writes the line's quantity and note.
#include "support/kuvotest.h"

#include "core/appseting.h"
#include "core/datamodule.h"
#include "app/main.h"
#include "inventory/itemartikel.h"
#include "inventory/itemartikelupdateunitqty.h"
#include "sales/bayar.h"
#include "sales/penjualan.h"

#include <QSignalSpy>

using namespace KuvoTest;
using P = TFormPenjualan;
using U = TFormItemArtikelUpdateUnitQty;

namespace {

// Every helper reads the form through this accessor, so it always reaches the one units window the
// running program owns.
U *units() { return FormItemArtikelUpdateUnitQty; }

// Item A1 gets two other units, PAK of 6 and DUS of 12. B2 gets none, which is what the "item
// without units" case of refusedPicker depends on.
void seed()
{
    exec("insert into goods values ('A1','APEL',1500,0,'','1',0),('B2','BERAS',60000,0,'','1',0)");
    exec("insert into goodsunt values ('A1','PAK',6),('A1','DUS',12)");
}

// Row 0 is skipped, so only the unit rows are read, in grid order. Each entry is "unit|content",
// for example "DUS|12".
QStringList gridUnits()
{
    QStringList out;
    for (int r = 1; r < units()->sgriddata->rowCount(); ++r)
        out << units()->sgriddata->item(r, 0)->text() + '|' + units()->sgriddata->item(r, 1)->text();
    return out;
}

// Reads goodsunt straight from the database, sorted by item then unit. The result shows what is
// durable and does not depend on the grid; for example "A1|DUS|12".
QStringList storedUnits()
{
    QStringList out;
    for (const QVariantList &r : rows("select goodsid, unit, qty from goodsunt order by goodsid, unit"))
        out << r[0].toString() + '|' + r[1].toString() + '|' + r[2].toString();
    return out;
}

// The units window opened from the item list on the item, as a user does.
void manage(const QString &code)
{
    // The loop does not stop at the first match, so the last row with that code ends up current.
    // If no row matches, the current row stays as it was and the menu acts on that item.
    FormMain->MenuItemArtikelClick();
    auto *grid = FormItemArtikel->DBGrid1;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, TFormItemArtikel::colKode).data().toString() == code)
            grid->setCurrentIndex(grid->model()->index(r, 0));
    FormItemArtikel->MenuSatuanUnit->trigger();
}

// Fills both fields before clicking, so the form's own checks decide whether the unit is added.
void add(const QString &unit, const QString &content)
{
    units()->edSatuanBaru->setText(unit);
    units()->edJumlah->setText(content);
    units()->bbtnTambah->click();
}

// If no row has that unit name, the current cell is left unchanged.
void selectUnit(const QString &unit)
{
    for (int r = 1; r < units()->sgriddata->rowCount(); ++r)
        if (units()->sgriddata->item(r, 0)->text() == unit)
            units()->sgriddata->setCurrentCell(r, 0);
}

// A counter line: code, Enter; the cursor then stands in the quantity.
void counterLine(const QString &code)
{
    // Works on whatever row is current, so after Enter has moved the cursor on, the next call
    // fills the next line.
    const int row = FormPenjualan->sgridData->currentRow();
    FormPenjualan->setCell(row, P::colKode, code);
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
}

void openCounter()
{
    // Records are cleared after Show, so a test only sees the dialogs raised after the counter
    // opened.
    quietCounter();
    FormPenjualan->Show();
    Dialogs::Script::clearRecords();
}

} // namespace

class TestUnit : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts its own program, so stopping it after every test keeps one test's forms and
    // data out of the next.
    void cleanup() { stopProgram(); }

    void changesBecomeDurableTogetherOnClose();
    void closingWithoutChangeCommitsNothing();
    void refusedAdditionKeepsEarlierChanges();
    void entryFilters_data();
    void entryFilters();
    void pickedUnitBecomesTheLinesQuantity();
    void refusedPicker_data();
    void refusedPicker();
    void emptyCountIsRefused();
};

void TestUnit::changesBecomeDurableTogetherOnClose()
{
    Workspace ws;
    // Only A1 is inserted and it has no units, so the grid starts empty.
    exec("insert into goods values ('A1','APEL',1500,0,'','1',0)");
    startProgram(ws, "ADMIN");
    // Counts committed signals: 0 while the window is open, exactly 1 after it closes.
    QSignalSpy commits(dmKuvo, &TdmKuvo::committed);
    manage("A1");
    QVERIFY(units()->isVisible());
    QCOMPARE(units()->windowTitle(), QStringLiteral("Kelola Satuan - A1 APEL"));
    // Width 425 is the manage layout; pick mode opens at 273, as the counter test checks.
    QCOMPARE(units()->width(), 425);
    QVERIFY(units()->panelKelolaSat->isEnabled());
    QVERIFY(units()->bbtnPilih->isHidden());
    QVERIFY(units()->edjmljual->isHidden());

    add("DUS", "12");
    add("PAK", "6");
    add("ECER", "0"); // a content of 0 is accepted
    // In the order the database gives them: by unit name.
    QCOMPARE(gridUnits(), (QStringList{"DUS|12", "ECER|0", "PAK|6"}));
    // The name field is emptied after each successful add, ready for the next unit.
    QCOMPARE(units()->edSatuanBaru->text(), QString());
    QCOMPARE(units()->lbedited->text(), QStringLiteral("edited"));
    selectUnit("PAK");
    // The Yes answer is scripted before the click, so the confirmation shown by Delete is answered
    // without a user.
    Dialogs::Script::answer(true);
    units()->bbtnHapus->click();
    // The question names both the unit and its content, here "PAK/6".
    QCOMPARE(Dialogs::Script::records().last().text, QStringLiteral("Apakah akan menghapus satuan PAK/6?"));
    QCOMPARE(Dialogs::Script::records().last().caption, QStringLiteral("Konfirmasi"));
    QCOMPARE(gridUnits(), (QStringList{"DUS|12", "ECER|0"}));
    // Nothing is durable while the window is open.
    QCOMPARE(storedUnits(), QStringList());
    QCOMPARE(commits.count(), 0);

    // Closing stores the remaining two units and the deletion in a single commit, which is why
    // commits goes from 0 to 1.
    units()->Close();
    QCOMPARE(storedUnits(), (QStringList{"A1|DUS|12", "A1|ECER|0"}));
    QCOMPARE(commits.count(), 1);
    // After the commit the item dataset is still on A1.
    QCOMPARE(dmKuvo->sqArtikel->FieldByName("goodsid").AsString(), QStringLiteral("A1"));
    QVERIFY(messages().isEmpty());
}

void TestUnit::closingWithoutChangeCommitsNothing()
{
    Workspace ws;
    seed();
    startProgram(ws, "MANAGER");
    QSignalSpy commits(dmKuvo, &TdmKuvo::committed);
    manage("A1");
    QCOMPARE(gridUnits(), (QStringList{"DUS|12", "PAK|6"}));
    // An empty entry is refused with a notice and writes nothing.
    units()->edSatuanBaru->setText("BOX");
    units()->bbtnTambah->click();
    // messages() entries read "caption|text".
    QCOMPARE(messages(), QStringList{"Informasi|Silahkan lengkapi data satuan"});
    // Deleting answered No changes nothing.
    Dialogs::Script::answer(false);
    units()->bbtnHapus->click();
    // Nothing was changed, so closing commits nothing and the seeded units are still stored.
    units()->Close();
    QCOMPARE(commits.count(), 0);
    QCOMPARE(storedUnits(), (QStringList{"A1|DUS|12", "A1|PAK|6"}));
}

// The table's key refuses a unit the item already has: the error is shown and that unit is
// not added, while the units added before it still wait to be stored.
void TestUnit::refusedAdditionKeepsEarlierChanges()
{
    Workspace ws;
    seed();
    startProgram(ws, "MANAGER");
    manage("A1");
    add("KRAT", "24");
    // DUS already exists with 12, so the second DUS fails on the key. The grid keeps DUS|12 next
    // to the new KRAT|24.
    add("DUS", "10");
    QCOMPARE(Dialogs::Script::lastMessage().caption, QStringLiteral("Error"));
    QCOMPARE(gridUnits(), (QStringList{"DUS|12", "KRAT|24", "PAK|6"}));
    // A unit name differing in case only is another unit.
    add("Dus", "3");
    units()->Close();
    // "Dus" is stored beside "DUS", and KRAT survives the error raised before it.
    QCOMPARE(storedUnits(), (QStringList{"A1|DUS|12", "A1|Dus|3", "A1|KRAT|24", "A1|PAK|6"}));
}

void TestUnit::entryFilters_data()
{
    QTest::addColumn<bool>("capital");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("count");
    // typed: name "d1u s-x", content "1a2.0", count "12345"
    QTest::newRow("capital entry on") << true << "DUSX" << "120" << "123";
    QTest::newRow("capital entry off") << false << "dusx" << "120" << "123";
}

void TestUnit::entryFilters()
{
    QFETCH(bool, capital);
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QString, count);
    Workspace ws;
    seed();
    startProgram(ws, "MANAGER");
    // The setting is changed before the window opens, so the window's fields are used with it
    // already in force.
    FormAppSeting->cbxCapitalEntri->setChecked(capital);
    manage("A1");
    QTest::keyClicks(units()->edSatuanBaru, "d1u s-x");
    QTest::keyClicks(units()->edJumlah, "1a2.0");
    QCOMPARE(units()->edSatuanBaru->text(), name);
    QCOMPARE(units()->edJumlah->text(), content);
    // The count field is hidden in manage mode, so it is shown by hand to test its filter.
    // "1x2345" becomes "123": the letter is dropped and only three digits stay.
    units()->edjmljual->show();
    QTest::keyClicks(units()->edjmljual, "1x2345");
    QCOMPARE(units()->edjmljual->text(), count);
}

// Unit DUS of 12 picked twice: quantity 24 and the note "2 DUS"; Enter prices 24 pieces.
void TestUnit::pickedUnitBecomesTheLinesQuantity()
{
    Workspace ws;
    seed();
    startProgram(ws, "MANAGER");
    openCounter();
    counterLine("B2");
    FormPenjualan->setCell(1, P::colJml, "1");
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    counterLine("A1");
    QCOMPARE(FormPenjualan->sgridData->currentRow(), 2);
    QString firstLabel, label, title;
    int width = 0;
    bool pickShown = false, panelEnabled = true;
    // The picker is modal, so its state is read inside this handler; once F3 returns, the window
    // is already closed.
    Dialogs::Script::onModal("FormItemArtikelUpdateUnitQty", [&](KForm *) {
        title = units()->windowTitle();
        width = units()->width();
        pickShown = units()->bbtnPilih->isVisible() && units()->edjmljual->isVisible();
        panelEnabled = units()->panelKelolaSat->isEnabled();
        // Before any selection the label names DUS, the first unit in grid order.
        firstLabel = units()->lbjmljual->text();
        selectUnit("PAK");
        label = units()->lbjmljual->text();
        selectUnit("DUS");
        // A count of 2 on DUS (content 12) gives quantity 2 × 12 = 24 and the note "2 DUS".
        QTest::keyClicks(units()->edjmljual, "2");
        units()->bbtnPilih->click();
    });
    FormPenjualan->sgridDataKeyUp(Qt::Key_F3);
    QCOMPARE(title, QStringLiteral("Pilih Satuan - A1 APEL"));
    QCOMPARE(width, 273);
    QVERIFY(pickShown);
    QVERIFY(!panelEnabled);
    QCOMPARE(firstLabel, QStringLiteral("Masukkan jumlah DUS : "));
    QCOMPARE(label, QStringLiteral("Masukkan jumlah PAK : "));
    QVERIFY(!units()->isVisible());
    QCOMPARE(FormPenjualan->cell(2, P::colJml), QStringLiteral("24"));
    QCOMPARE(FormPenjualan->cell(2, P::colCatatan), QStringLiteral("2 DUS"));
    QCOMPARE(FormPenjualan->sgridData->currentRow(), 2);
    QCOMPARE(FormPenjualan->sgridData->currentColumn(), int(P::colJml));
    // The pick does not price the line; Enter in the quantity does, as for a typed quantity.
    QCOMPARE(FormPenjualan->cell(2, P::colSubTotalData), QStringLiteral("0"));
    FormPenjualan->sgridDataKeyUp(Qt::Key_Return);
    // 24 pieces at 1,500 each give 36,000.
    QCOMPARE(FormPenjualan->cell(2, P::colSubTotal), QStringLiteral("36,000"));
    QCOMPARE(FormPenjualan->cell(2, P::colCatatan), QStringLiteral("2 DUS"));
    QCOMPARE(FormPenjualan->cell(1, P::colJml), QStringLiteral("1"));

    // The amount typed is exactly the total: 60,000 for B2 plus 36,000 for A1 = 96,000.
    Dialogs::Script::onModal("FormBayar", [](KForm *) {
        FormBayar->edBayar->clear();
        QTest::keyClicks(FormBayar->edBayar, "96000");
        Dialogs::Script::answer(true);
        FormBayar->bbtnBayar->click();
    });
    FormPenjualan->bbtnBayarClick();
    QList<QStringList> lines;
    for (const QVariantList &r : rows("select itemno, goodsid, qty, price, notes from transact_item order by itemno"))
        lines << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()};
    // The stored line carries quantity 24 at the piece price 1,500, with the note kept.
    QCOMPARE(lines, (QList<QStringList>{{"1", "B2", "1", "60000", ""}, {"2", "A1", "24", "1500", "2 DUS"}}));
}

void TestUnit::refusedPicker_data()
{
    // user, the line's item, the warning (empty: nothing opens at all)
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("warning");
    // A cashier is refused on rights; ADMIN passes that check.
    QTest::newRow("cashier") << "KASIR" << "A1" << "Peringatan|Hak akses terbatas untuk user terdaftar";
    QTest::newRow("item without units") << "ADMIN" << "B2" << "Peringatan|Tidak ada satuan lain.";
    // NOPE matches no item, so the line has no description. In this case no warning appears and
    // the picker is not opened.
    QTest::newRow("line without description") << "ADMIN" << "NOPE" << "";
}

void TestUnit::refusedPicker()
{
    QFETCH(QString, user);
    QFETCH(QString, code);
    QFETCH(QString, warning);
    Workspace ws;
    seed();
    startProgram(ws, user);
    openCounter();
    counterLine(code);
    // The quantity is taken before F3 so the test can show a refused picker leaves it untouched.
    const QString qty = FormPenjualan->cell(1, P::colJml);
    Dialogs::Script::clearRecords();
    FormPenjualan->sbtnF3Click();
    QCOMPARE(messages(), warning.isEmpty() ? QStringList() : QStringList{warning});
    // In both warning cases the picker counts as opened yet is not left visible; only the line
    // without description opens nothing.
    QCOMPARE(opened("FormItemArtikelUpdateUnitQty"), !warning.isEmpty());
    QVERIFY(!units()->isVisible());
    QCOMPARE(FormPenjualan->cell(1, P::colJml), qty);
    QCOMPARE(FormPenjualan->cell(1, P::colCatatan), QString());
}

void TestUnit::emptyCountIsRefused()
{
    Workspace ws;
    seed();
    startProgram(ws, "MANAGER");
    openCounter();
    counterLine("A1");
    bool stayed = false;
    Dialogs::Script::onModal("FormItemArtikelUpdateUnitQty", [&](KForm *) {
        // Pick with the count still empty raises a warning and keeps the window open.
        units()->bbtnPilih->click();
        stayed = units()->isVisible();
        // Closing by hand ends the modal run, so F3 returns.
        units()->Close();
    });
    FormPenjualan->sgridDataKeyUp(Qt::Key_F3);
    QVERIFY(stayed);
    QCOMPARE(messages(), QStringList{"Peringatan|Silahkan masukkan jumlah satuan"});
    // The line keeps its quantity "0" and gets no note.
    QCOMPARE(FormPenjualan->cell(1, P::colJml), QStringLiteral("0"));
    QCOMPARE(FormPenjualan->cell(1, P::colCatatan), QString());
}

QTEST_MAIN(TestUnit)
#include "test_unit.moc"
