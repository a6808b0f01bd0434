#pragma once
// The printer layer: one printer object for the whole program (Printer()), holding the chosen
// printer, the job title and the mode, and running one job at a time.
//  - Raw mode: the bytes written into the job reach the printer unchanged (a CUPS raw job).
//  - Drawing mode: text lines and pictures drawn on a page canvas in printer pixels, drawn into a
//    PDF and handed to CUPS as one job (the queue's filters print it).
// The capture backend records every job instead of printing it, so tests read exactly what
// would have been printed.
// Failures (no such printer, a job the scheduler refused, with its reason) are shown with the
// error dialog and returned as false; the caller stops its action there.
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;
class QPrinter;
class QTemporaryFile;

struct KPrintedLine
{
    QPoint pos; // top left of the text, printer pixels
    QString text;
    QFont font;
    int page = 0;
};

struct KPrintedPicture
{
    QRect rect;
    QImage image;
    int page = 0;
};

// One job as the capture backend recorded it.
struct KPrintJob
{
    QString printer;
    QString title;
    bool raw = false;
    QByteArray bytes;               // raw mode
    QList<KPrintedLine> lines;      // drawing mode
    QList<KPrintedPicture> pictures;
    int pages = 0;                  // drawing mode
};

class KPrinter
{
public:
    // Installed printers in the layer's own order; settings list them in this order too.
    QStringList printers() const;
    // Reads the installed printers again (a scheduler started or a printer added since);
    // the current printer stays when it is still there. True when the list changed.
    bool refreshPrinters();
    // Position of the current printer in printers(), -1 when there is none.
    int printerIndex() const { return m_index; }
    QString printerName() const;
    bool setPrinterIndex(int index);
    // A name that is not installed is refused (error dialog, false) and the current printer stays.
    bool setPrinterName(const QString &name);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // The mode stays as set until changed, across jobs.
    bool rawMode() const { return m_raw; }
    void setRawMode(bool raw) { m_raw = raw; }

    bool beginDoc();
    // Raw mode: appends bytes to the open job. False when no raw job is open.
    bool write(const QByteArray &bytes);
    // Drawing mode canvas, in printer pixels.
    void setFont(const QString &family, int pointSize);
    void setFont(const QFont &font) { m_font = font; }
    QFont font() const { return m_font; }
    int textHeight(const QString &sample) const;
    int textWidth(const QString &text) const;
    // Draws text with its top left at (x, y).
    void textOut(int x, int y, const QString &text);
    void drawPicture(const QRect &rect, const QImage &image);
    void newPage();
    // Dots per inch of the canvas.
    int resolution() const;
    // Printable area of the page relative to the paper, printer pixels (the canvas origin is its top left).
    QRect pageRect() const;
    // Hands the job to the printer; a refusal is reported and returns false.
    bool endDoc();
    // Drops the open job; nothing of it is printed.
    void abort();
    bool printing() const { return m_job.has_value(); }

    // The message of the last failure.
    QString lastError() const { return m_lastError; }
    // A failure found before the layer is reached (no printer chosen): reported as the layer's own.
    bool refuse(const QString &text) { return fail(text); }

    // Backends. useCapture: these printers are "installed", the first one current; jobs sent to a
    // printer listed in `unreachable` are refused when they end, as a spooler that cannot be reached.
    static void useCapture(const QStringList &printers, const QStringList &unreachable = {});
    static void useSystem();
    static bool capturing();
    // Jobs the capture backend received, oldest first.
    QList<KPrintJob> jobs() const { return m_captured; }
    void clearJobs() { m_captured.clear(); }

    KPrinter(const KPrinter &) = delete;
    KPrinter &operator=(const KPrinter &) = delete;
    ~KPrinter();

private:
    friend KPrinter &Printer();
    friend class KPrintFailures;
    KPrinter();
    static KPrinter &instance();
    void reset();
    bool fail(const QString &text);
    const QPaintDevice *metricsDevice() const;
    void drop();
    void configureDevice();

    bool m_ready = false;
    bool m_capture = false;
    QStringList m_printers;
    QStringList m_unreachable;
    int m_index = -1;
    QString m_title;
    bool m_raw = false;
    QFont m_font;
    std::optional<KPrintJob> m_job;
    std::unique_ptr<QPrinter> m_qprinter;  // system backend: the current printer's device
    std::unique_ptr<QPainter> m_painter;   // system backend: the open drawn job
    std::unique_ptr<QTemporaryFile> m_pdf; // system backend: the drawn job's PDF until it is sent
    std::unique_ptr<QImage> m_captureDevice;
    QList<KPrintJob> m_captured;
    QString m_lastError;
    int m_holding = 0;
};

// While one lives, the printer layer shows no error box of its own: its owner takes the
// failures and reports them in one message (a sale's receipt, delivery note and cash drawer).
class KPrintFailures
{
public:
    KPrintFailures();
    ~KPrintFailures();
    KPrintFailures(const KPrintFailures &) = delete;
    KPrintFailures &operator=(const KPrintFailures &) = delete;
    // The failure met since the last take (empty when none), then forgotten.
    QString take();
};

// The program's one printer object.
KPrinter &Printer();
