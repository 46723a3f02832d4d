#include "designers/StockPictureView.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <poppler-qt6.h>

#include <memory>

namespace {

// A PDF page is drawn at twice the designer's 96 pixels per inch, sharp on a HiDPI screen.
constexpr double PdfDpi = 192.0;
constexpr double PointsPerInch = 72.0;

struct Loaded {
    QImage image;
    double unit = 1.0;
    QString why;  // when there is no image
};

bool isPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

Loaded readImage(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);  // a photo as the camera held it
    QImage image = reader.read();
    return {image, 1.0, image.isNull() ? reader.errorString() : QString()};
}

Loaded firstPdfPage(const QString& path)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked())
        return {{}, 1.0, QStringLiteral("the PDF file cannot be opened")};
    if (document->numPages() < 1)
        return {{}, 1.0, QStringLiteral("the PDF file has no page")};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    QImage image = page ? page->renderToImage(PdfDpi, PdfDpi) : QImage();
    if (image.isNull())
        return {{}, 1.0, QStringLiteral("the PDF file's first page cannot be drawn")};
    return {image, PdfDpi / PointsPerInch, {}};
}

}  // namespace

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
    unit_ = 1.0;
    shown_ = QPixmap();
    update();
    if (picture.path.isEmpty())
        return {};
    if (!QFileInfo(picture.path).isFile())
        return QStringLiteral("there is no such file");
    const Loaded loaded =
        isPdf(picture.path) ? firstPdfPage(picture.path) : readImage(picture.path);
    if (loaded.image.isNull())
        return loaded.why;
    image_ = loaded.image;
    unit_ = loaded.unit;
    const QRectF whole(QPointF(0, 0), QSizeF(image_.size()));
    stock_ = picture.corners ? QRectF(picture.corners->topLeft() * unit_,
                                      picture.corners->bottomRight() * unit_)
                                   .intersected(whole)
                             : whole;
    if (stock_.isEmpty())
        stock_ = whole;
    return {};
}

QPointF StockPictureView::pictureAt(QPointF panelPoint) const
{
    if (width() <= 0 || height() <= 0)
        return {};
    return (stock_.topLeft() + QPointF(panelPoint.x() * stock_.width() / width(),
                                       panelPoint.y() * stock_.height() / height())) /
           unit_;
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
        shown_ = QPixmap::fromImage(
            image_.copy(stock_.toAlignedRect())
                .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        shown_.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, shown_);
}
