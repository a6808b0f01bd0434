/*
 * Reads a section-based text template into a Template, fills its named objects and data-band field
 * references from a data source, and lays the result out as a page model of positioned text lines
 * and pictures. LoadFromFile feeds each line to a Reader, which builds the Template and reports
 * the first refused line. setText, setVisible, setWidth and setDataSource then change the loaded
 * template, and PrepareReport walks the title, data-row and summary bands into a KReportDocument.
 * Every KReport step first checks failed(), so the first error recorded by fail stops all later
 * steps until the next LoadFromFile clears it. KReportDocument paints pages to a QPainter or a
 * PDF, prints through the printer layer, and saves or loads itself as JSON, with all lengths in
 * report units of 1/96 inch until drawing.
 */
#include "platform/report.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/reportpreview.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>

namespace {

// Report units per inch: every template length and the layout device use 1/96 inch, so a margin of
// 38 is about 0.4 inch (38/96).
constexpr double UnitsPerInch = 96.0;

const QStringList &bandNames()
{
    // These are the only band names that headings and band= keys accept; templates may give them
    // in any case, and they are compared lower-cased.
    static const QStringList names{QStringLiteral("title"), QStringLiteral("data"), QStringLiteral("summary")};
    return names;
}

// Layout is measured at the report's own resolution, whatever device the pages go to later.
const QPaintDevice *layoutDevice()
{
    // A 1x1 image with round(96 / 0.0254) = 3780 dots per meter, so a QFontMetricsF built on it
    // returns heights and widths in report units whatever device is used later.
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(UnitsPerInch / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &image;
}

// Maps an alignment to its template or saved-file name; center wins over right, and anything with
// neither flag, justify included, becomes left.
QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// Accepts only the three exact lower-case names; callers lower-case template values first, and
// load falls back to left on nullopt.
std::optional<Qt::Alignment> alignFromName(const QString &s)
{
    if (s == QLatin1String("left"))
        return Qt::AlignLeft;
    if (s == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (s == QLatin1String("right"))
        return Qt::AlignRight;
    return std::nullopt;
}

// Parses exactly count comma-separated non-negative numbers: "10, 20" with count 2 gives {10, 20},
// while "10,20,30", "-5" or "x" give nullopt. Zero is accepted here.
std::optional<QList<double>> numbers(const QString &s, int count)
{
    const QStringList parts = s.split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    QList<double> r;
    for (const QString &p : parts) {
        bool ok = false;
        const double v = p.trimmed().toDouble(&ok);
        if (!ok || v < 0)
            return std::nullopt;
        r.append(v);
    }
    return r;
}

// Reads "<family>,<size>[,bold][,italic]". The size must be a positive number of points, and any
// style word other than bold or italic refuses the whole font instead of being ignored.
std::optional<QFont> fontFrom(const QString &s)
{
    const QStringList parts = s.split(QLatin1Char(','));
    if (parts.size() < 2)
        return std::nullopt;
    bool ok = false;
    const double size = parts.at(1).trimmed().toDouble(&ok);
    if (!ok || size <= 0)
        return std::nullopt;
    QFont f(parts.at(0).trimmed());
    f.setPointSizeF(size);
    for (int i = 2; i < parts.size(); ++i) {
        const QString style = parts.at(i).trimmed().toLower();
        if (style == QLatin1String("bold"))
            f.setBold(true);
        else if (style == QLatin1String("italic"))
            f.setItalic(true);
        else
            return std::nullopt;
    }
    return f;
}

// A backslash followed by n becomes a line break, and a backslash followed by any other character
// becomes that character, so a doubled backslash yields one backslash. A lone backslash at the
// very end is kept.
QString unescape(const QString &s)
{
    QString r;
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar c = s.at(++i);
            r += c == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : c;
        } else {
            r += s.at(i);
        }
    }
    return r;
}

// Named sizes match in any case and come out portrait, converted from inches to report units (A4
// is about 794 by 1123). Otherwise two positive numbers give the width and height directly.
std::optional<QSizeF> pageSizeFrom(const QString &s)
{
    static const QHash<QString, QPageSize::PageSizeId> named{
        {QStringLiteral("a4"), QPageSize::A4},
        {QStringLiteral("a5"), QPageSize::A5},
        {QStringLiteral("letter"), QPageSize::Letter},
        {QStringLiteral("legal"), QPageSize::Legal},
    };
    const auto it = named.constFind(s.toLower());
    if (it != named.constEnd())
        return QPageSize(*it).size(QPageSize::Inch) * UnitsPerInch;
    if (const auto n = numbers(s, 2); n && n->at(0) > 0 && n->at(1) > 0)
        return QSizeF(n->at(0), n->at(1));
    return std::nullopt;
}

// Only genuine numeric variant types count: a string of digits or a bool is printed as text and
// ignores the object's format.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Null or invalid values print as nothing. With a format and a number, the value is rounded to a
// whole number and grouped in the default locale, so 1234.5 becomes 1235 and prints as "1,235"
// where the locale groups with commas. "#,###" differs from "#,##0" only in printing 0, and
// anything that rounds to it such as 0.4, as empty.
QString formatValue(const QVariant &v, const QString &format)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (format.isEmpty() || !isNumber(v))
        return v.toString();
    const qlonglong n = std::llround(v.toDouble());
    if (n == 0 && format == QLatin1String("#,###"))
        return QString();
    QLocale locale;
    // The default locale may be set to omit group separators; clearing that option forces grouping
    // for both formats.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(n);
}

