/*
 * Shows the profit and loss statement of a period in a grid and prints it. Buka runs
 * KALKULASI_LABARUGI on the two date texts, and its "preview" mode writes the computed rows into
 * the grid from row 0. Cetak copies every grid cell, the hidden columns included, into MemDataset1
 * and prints it through "acc_lr.lrf". It refuses to print unless the data module's sqAccRL query
 * is active. A date picked by double-clicking either date field reloads the grid at once.
 */
#include "accounting/acc_labarugi.h"

#include "accounting/statements.h"
#include "accounting/statementwindow.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "platform/report.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

TFormAccLabaRugi *FormAccLabaRugi = nullptr;

namespace {
// Grid columns: 0 to 3 are shown, and 4 and 5 are hidden. Cetak copies all six into MemDataset1.
const int kColumns = 6;
}

TFormAccLabaRugi::TFormAccLabaRugi(QWidget *parent)
    : KForm(QStringLiteral("FormAccLabaRugi"), parent), frReport1(std::make_unique<KReport>())
{
    edtgl1 = StatementWindow::labelledEdit(this, "edtgl1", QStringLiteral("Tanggal :"), &lbtgl1);
    edtgl2 = StatementWindow::labelledEdit(this, "edtgl2", QStringLiteral("s/d "), &lbtgl2);
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");
    sgridData = StatementWindow::makeGrid(this, kColumns);

    StatementWindow::layOut(this, {lbtgl1, edtgl1, lbtgl2, edtgl2}, bbtnBuka, bbtnCetak, sgridData);

    StatementWindow::addColumnFields(MemDataset1);

    OnDoubleClick(edtgl1, [this] { edtgl1DblClick(); });
    OnDoubleClick(edtgl2, [this] { edtgl2DblClick(); });
    connect(bbtnBuka, &QPushButton::clicked, this, &TFormAccLabaRugi::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormAccLabaRugi::bbtnCetakClick);
    FormCreate();
}

TFormAccLabaRugi::~TFormAccLabaRugi() = default;

void TFormAccLabaRugi::FormCreate()
{
    setWindowTitle(QStringLiteral("Laba Rugi"));
    CalendarDialog1 = CalendarDialog2 = QDate::currentDate();
    edtgl1->setText(Statements::DateText(CalendarDialog1));
    edtgl2->setText(Statements::DateText(CalendarDialog2));
    sgridData->setRowCount(1);
    const QFontMetrics fm = fontMetrics();
    // The label column is 40 'A' widths and each amount column is 24 '0' widths, so the sizes
    // follow the font.
    sgridData->setColumnWidth(0, 40 * fm.horizontalAdvance(QLatin1Char('A')));
    for (int c = 1; c <= 3; ++c)
        sgridData->setColumnWidth(c, 24 * fm.horizontalAdvance(QLatin1Char('0')));
    for (int c = 4; c < kColumns; ++c) {
        sgridData->setColumnWidth(c, 0);
        sgridData->setColumnHidden(c, true);
    }
    // The window is 26 pixels wider than the four visible columns. With 'A' at 8 and '0' at 7
    // pixels this gives 26 + 320 + 3 × 168 = 850.
    int width = 26;
    for (int c = 0; c <= 3; ++c)
        width += sgridData->columnWidth(c);
    resize(width, 560);
}

void TFormAccLabaRugi::FormShow()
{
    const QString font = FormAppSeting->StrukFontName();
    if (!font.isEmpty()) {
        QFont f = sgridData->font();
        f.setFamily(font);
        sgridData->setFont(f);
    }
}

void TFormAccLabaRugi::FormResize()
{
    int others = 26;
    for (int c = 1; c <= 3; ++c)
        others += sgridData->columnWidth(c);
    // Column 0 takes whatever columns 1 to 3 and the 26-pixel margin leave, but never less than
    // 80. With a width of 900 and amounts of 168 each, that is 900 − 530 = 370.
    sgridData->setColumnWidth(0, qMax(80, width() - others));
}

void TFormAccLabaRugi::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first, and only then is the label column refitted to the
    // new width.
    KForm::resizeEvent(event);
    FormResize();
}

double TFormAccLabaRugi::KALKULASI_LABARUGI(const QString &mode, const QString &start, const QString &end)
{
    // The dates come from the edit texts, not from CalendarDialog1/2. The tax setting is passed as
    // the text of its field.
    const Statements::ProfitLoss p = Statements::ProfitAndLoss(Statements::ParseDateText(start), Statements::ParseDateText(end),
                                                               FormAppSeting->edPajakTotal->text());
    // Any mode other than "preview" leaves the grid untouched and only returns the net result.
    if (mode == QLatin1String("preview"))
        StatementWindow::setRows(sgridData, 0, p.rows);
    return p.net;
}

void TFormAccLabaRugi::bbtnBukaClick()
{
    // The throw for a text that is no date, or for a database error, is handled by RunAction and
    // does not leave the slot.
    RunAction([this] { KALKULASI_LABARUGI(QStringLiteral("preview"), edtgl1->text(), edtgl2->text()); });
}

void TFormAccLabaRugi::bbtnCetakClick()
{
    // The grid is printed only while the computation it came from is current.
    if (!dmKuvo->sqAccRL->Active()) {
        Dialogs::warning(QStringLiteral("Silahkan memuat ulang data anda"));
        return;
    }
    // The dataset is cleared first so that it holds exactly the grid's current rows and nothing
    // from an earlier print.
    MemDataset1.Clear();
    for (int r = 0; r < sgridData->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < kColumns; ++c)
            cells << StatementWindow::cell(sgridData, r, c);
        MemDataset1.appendRow(cells);
    }
    // The title is built from the date texts as they stand now; it fills memo9 of the layout.
    StatementWindow::Print(frReport1.get(), QStringLiteral("acc_lr.lrf"), QStringLiteral("memo9"),
                           QStringLiteral("LAPORAN LABA RUGI PERIODE ") + edtgl1->text() + QStringLiteral(" s/d ") + edtgl2->text(),
                           &MemDataset1);
}

void TFormAccLabaRugi::edtgl1DblClick()
{
    // A confirmed date reloads the grid at once. A cancelled choice leaves the grid as it was.
    if (ChooseDate(CalendarDialog1, edtgl1))
        bbtnBukaClick();
}

void TFormAccLabaRugi::edtgl2DblClick()
{
    if (ChooseDate(CalendarDialog2, edtgl2))
        bbtnBukaClick();
}
