// The one door into the books: numbering, the header and its lines as stored, the sums it
// returns, fund rows, and that it writes inside the caller's transaction.
#include "support/kuvotest.h"

#include "accounting/posting.h"
#include "core/datamodule.h"

Q_DECLARE_METATYPE(QVector<Posting::Line>)

using namespace KuvoTest;

namespace {

QString joinedLines(const QList<QVariantList> &rs)
{
    return joined(rs, QLatin1Char('\n'));
}

Posting::Entry entry(const QVector<Posting::Line> &lines)
{
    Posting::Entry e;
    e.date = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    e.notes = QStringLiteral("PEMBELIAN BERAS");
    e.contact = QStringLiteral("SUP01");
    e.docref = QStringLiteral("FAK-77");
    e.user = QStringLiteral("ADMIN");
    e.lines = lines;
    return e;
}

} // namespace

class TestPosting : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { stopProgram(); }

    void entriesAreNumberedAndStoredLineByLine_data();
    void entriesAreNumberedAndStoredLineByLine();
    void fundRowIsStoredAsGiven();
    void failureRollsBackWithTheCallersTransaction();
};

// legend: entries already in the books, lines posted, expected number, stored lines
// (itm_no|acc_no|debits|credits), returned debits and credits
void TestPosting::entriesAreNumberedAndStoredLineByLine_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QVector<Posting::Line>>("lines");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("debits");
    QTest::addColumn<double>("credits");

    QTest::newRow("two lines, first entry")
        << 0 << QVector<Posting::Line>{{"1310", 150000, 0}, {"1110", 0, 150000}} << "00000000001"
        << "1|1310|150000|0\n2|1110|0|150000" << 150000.0 << 150000.0;
    QTest::newRow("eight lines")
        << 0
        << QVector<Posting::Line>{{"1110", 9000, 0}, {"1120", 2000, 0}, {"1210", 1000, 0}, {"4120", 333.3, 0},
                                  {"4110", 0, 10000}, {"4210", 0, 2333.3}, {"5110", 4000, 0}, {"1310", 0, 4000}}
        << "00000000001"
        << "1|1110|9000|0\n2|1120|2000|0\n3|1210|1000|0\n4|4120|333.3|0\n5|4110|0|10000\n6|4210|0|2333.3\n"
           "7|5110|4000|0\n8|1310|0|4000"
        << 16333.3 << 16333.3;
    QTest::newRow("after 41 entries")
        << 41 << QVector<Posting::Line>{{"1110", 5000, 0}, {"3110", 0, 5000}} << "00000000042"
        << "1|1110|5000|0\n2|3110|0|5000" << 5000.0 << 5000.0;
    QTest::newRow("unbalanced is written and reported")
        << 0 << QVector<Posting::Line>{{"1110", 5000, 0}, {"4110", 0, 4999}} << "00000000001"
        << "1|1110|5000|0\n2|4110|0|4999" << 5000.0 << 4999.0;
}

void TestPosting::entriesAreNumberedAndStoredLineByLine()
{
    QFETCH(int, before);
    QFETCH(QVector<Posting::Line>, lines);
    QFETCH(QString, number);
    QFETCH(QString, stored);
    QFETCH(double, debits);
    QFETCH(double, credits);

    Workspace ws;
    for (int i = 1; i <= before; ++i)
        exec("insert into journal_hdr (jog_no, jog_date, jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus) "
             "values (?, 46000, 'GEN', 'LAMA', '', '', 'ADMIN', 'OK')",
             {QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'))});
    startProgram(ws, QStringLiteral("ADMIN"));

    Posting::Posted p;
    {
        WriteGuard g;
        p = Posting::PostJournal(entry(lines));
        g.commit();
    }
    QCOMPARE(p.number, number);
    QCOMPARE(p.debits, debits);
    QCOMPARE(p.credits, credits);
    QCOMPARE(p.balanced(), debits == credits);

    QCOMPARE(joinedLines(rows("select jog_cat_id, jog_notes, contact_id, docref_no, usr_id, pstatus, pusr_id, "
                         "date(jog_date), pdatetime is not null from journal_hdr where jog_no=?",
                         {number})),
             "GEN|PEMBELIAN BERAS|SUP01|FAK-77|ADMIN|OK|ADMIN|2026-03-14|1");
    QCOMPARE(joinedLines(rows("select itm_no, acc_no, debits, credits from journal_itm where jog_no=? order by itm_no", {number})),
             stored);
    QCOMPARE(scalar("select count(*) from journal_hdr").toInt(), before + 1);
    QCOMPARE(integrityCheck(), "ok");
}

void TestPosting::fundRowIsStoredAsGiven()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("ADMIN"));
    Posting::Fund f;
    f.name = QStringLiteral("BANK KELUAR");
    f.date = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
    f.credit = 75000;
    f.type = QStringLiteral("BANK");
    f.notes = QStringLiteral("BAYAR LISTRIK");
    f.contact = QStringLiteral("PLN");
    f.trxid = QStringLiteral("NA");
    {
        WriteGuard g;
        Posting::PostFund(f);
        g.commit();
    }
    QCOMPARE(joinedLines(rows("select dananame, strftime('%Y-%m-%d %H:%M', sdate), debet, kredit, ttype, notes, contactid, trxid "
                         "from danaku")),
             "BANK KELUAR|2026-03-14 09:30|0|75000|BANK|BAYAR LISTRIK|PLN|NA");
}

void TestPosting::failureRollsBackWithTheCallersTransaction()
{
    Workspace ws;
    startProgram(ws, QStringLiteral("ADMIN"));
    const bool ok = RunAction([] {
        WriteGuard g;
        Posting::PostJournal(entry({{"1110", 5000, 0}, {"3110", 0, 5000}}));
        Posting::Fund f;
        f.name = QStringLiteral("KAS MASUK");
        f.date = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
        f.debit = 5000;
        f.type = QStringLiteral("KAS");
        Posting::PostFund(f);
        // The caller's next statement fails before it commits.
        dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("insert into no_such_table values (1)"));
        g.commit();
    });
    QVERIFY(!ok);
    // Something unrelated is committed afterwards: nothing of the failed entry may ride along.
    {
        WriteGuard g;
        dmKuvo->ExecQuery(dmKuvo->sqAll, QStringLiteral("update usropr set status=status where username='ADMIN'"));
        g.commit();
    }
    QCOMPARE(scalar("select count(*) from journal_hdr").toInt(), 0);
    QCOMPARE(scalar("select count(*) from journal_itm").toInt(), 0);
    QCOMPARE(scalar("select count(*) from danaku").toInt(), 0);
    // The next entry takes the first number.
    {
        WriteGuard g;
        QCOMPARE(Posting::PostJournal(entry({{"1110", 1, 0}, {"3110", 0, 1}})).number, "00000000001");
        g.commit();
    }
}

QTEST_MAIN(TestPosting)
#include "test_posting.moc"