// Breaks a text into the lines that fit the width: at blanks, and inside a word too long for a line.
QStringList wrap(const QString &text, const QFontMetricsF &fm, double width)
{
    // Fast path: a single-line text that already fits is returned whole, without splitting on
    // blanks.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) && fm.horizontalAdvance(text) <= width)
        return {text};
    QString t = text;
    // CRLF pairs are folded first so each becomes one break, then lone CRs. Each resulting piece
    // is wrapped as its own paragraph, and an empty piece still yields an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    auto fits = [&](const QString &s) { return fm.horizontalAdvance(s) <= width; };
    for (const QString &paragraph : t.split(QLatin1Char('\n'))) {
        QString line;
        bool first = true;
        // Splitting on single blanks keeps runs of blanks as empty words, so their spacing
        // survives wherever the line fits.
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = first ? word : line + QLatin1Char(' ') + word;
            if (fits(candidate)) {
                line = candidate;
                first = false;
                continue;
            }
            // The word does not fit after the current line, so that line is closed; first is false
            // only when the line already holds something.
            if (!first)
                lines.append(line);
            QString rest = word;
            // A word wider than the whole width is cut into the longest prefixes that fit, at
            // least one character each. With room for five characters, "abcdefghij" gives "abcde"
            // as a line and "fghij" starts the next one. A single character wider than the width
            // stays on its own line.
            while (!fits(rest) && rest.size() > 1) {
                qsizetype n = rest.size() - 1;
                while (n > 1 && !fits(rest.left(n)))
                    --n;
                lines.append(rest.left(n));
                rest = rest.mid(n);
            }
            // The remainder starts the next line so that the following words can join it.
            line = rest;
            first = false;
        }
        lines.append(line);
    }
    return lines;
}

QJsonArray rectJson(const QRectF &r)
{
    // Rectangles are saved as a JSON array of x, y, width and height.
    return {r.x(), r.y(), r.width(), r.height()};
}

// Reads the array written by rectJson; any missing or non-numeric element reads as 0.
QRectF rectFrom(const QJsonValue &v)
{
    const QJsonArray a = v.toArray();
    return QRectF(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble());
}

const QRegularExpression &fieldRef()
{
    // Matches a field reference such as "[price_1]": a bracketed identifier starting with a letter
    // or underscore, so "[1x]" or "[a b]" stay plain text. Capture 1 is the field name.
    static const QRegularExpression re(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\]"));
    return re;
}

} // namespace

// ---- template ----

struct KReport::Object
{
    // Name from the heading; setText, setVisible, setWidth and the KReportDocument lookups ignore
    // its case.
    QString name;
    bool picture = false;
    // One of bandNames(), lower-cased; it stays empty until a band= key, and incomplete() refuses
    // an object without one.
    QString band;
    // Position and size relative to the band's top-left corner; PrepareReport shifts it by the
    // left margin and by the band's y on the page.
    QRectF rect;
    QString text;
    // Unset means the report font from [report].
    std::optional<QFont> font;
    Qt::Alignment align = Qt::AlignLeft;
    bool visible = true;
    // Empty, "#,##0" or "#,###"; formatValue uses it only for field values filled in the data
    // band.
    QString format;
    // Picture file, resolved against the current directory at each PrepareReport.
    QString file;
};

struct KReport::Template
{
    QString title;
    // Defaults to A4 portrait in report units; reportKey may replace it or swap its sides.
    QSizeF pageSize = QPageSize(QPageSize::A4).size(QPageSize::Inch) * UnitsPerInch;
    QMarginsF margins{38, 38, 38, 38};
    QFont font;
    // A band heading inserts its name with height 0, so a band without a height= line takes no
    // vertical space but still prints its objects.
    QHash<QString, double> bandHeight; // bands the template has
    std::vector<Object> objects;       // in drawing order
};

