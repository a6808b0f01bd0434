// The receipt logo as ESC/POS bit-image bands: thresholds, band layout and byte counts,
// read from picture files as the receipt printer gets them.
#include "support/kuvotest.h"

#include "core/logoraster.h"

#include <QTemporaryDir>

namespace {

// Fills a picture with one colour; the default ARGB32 keeps alpha for the PNG cases.
QImage filled(int w, int h, QColor c, QImage::Format f = QImage::Format_ARGB32)
{
    QImage img(w, h, f);
    img.fill(c);
    return img;
}

// Saves the picture as pic2prn.<suffix> in a temporary folder and renders from that file; a failed
// save stops the run. The folder and its file are removed when dir leaves scope after rendering.
QByteArray renderFile(const QImage &img, const QString &suffix = QStringLiteral("bmp"))
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pic2prn.") + suffix);
    if (!img.save(name))
        qFatal("cannot write the test picture");
    return _EscPosPrintBitmap()->RenderBitmap(name);
}

// ESC 3 n sets the line spacing. It is 24 dots before the bands, so each 24-row band follows the
// last without a gap, and 30 dots after them.
const QByteArray Start = QByteArray::fromHex("1b3318");
const QByteArray End = QByteArray::fromHex("1b331e");

} // namespace

class TestLogoRaster : public QObject
{
    Q_OBJECT
private slots:
    void bandLayout_data();
    void bandLayout();
    void smallBlackPictureExactly();
    void bitsRunFromTopRowToBottom();
    void rowsPastThePictureAreWhite();
    void threshold_data();
    void threshold();
    void pictureWithoutPixels();
    void unreadableFileThrows_data();
    void unreadableFileThrows();
};

void TestLogoRaster::bandLayout_data()
{
    // picture size; bands; nL nH written before every band
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("nL");
    QTest::addColumn<int>("nH");
    // Each band holds 24 rows, so the count is the height rounded up by 24: 25 rows give 2 and 100
    // give 5. nL and nH are the width's low and high byte, e.g. 384 = 0x180 gives 0x80 and 1, and
    // 256 gives 0 and 1.
    QTest::newRow("one band of 24 rows") << 10 << 24 << 1 << 10 << 0;
    QTest::newRow("25 rows make two bands") << 10 << 25 << 2 << 10 << 0;
    QTest::newRow("384 dots wide") << 384 << 48 << 2 << 0x80 << 1;
    QTest::newRow("255 wide, 100 high") << 255 << 100 << 5 << 255 << 0;
    QTest::newRow("256 wide, 1 high") << 256 << 1 << 1 << 0 << 1;
}

void TestLogoRaster::bandLayout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bands);
    QFETCH(int, nL);
    QFETCH(int, nH);
    const QByteArray out = renderFile(filled(width, height, Qt::white, QImage::Format_RGB32));
    // Worked size: the 3-byte start, then per band a 5-byte header, 3 bytes per column and CR LF,
    // then the 3-byte end. 10 by 25 gives 3 + 2 × 37 + 3 = 80.
    QCOMPARE(out.size(), 3 + bands * (5 + 3 * width + 2) + 3);
    QVERIFY(out.startsWith(Start));
    QVERIFY(out.endsWith(End));
    for (int b = 0; b < bands; ++b) {
        const int at = 3 + b * (5 + 3 * width + 2);
        // ESC * with mode 33 selects 24-dot bit images, three bytes per column.
        QCOMPARE(out.mid(at, 3), QByteArray::fromHex("1b2a21"));
        QCOMPARE(uchar(out.at(at + 3)), uchar(nL));
        QCOMPARE(uchar(out.at(at + 4)), uchar(nH));
        QCOMPARE(out.mid(at + 5 + 3 * width, 2), QByteArray("\r\n"));
        // White gives no dot.
        QCOMPARE(out.mid(at + 5, 3 * width), QByteArray(3 * width, '\0'));
    }
}

void TestLogoRaster::smallBlackPictureExactly()
{
    const QByteArray out = renderFile(filled(2, 24, Qt::black, QImage::Format_RGB32));
    // Width 2 is written as 02 00, and each all-black column fills its three bytes.
    QCOMPARE(out.toHex(' '), QByteArray::fromHex("1b3318 1b2a21 0200 ffffff ffffff 0d0a 1b331e").toHex(' '));
}

