#include "accounting/dana.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "core/roles.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/report.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>

TFormDana *FormDana = nullptr;

namespace {
const QString kSemua = QStringLiteral("SEMUA DANA");
const QString kMain = QStringLiteral("FormMain");
const QString kMenu = QStringLiteral("MenuDanaRekapKasBank");
} // namespace

// ---- the rows ----

namespace DanaReport {

QStringList Books()
{
    return {kSemua, QStringLiteral("KAS"), QStringLiteral("BANK")};
}

Result Load(const QDate &start, const QDate &end, const QString &book)
{
    // The day text also feeds the report's date column.
    QString sql = QStringLiteral(" select *, strftime('%d-%m-%Y', sdate) as tanggal from danaku "
                                 " where date(sdate) >= ? and date(sdate) <= ? ");
    QVariantList params{start.toString(Qt::ISODate), end.toString(Qt::ISODate)};
    if (book != kSemua) {
        sql += QStringLiteral(" and ttype=? ");
        params << book;
    }
    sql += QStringLiteral(" order by date(sdate), danaidx ");
    TSQLQuery *q = dmKuvo->sqLapDana;
    dmKuvo->OpenQuery(q, sql, params);

    const QStringList fields = q->FieldNames();
    auto column = [&fields](const char *name) { return int(fields.indexOf(QString::fromLatin1(name))); };
    const int cDay = column("tanggal"), cName = column("dananame"), cNotes = column("notes"), cDebet = column("debet"),
              cKredit = column("kredit"), cRef = column("trxid"), cContact = column("contactid");

    Result r;
    const int n = q->RecordCount();
    r.rows.reserve(size_t(n));
    QString lastDay;
    QDate day;
    for (int i = 0; i < n; ++i) {
        Row row;
        const QString dayText = q->Value(i, cDay).toString();
        row.firstOfDay = i == 0 || dayText != lastDay;
        if (row.firstOfDay) {
            lastDay = dayText;
            day = QDate::fromString(dayText, QStringLiteral("dd-MM-yyyy"));
        }
        row.day = day;
        row.name = q->Value(i, cName).toString();
        row.notes = q->Value(i, cNotes).toString();
        row.debet = q->Value(i, cDebet).toDouble();
        row.kredit = q->Value(i, cKredit).toDouble();
        row.ref = q->Value(i, cRef).toString();
        row.contact = q->Value(i, cContact).toString();
        r.debet += row.debet;
        r.kredit += row.kredit;
        r.rows.push_back(std::move(row));
    }
    return r;
}

QString TotalsLine(double debet, double kredit)
{
    return QStringLiteral("Total    debet Rp") + Amount::Format(debet) + QStringLiteral("    kredit Rp")
           + Amount::Format(kredit) + QStringLiteral("    selisih debet-kredit Rp") + Amount::Format(debet - kredit);
}

} // namespace DanaReport

// ---- the grid ----

// Shows the rows of the last load; cells are made only for the rows on screen.
class TFormDana::Model : public QAbstractTableModel
{
public:
    explicit Model(TFormDana *form) : QAbstractTableModel(form), m_form(form) {}

    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_form->m_result.rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : colCount; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return m_form->sgridDataPrepareCanvas(index.column());
        if (role != Qt::DisplayRole)
            return QVariant();
        const DanaReport::Row &r = m_form->m_result.rows[size_t(index.row())];
        switch (index.column()) {
        case colNo: return QString::number(index.row() + 1);
        case colTanggal: return r.firstOfDay ? QLocale().toString(r.day, QLocale::ShortFormat) : QString();
        case colNama: return r.name;
        case colKeterangan: return r.notes;
        case colDebet: return Amount::Format(r.debet);
        case colKredit: return Amount::Format(r.kredit);
        case colRef: return r.ref;
        case colKontak: return r.contact;
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *titles[] = {"No.", "Tanggal", "Nama", "Keterangan", "Debet", "Kredit", "Ref.", "Kontak ID"};
        if (orientation != Qt::Horizontal || section < 0 || section >= colCount)
            return QVariant();
        if (role == Qt::DisplayRole)
            return QString::fromLatin1(titles[section]);
        if (role == Qt::TextAlignmentRole)
            return m_form->sgridDataPrepareCanvas(section);
        return QVariant();
    }

private:
    TFormDana *m_form;
};

// ---- the window ----