KReport::KReport() = default;
KReport::~KReport() = default;

// Records only the first error: once failed, later calls return false without replacing the
// message or showing another dialog. It also discards any rendered document and always returns
// false, so callers can write return fail(...).
bool KReport::fail(const QString &text, bool show)
{
    if (failed())
        return false;
    m_error = text;
    m_document = KReportDocument();
    if (show)
        Dialogs::error(text);
    return false;
}

// The template file as read, one line at a time. Each step answers with the sentence that
// refuses what it read, or with nothing when it took it.
struct KReport::Reader
{
    // Which heading the following key lines belong to; None until the first heading, and any key
    // line read then is refused.
    enum class Section { None, Report, Band, Object };
    // Outcome of one key line: Unknown for a key the section does not take, BadValue for a value
    // it cannot parse.
    enum class Key { Taken, BadValue, Unknown };

    // The template starts with the default QFont at 9 points; a [report] font= line replaces it
    // whole.
    explicit Reader(const QString &fileName) : fileName(fileName) { t->font.setPointSize(9); }

    // One line of the file: a comment, a [section] heading or a key of the section.
    QString line(const QString &text);
    // What the whole template must hold once every line is read.
    QString incomplete() const;

    QString heading(const QString &bracketed);
    Key reportKey(const QString &key, const QString &value);
    Key bandKey(const QString &key, const QString &value);
    Key objectKey(const QString &key, const QString &value);
    // Prefixes a refusal with the file name and the current 1-based line number, which line() has
    // already counted.
    QString bad(const QString &what) const
    {
        return QStringLiteral("Template \"%1\" baris %2: %3").arg(fileName).arg(lineNo).arg(what);
    }

    QString fileName;
    // Built in place as lines are read; LoadFromFile moves it into the report only after every
    // line and the final check pass, so a refused template leaves no partial template behind.
    std::unique_ptr<Template> t = std::make_unique<Template>();
    Section section = Section::None;
    // Lower-case name of the band whose heading was read last; bandKey writes this band's height.
    QString band;
    // A second object with the same name in any case is refused, because objects are looked up
    // case-insensitively.
    QHash<QString, bool> seen; // names of objects, lower case
    int lineNo = 0;
};

// Every physical line is counted, blank and comment lines included, so messages point at the
// file's own line numbers. Key names are lower-cased, values are only trimmed, and the current
// section decides which method takes the key.
QString KReport::Reader::line(const QString &text)
{
    const QString line = text.trimmed();
    ++lineNo;
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
        return {};
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
        return heading(line);
    const int eq = line.indexOf(QLatin1Char('='));
    // A line with no '=', a line starting with '=', or any key line before the first heading is
    // refused.
    if (eq <= 0 || section == Section::None)
        return bad(QStringLiteral("baris tidak dikenal"));
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1).trimmed();
    const Key read = section == Section::Report ? reportKey(key, value)
                     : section == Section::Band ? bandKey(key, value)
                                                : objectKey(key, value);
    if (read == Key::Unknown)
        return bad(QStringLiteral("kunci \"%1\" tidak dikenal").arg(key));
    if (read == Key::BadValue)
        return bad(QStringLiteral("nilai \"%1\" untuk \"%2\" tidak sah").arg(value, key));
    return {};
}

// The kind is the text before the first colon and the name is everything after it, so "[text:a:b]"
// names an object "a:b". Kinds match in any case.
QString KReport::Reader::heading(const QString &bracketed)
{
    const QString head = bracketed.mid(1, bracketed.size() - 2).trimmed();
    const QString kind = head.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    const QString name = head.section(QLatin1Char(':'), 1).trimmed();
    if (kind == QLatin1String("report") && name.isEmpty()) {
        section = Section::Report;
    } else if (kind == QLatin1String("band") && bandNames().contains(name.toLower())) {
        section = Section::Band;
        band = name.toLower();
        // Inserting marks the band as present; a repeated band heading sets its height back to 0
        // until the next height= line.
        t->bandHeight.insert(band, 0);
    } else if ((kind == QLatin1String("text") || kind == QLatin1String("picture")) && !name.isEmpty()) {
        if (seen.contains(name.toLower()))
            return bad(QStringLiteral("objek \"%1\" sudah ada").arg(name));
        seen.insert(name.toLower(), true);
        section = Section::Object;
        Object o;
        o.name = name;
        o.picture = kind == QLatin1String("picture");
        // The object is appended before its keys are read, so objectKey always edits back() while
        // the Object section is current.
        t->objects.push_back(o);
    } else {
        return bad(QStringLiteral("bagian [%1] tidak dikenal").arg(head));
    }
    return {};
}

