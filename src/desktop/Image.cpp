#include "desktop/Image.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

namespace desktop {

namespace {

QImage decoded(const QString& resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLower().toLatin1());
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

}  // namespace desktop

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
    setPixmap(desktop::resourcePicture(picture_));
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
    // The frame alone: QLabel's own painting would draw the picture a second time.
    QFrame::paintEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}
