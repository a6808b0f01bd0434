/*
 * Implements the single printer object over CUPS, or over an in-memory capture for tests. reset
 * rebuilds the backend. beginDoc opens a job; write collects raw bytes, while textOut, drawPicture
 * and newPage record into the job and, on the system backend, also paint into a temporary PDF.
 * endDoc hands the bytes or the PDF to the queue through submit. Failures go through fail, which
 * stores the message and shows a dialog unless a KPrintFailures is alive.
 */
#include "platform/printer.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <utility>

#include <cups/cups.h>

namespace {

constexpr int CaptureDpi = 300;

struct CupsDests
{
    QStringList names;
    int defaultIndex = -1;
};

CupsDests readCupsDests()
{
    CupsDests r;
    cups_dest_t *dests = nullptr;
    // cupsGetDests allocates the list, and cupsFreeDests frees it once the names are copied. An
    // instance is listed as "queue/instance", so queue "office" with instance "draft" appears as
    // "office/draft".
    const int n = cupsGetDests(&dests);
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(dests[i].name);
        if (dests[i].instance)
            name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        // Taken before the append, so it equals the index that this name is about to get.
        if (dests[i].is_default)
            r.defaultIndex = r.names.size();
        r.names.append(name);
    }
    cupsFreeDests(n, dests);
    // When no queue is marked as default, the first one becomes current; an empty list keeps -1.
    if (r.defaultIndex < 0 && !r.names.isEmpty())
        r.defaultIndex = 0;
    return r;
}

// The scheduler's own reason for a queue that refuses work (the text given when it was set
// to reject or stopped), empty when it gives none.
QString queueMessage(const QByteArray &dest)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    // Asks the local scheduler about the queue by its URI and requests only printer-state-message.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0, "/printers/%s", dest.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString text;
    if (response) {
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            text = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
        ippDelete(response);
    }
    return text;
}

// Why the scheduler refused the job, as one Indonesian sentence naming the printer.
QString refusal(const QString &printer, const QByteArray &dest)
{
    const ipp_status_t status = cupsLastError();
    const QString cupsText = QString::fromUtf8(cupsLastErrorString());
    // The state message is looked up only for a queue that is not accepting jobs. For an unknown
    // queue, and for any other error, the CUPS last-error text is used.
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS || status == IPP_STATUS_ERROR_NOT_FOUND) {
        const QString reason = status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? queueMessage(dest) : QString();
        return QStringLiteral("Printer \"%1\" menolak pekerjaan cetak: %2").arg(printer, reason.isEmpty() ? cupsText : reason);
    }
    return QStringLiteral("Printer \"%1\" tidak dapat dihubungi: %2").arg(printer, cupsText);
}

// One job through CUPS: raw bytes pass to the queue untouched, a drawn page goes as PDF.
// Every step's answer is checked, so a refused job is never reported as printed.
bool submit(const QString &printer, const QString &title, const char *format, const QByteArray &bytes, QString *error)
{
    // The instance part after '/' is dropped, so "office/draft" is submitted to "office".
    const QByteArray dest = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray name = title.isEmpty() ? QByteArrayLiteral("Kuvo") : title.toUtf8();
    // cupsCreateJob returns 0 on failure and leaves the reason in cupsLastError, which refusal
    // reads.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest.constData(), name.constData(), 0, nullptr);
    if (job == 0) {
        *error = refusal(printer, dest);
        return false;
    }
    // The final argument 1 marks this as the job's last document. Each step counts as done only
    // when it answers HTTP_STATUS_CONTINUE.
    bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, dest.constData(), job, name.constData(), format, 1) == HTTP_STATUS_CONTINUE;
    if (ok && !bytes.isEmpty())
        ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    if (!ok) {
        *error = refusal(printer, dest);
        // The document is finished and then the job is cancelled, so the queue is not left holding
        // a half-written job.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.constData());
        cupsCancelJob(dest.constData(), job);
        return false;
    }
    // The answer of cupsFinishDocument is what shows whether the scheduler took the whole job.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.constData()) != IPP_STATUS_OK) {
        *error = refusal(printer, dest);
        return false;
    }
    return true;
}