KReport::Reader::Key KReport::Reader::reportKey(const QString &key, const QString &value)
{
    bool ok = true;
    if (key == QLatin1String("title")) {
        t->title = value;
    } else if (key == QLatin1String("page")) {
        const auto s = pageSizeFrom(value);
        ok = s.has_value();
        if (ok)
            t->pageSize = *s;
    } else if (key == QLatin1String("orientation")) {
        // The sides are swapped only when the current size disagrees with the requested
        // orientation. A later page= line with a named size brings back portrait, so orientation=
        // has to follow page=.
        ok = value == QLatin1String("portrait") || value == QLatin1String("landscape");
        const bool landscape = value == QLatin1String("landscape");
        if (ok && landscape != (t->pageSize.width() > t->pageSize.height()))
            t->pageSize.transpose();
    } else if (key == QLatin1String("margins")) {
        const auto n = numbers(value, 4);
        ok = n.has_value();
        if (ok)
            t->margins = QMarginsF(n->at(0), n->at(1), n->at(2), n->at(3));
    } else if (key == QLatin1String("font")) {
        const auto f = fontFrom(value);
        ok = f.has_value();
        if (ok)
            t->font = *f;
    } else {
        return Key::Unknown;
    }
    return ok ? Key::Taken : Key::BadValue;
}

// A band section takes only height=, and its value must be one non-negative number.
KReport::Reader::Key KReport::Reader::bandKey(const QString &key, const QString &value)
{
    if (key != QLatin1String("height"))
        return Key::Unknown;
    const auto n = numbers(value, 1);
    if (!n)
        return Key::BadValue;
    t->bandHeight[band] = n->at(0);
    return Key::Taken;
}

// Text-only keys on a picture, and file= on a text object, fall through to Unknown, so they are
// reported as unknown keys rather than as bad values.
KReport::Reader::Key KReport::Reader::objectKey(const QString &key, const QString &value)
{
    bool ok = true;
    Object &o = t->objects.back();
    if (key == QLatin1String("band")) {
        o.band = value.toLower();
        ok = bandNames().contains(o.band);
    } else if (key == QLatin1String("rect")) {
        const auto n = numbers(value, 4);
        ok = n.has_value();
        if (ok)
            o.rect = QRectF(n->at(0), n->at(1), n->at(2), n->at(3));
    } else if (key == QLatin1String("visible")) {
        ok = value == QLatin1String("1") || value == QLatin1String("0");
        o.visible = value == QLatin1String("1");
    } else if (key == QLatin1String("text") && !o.picture) {
        o.text = unescape(value);
    } else if (key == QLatin1String("font") && !o.picture) {
        o.font = fontFrom(value);
        ok = o.font.has_value();
    } else if (key == QLatin1String("align") && !o.picture) {
        const auto a = alignFromName(value.toLower());
        ok = a.has_value();
        if (ok)
            o.align = *a;
    } else if (key == QLatin1String("format") && !o.picture) {
        // Only "#,##0" and "#,###" are valid; any other value refuses the line.
        ok = value == QLatin1String("#,##0") || value == QLatin1String("#,###");
        o.format = value;
    } else if (key == QLatin1String("file") && o.picture) {
        o.file = value;
    } else {
        return Key::Unknown;
    }
    return ok ? Key::Taken : Key::BadValue;
}

// This check runs after the last line because band= and rect= may come in any order within a
// section. QRectF::isNull is true only when width and height are both 0, so "rect=5,5,0,0" is
// refused while a zero width alone passes. The first offending object in file order is reported.
QString KReport::Reader::incomplete() const
{
    for (const Object &o : t->objects) {
        if (o.band.isEmpty() || o.rect.isNull())
            return QStringLiteral("Template \"%1\": objek \"%2\" tanpa band atau rect.").arg(fileName, o.name);
        if (!t->bandHeight.contains(o.band))
            return QStringLiteral("Template \"%1\": band \"%2\" dari objek \"%3\" tidak ada.").arg(fileName, o.band, o.name);
    }
    return {};
}

// Each load starts from a clean state, clearing the previous error, template and document, so a
// failed print does not block the next one.
bool KReport::LoadFromFile(const QString &fileName)
{
    m_error.clear();
    m_template.reset();
    m_document = KReportDocument();
    m_fileName = fileName;

    // Relative names resolve against the current working directory.
    QFile file(QDir::current().absoluteFilePath(fileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("Tidak dapat membuka template \"%1\": %2").arg(file.fileName(), file.errorString()));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);

    Reader reader(fileName);
    while (!in.atEnd()) {
        const QString refused = reader.line(in.readLine());
        if (!refused.isEmpty())
            return fail(refused);
    }
    // A stream error that ended the loop early is reported here, separately from refused lines.
    if (in.status() != QTextStream::Ok)
        return fail(QStringLiteral("Tidak dapat membaca template \"%1\".").arg(fileName));
    const QString incomplete = reader.incomplete();
    if (!incomplete.isEmpty())
        return fail(incomplete);
    m_template = std::move(reader.t);
    return true;
}

