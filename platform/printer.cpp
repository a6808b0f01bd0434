#include "platform/printer.h"
#include "platform/dialogs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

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
    const int n = cupsGetDests(&dests);
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(dests[i].name);
        if (dests[i].instance)
            name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        if (dests[i].is_default)
            r.defaultIndex = r.names.size();
        r.names.append(name);
    }
    cupsFreeDests(n, dests);
    if (r.defaultIndex < 0 && !r.names.isEmpty())
        r.defaultIndex = 0;
    return r;
}

// A raw job through CUPS: the bytes go to the queue as they are, no filter touches them.
bool sendRaw(const QString &printer, const QString &title, const QByteArray &bytes, QString *error)
{
    const QByteArray dest = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray name = title.isEmpty() ? QByteArrayLiteral("Kuvo") : title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest.constData(), name.constData(), 0, nullptr);
    if (job == 0) {
        *error = QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, dest.constData(), job, name.constData(), CUPS_FORMAT_RAW, 1)
              == HTTP_STATUS_CONTINUE;
    if (ok && !bytes.isEmpty())
        ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    if (!ok) {
        *error = QString::fromUtf8(cupsLastErrorString());
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.constData());
        cupsCancelJob(dest.constData(), job);
        return false;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.constData()) != IPP_STATUS_OK) {
        *error = QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    return true;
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
        m_qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (m_index >= 0)
            m_qprinter->setPrinterName(m_printers.at(m_index));
    }
}

void KPrinter::useCapture(const QStringList &printers, const QStringList &unreachable)
{
    KPrinter &p = instance();
    p.m_capture = true;
    p.m_printers = printers;
    p.reset();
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
    Dialogs::error(text);
    return false;
}

bool KPrinter::setPrinterIndex(int index)
{
    if (index < 0 || index >= m_printers.size())
        return fail(m_printers.isEmpty() ? QStringLiteral("Tidak ada printer yang terpasang.")
                                         : QStringLiteral("Printer nomor %1 tidak ada.").arg(index));
    if (printing())
        return fail(QStringLiteral("Printer tidak dapat diganti selama mencetak."));
    m_index = index;
    if (m_qprinter)
        m_qprinter->setPrinterName(m_printers.at(index));
    return true;
}

bool KPrinter::setPrinterName(const QString &name)
{
    const int i = m_printers.indexOf(name);
    if (i < 0)
        return fail(QStringLiteral("Printer \"%1\" tidak terpasang.").arg(name));
    return setPrinterIndex(i);
}

bool KPrinter::beginDoc()
{
    if (printing())
        return fail(QStringLiteral("Pekerjaan cetak sebelumnya belum selesai."));
    if (m_index < 0)
        return fail(QStringLiteral("Tidak ada printer yang terpasang."));
    KPrintJob job;
    job.printer = printerName();
    job.title = m_title;
    job.raw = m_raw;
    if (!m_raw) {
        job.pages = 1;
        if (m_qprinter) {
            m_qprinter->setDocName(m_title);
            m_painter = std::make_unique<QPainter>();
            if (!m_painter->begin(m_qprinter.get())) {
                m_painter.reset();
                return fail(QStringLiteral("Printer \"%1\" tidak dapat dipakai untuk mencetak.").arg(job.printer));
            }
        }
    }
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
    ++m_job->pages;
    if (m_painter)
        m_qprinter->newPage();
}

bool KPrinter::endDoc()
{
    if (!m_job)
        return false;
    const KPrintJob job = *m_job;
    m_job.reset();
    QString error;
    bool ok = true;
    if (m_capture) {
        ok = !m_unreachable.contains(job.printer);
        if (ok)
            m_captured.append(job);
    } else if (job.raw) {
        ok = sendRaw(job.printer, job.title, job.bytes, &error);
    } else {
        ok = m_painter->end() && m_qprinter->printerState() != QPrinter::Error;
        m_painter.reset();
    }
    if (!ok) {
        QString text = QStringLiteral("Printer \"%1\" tidak dapat dihubungi.").arg(job.printer);
        if (!error.isEmpty())
            text += QLatin1Char('\n') + error;
        return fail(text);
    }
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
        m_qprinter->abort();
        m_painter->end();
        m_painter.reset();
    }
}
