/*
 * Implements the item CSV export and import, and the window that drives the import. Picking a file
 * runs LoadFile: it decodes the bytes, parses them with Parse, turns the first record into grid
 * titles and keeps the rest in m_records. The import button checks the role, asks for confirmation
 * and runs Import under a WriteGuard, which commits only when Import returns. It then shows the
 * log and writes it to the work file. Import uses dmKuvo's three shared queries, and ExportBytes
 * reads the item list row by row.
 */
#include "inventory/itemartikel_import.h"

#include "accounting/posting.h"
#include "core/dates.h"
#include "core/appseting.h"
#include "core/datamodule.h"
#include "core/global.h"
#include "core/numberentry.h"
#include "core/roles.h"
#include "platform/dialogs.h"
#include "platform/keyfilter.h"
#include "platform/named.h"
#include "platform/paths.h"
#include "platform/stringgrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <stdexcept>

TFormItemArtikel_Import *FormItemArtikel_Import = nullptr;

namespace {

// Progress fires only at multiples of 500. A 1200-row run reports at 500 and 1000, and the caller
// sets the final 100%.
constexpr int kProgressStep = 500;

// Errors travel as std::runtime_error carrying the text, so Import's catch can rewrap them with
// the row's file line.
[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

int characters(const QString &s)
{
    // Counts code points rather than UTF-16 units, so a character outside the BMP counts once
    // toward the two-character minimum.
    return int(s.toUcs4().size());
}

QString cell(const ItemCsv::Record &r, int col)
{
    // Columns beyond a short row read as empty instead of going out of range.
    return col < r.fields.size() ? r.fields.at(col) : QString();
}

// A stored number in its plain form, whatever type the column gave it.
QString plainNumber(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // Doubles are written in the shortest form that reads back to the same value, with no locale
    // grouping.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

// Either decimal mark brought to the plain form ("1.500,25" and "1,500.25" give "1500.25"), then
// read by the rule for typed numbers of that kind: no sign, no exponent, no "inf" or "NaN", within
// the kind's limit.
std::optional<double> readCell(const QString &text, NumberEntry::Kind kind)
{
    QString t = text.trimmed();
    const qsizetype dots = t.count(QLatin1Char('.')), commas = t.count(QLatin1Char(','));
    // Trace: in "1.500,25" the last comma (index 5) follows the last dot (index 1), so the dots
    // are removed and the comma becomes a dot, giving "1500.25". In "1,500.25" the commas are
    // removed instead.
    if (dots > 0 && commas > 0) {
        // Both marks: the last one is the decimal mark, the other groups thousands.
        const bool commaDecimal = t.lastIndexOf(QLatin1Char(',')) > t.lastIndexOf(QLatin1Char('.'));
        t.remove(commaDecimal ? QLatin1Char('.') : QLatin1Char(','));
        if (commaDecimal)
            t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (dots > 1) {
        // Several dots with no comma are all grouping: "1.500.000" becomes "1500000".
        t.remove(QLatin1Char('.'));
    } else if (commas > 1) {
        // Likewise "1,500,000" becomes "1500000".
        t.remove(QLatin1Char(','));
    } else if (commas == 1) {
        // A single comma is the decimal mark ("12,5" becomes "12.5"). A single dot is left as it
        // is, so "1.500" reads as 1.5.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    // A whole number may come with zero decimals ("12,0"), as a spreadsheet writes it.
    const auto v = NumberEntry::Read(t, NumberEntry::Amount);
    // The text is always parsed as an Amount, so "12.0" passes, and only then checked against the
    // target kind. For Quantity, "12.5" fails the whole-number test and gives nullopt.
    if (!v || !NumberEntry::Within(*v, kind) || (kind == NumberEntry::Quantity && *v != std::trunc(*v)))
        return std::nullopt;
    return v;
}

} // namespace

// ---- the files ----

namespace TextFile {

void Write(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile f(fileName);
    // QSaveFile replaces the target only on commit. A failed open, a short write or a failed
    // commit leaves any old file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        fail(QStringLiteral("File \"%1\" tidak dapat ditulis: %2").arg(QDir::toNativeSeparators(fileName), f.errorString()));
}

QByteArray CrLfLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

} // namespace TextFile

namespace ItemCsv {

QString Field(const QString &value)
{
    // Any of comma, quote, CR or LF forces quoting. Example: a"b becomes "a""b".
    static const QString special = QStringLiteral(",\"\r\n");
    for (QChar c : value) {
        if (special.contains(c)) {
            QString quoted = value;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return value;
}

QList<Record> Parse(const QString &text)
{
    QList<Record> out;
    Record rec;
    QString field;
    // inQuotes means inside a quoted section. quoted marks that the current field began with a
    // quote, so an empty "" still counts as content.
    bool inQuotes = false, quoted = false;
    int line = 1;
    rec.line = 1;
    auto endField = [&] {
        rec.fields << field;
        field.clear();
        quoted = false;
    };
    auto endRecord = [&] {
        // Only a line with no ended field, no text and no quotes is dropped. A lone comma or ""
        // still yields a record.
        const bool empty = rec.fields.isEmpty() && field.isEmpty() && !quoted;
        if (!empty) {
            endField();
            out << rec;
        }
        rec = Record();
        field.clear();
        quoted = false;
    };
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes gives one literal quote.
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    // A closing quote only ends the quoted section. Text after it is appended
                    // plainly, so "ab"c reads as abc.
                    inQuotes = false;
                }
            } else {
                // Line breaks inside quotes stay in the field but advance the counter, with CR LF
                // counted once, so later records keep their true file line.
                if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !(i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))))
                    ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty() && !quoted) {
            // A quote opens a quoted section only at the very start of a field. A quote inside a
            // field is ordinary text.
            inQuotes = quoted = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF is taken as one break.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            // The next record is stamped with the line that follows.
            rec.line = ++line;
        } else {
            field += c;
        }
    }
    // Flushes a last record that has no trailing line end.
    endRecord();
    return out;
}

QString Decode(const QByteArray &bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xef\xbb\xbf"))
        b.remove(0, 3);
    // Decoding is all-or-nothing: a single invalid UTF-8 sequence anywhere makes the whole file
    // decode as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(b);
    if (!utf8.hasError())
        return text;
    // A spreadsheet's plain "CSV" is written in the Windows code page.
    QStringDecoder cp1252("Windows-1252");
    // If that codec is unavailable in this Qt build, Latin-1 is used.
    if (cp1252.isValid())
        return cp1252.decode(b);
    return QString::fromLatin1(b);
}

double ReadNumber(const QString &text)
{
    // Unreadable or out-of-range amounts become 0 without notice, so "-5" imports as 0.
    return readCell(text, NumberEntry::Amount).value_or(0);
}

qlonglong ReadWhole(const QString &text)
{
    return qlonglong(readCell(text, NumberEntry::Quantity).value_or(0));
}

QString ReadCode(const QString &text)
{
    return Field::Clean(text, Field::Rule{Field::Printable(), 0, {}});
}

QByteArray ExportBytes(TSQLQuery *list, const Progress &progress)
{
    const int count = list->RecordCount();
    QByteArray out = QByteArray(Header) + "\r\n";
    // Reserves roughly 64 bytes per row to limit reallocation.
    out.reserve(count * 64);
    QStringList fields;
    for (int r = 0; r < count; ++r) {
        fields.clear();
        // Column order matches Import's: the number is a 1-based running count, stock is always
        // empty, and hppcat "0" writes "jasa". Re-importing an exported file therefore keeps
        // services as services and gives stock 0.
        fields << QString::number(r + 1) << Field(list->Value(r, QStringLiteral("goodsid")).toString())
               << Field(list->Value(r, QStringLiteral("description")).toString())
               << Field(plainNumber(list->Value(r, QStringLiteral("moneyval"))))
               << Field(plainNumber(list->Value(r, QStringLiteral("price")))) << QString()
               << (list->Value(r, QStringLiteral("hppcat")).toString() == QLatin1String("0") ? QStringLiteral("jasa") : QString())
               << Field(plainNumber(list->Value(r, QStringLiteral("discount"))));
        out += fields.join(QLatin1Char(',')).toUtf8();
        out += "\r\n";
        if (progress && (r + 1) % kProgressStep == 0)
            progress(r + 1, count);
    }
    // The walk leaves the list's cursor after its last row.
    list->Last();
    list->Next();
    return out;
}

ImportResult Import(const QList<Record> &rows, const QDateTime &date, const QString &user, const Progress &progress)
{
    ImportResult res;
    res.rows = int(rows.size());
    // goods receives the appended rows, look serves the count and duplicate lookups, and seed runs
    // the inserts.
    TSQLQuery *goods = dmKuvo->sqAll, *look = dmKuvo->sqAll2, *seed = dmKuvo->sqAll3;
    const QString day = date.date().toString(QStringLiteral("yyyy-MM-dd"));

    // The seed line is numbered by the count of all items, the new one included; counted once
    // here and carried along, as nothing else writes items during the import.
    dmKuvo->OpenQuery(look, QStringLiteral("select count(goodsid) as n from goods"));
    qlonglong items = look->FieldByName(QStringLiteral("n")).AsInteger();
    // Opens goods with at most one row. The loop's Append and Post write the new items through it.
    dmKuvo->OpenQuery(goods, QStringLiteral("select * from goods limit 0,1"));

    for (int i = 0; i < rows.size(); ++i) {
        const Record &r = rows.at(i);
        // Read outside the try so the catch can name the code.
        const QString code = ReadCode(cell(r, 1)), description = cell(r, 2);
        try {
            // Columns 3, 4, 5 and 7 hold HPP, price, stock and discount. An unreadable cell counts
            // as 0 rather than failing the row.
            const double hpp = ReadNumber(cell(r, 3));
            const double price = ReadNumber(cell(r, 4));
            const qlonglong stock = ReadWhole(cell(r, 5));
            const qlonglong discount = ReadWhole(cell(r, 7));
            dmKuvo->OpenQuery(look, QStringLiteral("select goodsid from goods where goodsid=?"), {code});
            // Checked against stored goods by cleaned code. A duplicate is logged and counted in
            // er, and the loop continues.
            if (!look->IsEmpty()) {
                res.log << QStringLiteral("ERR DUPLIKAT => ") + code + QLatin1Char(' ') + description;
                // Rows whose code or description is shorter than two characters fall through
                // silently. They count in rows but in neither ok nor er.
                ++res.er;
            } else if (characters(code) >= 2 && characters(description) >= 2) {
                // Every cell within its limit can still add up to more than the books take.
                if (!NumberEntry::Within(res.total + Money(stock) * hpp, NumberEntry::Amount))
                    fail(QStringLiteral("Jumlah nilai stok awal (stok x HPP) melebihi %1.")
                             .arg(Amount::Format(NumberEntry::MaxAmount)));
                goods->Append();
                goods->SetField(QStringLiteral("goodsid"), code);
                goods->SetField(QStringLiteral("description"), description);
                goods->SetField(QStringLiteral("price"), price);
                goods->SetField(QStringLiteral("discount"), discount);
                goods->SetField(QStringLiteral("status"), QString(QLatin1String("")));
                // Only a case-insensitive "JASA" in column 6 stores "0"; anything else stores "1".
                goods->SetField(QStringLiteral("hppcat"),
                                cell(r, 6).compare(QLatin1String("JASA"), Qt::CaseInsensitive) == 0 ? QStringLiteral("0")
                                                                                                      : QStringLiteral("1"));
                goods->SetField(QStringLiteral("discountrp"), 0);
                goods->Post();
                // Example: with 10 stored items, the first imported row raises items to 11 and its
                // seed line gets itemno 12, the next one 13.
                ++items;
                dmKuvo->ExecQuery(seed,
                                  QStringLiteral("insert into transact_item (tnumber, itemno, goodsid, qty, price, discount, "
                                                 "notes, status, pricehpp) values ('0000000000', ?, ?, 0, 0, 0, '', '', 0)"),
                                  {items + 1, code});
                // One stock line per imported row, tagged IMPOR-DATA, holding the stock quantity
                // with HPP as moneyval on the import day. stockidx is computed in the statement.
                dmKuvo->ExecQuery(seed,
                                  QStringLiteral("insert into itemaddstock (stockidx, goodsid, sdate, qty, moneyval, notes, "
                                                 "operator, status) select max(stockidx)+1, ?, ?, ?, ?, 'IMPOR-DATA', ?, '' "
                                                 "from itemaddstock "),
                                  {code, day, stock, hpp, user});
                res.log << QStringLiteral("OK BERHASIL  => ") + code + QLatin1Char(' ') + description;
                ++res.ok;
                res.total += Money(stock) * hpp;
            }
        } catch (const std::exception &e) {
            // Wraps every failure, including the limit check, with the record's file line and
            // code, followed by the original text on a new line.
            fail(QStringLiteral("Impor dibatalkan pada baris %1 file (kode \"%2\"); tidak ada data yang disimpan.\n%3")
                     .arg(r.line)
                     .arg(code, QString::fromUtf8(e.what())));
        }
        // Counts every row, including duplicates and skipped rows.
        if (progress && (i + 1) % kProgressStep == 0)
            progress(i + 1, int(rows.size()));
    }

    // One opening-stock entry per import, also when nothing was imported.
    Posting::Entry e;
    e.date = date;
    e.notes = QStringLiteral("STOK AWAL");
    e.contact = QStringLiteral("SYS");
    e.docref = QStringLiteral("-");
    e.user = user;
    // Debits the inventory-stock account and credits the capital account, both with the summed
    // stock value.
    e.lines = {{Posting::SettingAccount(FormAppSeting->ledAccInvStock), res.total, 0},
               {Posting::SettingAccount(FormAppSeting->ledAccModal), 0, res.total}};
    res.journal = Posting::Post(e).number;
    return res;
}

QStringList ClosingLines(const ImportResult &r)
{
    // JUMLAH counts every data row, so it can exceed OK plus ER when short rows were skipped.
    return {QStringLiteral("------<<< selesai >>>------ "),
            QStringLiteral("JUMLAH=%1 OK=%2 ER=%3").arg(r.rows).arg(r.ok).arg(r.er),
            QStringLiteral("------<<<impor.txt>>>------ ")};
}

} // namespace ItemCsv

