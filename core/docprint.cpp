#include "core/docprint.h"
#include "core/appseting.h"
#include "core/logoraster.h"
#include "core/numberentry.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/printer.h"

#include <QFileInfo>
#include <QDateTime>
#include <QLineEdit>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace DocPrint {

namespace {

// Windows-1252 bytes 80..9F; 0 marks an unassigned position.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char toByte(char32_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return char(c);
    if (c >= 0xA0 && c <= 0xFF)
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] != 0 && Cp1252High[i] == c)
            return char(0x80 + i);
    return '?';
}

// A number of the settings as documents use it; one that is none is refused by its name (the
// settings window refuses to save it, but a settings file may hold anything).
int settingNumber(const QString &text, const QString &name, int min, int max, int usableMin, int usableMax)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < usableMin || v > usableMax)
        throw Dialogs::InputRefused(NumberEntry::RangeRefusal(name, min, max).toStdString());
    return v;
}

// Drops a job left open by a failure, so the next job can begin.
struct OpenJob
{
    ~OpenJob()
    {
        if (Printer().printing())
            Printer().abort();
    }
};

// One write per line: double height for the first line only.
QByteArray rawLine(int i, const QString &text)
{
    QByteArray out = i == 0 ? QByteArray("\x1b\x21\x10", 3) : QByteArray("\x1b\x21\x00", 3);
    out.append(ToCodePage(text));
    out.append("\r\n", 2);
    return out;
}

bool sendFailed()
{
    Dialogs::error(QStringLiteral("Data cetak tidak dapat dikirim ke printer \"%1\".").arg(Printer().printerName()));
    return false;
}

// Said once for the logo file as it stands (name, size, time): the receipts after it print
// without the logo quietly until the file changes.
void logoUnreadable()
{
    static QString said;
    const QString path = Paths::programFile(QString::fromLatin1(TFormAppSeting::LogoFile));
    const QFileInfo info(path);
    const QString state = path + QLatin1Char('|') + QString::number(info.exists() ? info.size() : -1) + QLatin1Char('|')
                          + info.lastModified().toString(Qt::ISODateWithMs);
    if (state == said)
        return;
    said = state;
    Dialogs::warning(QStringLiteral("Logo struk \"%1\" tidak dapat dibaca; dokumen dicetak tanpa logo.").arg(path));
}

bool printRaw(const QStringList &lines, bool logo)
{
    // The logo is read before the job begins: a logo that cannot be read leaves it out, and the
    // document itself still prints.
    std::optional<QByteArray> raster;
    if (logo) {
        try {
            raster = _EscPosPrintBitmap()->RenderBitmap(Paths::programFile(QString::fromLatin1(TFormAppSeting::LogoFile)));
        } catch (const std::exception &) {
            logoUnreadable();
        }
    }
    Printer().setRawMode(true);
    if (!Printer().beginDoc())
        return false;
    OpenJob job;
    if (raster) {
        if (!PrintRawString(QByteArray("\x1b\x40", 2)))
            return sendFailed();
        if (!PrintRawString(*raster))
            return sendFailed();
    }
    for (int i = 0; i < lines.size(); ++i)
        if (!PrintRawString(rawLine(i, lines.at(i))))
            return sendFailed();
    return Printer().endDoc();
}

bool printDrawn(const QStringList &lines, bool logo, const QString &fontName, int fontSize)
{
    Printer().setRawMode(false);
    if (!Printer().beginDoc())
        return false;
    OpenJob job;
    int top = 0;
    if (logo) {
        const QImage picture = FormAppSeting->Logo();
        if (!picture.isNull()) {
            Printer().drawPicture(QRect(0, 0, picture.width(), picture.height()), picture);
            top = picture.height();
        } else {
            logoUnreadable();
        }
    }
    Printer().setFont(fontName, fontSize);
    const int step = int(std::nearbyint(std::abs(Printer().textHeight(QStringLiteral("I"))) * 1.2));
    for (int i = 0; i < lines.size(); ++i)
        Printer().textOut(0, top + i * step, lines.at(i));
    return Printer().endDoc();
}

} // namespace

QByteArray ToCodePage(const QString &text)
{
    QByteArray out;
    const QList<uint> ucs = text.toUcs4();
    out.reserve(ucs.size());
    for (uint c : ucs)
        out.append(toByte(char32_t(c)));
    return out;
}

QByteArray RawLines(const QStringList &lines)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i)
        out.append(rawLine(i, lines.at(i)));
    return out;
}

int FontSize(const QLineEdit *field)
{
    const QString name = field->objectName() == QLatin1String("ledInvoiceFontSize")
                             ? QStringLiteral("Ukuran huruf dokumen Invoice/SuratJalan")
                             : QStringLiteral("Ukuran huruf struk");
    return settingNumber(field->text(), name, 7, 16, 1, 99);
}

int FeedLines()
{
    return settingNumber(FormAppSeting->edPrinterFeed->text(), QStringLiteral("Printer Feed"), 0, 999, 0, 999);
}

bool PrintRawString(const QByteArray &bytes)
{
    return Printer().write(bytes);
}

bool PrintLines(const QStringList &lines, const QString &title, const QString &fontName, int fontSize, bool raw)
{
    Printer().setTitle(title);
    const bool logo = FormAppSeting->cbxlogoCetak->isChecked();
    const bool ok = raw ? printRaw(lines, logo) : printDrawn(lines, logo, fontName, fontSize);
    if (!ok)
        return false;
    if (FormAppSeting->cbxAutoCutPrinter->isChecked())
        return CutJob();
    return true;
}

bool CutJob()
{
    Printer().setRawMode(true);
    if (!Printer().beginDoc())
        return false;
    OpenJob job;
    if (!PrintRawString(QByteArray("\x1d\x56\x42\x00", 4)))
        return sendFailed();
    return Printer().endDoc();
}

} // namespace DocPrint
