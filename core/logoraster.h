#pragma once
// The receipt logo as ESC/POS bytes: a column-format bit image printed in bands of 24 dots.
// Every pixel becomes one dot or none by a fixed luminance threshold.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <memory>

struct TBitmapData
{
    QVector<bool> Dots; // Width x Height, top row first, each row left to right; true = a dot
    qint16 Height = 0;
    qint16 Width = 0;
};

class ISSEscPosPrintBitmap
{
public:
    virtual ~ISSEscPosPrintBitmap() = default;
    // Reads the picture file (BMP, PNG or JPEG) and returns its bytes; an unreadable file throws.
    virtual QByteArray RenderBitmap(const QString &fileName) = 0;
};

class TSSEscPosPrintBitmap : public ISSEscPosPrintBitmap
{
public:
    static constexpr int C_DEFAULT_THRESHOLD = 127;

    QByteArray RenderBitmap(const QString &fileName) override;
    // The same for a picture already in memory.
    QByteArray RenderImage(const QImage &image);
    const TBitmapData &BitmapData() const { return FBitmapData; }

private:
    void LoadBitmapData();
    QByteArray Render() const;

    int FLumThreshold = C_DEFAULT_THRESHOLD;
    QImage FBitmap;
    TBitmapData FBitmapData;
};

// A fresh renderer for each print; it lives as long as the caller holds it.
std::shared_ptr<ISSEscPosPrintBitmap> _EscPosPrintBitmap();