// ---- the window ----

TFormItemArtikel_Import::TFormItemArtikel_Import(QWidget *parent)
    : KForm(QStringLiteral("FormItemArtikel_Import"), parent)
{
    setWindowTitle(QStringLiteral("Impor Data CSV"));

    Panel1 = named(new QFrame(this), "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    edDate = named(new QLineEdit(Panel1), "edDate");
    edDate->setReadOnly(true);
    edDate->setMaximumWidth(120);
    // Double-clicking the read-only date opens the date chooser.
    OnDoubleClick(edDate, [this] { edDateDblClick(); });
    Label1 = named(new QLabel(QStringLiteral("INFO: Simpan file excel terlebih dulu dalam format file CSV"), Panel1), "Label1");
    BitBtn1 = named(new QPushButton(QStringLiteral("Pilih File"), Panel1), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("Impor"), Panel1), "BitBtn2");
    auto *top = new QHBoxLayout(Panel1);
    top->addWidget(new QLabel(QStringLiteral("Tanggal :"), Panel1));
    top->addWidget(edDate);
    top->addSpacing(12);
    top->addWidget(Label1, 1);
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);

    sgridData = named(new KStringGrid(this), "sgridData");
    Label2 = named(new QLabel(QStringLiteral(" Status"), this), "Label2");
    MemoImpor = named(new QPlainTextEdit(this), "MemoImpor");
    MemoImpor->setReadOnly(true);
    MemoImpor->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoImpor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Lucida Console"));
    mono.setStyleHint(QFont::TypeWriter);
    MemoImpor->setFont(mono);
    MemoImpor->setMaximumHeight(150);
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximumWidth(240);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Panel1);
    lay->addWidget(sgridData, 1);
    auto *status = new QHBoxLayout;
    status->addWidget(Label2);
    status->addStretch();
    status->addWidget(ProgressBar1);
    lay->addLayout(status);
    lay->addWidget(MemoImpor);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormItemArtikel_Import::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormItemArtikel_Import::BitBtn2Click);

    // FormCreate
    setDesignerTitles();
    // The import date starts at the moment the window is built.
    CalendarDialog1 = QDateTime::currentDateTime();
    showDate();
    MemoImpor->clear();
    resize(800, 600);
}

