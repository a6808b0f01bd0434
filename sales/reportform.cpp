/*
 * Holds what every sales report window needs: two read-only date fields that start at today and
 * open a calendar on double-click, builders for edits, hour edits, buttons and the string grid,
 * and checks run before loading or printing. A chosen date reloads the report through the
 * subclass's bbtnBukaClick. Only subclasses make the grid, through makeGrid, so FormCreate tests
 * sgridData while hasRows and gridToTable expect it to be set.
 */
#include "sales/reportform.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/memtable.h"
#include "platform/report.h"
#include "sales/salesreports.h"

#include <QEvent>
#include <QHBoxLayout>

TSalesReportForm::TSalesReportForm(const QString &name, const QString &caption, QWidget *parent)
    : KForm(name, parent)
{
    setWindowTitle(caption);
    // Both dates start equal, so the first period is the single day of today.
    CalendarDialog1 = QDate::currentDate();
    CalendarDialog2 = CalendarDialog1;
    edtgl1 = makeDateEdit("edtgl1");
    edtgl2 = makeDateEdit("edtgl2");
    // setDate stores the date and shows it through SalesReports::DayText in the same step.
    setDate(1, CalendarDialog1);
    setDate(2, CalendarDialog2);
    OnDoubleClick(edtgl1, [this] { edtgl1DblClick(); });
    OnDoubleClick(edtgl2, [this] { edtgl2DblClick(); });
}

void TSalesReportForm::edtgl1DblClick()
{
    // A cancelled calendar leaves the report as loaded; only a chosen date reloads it.
    if (PickDate(1))
        bbtnBukaClick();
}

void TSalesReportForm::edtgl2DblClick()
{
    if (PickDate(2))
        bbtnBukaClick();
}

void TSalesReportForm::FormCreate()
{
    // The grid exists only once a subclass has made it, hence the null test.
    setDate(1, QDate::currentDate());
    setDate(2, QDate::currentDate());
    if (sgridData)
        sgridData->clearRows();
}

TSalesReportForm::~TSalesReportForm()
{
    // The form owns the report of the last print, so it is deleted with the form.
    delete frReport1;
}

void TSalesReportForm::edjam1KeyPress(QChar &key)
{
    const char16_t c = key.unicode();
    // Any other character becomes a null character: "8:30" passes whole, while "8.30" loses its
    // dot.
    if (!(c >= u'0' && c <= u'9') && c != u':' && c != u'\b' && c != u'\t')
        key = QChar();
}

bool TSalesReportForm::PickDate(int which)
{
    // Any value other than 1 picks the last date.
    return which == 1 ? ChooseDate(CalendarDialog1, edtgl1) : ChooseDate(CalendarDialog2, edtgl2);
}

void TSalesReportForm::setDate(int which, const QDate &date)
{
    (which == 1 ? CalendarDialog1 : CalendarDialog2) = date;
    (which == 1 ? edtgl1 : edtgl2)->setText(SalesReports::DayText(date));
}

QWidget *TSalesReportForm::labelled(const QString &label, QWidget *field)
{
    auto *box = new QWidget(this);
    auto *lay = new QHBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);
    auto *l = new QLabel(label, box);
    // The buddy lets the label's shortcut move focus to its field.
    l->setBuddy(field);
    lay->addWidget(l);
    lay->addWidget(field);
    return box;
}

QLineEdit *TSalesReportForm::makeEdit(const char *name)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLineEdit *TSalesReportForm::makeDateEdit(const char *name)
{
    QLineEdit *e = makeEdit(name);
    e->setReadOnly(true);
    e->setFixedWidth(100);
    return e;
}

QLineEdit *TSalesReportForm::makeHourEdit(const char *name, const QString &text)
{
    QLineEdit *e = makeEdit(name);
    // Typed, pasted or dropped alike: five characters of a time.
    Field::Text(e, Field::FromKeyPress([this](QChar &k) { edjam1KeyPress(k); }), 5);
    e->setText(text);
    e->setFixedWidth(56);
    return e;
}

QPushButton *TSalesReportForm::makeButton(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

KStringGrid *TSalesReportForm::makeGrid(const QStringList &titles)
{
    // Every grid gets the object name "sgridData"; the caller stores it in sgridData.
    return new KStringGrid(QStringLiteral("sgridData"), titles, this);
}

bool TSalesReportForm::hoursValid(QLineEdit *jam1, QLineEdit *jam2)
{
    // Both bounds are parsed as OpenPeriodik and LoadPerolehan parse them, ":00" on the first and
    // ":59" on the last, so an hour that passes here passes there: "8:05" as the last hour gives
    // 08:05:59, and "25:00" throws.
    try {
        SalesReports::TimeBound(CalendarDialog1, jam1->text(), QStringLiteral(":00"));
        SalesReports::TimeBound(CalendarDialog2, jam2->text(), QStringLiteral(":59"));
        return true;
    } catch (const std::exception &e) {
        Dialogs::applicationError(e);
        return false;
    }
}

bool TSalesReportForm::hasRows()
{
    // Row 0 holds the titles, so two rows mean at least one data row.
    if (sgridData->RowCount() >= 2)
        return true;
    Dialogs::warning(QStringLiteral("Silahkan memuat ulang data anda"));
    return false;
}

void TSalesReportForm::gridToTable(KMemDataset &table) const
{
    table.Clear();
    // Starting at 1 skips the title row.
    for (int r = 1; r < sgridData->RowCount(); ++r)
        table.appendRow(sgridData->rowCells(r));
}

bool TSalesReportForm::warnIf(const QString &text)
{
    // An empty text, as CheckPeriod returns for a usable period, shows nothing.
    if (text.isEmpty())
        return false;
    Dialogs::warning(text);
    return true;
}