// The page of a drawn job: the queue's default media when CUPS names it by size
// (PWG names end in "<w>x<h>mm" or "in"), else A4.
QPageSize pageSizeOf(const QString &printer)
{
    const QByteArray dest = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    cups_dest_t *d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, dest.constData(), nullptr);
    QString media;
    if (d) {
        media = QString::fromUtf8(cupsGetOption("media", d->num_options, d->options));
        cupsFreeDests(1, d);
    }
    // Example: "iso_a5_148x210mm" gives a 148 x 210 millimetre page, and "na_letter_8.5x11in"
    // gives 8.5 x 11 inches. Media without such an ending falls back to A4.
    static const QRegularExpression pwg(QStringLiteral("_(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)(mm|in)$"));
    const QRegularExpressionMatch m = pwg.match(media);
    if (m.hasMatch()) {
        const QSizeF size(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPageSize page(size, m.captured(3) == QLatin1String("in") ? QPageSize::Inch : QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        if (page.isValid())
            return page;
    }
    return QPageSize(QPageSize::A4);
}

// What happened and what the shop does about it.
QString noPrinter()
{
    return QStringLiteral("Tidak ada printer yang terpasang di komputer ini; pasang printer, lalu pilih di Seting Aplikasi.");
}

} // namespace

KPrinter &KPrinter::instance()
{
    static KPrinter printer;
    return printer;
}

// The system's printer list is read at first use, so tests that capture never ask CUPS.
KPrinter &Printer()
{
    KPrinter &p = KPrinter::instance();
    if (!p.m_ready)
        p.reset();
    return p;
}

KPrinter::KPrinter() = default;

KPrinter::~KPrinter()
{
    drop();
}

void KPrinter::reset()
{
    // m_ready is set first so Printer() never resets again, and drop discards any open job before
    // the backend is rebuilt.
    m_ready = true;
    drop();
    m_title.clear();
    m_raw = false;
    m_font = QFont();
    m_captured.clear();
    m_lastError.clear();
    m_unreachable.clear();
    m_qprinter.reset();
    m_captureDevice.reset();
    // In capture mode a 1x1 image serves only as the metrics device: 300 / 0.0254 gives 11811 dots
    // per metre. The printer list is the one useCapture stored, with its first printer current.
    if (m_capture) {
        m_captureDevice = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(CaptureDpi / 0.0254);
        m_captureDevice->setDotsPerMeterX(dpm);
        m_captureDevice->setDotsPerMeterY(dpm);
        m_index = m_printers.isEmpty() ? -1 : 0;
    } else {
        const CupsDests d = readCupsDests();
        m_printers = d.names;
        m_index = d.defaultIndex;
        // Drawn jobs are drawn into a PDF of our own and handed to CUPS, so a refusal is seen.
        m_qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_qprinter->setOutputFormat(QPrinter::PdfFormat);
        configureDevice();
    }
}

void KPrinter::configureDevice()
{
    if (!m_qprinter)
        return;
    m_qprinter->setPageSize(m_index >= 0 ? pageSizeOf(m_printers.at(m_index)) : QPageSize(QPageSize::A4));
}

bool KPrinter::refreshPrinters()
{
    // Refused during a job so the page size cannot change under an open painter, and in capture
    // mode so the test's list stays.
    if (m_capture || printing())
        return false;
    const QString current = printerName();
    const CupsDests d = readCupsDests();
    const bool changed = d.names != m_printers;
    m_printers = d.names;
    // The current printer is kept by name. If "B" was at index 1 and the new list is A, C, B, it
    // moves to index 2; if it vanished, the scheduler's default is taken.
    const int kept = current.isEmpty() ? -1 : m_printers.indexOf(current);
    m_index = kept >= 0 ? kept : d.defaultIndex;
    configureDevice();
    return changed;
}

