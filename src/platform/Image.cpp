#include "platform/Image.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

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
    // The resource's own format, named: guessing it would load and ask every image
    // format plugin installed first.
    QImageReader reader(picture_, QFileInfo(picture_).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    setPixmap(QPixmap::fromImage(reader.read()));
}