// Case-insensitive lookup. A missing template or an absent name records the error, which blocks
// the rest of the print.
KReport::Object *KReport::object(const QString &name)
{
    if (failed())
        return nullptr;
    if (!m_template) {
        fail(QStringLiteral("Template laporan belum dimuat."));
        return nullptr;
    }
    for (Object &o : m_template->objects)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    fail(QStringLiteral("Objek \"%1\" tidak ada di template \"%2\".").arg(name, m_fileName));
    return nullptr;
}

// Replaces the object's template text, including any [field] references; pictures are refused.
bool KReport::setText(const QString &name, const QString &text)
{
    Object *o = object(name);
    if (!o)
        return false;
    if (o->picture)
        return fail(QStringLiteral("Objek \"%1\" di template \"%2\" bukan objek teks.").arg(name, m_fileName));
    o->text = text;
    return true;
}

bool KReport::setVisible(const QString &name, bool visible)
{
    Object *o = object(name);
    if (!o)
        return false;
    o->visible = visible;
    return true;
}

// Changes only the width; x, y and height stay as in the template, and the new width also drives
// wrapping.
bool KReport::setWidth(const QString &name, double width)
{
    Object *o = object(name);
    if (!o)
        return false;
    o->rect.setWidth(width);
    return true;
}

void KReport::setDataSource(const KReportDataSource *source)
{
    // Switching to a borrowed source drops any source the report held before.
    m_ownSource.reset();
    m_source = source;
    // The field check runs as soon as the source is set, so a missing field fails the print here
    // and later steps do nothing.
    checkFields();
}

void KReport::setDataSource(std::unique_ptr<KReportDataSource> source)
{
    m_ownSource = std::move(source);
    m_source = m_ownSource.get();
    checkFields();
}

// Every field the data band shows must be in the source.
bool KReport::checkFields()
{
    if (failed())
        return false;
    // With no template or no source there is nothing to check yet. Only visible text objects in
    // the data band are checked, because only they are filled; references elsewhere stay literal.
    if (!m_template || !m_source)
        return true;
    QStringList fields = m_source->fieldNames();
    for (QString &f : fields)
        f = f.toLower();
    for (const Object &o : m_template->objects) {
        if (o.band != QLatin1String("data") || o.picture || !o.visible)
            continue;
        for (const auto &m : fieldRef().globalMatch(o.text))
            if (!fields.contains(m.captured(1).toLower()))
                return fail(QStringLiteral("Field \"%1\" dari template \"%2\" tidak ada di data laporan.")
                                .arg(m.captured(1), m_fileName));
    }
    return true;
}

bool KReport::selectPrinter(const QString &name)
{
    if (failed())
        return false;
    // A printer that cannot be selected fails the print with the printer layer's lastError text
    // and without the report's own dialog, since show is false.
    if (!Printer().setPrinterName(name))
        return fail(Printer().lastError(), false);
    return true;
}