void KPrinter::useCapture(const QStringList &printers, const QStringList &unreachable)
{
    KPrinter &p = instance();
    p.m_capture = true;
    p.m_printers = printers;
    p.reset();
    // Set after reset, because reset clears m_unreachable.
    p.m_unreachable = unreachable;
}

void KPrinter::useSystem()
{
    KPrinter &p = instance();
    p.m_capture = false;
    p.reset();
}

bool KPrinter::capturing()
{
    return instance().m_capture;
}

QStringList KPrinter::printers() const
{
    return m_printers;
}

QString KPrinter::printerName() const
{
    return m_index >= 0 ? m_printers.at(m_index) : QString();
}

bool KPrinter::fail(const QString &text)
{
    m_lastError = text;
    // m_holding counts live KPrintFailures; while any exists, the message is only stored for
    // take().
    if (m_holding == 0)
        Dialogs::error(text);
    return false;
}

KPrintFailures::KPrintFailures()
{
    // Clearing the last error here means take() returns only failures that came after this guard
    // was made.
    ++Printer().m_holding;
    Printer().m_lastError.clear();
}

KPrintFailures::~KPrintFailures()
{
    --Printer().m_holding;
}

QString KPrintFailures::take()
{
    return std::exchange(Printer().m_lastError, QString());
}

bool KPrinter::setPrinterIndex(int index)
{
    if (index < 0 || index >= m_printers.size())
        return fail(m_printers.isEmpty() ? noPrinter()
                                         : QStringLiteral("Printer nomor %1 tidak ada.").arg(index));
    if (printing())
        return fail(QStringLiteral("Printer tidak dapat diganti selama mencetak."));
    m_index = index;
    configureDevice();
    return true;
}

bool KPrinter::setPrinterName(const QString &name)
{
    int i = m_printers.indexOf(name);
    // A printer added, or a scheduler started, after the list was read.
    if (i < 0 && refreshPrinters())
        i = m_printers.indexOf(name);
    if (i < 0)
        return fail(QStringLiteral("Printer \"%1\" tidak terpasang; pilih printer lain di Seting Aplikasi.").arg(name));
    return setPrinterIndex(i);
}

bool KPrinter::beginDoc()
{
    if (printing())
        return fail(QStringLiteral("Pekerjaan cetak sebelumnya belum selesai."));
    // With no current printer the list is read again, so a printer installed since start can be
    // used.
    if (m_index < 0)
        refreshPrinters();
    if (m_index < 0)
        return fail(noPrinter());
    KPrintJob job;
    job.printer = printerName();
    job.title = m_title;
    job.raw = m_raw;
    if (!m_raw) {
        // Page numbering starts at 1, so the items drawn before any newPage are recorded on page
        // 0.
        job.pages = 1;
        if (m_qprinter) {
            // The temporary file is opened only to reserve a unique name and is closed again.
            // QPrinter writes the PDF under that name, and resetting m_pdf removes the file.
            m_pdf = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("kuvo-job-XXXXXX.pdf")));
            if (!m_pdf->open()) {
                m_pdf.reset();
                return fail(QStringLiteral("Printer \"%1\" tidak dapat dipakai untuk mencetak.").arg(job.printer));
            }
            m_pdf->close();
            m_qprinter->setDocName(m_title);
            m_qprinter->setCreator(QStringLiteral("Kuvo 23.6"));
            m_qprinter->setOutputFileName(m_pdf->fileName());
            m_painter = std::make_unique<QPainter>();
            if (!m_painter->begin(m_qprinter.get())) {
                m_painter.reset();
                m_pdf.reset();
                return fail(QStringLiteral("Printer \"%1\" tidak dapat dipakai untuk mencetak.").arg(job.printer));
            }
        }
    }
    // The job is stored only after every step has succeeded, so printing() stays false after a
    // failed beginDoc.
    m_job = job;
    return true;
}

