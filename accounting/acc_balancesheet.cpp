/*
 * Builds the balance sheet for the date in edtgl1. Buka parses that date and asks
 * Statements::Balance for the rows, passing the tax total from the settings. It writes the rows
 * into the three-column grid from row 0. Cetak copies every grid row into MemDataset1 and prints
 * it through "acc_blsheet.lrf". A double click on the date lets the user choose a new date and
 * reloads when one is chosen.
 */
#include "accounting/acc_balancesheet.h"

#include "accounting/statements.h"
#include "accounting/statementwindow.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/report.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

TFormAccBalanceSheet *FormAccBalanceSheet = nullptr;

TFormAccBalanceSheet::TFormAccBalanceSheet(QWidget *parent)
    : KForm(QStringLiteral("FormAccBalanceSheet"), parent), frReport1(std::make_unique<KReport>())
{
    edtgl1 = StatementWindow::labelledEdit(this, "edtgl1", QStringLiteral("Periode :"), &lbtgl1);
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");
    sgridData = StatementWindow::makeGrid(this, 3);

    StatementWindow::layOut(this, {lbtgl1, edtgl1}, bbtnBuka, bbtnCetak, sgridData);

    StatementWindow::addColumnFields(MemDataset1);

    OnDoubleClick(edtgl1, [this] { edtgl1DblClick(); });
    connect(bbtnBuka, &QPushButton::clicked, this, &TFormAccBalanceSheet::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormAccBalanceSheet::bbtnCetakClick);
    FormCreate();
}

TFormAccBalanceSheet::~TFormAccBalanceSheet() = default;

void TFormAccBalanceSheet::FormCreate()
{
    setWindowTitle(QStringLiteral("NERACA"));
    // The balance date starts as today.
    CalendarDialog1 = QDate::currentDate();
    edtgl1->setText(Statements::DateText(CalendarDialog1));
    // A heading row fills the grid until Buka loads the accounts.
    StatementWindow::setRows(sgridData, 0, {{QStringLiteral("AKTIVA LANCAR")}});
    const QFontMetrics fm = fontMetrics();
    sgridData->setColumnWidth(0, 50 * fm.horizontalAdvance(QLatin1Char('A')));
    sgridData->setColumnWidth(1, 25 * fm.horizontalAdvance(QLatin1Char('0')));
    sgridData->setColumnWidth(2, 25 * fm.horizontalAdvance(QLatin1Char('0')));
    // Example: 'A' 8 px and '0' 7 px give 400 + 175 + 175 + 26 = 776 px wide.
    resize(sgridData->columnWidth(0) + sgridData->columnWidth(1) + sgridData->columnWidth(2) + 26, 600);
}

void TFormAccBalanceSheet::FormShow()
{
    const QString font = FormAppSeting->StrukFontName();
    // An empty font name from the settings keeps the grid's own font.
    if (!font.isEmpty()) {
        QFont f = sgridData->font();
        f.setFamily(font);
        sgridData->setFont(f);
    }
}

void TFormAccBalanceSheet::FormResize()
{
    // Column 0 takes what the amount columns leave, never below 80 px.
    sgridData->setColumnWidth(0, qMax(80, width() - sgridData->columnWidth(1) - sgridData->columnWidth(2) - 26));
}

void TFormAccBalanceSheet::resizeEvent(QResizeEvent *event)
{
    KForm::resizeEvent(event);
    FormResize();
}

double TFormAccBalanceSheet::OPEN_BALANCE_ACC(const QString &acc_no, int side)
{
    const QDate date = Statements::ParseDateText(edtgl1->text());
    TSQLQuery *q = dmKuvo->sqAll;
    dmKuvo->OpenQuery(q,
                      QStringLiteral("select sum(ji.debits) as debits, sum(ji.credits) as credits from journal_itm ji, "
                                     "journal_hdr jh where jh.jog_no=ji.jog_no and ji.acc_no=? and date(jh.jog_date)<=?"),
                      {acc_no, date.toString(QStringLiteral("yyyy-MM-dd"))});
    const double debits = q->FieldByName(QStringLiteral("debits")).AsFloat();
    const double credits = q->FieldByName(QStringLiteral("credits")).AsFloat();
    // Example: debits 500 and credits 200 give 300 for side 0 and -300 for side 1.
    return side == 0 ? debits - credits : credits - debits;
}

void TFormAccBalanceSheet::OPEN_BALANCE()
{
    const Statements::BalanceSheet b =
        Statements::Balance(Statements::ParseDateText(edtgl1->text()), FormAppSeting->edPajakTotal->text());
    StatementWindow::setRows(sgridData, 0, b.rows);
}

void TFormAccBalanceSheet::bbtnBukaClick()
{
    // OPEN_BALANCE may throw on a database error or a bad date; RunAction contains that.
    RunAction([this] { OPEN_BALANCE(); });
}

void TFormAccBalanceSheet::bbtnCetakClick()
{
    // Printing needs the shared sqAccBalance query open; otherwise the user is told to reload.
    if (!dmKuvo->sqAccBalance->Active()) {
        Dialogs::warning(QStringLiteral("Silahkan memuat ulang data anda"));
        return;
    }
    MemDataset1.Clear();
    // Row 0 is copied as well, so the heading rows print with the figures.
    for (int r = 0; r < sgridData->rowCount(); ++r)
        MemDataset1.appendRow({StatementWindow::cell(sgridData, r, 0), StatementWindow::cell(sgridData, r, 1),
                               StatementWindow::cell(sgridData, r, 2)});
    StatementWindow::Print(frReport1.get(), QStringLiteral("acc_blsheet.lrf"), QStringLiteral("memo9"),
                           QStringLiteral("LAPORAN NERACA ") + edtgl1->text(), &MemDataset1);
}

void TFormAccBalanceSheet::edtgl1DblClick()
{
    // Reloads only when ChooseDate reports a chosen date.
    if (ChooseDate(CalendarDialog1, edtgl1))
        bbtnBukaClick();
}