bool KReport::PrepareReport()
{
    if (failed())
        return false;
    if (!m_template)
        return fail(QStringLiteral("Template laporan belum dimuat."));
    const Template &t = *m_template;

    // Checked again because setText and setVisible may have changed data-band objects since
    // setDataSource.
    if (!checkFields())
        return false;
    // Template field names resolved once to the source's own spelling.
    QHash<QString, QString> fieldOf; // lower case -> source name
    // Maps lower-cased names to the source's spelling, so "[Price]" and "[price]" both reach a
    // field named "PRICE".
    if (m_source)
        for (const QString &f : m_source->fieldNames())
            fieldOf.insert(f.toLower(), f);
    const int rows = m_source ? m_source->rowCount() : 0;

    KReportDocument doc;
    // The program's Title wins over the template's title= key.
    doc.title = Title.isEmpty() ? t.title : Title;
    doc.pageSize = t.pageSize;
    const double left = t.margins.left();
    const double top = t.margins.top();
    // Content may run down to the bottom margin, measured from the page's top edge.
    const double bottom = t.pageSize.height() - t.margins.bottom();
    // The document always has at least one page, even when no band is placed.
    doc.pages.append(KReportPage());
    double y = top;

    // Measured once per object, not once per row.
    struct Look
    {
        QFont font;
        QFontMetricsF metrics;
        QImage picture;
    };
    // Index i of looks matches index i of t.objects.
    std::vector<Look> looks;
    looks.reserve(t.objects.size());
    for (const Object &o : t.objects) {
        const QFont font = o.font.value_or(t.font);
        // Pictures are read from disk once per print; a missing or unreadable file gives a null
        // image, and that object is then skipped.
        looks.push_back({font, QFontMetricsF(font, layoutDevice()),
                         o.picture ? QImage(QDir::current().absoluteFilePath(o.file)) : QImage()});
    }

    auto placeBand = [&](const QString &band, int row) {
        const double h = t.bandHeight.value(band);
        // A band that would cross the bottom margin starts a new page, unless y is still at the
        // top; a band taller than the usable height is then placed anyway instead of adding pages
        // forever. Example: with top 38, bottom 1085 and y 1070, a band of height 20 moves to a
        // new page.
        if (y + h > bottom && y > top) {
            doc.pages.append(KReportPage());
            y = top;
        }
        KReportPage &page = doc.pages.last();
        for (size_t i = 0; i < t.objects.size(); ++i) {
            const Object &o = t.objects.at(i);
            const Look &look = looks.at(i);
            if (o.band != band || !o.visible)
                continue;
            // The object's rect is relative to the band, so it is shifted by the left margin and
            // by the band's current y.
            const QRectF r = o.rect.translated(left, y);
            if (o.picture) {
                if (!look.picture.isNull())
                    page.pictures.append({o.name, r, look.picture});
                continue;
            }
            QString text = o.text;
            // Only data rows are filled: in the title and summary bands row is -1 and "[name]"
            // stays literal. The text between matches is copied and each match is replaced by the
            // formatted value.
            if (row >= 0) {
                QString filled;
                qsizetype at = 0;
                for (const auto &m : fieldRef().globalMatch(o.text)) {
                    filled += o.text.mid(at, m.capturedStart() - at);
                    // checkFields has made sure every field of a visible data-band text is a key
                    // of fieldOf.
                    filled += formatValue(m_source->value(row, fieldOf.value(m.captured(1).toLower())), o.format);
                    at = m.capturedEnd();
                }
                text = filled + o.text.mid(at);
            }
            const double lineHeight = look.metrics.height();
            const QStringList lines = wrap(text, look.metrics, r.width());
            // Number of lines the rect holds, at least one; the small epsilon keeps exact
            // multiples whole. Example: a height of 40 with a line height of 15 gives floor(2.67)
            // = 2, and 45 gives 3 even if the division lands just under 3. Wrapped lines beyond
            // that are dropped.
            const int fit = std::max(1, int(std::floor(r.height() / lineHeight + 1e-6)));
            // Each line gets its own rect one line height lower, so the preview, the PDF and the
            // printer draw lines without wrapping again.
            for (int l = 0; l < lines.size() && l < fit; ++l)
                page.texts.append({o.name, band, row, QRectF(r.left(), r.top() + l * lineHeight, r.width(), lineHeight),
                                   lines.at(l), look.font, o.align});
        }
        // The band always advances y by its own height, not by how far its objects reach.
        y += h;
    };

    // Bands are laid out as title, then data rows, then summary, whatever their order in the file;
    // the data band also needs a source.
    if (t.bandHeight.contains(QStringLiteral("title")))
        placeBand(QStringLiteral("title"), -1);
    if (t.bandHeight.contains(QStringLiteral("data")) && m_source)
        for (int row = 0; row < rows; ++row)
            placeBand(QStringLiteral("data"), row);
    if (t.bandHeight.contains(QStringLiteral("summary")))
        placeBand(QStringLiteral("summary"), -1);

    // The document is replaced only after the whole layout has succeeded.
    m_document = doc;
    return true;
}

bool KReport::ShowReport()
{
    if (!PrepareReport())
        return false;
    // The preview window is created once and reused for later prints of this report.
    if (!m_preview)
        m_preview = std::make_unique<KReportPreview>();
    m_preview->setDocument(m_document);
    m_preview->ShowModal();
    return true;
}

// ---- document ----

QList<KReportText> KReportDocument::lines(const QString &name) const
{
    QList<KReportText> r;
    // Pages are scanned in order and each page's texts in placement order, so lines come out in
    // layout order.
    for (const KReportPage &p : pages)
        for (const KReportText &t : p.texts)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                r.append(t);
    return r;
}

