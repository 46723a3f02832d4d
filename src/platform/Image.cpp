#include "platform/Image.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>

namespace platform {

QPixmap resourcePicture(const QString& resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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
