#include "platform/Image.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

#include <cstdlib>

namespace platform {

namespace {

// An uncompressed 24-bit bitmap, the step pictures' format, read straight from its rows;
// a null image for any other kind. Qt's own reader converts such a bitmap pixel by pixel
// through colour masks, which cost more than everything else the first page's picture
// needs together.
QImage plainBitmap(const QByteArray& file)
{
    constexpr qsizetype Headers = 14 + 40;  // file header, then the smallest info header
    if (file.size() < Headers || !file.startsWith("BM"))
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const auto u16 = [bytes](int at) { return quint32(bytes[at] | bytes[at + 1] << 8); };
    const auto u32 = [u16](int at) { return u16(at) | u16(at + 2) << 16; };
    const quint32 offset = u32(10);
    const auto width = qint32(u32(18));
    const auto height = qint32(u32(22));  // negative: rows run top-down
    constexpr quint32 Uncompressed = 0;
    if (u32(14) < 40 || u16(26) != 1 || u16(28) != 24 || u32(30) != Uncompressed || width <= 0 ||
        width > 0x4000 || height == 0 || std::abs(height) > 0x4000)
        return {};
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    const qsizetype rows = std::abs(height);
    if (offset < Headers || offset > quint32(file.size()) || file.size() - offset < stride * rows)
        return {};
    QImage image(width, int(rows), QImage::Format_RGB32);
    for (qsizetype y = 0; y < rows; ++y) {
        // Rows run bottom-up unless the height is negative; each pixel is blue, green, red.
        const uchar* in = bytes + offset + stride * (height > 0 ? rows - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

QImage decoded(const QString& resource)
{
    const QByteArray format = QFileInfo(resource).suffix().toLower().toLatin1();
    if (format == "bmp") {
        QFile file(resource);
        if (file.open(QIODevice::ReadOnly))
            if (QImage image = plainBitmap(file.readAll()); !image.isNull())
                return image;
    }
    QImageReader reader(resource, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

QPixmap resourcePicture(const QString& resource)
{
    // The icons serve more than one window; each is decoded once.
    QPixmap picture;
    if (!QPixmapCache::find(resource, &picture)) {
        picture = QPixmap::fromImage(decoded(resource));
        QPixmapCache::insert(resource, picture);
    }
    return picture;
}

void setWindowIconFromDefinition(QWidget& window)
{
    const QString picture = window.property("windowIconPicture").toString();
    if (!picture.isEmpty())
        window.setWindowIcon(QIcon(resourcePicture(picture)));
}

}  // namespace platform

TImage::TImage(QWidget* parent) : QLabel(parent)
{
}

void TImage::setPicture(const QString& resource)
{
    picture_ = resource;
    loaded_ = false;
    if (isVisible())
        load();
    else
        clear();
}

void TImage::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (!loaded_)
        load();
}

void TImage::load()
{
    loaded_ = true;
    setPixmap(platform::resourcePicture(picture_));
}

// The picture is placed by its size in pixels, as at one device pixel per pixel, and the
// painter scales it to the screen's density. QLabel's own drawing would instead shrink
// a picture of lower density than the screen's, and show more of it, off its centre.
void TImage::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap();
    if (!picture.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect area = contentsRect();
        painter.setClipRect(area);
        painter.drawPixmap(QStyle::alignedRect(layoutDirection(), alignment(),
                                               picture.deviceIndependentSize().toSize(), area),
                           picture);
    }
    QFrame::paintEvent(event);
}