TFormItemArtikel_Import::~TFormItemArtikel_Import()
{
    edDate->removeEventFilter(this);
}

void TFormItemArtikel_Import::setDesignerTitles()
{
    sgridData->setTitles({QStringLiteral("NO."), QStringLiteral("KODE"), QStringLiteral("DESKRIPSI"), QStringLiteral("HPP"),
                          QStringLiteral("HARGA"), QStringLiteral("STOK"), QStringLiteral("PRODUK"), QStringLiteral("DISKON")});
    // Eight default columns, matching the ones Import reads.
    sgridData->setColumnWidths({35, 105, 240, 85, 84, 41, 64, 64});
    m_records.clear();
    sgridData->clearRows();
}

void TFormItemArtikel_Import::showDate()
{
    edDate->setText(Dates::ShortText(CalendarDialog1.date()));
}

void TFormItemArtikel_Import::FormShow()
{
    // Each showing discards loaded rows, so a file must be loaded again after reopening.
    CentreOnScreen();
    m_records.clear();
    sgridData->clearRows();
    ProgressBar1->setValue(0);
}

void TFormItemArtikel_Import::edDateDblClick()
{
    ChooseDate(CalendarDialog1, edDate);
}

void TFormItemArtikel_Import::showRecords()
{
    // The grid asks for rows counted from 1, hence row - 1 into m_records.
    sgridData->setRows(int(m_records.size()), [this](int row, int col) {
        const ItemCsv::Record &r = m_records.at(row - 1);
        return col < r.fields.size() ? r.fields.at(col) : QString();
    });
}