QString KReportDocument::text(const QString &name) const
{
    const QList<KReportText> all = lines(name);
    QStringList r;
    // Lines are collected only while they share the first line's row, so a data-band object yields
    // just its first row's wrapped lines and an unprinted object yields an empty string.
    for (const KReportText &t : all) {
        if (t.row != all.first().row)
            break;
        r.append(t.text);
    }
    return r.join(QLatin1Char('\n'));
}

QStringList KReportDocument::column(const QString &name) const
{
    QStringList r;
    int row = -1;
    // Title and summary lines (row -1) are skipped. Consecutive lines of the same row are one
    // wrapped value and are joined with a line break; a row never splits across pages, because a
    // band is placed wholly on one page.
    for (const KReportText &t : lines(name)) {
        if (t.row < 0)
            continue;
        if (t.row == row) {
            r.last() += QLatin1Char('\n') + t.text;
        } else {
            r.append(t.text);
            row = t.row;
        }
    }
    return r;
}

KReportPlace KReportDocument::find(const QString &text, KReportPlace after) const
{
    if (text.isEmpty())
        return {};
    for (int p = std::max(after.page, 0); p < pages.size(); ++p) {
        const QList<KReportText> &texts = pages.at(p).texts;
        for (int i = p == after.page ? after.line + 1 : 0; i < texts.size(); ++i)
            if (texts.at(i).text.contains(text, Qt::CaseInsensitive))
                return {p, i};
    }
    return {};
}

void KReportDocument::paintPage(QPainter &painter, int page, double zoom) const
{
    if (page < 0 || page >= pages.size())
        return;
    const QPaintDevice *device = painter.device();
    // Converts report units to device pixels: at 600 dpi and zoom 1 the scale is 600/96 = 6.25.
    // The vertical factor corrects devices whose x and y dpi differ.
    const double scale = zoom * device->logicalDpiX() / UnitsPerInch;
    painter.save();
    painter.scale(scale, scale * device->logicalDpiY() / device->logicalDpiX());
    // All pictures are drawn before any text, so text lies on top whatever the object order. Each
    // picture keeps its aspect ratio, anchored at the rect's top-left corner.
    for (const KReportPicture &p : pages.at(page).pictures) {
        const QSizeF size = QSizeF(p.image.size()).scaled(p.rect.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(p.rect.topLeft(), size), p.image);
    }
    painter.setPen(Qt::black);
    for (const KReportText &t : pages.at(page).texts) {
        // Fonts are sized for the device before the painter's scale applies; undo that once.
        QFont f = t.font;
        // Example at 600 dpi: 9 points become 9 * 96 / 600 = 1.44 points, which is 12 pixels, and
        // the 6.25 scale brings that back to 75 pixels, the size of 9 points at 600 dpi.
        f.setPointSizeF(t.font.pointSizeF() * UnitsPerInch / device->logicalDpiY());
        painter.setFont(f);
        // Lines are already split, so each is drawn top-aligned in its own rect with only the
        // template's horizontal alignment.
        painter.drawText(t.rect, int(t.align | Qt::AlignTop), t.text);
    }
    painter.restore();
}

bool KReportDocument::exportPdf(const QString &path, QString *error) const
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kuvo"));
    // The writer's resolution becomes the device dpi that paintPage scales by; zero page margins
    // make report coordinates count from the paper's edge, where the template's margins are
    // measured from.
    writer.setResolution(600);
    writer.setPageSize(QPageSize(pageSize / UnitsPerInch, QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("Tidak dapat menulis file \"%1\".").arg(path);
        return false;
    }
    for (int i = 0; i < pages.size(); ++i) {
        // The writer begins with one page, so a new page is requested only between pages.
        if (i > 0)
            writer.newPage();
        paintPage(painter, i);
    }
    if (!painter.end()) {
        *error = QStringLiteral("Tidak dapat menulis file \"%1\".").arg(path);
        return false;
    }
    return true;
}