// A BMP keeps its rows bottom-up; the first printed bit is still the picture's top row.
void TestLogoRaster::bitsRunFromTopRowToBottom()
{
    QImage img = filled(2, 24, Qt::white, QImage::Format_RGB32);
    for (int y : {0, 9, 23})
        img.setPixelColor(0, y, Qt::black);
    img.setPixelColor(1, 7, Qt::black);
    const QByteArray out = renderFile(img);
    // Offset 8 skips the start and the band header. Bits run from the most significant down, top
    // row first: rows 0, 9 and 23 of column 0 give 80, 40 and 01. Row 7 of column 1 gives 01 in
    // its first byte.
    QCOMPARE(out.mid(8, 6).toHex(' '), QByteArray::fromHex("80 40 01 01 00 00").toHex(' '));
}

void TestLogoRaster::rowsPastThePictureAreWhite()
{
    const QByteArray out = renderFile(filled(1, 25, Qt::black, QImage::Format_RGB32));
    // One column of 25 rows takes two bands of 10 bytes each.
    QCOMPARE(out.size(), 3 + 2 * (5 + 3 + 2) + 3);
    // The first band's data at offset 8 is all black, and the second band's data starts at 18, its
    // header ending at 13 + 5.
    QCOMPARE(out.mid(8, 3), QByteArray::fromHex("ffffff"));
    // Second band: row 24 is the picture's last row, rows 25 to 47 print white.
    QCOMPARE(out.mid(18, 3), QByteArray::fromHex("800000"));
}

void TestLogoRaster::threshold_data()
{
    // pixel colour (with alpha) -> a dot is printed
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("dot");
    // Dots print below luminance 127: grey 126 prints, grey 127 does not.
    QTest::newRow("black") << QColor(0, 0, 0) << true;
    QTest::newRow("white") << QColor(255, 255, 255) << false;
    QTest::newRow("grey of luminance 127") << QColor(127, 127, 127) << false;
    QTest::newRow("grey of luminance 126") << QColor(126, 126, 126) << true;
    // 127 exactly in decimals, below it in extended precision.
    QTest::newRow("teal just under the threshold") << QColor(0, 183, 173) << true;
    QTest::newRow("green-blue just under the threshold") << QColor(0, 194, 114) << true;
    QTest::newRow("teal of luminance 127.22") << QColor(0, 183, 175) << false;
    QTest::newRow("red, luminance 76") << QColor(255, 0, 0) << true;
    QTest::newRow("green, luminance 150") << QColor(0, 255, 0) << false;
    QTest::newRow("blue, luminance 28") << QColor(0, 0, 255) << true;
    // Alpha counts: fully transparent black gives no dot, while half transparent black still does.
    QTest::newRow("fully transparent black") << QColor(0, 0, 0, 0) << false;
    QTest::newRow("half transparent black") << QColor(0, 0, 0, 128) << true;
}

void TestLogoRaster::threshold()
{
    QFETCH(QColor, colour);
    QFETCH(bool, dot);
    // PNG keeps the alpha channel the way a logo file brings it.
    const QByteArray out = renderFile(filled(1, 8, colour), QStringLiteral("png"));
    // One column of 8 rows makes a single band of 16 bytes in all. The byte at offset 8 holds
    // those eight rows, all one colour, so it is ff or 00.
    QCOMPARE(out.size(), 3 + 5 + 3 + 2 + 3);
    QCOMPARE(uchar(out.at(8)), uchar(dot ? 0xff : 0x00));
}

void TestLogoRaster::pictureWithoutPixels()
{
    TSSEscPosPrintBitmap r;
    // An empty image gives no band at all, only start and end, with width 0 and no dots.
    QCOMPARE(r.RenderImage(QImage()), Start + End);
    QCOMPARE(r.BitmapData().Width, qint16(0));
    QVERIFY(r.BitmapData().Dots.isEmpty());
}

void TestLogoRaster::unreadableFileThrows_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("BMthis is no bitmap");
}

void TestLogoRaster::unreadableFileThrows()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pic2prn.bmp"));
    // With no content no file is written, so the missing-file case reads a path that does not
    // exist.
    if (!content.isEmpty()) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The flag makes a render that does not throw fail the test, and the error text must name the
    // file.
    bool thrown = false;
    try {
        _EscPosPrintBitmap()->RenderBitmap(name);
    } catch (const std::exception &e) {
        thrown = true;
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("pic2prn.bmp")), e.what());
    }
    QVERIFY(thrown);
}

QTEST_MAIN(TestLogoRaster)
#include "test_logoraster.moc"