void TFormItemArtikel_Import::LoadFile(const QString &fileName)
{
    QFile f(fileName);
    // An open failure throws before m_records is touched, so the previous load stays.
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(QDir::toNativeSeparators(fileName), f.errorString()));
    QList<ItemCsv::Record> records = ItemCsv::Parse(ItemCsv::Decode(f.readAll()));
    m_records.clear();
    // An empty file clears the rows but keeps the current titles.
    if (records.isEmpty()) {
        sgridData->clearRows();
        return;
    }
    // The first record is only titles and is never imported.
    QStringList titles = records.takeFirst().fields;
    // At least the eight columns the import reads, however short the title line.
    while (titles.size() < 8)
        titles << QString();
    sgridData->setTitles(titles);
    sgridData->setColumnWidths({35, 105, 240, 85, 84, 41, 64, 64});
    // Titles are set before the rows so the columns exist when showRecords fills them.
    m_records = std::move(records);
    showRecords();
}

void TFormItemArtikel_Import::BitBtn1Click()
{
    const auto chosen = Dialogs::openFile(QStringLiteral("Pilih File"), QString::fromLatin1(ItemCsv::Filter));
    if (!chosen)
        return;
    QString fileName = *chosen;
    // ".csv" is added only when the name has no suffix and does not exist: "data" becomes
    // "data.csv".
    if (QFileInfo(fileName).suffix().isEmpty() && !QFileInfo::exists(fileName))
        fileName += QStringLiteral(".csv");
    // LoadFile's throw is handed to RunAction.
    RunAction([&] { LoadFile(fileName); });
}