bool KPrinter::write(const QByteArray &bytes)
{
    if (!m_job || !m_job->raw)
        return false;
    m_job->bytes.append(bytes);
    return true;
}

void KPrinter::setFont(const QString &family, int pointSize)
{
    m_font = QFont(family, pointSize);
}

const QPaintDevice *KPrinter::metricsDevice() const
{
    if (m_captureDevice)
        return m_captureDevice.get();
    return m_qprinter.get();
}

int KPrinter::textHeight(const QString &sample) const
{
    return QFontMetrics(m_font, metricsDevice()).size(0, sample).height();
}

int KPrinter::textWidth(const QString &text) const
{
    return QFontMetrics(m_font, metricsDevice()).horizontalAdvance(text);
}

int KPrinter::resolution() const
{
    return m_capture ? CaptureDpi : m_qprinter->resolution();
}

QRect KPrinter::pageRect() const
{
    if (m_capture)
        return QRect(0, 0, qRound(8.27 * CaptureDpi), qRound(11.69 * CaptureDpi));
    return m_qprinter->pageRect(QPrinter::DevicePixel).toRect();
}

void KPrinter::textOut(int x, int y, const QString &text)
{
    if (!m_job || m_job->raw)
        return;
    // The painter gets y plus the font's ascent, because textOut takes the top left while drawText
    // takes the baseline.
    m_job->lines.append({QPoint(x, y), text, m_font, m_job->pages - 1});
    if (m_painter) {
        m_painter->setFont(m_font);
        m_painter->drawText(QPoint(x, y + QFontMetrics(m_font, m_qprinter.get()).ascent()), text);
    }
}

void KPrinter::drawPicture(const QRect &rect, const QImage &image)
{
    if (!m_job || m_job->raw)
        return;
    m_job->pictures.append({rect, image, m_job->pages - 1});
    if (m_painter)
        m_painter->drawImage(rect, image);
}

void KPrinter::newPage()
{
    if (!m_job || m_job->raw)
        return;
    // Incremented first, so items drawn afterwards carry the new page's index.
    ++m_job->pages;
    if (m_painter)
        m_qprinter->newPage();
}

bool KPrinter::endDoc()
{
    if (!m_job)
        return false;
    // The job is taken out before sending, so printing() is false however endDoc ends and a new
    // job can begin.
    const KPrintJob job = *m_job;
    m_job.reset();
    QString error;
    bool ok = true;
    if (m_capture) {
        // A capture job sent to an unreachable printer is not recorded. The error stays empty, so
        // the generic message is used.
        ok = !m_unreachable.contains(job.printer);
        if (ok)
            m_captured.append(job);
    } else if (job.raw) {
        ok = submit(job.printer, job.title, CUPS_FORMAT_RAW, job.bytes, &error);
    } else {
        // Ending the painter completes the PDF. An unreadable or empty file counts as a failure,
        // and nothing is submitted then.
        ok = m_painter->end() && m_qprinter->printerState() != QPrinter::Error;
        m_painter.reset();
        QByteArray pdf;
        if (ok) {
            QFile f(m_pdf->fileName());
            ok = f.open(QIODevice::ReadOnly);
            if (ok)
                pdf = f.readAll();
            ok = ok && !pdf.isEmpty();
        }
        // The temporary PDF is removed once read, whether or not reading succeeded.
        m_pdf.reset();
        if (ok)
            ok = submit(job.printer, job.title, CUPS_FORMAT_PDF, pdf, &error);
    }
    if (!ok)
        return fail(error.isEmpty() ? QStringLiteral("Printer \"%1\" tidak dapat dihubungi.").arg(job.printer) : error);
    return true;
}

void KPrinter::abort()
{
    drop();
}

void KPrinter::drop()
{
    m_job.reset();
    if (m_painter) {
        // The QPrinter run is aborted before the painter is ended, and the PDF file is removed
        // afterwards.
        m_qprinter->abort();
        m_painter->end();
        m_painter.reset();
    }
    m_pdf.reset();
}
