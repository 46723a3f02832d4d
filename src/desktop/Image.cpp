#include "desktop/Image.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

namespace platform {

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
