#include "designers/StockPictureView.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

StockPictureView::StockPictureView(QWidget* panel) : QWidget(panel)
{
    setObjectName(QStringLiteral("Stock_Picture"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(panel->rect());
    lower();
}

QString StockPictureView::showPicture(const profile::StockPicture& picture)
{
    image_ = QImage();
    shown_ = QPixmap();
    update();
    if (picture.path.isEmpty())
        return {};
    if (!QFileInfo(picture.path).isFile())
        return QStringLiteral("there is no such file");
    QImageReader reader(picture.path);
    reader.setAutoTransform(true);  // a photo as the camera held it
    QImage image = reader.read();
    if (image.isNull())
        return reader.errorString();
    image_ = std::move(image);
    const QRectF whole(QPointF(0, 0), QSizeF(image_.size()));
    stock_ = picture.corners ? picture.corners->intersected(whole) : whole;
    if (stock_.isEmpty())
        stock_ = whole;
    return {};
}

QPointF StockPictureView::pictureAt(QPointF panelPoint) const
{
    if (width() <= 0 || height() <= 0)
        return {};
    return stock_.topLeft() + QPointF(panelPoint.x() * stock_.width() / width(),
                                      panelPoint.y() * stock_.height() / height());
}

void StockPictureView::takeCorners(std::function<void(QRectF)> done)
{
    done_ = std::move(done);
    corners_.clear();
    takeMouse(static_cast<bool>(done_));
}

// While corners are taken the view lies over the texts, so a press on a corner under a
// text reaches it.
void StockPictureView::takeMouse(bool take)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !take);
    setCursor(take ? Qt::CrossCursor : Qt::ArrowCursor);
    if (take)
        raise();
    else
        lower();
}

void StockPictureView::mousePressEvent(QMouseEvent* event)
{
    if (!done_ || event->button() != Qt::LeftButton)
        return;
    corners_ << pictureAt(event->position());
    if (corners_.size() < 2)
        return;
    const QRectF corners = QRectF(corners_[0], corners_[1]).normalized();
    auto done = std::exchange(done_, nullptr);
    takeMouse(false);
    if (corners.width() > 0 && corners.height() > 0)
        done(corners);
}

void StockPictureView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    shown_ = QPixmap();
}

void StockPictureView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (shown_.isNull() || shown_.size() != device) {
        shown_ = QPixmap::fromImage(image_.copy(stock_.toAlignedRect())
                                        .scaled(device, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
        shown_.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, shown_);
}