TFormDana::TFormDana(QWidget *parent)
    : KForm(QStringLiteral("FormDana"), parent)
{
    setWindowTitle(QStringLiteral("Dana KAS/BANK"));
    auto named = [this](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    edtgl1 = named(new QLineEdit(this), "edtgl1");
    edtgl2 = named(new QLineEdit(this), "edtgl2");
    for (QLineEdit *e : {edtgl1, edtgl2}) {
        e->setReadOnly(true);
        e->setMaximumWidth(120);
        e->installEventFilter(this);
    }
    cbxdana = named(new QComboBox(this), "cbxdana");
    cbxdana->addItems(DanaReport::Books());
    bbtnBuka = named(new QPushButton(QStringLiteral("&Buka"), this), "bbtnBuka");
    bbtnCetak = named(new QPushButton(QStringLiteral("&Cetak"), this), "bbtnCetak");
    sgridData = named(new QTableView(this), "sgridData");
    lbrekap = named(new QLabel(this), "lbrekap");
    QFont bold = lbrekap->font();
    bold.setBold(true);
    lbrekap->setFont(bold);

    m_model = new Model(this);
    sgridData->setModel(m_model);
    sgridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgridData->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgridData->verticalHeader()->hide();
    sgridData->horizontalHeader()->setStretchLastSection(false);
    const int widths[] = {50, 90, 110, 260, 110, 110, 110, 0};
    for (int c = 0; c < colCount; ++c)
        sgridData->setColumnWidth(c, widths[c]);
    // The contact id travels with the row but is not shown.
    sgridData->setColumnHidden(colKontak, true);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tanggal :"), this));
    top->addWidget(edtgl1);
    top->addWidget(new QLabel(QStringLiteral("s/d "), this));
    top->addWidget(edtgl2);
    top->addWidget(cbxdana);
    top->addWidget(bbtnBuka);
    top->addWidget(bbtnCetak);
    top->addStretch(1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(sgridData, 1);
    lay->addWidget(lbrekap);

    connect(bbtnBuka, &QPushButton::clicked, this, &TFormDana::bbtnBukaClick);
    connect(bbtnCetak, &QPushButton::clicked, this, &TFormDana::bbtnCetakClick);

    FormCreate();
    resize(900, 560);
}

TFormDana::~TFormDana()
{
    for (QLineEdit *e : {edtgl1, edtgl2})
        e->removeEventFilter(this);
    delete frReport1;
}

void TFormDana::FormCreate()
{
    CalendarDialog1 = CalendarDialog2 = QDate::currentDate();
    showDates();
    lbrekap->clear();
    sgridData->verticalHeader()->setDefaultSectionSize(sgridData->fontMetrics().height() + 2);
}

void TFormDana::FormShow()
{
    // Placement only: the list stays as it was until it is loaded again.
    const QSize screen = Paths::screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

bool TFormDana::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edtgl1)
            edtgl1DblClick();
        else if (watched == edtgl2)
            edtgl2DblClick();
    }
    return KForm::eventFilter(watched, event);
}

void TFormDana::showDates()
{
    edtgl1->setText(QLocale().toString(CalendarDialog1, QLocale::ShortFormat));
    edtgl2->setText(QLocale().toString(CalendarDialog2, QLocale::ShortFormat));
}

void TFormDana::edtgl1DblClick()
{
    if (const auto d = Dialogs::calendar(CalendarDialog1)) {
        CalendarDialog1 = *d;
        showDates();
        bbtnBukaClick();
    }
}

void TFormDana::edtgl2DblClick()
{
    if (const auto d = Dialogs::calendar(CalendarDialog2)) {
        CalendarDialog2 = *d;
        showDates();
        bbtnBukaClick();
    }
}

QString TFormDana::allowedBook() const
{
    if (Roles::Permits(objectName(), cbxdana->objectName(), Roles::Current()))
        return cbxdana->currentText();
    return QStringLiteral("KAS");
}

void TFormDana::bbtnBukaClick()
{
    if (CalendarDialog1 > CalendarDialog2) {
        Dialogs::warning(QStringLiteral("Tanggal awal harus lebih kecil dari tanggal akhir"));
        return;
    }
    // The window outlives a change of user: the role is asked again at every load.
    if (!Roles::Check(kMain, kMenu))
        return;
    const QString book = allowedBook();
    DanaReport::Result loaded;
    if (!RunAction([&] { loaded = DanaReport::Load(CalendarDialog1, CalendarDialog2, book); }))
        return;
    m_result = std::move(loaded);
    m_model->reset();
    lbrekap->setText(DanaReport::TotalsLine(m_result.debet, m_result.kredit));
    m_loadedTitle = QStringLiteral("LAPORAN DANA ") + book + QStringLiteral(", Tanggal ") + edtgl1->text()
                    + QStringLiteral(" s/d ") + edtgl2->text();
}

void TFormDana::bbtnCetakClick()
{
    if (!dmKuvo || !dmKuvo->sqLapDana->Active()) {
        Dialogs::warning(QStringLiteral("Silahkan tekan tombol \"Buka\" untuk memuat data"));
        return;
    }
    if (!Roles::Check(kMain, kMenu))
        return;
    RunAction([this] {
        delete frReport1;
        frReport1 = new KReport;
        KReport &r = *frReport1;
        r.Title = QStringLiteral("Kuvo");
        if (!r.LoadFromFile(QStringLiteral("dnarpt.lrf")))
            return;
        const bool ok = r.setText(QStringLiteral("memo1"), FormAppSeting->edCompanyName->text())
                        && r.setText(QStringLiteral("memo2"), FormAppSeting->edCompanyAddress->text())
                        && r.setText(QStringLiteral("memo3"), FormAppSeting->edCompanyInfo3->text())
                        && r.setText(QStringLiteral("memo4"), m_loadedTitle)
                        && r.setText(QStringLiteral("memo12"), lbrekap->text());
        if (!ok)
            return;
        // Printed on the printer last chosen: this report does not switch.
        r.setDataSet(dmKuvo->sqLapDana);
        r.ShowReport();
    });
}

int TFormDana::sgridDataPrepareCanvas(int column) const
{
    const Qt::Alignment h = column == colDebet || column == colKredit ? Qt::AlignRight : Qt::AlignLeft;
    return int(h | Qt::AlignVCenter);
}
