#pragma once
// The report engine: a template file (".lrf") from the working folder, named text objects that
// the program fills, one data band repeated for every row of a data source, a page model that
// the preview shows and that goes to PDF and to the printer.
//
// A print, in this order:
//   KReport r;  r.Title = "Kuvo";
//   r.LoadFromFile("itrpt.lrf");            // again at every print
//   r.setText("memo1", shopName); ...       // named objects of the template
//   r.setDataSource(std::make_unique<QueryRows>(dmKuvo->sqArtikel));   // or setDataSource(&memTable)
//   r.selectPrinter(reportPrinterName);     // only where the report switches printers
//   r.ShowReport();                         // renders, then the preview
// The first failure (missing or unreadable template, an object or field the template lacks, a
// printer that is not installed) is shown with the error dialog; every later step of the same
// print then does nothing and no preview opens. The next LoadFromFile starts afresh.
//
// Template format: UTF-8 text in sections, "key=value" lines, "#" or ";" starting a comment.
// Lengths are report units of 1/96 inch. Objects need band and rect; every other key may be left
// out ([report] defaults: A4 portrait, margins of 38, the system font at 9 points).
//   [report]            title=Kuvo (the job title, when the program gives none)
//                       page=A4 | A5 | Letter | Legal | <width>,<height>   orientation=portrait | landscape
//                       margins=<left>,<top>,<right>,<bottom>   font=<family>,<size>[,bold][,italic]
//   [band:title]        height=<h>   printed once, at the top of the first page
//   [band:data]         height=<h>   printed once per data row, continued on new pages
//   [band:summary]      height=<h>   printed once after the last row
//   [text:<name>]       band=title|data|summary   rect=<x>,<y>,<w>,<h> (from the band's top left)
//                       text=<text> ("\n" is a line break, "\\" a backslash)
//                       font=... (else the report font)   align=left|center|right
//                       visible=1|0   format=#,##0 | #,###
//   [picture:<name>]    band=...   rect=...   file=<picture file of the working folder>
//                       visible=1|0; read at each print, fitted into the rect keeping
//                       its proportions; a missing picture file leaves the place empty
// In the data band, "[field]" in a text stands for the row's value of that field (field names
// ignore case). A number value is shown with the object's format in the running locale
// ("#,###" leaves zero empty); text values are shown as they are, NULL as nothing.
// Text wraps at blanks within the object's width; lines beyond its height are not printed.
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QPainter;
class KReportPreview;

// Rows of named fields that feed the data band.
class KReportDataSource
{
public:
    virtual ~KReportDataSource() = default;
    virtual int rowCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual QVariant value(int row, const QString &field) const = 0;
};

// One printed line of a text object; rectangles in report units on the page.
struct KReportText
{
    QString name;
    QString band; // "title", "data" or "summary"
    int row = -1; // data row, -1 outside the data band
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
};

struct KReportPicture
{
    QString name;
    QRectF rect;
    QImage image;
};

struct KReportPage
{
    QList<KReportText> texts;
    QList<KReportPicture> pictures;
};

// A line of a rendered report: its page and its index in the page's texts.
struct KReportPlace
{
    int page = -1;
    int line = -1;
};

// A rendered report: what the preview shows, what is saved and printed.
class KReportDocument
{
public:
    QString title;
    QSizeF pageSize; // report units
    QList<KReportPage> pages;

    bool isEmpty() const { return pages.isEmpty(); }
    // The printed text of an object, its lines joined with "\n" (first occurrence, so the one
    // row's text for a data band object); empty when it was not printed.
    QString text(const QString &name) const;
    // The printed text of a data band object, one entry per row, in row order.
    QStringList column(const QString &name) const;
    // The printed lines of an object, all pages.
    QList<KReportText> lines(const QString &name) const;

    // The next line holding `text` (ignoring case) after the given place; page -1 when none.
    KReportPlace find(const QString &text, KReportPlace after = {}) const;

    // Draws one page; zoom 1 is the page's real size on the painter's device.
    void paintPage(QPainter &painter, int page, double zoom = 1.0) const;
    bool exportPdf(const QString &path, QString *error) const;
    // The engine's own file of a rendered report (".kpr"), which the preview can load again.
    bool save(const QString &path, QString *error) const;
    bool load(const QString &path, QString *error);
    // Draws every page on the printer layer's current printer; failures are reported there.
    bool print() const;
};

class KReport
{
public:
    KReport();
    ~KReport();
    KReport(const KReport &) = delete;
    KReport &operator=(const KReport &) = delete;

    // The document title, used as the job title when printing.
    QString Title;

    // Reads the template from the working folder.
    bool LoadFromFile(const QString &fileName);
    // Named objects of the template.
    bool setText(const QString &name, const QString &text);
    bool setVisible(const QString &name, bool visible);
    bool setWidth(const QString &name, double width);
    // The data band's rows; the source must outlive the print.
    void setDataSource(const KReportDataSource *source);
    // The data band's rows, held by the report until the next source.
    void setDataSource(std::unique_ptr<KReportDataSource> source);
    // Makes the named printer the printer layer's current printer.
    bool selectPrinter(const QString &name);

    // Renders the pages into document().
    bool PrepareReport();
    // Renders and shows the preview.
    bool ShowReport();

    const KReportDocument &document() const { return m_document; }
    KReportPreview *preview() const { return m_preview.get(); }
    bool failed() const { return !m_error.isEmpty(); }
    QString errorText() const { return m_error; }

private:
    struct Template;
    struct Object;
    struct Reader;
    Object *object(const QString &name);
    bool checkFields();
    bool fail(const QString &text, bool show = true);

    std::unique_ptr<Template> m_template;
    QString m_fileName;
    const KReportDataSource *m_source = nullptr;
    std::unique_ptr<KReportDataSource> m_ownSource;
    KReportDocument m_document;
    std::unique_ptr<KReportPreview> m_preview;
    QString m_error;
};
