#pragma once
// The picture of the stock behind a true-size designer's texts: the part of a scan or
// photo that is the stock, drawn over the whole panel, so each text can be dragged onto
// its printed line. It is never printed. A picture is a PNG, JPEG or TIFF (its pixels are
// its own), or a PDF's first page (its pixels are points, 1/72 inch).

#include "profile/StockPicture.h"

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QWidget>
#include <functional>

class StockPictureView : public QWidget {
public:
    // Lies on `panel`, under its texts, over the whole of it.
    explicit StockPictureView(QWidget* panel);

    // Shows the picture, or an empty stock: then returns why the picture cannot be shown.
    QString showPicture(const profile::StockPicture& picture);
    bool hasPicture() const { return !image_.isNull(); }
    // The picture's pixel under a point of the panel.
    QPointF pictureAt(QPointF panelPoint) const;

    // The next two presses on the panel (the texts let them through meanwhile) are the
    // stock's top-left and bottom-right corners in the picture: `done` gets them, in the
    // picture's pixels.
    void takeCorners(std::function<void(QRectF)> done);
    bool takingCorners() const { return static_cast<bool>(done_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void takeMouse(bool take);

    QImage image_;
    double unit_ = 1.0;  // the image's pixels in one of the picture's own
    QRectF stock_;  // the part of the picture that is the stock, in the image's pixels
    QPixmap shown_;  // the stock's part at the panel's size, made once per change
    std::function<void(QRectF)> done_;
    QList<QPointF> corners_;
};
