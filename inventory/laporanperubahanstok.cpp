/*
 * Builds the "Perubahan (Tambahan) Stok" report of stock movements for a range of days, optionally
 * narrowed to one item, and shows it in a window with a grid, a totals line and a line chart.
 * StockChangeReport::Load runs the queries and returns a Result of ready-made grid rows, with
 * totals when only movements are listed, or with chart points when the item's sale lines are
 * merged in. The form keeps the two chosen days, calls Load from bbtnBukaClick, and fills the
 * grid, the totals label and, for a merged load, the chart. Printing copies the visible grid
 * columns into an in-memory dataset for a report template. A committed write on the data module
 * clears m_loaded, so printing asks for a fresh load.
 */
#include "inventory/laporanperubahanstok.h"
#include "core/datamodule.h"
#include "core/dates.h"
#include "core/global.h"
#include "core/shopreport.h"
#include "inventory/itemartikel.h"
#include "inventory/laporanstock.h"
#include "platform/chartaxis.h"
#include "platform/dialogs.h"
#include "platform/gridfit.h"
#include "platform/keyfilter.h"
#include "platform/memtable.h"
#include "platform/named.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "platform/stringgrid.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QLocale>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <stdexcept>

// The window's shared instance; it starts null and is not set in this file.
TFormLaporanPerubahanStok *FormLaporanPerubahanStok = nullptr;