ItemCsv::Progress TFormItemArtikel_Import::progress()
{
    return [this](int done, int total) {
        // Example: 500 of 1200 gives 41%. The product is taken in 64 bits, and a zero total shows
        // 100.
        ProgressBar1->setValue(total > 0 ? int(qint64(done) * 100 / total) : 100);
        // Repaints the bar during the long run while keeping clicks and keys out.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void TFormItemArtikel_Import::BitBtn2Click()
{
    // Uses the same permission as the item list's import menu.
    if (!Roles::Check(QStringLiteral("FormItemArtikel"), QStringLiteral("MenuItemImpor")))
        return;
    if (!Dialogs::ask(QStringLiteral("Konfirmasi"), QStringLiteral("Akan melakukan impor data sekarang?")))
        return;
    MemoImpor->clear();
    ProgressBar1->setValue(0);
    // Both buttons stay disabled while the import runs and are re-enabled whether it succeeds or
    // fails.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    ItemCsv::ImportResult result;
    const bool done = RunAction([&] {
        // A throw from Import skips commit, so the guard's scope end discards every row and the
        // journal.
        WriteGuard g;
        result = ItemCsv::Import(m_records, CalendarDialog1, Roles::CurrentUser(), progress());
        g.commit();
    });
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    // On failure nothing is logged and the bar keeps its last value.
    if (!done)
        return;
    ProgressBar1->setValue(100);
    // With no rows, the zero-value journal has still been posted, but no log is shown or written.
    if (m_records.isEmpty())
        return;
    const QStringList lines = result.log + ItemCsv::ClosingLines(result);
    MemoImpor->setPlainText(lines.join(QLatin1Char('\n')));
    // The log goes to impor.txt in the work folder with CR LF lines. The completion message
    // appears only if that write succeeds.
    if (RunAction([&] { TextFile::Write(Paths::workFile(QString::fromLatin1(ItemCsv::LogFile)), TextFile::CrLfLines(lines)); }))
        Dialogs::info(QStringLiteral("Proses impor data selesai"));
}
