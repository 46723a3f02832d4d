#pragma once
// An image control: shows one picture from the program's resources, centred and clipped,
// never scaled (the window definition sets the alignment). The window definition names
// the picture; it is decoded when the control is first shown, so the pictures of pages
// that are never shown cost neither start-up time nor memory. On a screen of any density
// it shows the same part of the picture as at one device pixel per pixel, smoothly.

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace desktop {

// A picture from the program's resources, decoded in the format its name gives. Guessing
// the format instead would load every image-format plugin installed and ask each.
QPixmap resourcePicture(const QString& resource);

}  // namespace desktop

class TImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TImage(QWidget* parent = nullptr);

    // The picture's resource name, for example ":/images/step1.png".
    QString picture() const { return picture_; }
    void setPicture(const QString& resource);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void load();

    QString picture_;
    bool loaded_ = false;
};