namespace StockChangeReport {

namespace {

// Only the date part is shown in the grid; the time survives in the hidden colWaktu key.
QString shortDate(const QDateTime &t)
{
    return Dates::ShortText(t.date());
}

// One grid row of a movement or a sale line; the query's columns are goodsid, description, the
// date, qty, value, the note (movement) or sale number, and the operator.
QStringList rowOf(TSQLQuery *q, int i, QDate *day)
{
    // The date is handed back through day so Load can blank repeated dates without parsing the
    // formatted text.
    const QDateTime t = Dates::fromStored(q->Value(i, 2));
    *day = t.date();
    const qlonglong qty = q->Value(i, 3).toLongLong();
    QStringList r(colCount);
    r[colTanggal] = shortDate(t);
    r[colKode] = q->Value(i, 0).toString();
    r[colNama] = q->Value(i, 1).toString();
    // colJumlah and colNilai hold formatted amounts for display; the raw quantity goes to colQty.
    r[colJumlah] = Amount::Format(double(qty));
    r[colNilai] = Amount::Format(q->Value(i, 4).toDouble());
    r[colKeterangan] = q->Value(i, 5).toString();
    r[colOP] = q->Value(i, 6).toString();
    // An invalid time gives an empty key, and an empty key sorts before every other key when the
    // rows are merged.
    r[colWaktu] = t.isValid() ? t.toString(QStringLiteral("yyyyMMddHHmm")) : QString();
    // The chart reads its y values from this plain number, because the formatted colJumlah text is
    // not meant to be parsed.
    r[colQty] = QString::number(qty);
    return r;
}

} // namespace

Result Load(const QDate &from, const QDate &to, const QString &item, bool withSales)
{
    Result r;
    const bool filtered = !item.isEmpty();
    // Sales are merged only when an item is given; withSales alone has no effect.
    r.merged = filtered && withSales;
    const QString clause = filtered ? StockReport::FilterClause() : QString();
    // Days are bound as yyyy-MM-dd text to compare with date(...) of the stored times, so both
    // ends of the range are whole days.
    QVariantList params = {from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd"))};
    // The filter's two values follow the two dates, matching where the clause is placed after the
    // date conditions; the sales query reuses the same list.
    if (filtered)
        params += StockReport::FilterParams(item);

    // Movements of quantity 0 (a new item's seed row) are left out; deleted items are not.
    TSQLQuery *q = dmKuvo->sqLapRekapStok;
    dmKuvo->OpenQuery(q,
                      QStringLiteral(" select g.goodsid, g.description, s.sdate, s.qty, (s.moneyval*s.qty) as moneyval, "
                                     "s.notes, s.operator from goods g, itemaddstock s where g.goodsid=s.goodsid "
                                     "and s.qty<>0 and date(s.sdate) >= ? and date(s.sdate) <= ? ")
                          + clause + QStringLiteral(" order by date(s.sdate), s.stockidx"),
                      params);
    // The item text goes into the caption as typed, so an empty filter ends the caption with "#".
    r.caption = QStringLiteral("Perubahan (Tambahan) Stok #") + item;
    qlonglong qtySum = 0;
    double valueSum = 0;
    QDate previous;
    const int n = q->RecordCount();
    for (int i = 0; i < n; ++i) {
        QDate day;
        QStringList row = rowOf(q, i, &day);
        // Only a day's first row carries its date, unless the sales are merged in.
        if (!r.merged && i > 0 && day == previous)
            row[colTanggal].clear();
        previous = day;
        // The sums read the query values directly, not the formatted cells.
        qtySum += q->Value(i, 3).toLongLong();
        valueSum += q->Value(i, 4).toDouble();
        r.rows.append(row);
    }
    // Totals are computed for every load but are cleared again below when sales are merged.
    r.totals = QStringLiteral("Total item: ") + Amount::Format(double(qtySum)) + QStringLiteral("     Total Nilai: ")
        + Amount::Format(valueSum);
    // Without merged sales, the caption, rows and totals are final and no chart points are
    // produced.
    if (!r.merged)
        return r;

    r.caption = QStringLiteral("Perubahan Detil Stok #") + item;
    // Lines of quantity 0 (cancelled sales) are left out.
    TSQLQuery *s = dmKuvo->sqAll;
    // Sale lines are read with the same date range and filter into the same column layout, so
    // rowOf serves both queries.
    dmKuvo->OpenQuery(s,
                      QStringLiteral(" select g.goodsid, g.description, th.tdate, ti.qty, (ti.price*ti.qty) as moneyval, "
                                     "th.tnumber, th.operator from goods g, transact_hdr th, transact_item ti "
                                     "where g.goodsid=ti.goodsid and ti.tnumber=th.tnumber and ti.qty<>0 "
                                     "and date(th.tdate) >= ? and date(th.tdate) <= ? ")
                          + clause + QStringLiteral(" order by date(th.tdate), th.tnumber, ti.itemno"),
                      params);
    const int sales = s->RecordCount();
    for (int i = 0; i < sales; ++i) {
        QDate day;
        r.rows.append(rowOf(s, i, &day));
    }
    // A merged list mixes movements and sales, so it shows no totals line.
    r.totals.clear();
    // Time order; a movement and a sale of the same minute keep that order.
    std::stable_sort(r.rows.begin(), r.rows.end(),
                     [](const QStringList &a, const QStringList &b) { return a.at(colWaktu) < b.at(colWaktu); });
    // x is the YYMMDD part of the time key: "202403151030" gives mid(2,6) = "240315", which is
    // 240315. y is that row's own quantity, not a running balance, and there is one point per row,
    // in row order.
    for (const QStringList &row : std::as_const(r.rows))
        r.points.append(QPointF(row.at(colWaktu).mid(2, 6).toInt(), row.at(colQty).toDouble()));
    // The series is named after the last row's item; with no rows the title is just "Stok ".
    r.seriesTitle = QStringLiteral("Stok ") + (r.rows.isEmpty() ? QString() : r.rows.last().at(colNama));
    return r;
}

} // namespace StockChangeReport

using namespace StockChangeReport;

// Builds the widgets, wires the actions, and sets the creation state: both days today, an empty
// item field, and a disabled "Stok Keluar" box.
TFormLaporanPerubahanStok::TFormLaporanPerubahanStok(QWidget *parent)
    : KForm(QStringLiteral("FormLaporanPerubahanStok"), parent)
{
    setWindowTitle(QStringLiteral("Perubahan (Tambahan) Stok"));

    edtgl1 = named(new QLineEdit(this), "edtgl1");
    edtgl2 = named(new QLineEdit(this), "edtgl2");
    for (QLineEdit *e : {edtgl1, edtgl2}) {
        e->setReadOnly(true);
        e->setMaximumWidth(110);
    }
    edArtikel = named(new QLineEdit(this), "edArtikel");
    // Letters (upper-cased) and digits however they arrive, as long as an item code.
    Field::Code(edArtikel, QString(), 25, Field::Always());
    CheckBox1 = named(new QCheckBox(QStringLiteral("Stok Keluar"), this), "CheckBox1");
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");

    sgridData = named(new KStringGrid(this), "sgridData");
    sgridData->setTitles({QStringLiteral("Tanggal"), QStringLiteral("Kode"), QStringLiteral("Nama Deskripsi"),
                          QStringLiteral("Jumlah"), QStringLiteral("Nilai (Rp)"), QStringLiteral("Keterangan"),
                          QStringLiteral("OP"), QString(), QString()});
    // The day and the code stay whole; the name and the note give way.
    sgridData->setColumnWidths({std::max(80, GridFit::DateWidth(sgridData)), std::max(110, GridFit::CodeWidth(sgridData)),
                                200, 70, 100, 170, 80, 0, 0});
    // The grid asks this form for each cell's alignment.
    sgridData->setAlignment([this](int col, int row) { return sgridDataPrepareCanvas(col, row); });

    PanelTotal = named(new QLabel(this), "PanelTotal");
    PanelTotal->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    PanelTotal->setAlignment(Qt::AlignCenter);
    // The label keeps one text line's height even while it is empty.
    PanelTotal->setMinimumHeight(PanelTotal->fontMetrics().height() + 12);

    auto *chart = new QChart;
    Chart1LineSeries1 = new QLineSeries;
    Chart1LineSeries1->setObjectName(QStringLiteral("Chart1LineSeries1"));
    Chart1LineSeries1->setColor(Qt::red);
    // A day with one movement is a point, not a line: the points are drawn too.
    Chart1LineSeries1->setPointsVisible(true);
    Chart1LineSeries1->setMarkerSize(5);
    chart->addSeries(Chart1LineSeries1);
    // The points keep their day numbers (YYMMDD); the axis names those days as dates.
    auto *axisX = new QCategoryAxis;
    axisX->setTitleText(QStringLiteral("Tanggal"));
    auto *axisY = new QValueAxis;
    axisY->setTitleText(QStringLiteral("Jumlah"));
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    Chart1LineSeries1->attachAxis(axisX);
    Chart1LineSeries1->attachAxis(axisY);
    chart->legend()->setAlignment(Qt::AlignTop);
    Chart1 = named(new QChartView(chart), "Chart1");
    Chart1->setRenderHint(QPainter::Antialiasing);
    // Fewer points after a reload leave no trace of the earlier ones' marks.
    Chart1->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    pnChart = named(new QWidget(this), "pnChart");
    auto *chartLay = new QVBoxLayout(pnChart);
    chartLay->setContentsMargins(0, 0, 0, 0);
    chartLay->addWidget(Chart1);
    pnChart->setFixedHeight(260);

    // The hidden label's text serves as a once-only flag: FormShow loads only while it still reads
    // "noopen".
    noopen = named(new QLabel(QStringLiteral("noopen"), this), "noopen");
    noopen->hide();
    // Seven fields, in the order of the grid columns colTanggal..colOP, which the print loop
    // copies into them.
    MemDataset1 = std::make_unique<KMemDataset>();
    MemDataset1->addField(QStringLiteral("mdsTanggal"), 11);
    MemDataset1->addField(QStringLiteral("mdsKode"), 20);
    MemDataset1->addField(QStringLiteral("mdsDeskripsi"), 50);
    MemDataset1->addField(QStringLiteral("mdsJumlah"), 13);
    MemDataset1->addField(QStringLiteral("mdsNilai"), 13);
    MemDataset1->addField(QStringLiteral("mdsKeterangan"), 30);
    MemDataset1->addField(QStringLiteral("mdsOP"), 30);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tanggal :"), this));
    top->addWidget(edtgl1);
    top->addWidget(new QLabel(QStringLiteral("s/d "), this));
    top->addWidget(edtgl2);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Item Artikel: "), this));
    top->addWidget(edArtikel, 1);
    top->addWidget(CheckBox1);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(sgridData, 1);
    lay->addWidget(PanelTotal);
    lay->addWidget(pnChart);
    lay->addWidget(noopen);
    resize(900, 640);

    // Editing the item field ticks "Stok Keluar" and enables it while the field has text.
    connect(edArtikel, &QLineEdit::textChanged, this, &TFormLaporanPerubahanStok::edArtikelKeyUp);
    connect(bbtnBuka, &QPushButton::clicked, this, &TFormLaporanPerubahanStok::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormLaporanPerubahanStok::bbtnCetakClick);
    // A committed write anywhere discards what this window loaded: printing then asks for a load.
    if (dmKuvo)
        connect(dmKuvo, &TdmKuvo::committed, this, [this] { m_loaded = false; });
    OnDoubleClick(edtgl1, [this] { edtgl1DblClick(); });
    OnDoubleClick(edtgl2, [this] { edtgl2DblClick(); });
    OnDoubleClick(edArtikel, [this] { edArtikelDblClick(); });
    // The chart's viewport receives the double-click, which saves the chart as a picture.
    OnDoubleClick(Chart1->viewport(), [this] { Chart1DblClick(); });

    // Creation: both dates today, no item, the grid's title row only, no chart.
    CalendarDialog1 = CalendarDialog2 = QDate::currentDate();
    showDates();
    edArtikel->clear();
    CheckBox1->setChecked(false);
    // The box stays disabled until an item is entered, since Load merges sales only for an item.
    CheckBox1->setEnabled(false);
    pnChart->hide();
}

TFormLaporanPerubahanStok::~TFormLaporanPerubahanStok()
{
    delete frReport1;
}

void TFormLaporanPerubahanStok::showDates()
{
    edtgl1->setText(Dates::ShortText(CalendarDialog1));
    edtgl2->setText(Dates::ShortText(CalendarDialog2));
}

// The form is centred on each show, but the report is loaded automatically only on the first one,
// after which the flag is set to "opened".
void TFormLaporanPerubahanStok::FormShow()
{
    CentreOnScreen();
    if (noopen->text() == QLatin1String("noopen")) {
        bbtnBukaClick();
        noopen->setText(QStringLiteral("opened"));
    }
}

Qt::Alignment TFormLaporanPerubahanStok::sgridDataPrepareCanvas(int aCol, int aRow) const
{
    Q_UNUSED(aRow);
    // Only the quantity and value columns are numeric, so only they are right-aligned.
    return aCol == colJumlah || aCol == colNilai ? Qt::AlignRight : Qt::AlignLeft;
}

void TFormLaporanPerubahanStok::edtgl1DblClick()
{
    // The report reloads only when a day was actually chosen.
    if (ChooseDate(CalendarDialog1, edtgl1))
        bbtnBukaClick();
}

void TFormLaporanPerubahanStok::edtgl2DblClick()
{
    if (ChooseDate(CalendarDialog2, edtgl2))
        bbtnBukaClick();
}

void TFormLaporanPerubahanStok::edArtikelKeyUp()
{
    // Every edit resets the box from the text, so a manual untick is overwritten by the next
    // keystroke.
    const bool item = !edArtikel->text().isEmpty();
    CheckBox1->setChecked(item);
    CheckBox1->setEnabled(item);
}

void TFormLaporanPerubahanStok::edArtikelDblClick()
{
    // Without the item list window, the double-click does nothing.
    if (!FormItemArtikel)
        return;
    // The list writes the chosen code back (and ticks "Stok Keluar"); the report is not reloaded.
    FormItemArtikel->MenuPilih->setEnabled(true);
    FormItemArtikel->edcaller->setText(QStringLiteral("LAPPERUBAHANSTOK"));
    FormItemArtikel->ShowModal();
}

void TFormLaporanPerubahanStok::bbtnBukaClick()
{
    // The old chart is cleared before the date check, so a rejected range or a failed load never
    // leaves a previous chart on show.
    pnChart->hide();
    Chart1LineSeries1->clear();
    // Equal days are accepted; only a start after the end is refused.
    if (CalendarDialog1 > CalendarDialog2) {
        Dialogs::warning(QStringLiteral("Tanggal awal harus lebih kecil dari tanggal akhir"));
        return;
    }
    RunAction([this] {
        const Result r = Load(CalendarDialog1, CalendarDialog2, edArtikel->text(), CheckBox1->isChecked());
        setWindowTitle(r.caption);
        sgridData->setRows(r.rows);
        PanelTotal->setText(r.totals);
        // Any completed load makes printing possible, even one that returned no rows.
        m_loaded = true;
        // A movement-only load keeps the chart hidden.
        if (!r.merged)
            return;
        Chart1LineSeries1->replace(r.points);
        Chart1LineSeries1->setName(r.seriesTitle);
        // The days of the points as dates (with their year when the list spans years); the
        // quantities on whole steps, with a margin so no point sits on the frame.
        QList<QPair<double, QString>> days;
        // The range starts at 0..1 so it always spans zero and at least one unit: points -3 and 5
        // give -3..5, and all-zero points give 0..1.
        double y0 = 0, y1 = 1;
        for (const QPointF &p : r.points) {
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
        const auto dayOf = [](const QStringList &row) {
            return QDate::fromString(row.at(colWaktu).left(8), QStringLiteral("yyyyMMdd"));
        };
        // Rows are in time order, so comparing the first and last rows' years tells whether the
        // list spans years.
        const bool years = !r.rows.isEmpty() && dayOf(r.rows.first()).year() != dayOf(r.rows.last()).year();
        // Each point was built from the row at the same index, so row i gives point i its date
        // label.
        for (int i = 0; i < r.points.size() && i < r.rows.size(); ++i) {
            const QDate d = dayOf(r.rows.at(i));
            days.append({r.points.at(i).x(), years ? Dates::ShortText(d) : Dates::DayMonthText(d)});
        }
        // The chart holds only the two axes added in the constructor, so every axis that is not
        // the category axis is the value axis.
        for (QAbstractAxis *axis : Chart1->chart()->axes()) {
            if (auto *dayAxis = qobject_cast<QCategoryAxis *>(axis))
                FitDayAxis(dayAxis, days);
            else
                FitWholeAxis(static_cast<QValueAxis *>(axis), y0, y1);
            axis->setVisible(true);
        }
        pnChart->show();
    });
}

void TFormLaporanPerubahanStok::SaveChart(const QString &fileName) const
{
    // The chart view's widget grab is written as a BMP; a failed write becomes an exception.
    if (!Chart1->grab().save(fileName, "BMP"))
        throw std::runtime_error(QStringLiteral("Gambar grafik tidak dapat ditulis ke \"%1\".").arg(fileName).toStdString());
}

void TFormLaporanPerubahanStok::Chart1DblClick()
{
    const auto chosen = Dialogs::saveFile(QStringLiteral("Simpan Gambar"), QStringLiteral("Bitmaps (*.bmp)"));
    if (!chosen)
        return;
    QString fileName = *chosen;
    // A name without an extension gets ".bmp" added.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".bmp");
    RunAction([&] { SaveChart(fileName); });
}

void TFormLaporanPerubahanStok::bbtnCetakClick()
{
    // A fixed file name in the work folder is overwritten on every print.
    const QString picture = Paths::workFile(QStringLiteral("lapstok.bmp"));
    RunAction([&] {
        // The chart's picture is only for this print: it goes however the print ends.
        const auto removePicture = qScopeGuard([&] {
            if (QFile::exists(picture))
                QFile::remove(picture);
        });
        // The picture is written only while the chart panel is shown, which means only after a
        // merged load.
        if (!pnChart->isHidden())
            SaveChart(picture);
        if (!m_loaded) {
            Dialogs::warning(QStringLiteral("Silahkan tekan tombol \"Buka\" untuk memuat data"));
            return;
        }
        MemDataset1->Clear();
        // Row 0 is the title row. Only the seven visible columns are copied, not the hidden time
        // key and quantity.
        for (int row = 1; row < sgridData->RowCount(); ++row) {
            QStringList values;
            for (int col = colTanggal; col <= colOP; ++col)
                values << sgridData->cell(row, col);
            MemDataset1->appendRow(values);
        }
        // A null report ends the print here.
        KReport *r = ShopReport::Renew(frReport1, QStringLiteral("storkprpt.lrf"));
        // The && chain stops at the first setText that fails, and no data source is attached after
        // such a failure.
        const bool ok = r
            && r->setText(QStringLiteral("memo4"), QStringLiteral("REKAPITULASI PERUBAHAN STOK ") + edtgl1->text()
                                                       + QStringLiteral(" s/d ") + edtgl2->text())
            && r->setText(QStringLiteral("memo12"), PanelTotal->text());
        if (!ok)
            return;
        r->setDataSource(MemDataset1.get());
        // When no printer is set up for the report, the preview is not shown.
        if (!ShopReport::ToReportPrinter(*r))
            return;
        r->ShowReport();
    });
}
