/*
 * Turns a picture into ESC/POS bytes for the receipt logo. RenderBitmap reads a file and throws an
 * Indonesian message naming it when nothing can be read. RenderImage converts to 32-bit ARGB,
 * LoadBitmapData keeps one dot or none per pixel in FBitmapData, and Render packs those dots into
 * bands. The last picture and its dots stay in the object, where BitmapData exposes them.
 */
#include "core/logoraster.h"

#include <QFileInfo>
#include <QImageReader>
#include <stdexcept>

std::shared_ptr<ISSEscPosPrintBitmap> _EscPosPrintBitmap()
{
    return std::make_shared<TSSEscPosPrintBitmap>();
}

QByteArray TSSEscPosPrintBitmap::RenderBitmap(const QString &fileName)
{
    QImageReader reader(fileName);
    QImage image = reader.read();
    if (image.isNull()) {
        // A missing file gets a fixed reason; otherwise the reader's own error text is used.
        const QString why = QFileInfo::exists(fileName) ? reader.errorString() : QStringLiteral("file tidak ditemukan");
        throw std::runtime_error(QStringLiteral("Logo \"%1\" tidak dapat dibaca: %2").arg(fileName, why).toStdString());
    }
    return RenderImage(image);
}

QByteArray TSSEscPosPrintBitmap::RenderImage(const QImage &image)
{
    FBitmap = image.convertToFormat(QImage::Format_ARGB32);
    LoadBitmapData();
    return Render();
}

void TSSEscPosPrintBitmap::LoadBitmapData()
{
    FBitmapData.Height = qint16(FBitmap.height());
    FBitmapData.Width = qint16(FBitmap.width());
    const int w = FBitmapData.Width, h = FBitmapData.Height;
    FBitmapData.Dots = QVector<bool>(qMax(0, w) * qMax(0, h), false);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(FBitmap.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb p = row[x];
            // A fully transparent pixel is white; partial transparency is ignored.
            if (qAlpha(p) == 0)
                p = qRgb(255, 255, 255);
            // Extended precision, cut toward zero: a few colours whose exact value is a whole
            // number come out one lower (0, 183, 173 gives 126 and prints).
            const int lum = int(0.3L * qRed(p) + 0.59L * qGreen(p) + 0.11L * qBlue(p));
            // Darker than the threshold prints: with 127, a luminance of 126 is a dot and 127 is
            // not.
            FBitmapData.Dots[y * w + x] = lum < FLumThreshold;
        }
    }
}

QByteArray TSSEscPosPrintBitmap::Render() const
{
    const int w = FBitmapData.Width, h = FBitmapData.Height;
    const auto dot = [&](int x, int y) {
        const qsizetype i = qsizetype(y) * w + x;
        // Rows past the picture's bottom are blank, padding the last band: a height of 50 gives
        // bands at 0, 24 and 48, the last with two real rows.
        return y < h && i < FBitmapData.Dots.size() && FBitmapData.Dots.at(i);
    };
    QByteArray out("\x1b\x33\x18", 3);
    for (int y = 0; y < h; y += 24) {
        out.append("\x1b\x2a\x21", 3);
        // Width as two bytes, low first: 300 dots gives 44 then 1.
        out.append(char(w % 256));
        out.append(char(w / 256));
        for (int x = 0; x < w; ++x) {
            // Each column of a band is three bytes of eight rows each, the top row in the high
            // bit.
            for (int k = 0; k < 3; ++k) {
                unsigned char b = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (dot(x, y + 8 * k + bit))
                        b |= uchar(0x80 >> bit);
                out.append(char(b));
            }
        }
        out.append("\r\n", 2);
    }
    out.append("\x1b\x33\x1e", 3);
    return out;
}