bool KReportDocument::save(const QString &path, QString *error) const
{
    QJsonArray jpages;
    for (const KReportPage &p : pages) {
        QJsonArray texts;
        for (const KReportText &t : p.texts)
            texts.append(QJsonObject{{QStringLiteral("name"), t.name},
                                     {QStringLiteral("band"), t.band},
                                     {QStringLiteral("row"), t.row},
                                     {QStringLiteral("rect"), rectJson(t.rect)},
                                     {QStringLiteral("text"), t.text},
                                     {QStringLiteral("font"), t.font.toString()},
                                     {QStringLiteral("align"), alignName(t.align)}});
        QJsonArray pictures;
        // Pictures are embedded as base64 PNG, so the saved file does not depend on the picture
        // files.
        for (const KReportPicture &pic : p.pictures) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            pic.image.save(&buffer, "PNG");
            pictures.append(QJsonObject{{QStringLiteral("name"), pic.name},
                                        {QStringLiteral("rect"), rectJson(pic.rect)},
                                        {QStringLiteral("png"), QString::fromLatin1(png.toBase64())}});
        }
        jpages.append(QJsonObject{{QStringLiteral("texts"), texts}, {QStringLiteral("pictures"), pictures}});
    }
    // The format tag is what load checks before reading; the page size is kept in report units.
    const QJsonObject root{{QStringLiteral("format"), QStringLiteral("kuvo-report")},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("page"), QJsonArray{pageSize.width(), pageSize.height()}},
                           {QStringLiteral("pages"), jpages}};
    QFile f(path);
    // If open, write or flush fails, the file's own error text is reported.
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0
        || !f.flush()) {
        *error = QStringLiteral("Tidak dapat menulis file \"%1\": %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool KReportDocument::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Tidak dapat membuka file \"%1\": %2").arg(path, f.errorString());
        return false;
    }
    // Unparsable JSON gives an empty object, which then fails the format check.
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("kuvo-report")) {
        *error = QStringLiteral("File \"%1\" bukan laporan Kuvo.").arg(path);
        return false;
    }
    KReportDocument doc;
    doc.title = root.value(QStringLiteral("title")).toString();
    const QJsonArray size = root.value(QStringLiteral("page")).toArray();
    doc.pageSize = QSizeF(size.at(0).toDouble(), size.at(1).toDouble());
    for (const QJsonValue &jp : root.value(QStringLiteral("pages")).toArray()) {
        KReportPage page;
        for (const QJsonValue &jt : jp.toObject().value(QStringLiteral("texts")).toArray()) {
            const QJsonObject o = jt.toObject();
            KReportText t;
            t.name = o.value(QStringLiteral("name")).toString();
            t.band = o.value(QStringLiteral("band")).toString();
            // A missing row reads as -1, as for lines outside the data band, and a missing
            // alignment reads as left.
            t.row = o.value(QStringLiteral("row")).toInt(-1);
            t.rect = rectFrom(o.value(QStringLiteral("rect")));
            t.text = o.value(QStringLiteral("text")).toString();
            t.font.fromString(o.value(QStringLiteral("font")).toString());
            t.align = alignFromName(o.value(QStringLiteral("align")).toString()).value_or(Qt::AlignLeft);
            page.texts.append(t);
        }
        for (const QJsonValue &jpic : jp.toObject().value(QStringLiteral("pictures")).toArray()) {
            const QJsonObject o = jpic.toObject();
            KReportPicture pic;
            pic.name = o.value(QStringLiteral("name")).toString();
            pic.rect = rectFrom(o.value(QStringLiteral("rect")));
            pic.image.loadFromData(QByteArray::fromBase64(o.value(QStringLiteral("png")).toString().toLatin1()), "PNG");
            page.pictures.append(pic);
        }
        doc.pages.append(page);
    }
    *this = doc;
    return true;
}

bool KReportDocument::print() const
{
    KPrinter &printer = Printer();
    printer.setTitle(title);
    printer.setRawMode(false);
    if (!printer.beginDoc())
        return false;
    // Report units to printer pixels: at 300 dpi this is 3.125 pixels per unit.
    const double scale = printer.resolution() / UnitsPerInch;
    // The canvas starts at the printable area; the template's margins count from the paper's edge.
    const QPointF origin = printer.pageRect().topLeft();
    // Example at 600 dpi with a printable area starting 25 pixels in: a left margin of 38 units
    // lands at 237.5 - 25 = 212.5 pixels on the canvas.
    auto device = [&](const QRectF &r) {
        return QRectF(r.left() * scale - origin.x(), r.top() * scale - origin.y(), r.width() * scale,
                      r.height() * scale);
    };
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        for (const KReportPicture &p : pages.at(i).pictures) {
            const QRectF r = device(p.rect);
            const QSizeF size = QSizeF(p.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            printer.drawPicture(QRectF(r.topLeft(), size).toRect(), p.image);
        }
        for (const KReportText &t : pages.at(i).texts) {
            const QRectF r = device(t.rect);
            printer.setFont(t.font);
            double x = r.left();
            // Right and center placement are computed from the measured text width; each line
            // starts at the top of its rect.
            if (t.align & Qt::AlignRight)
                x = r.right() - printer.textWidth(t.text);
            else if (t.align & Qt::AlignHCenter)
                x = r.left() + (r.width() - printer.textWidth(t.text)) / 2;
            printer.textOut(qRound(x), qRound(r.top()), t.text);
        }
    }
    return printer.endDoc();
}
