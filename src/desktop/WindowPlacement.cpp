#include "desktop/WindowPlacement.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace desktop {

namespace {

class Centring : public QObject {
public:
    explicit Centring(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous())
                place(lastFrame());
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // The window manager has framed the window, or moved it: once its own frame
            // is known and differs from the one it was placed with, place it again. So
            // too when the window's size has changed since (its layout settling after the
            // first show), which would leave it off centre by half the change.
            if (window_.isVisible() && (frame() != placedWith_ || window_.size() != placedSize_))
                place(frame());
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMargins frame() const
    {
        return window_.windowHandle() ? window_.windowHandle()->frameMargins() : QMargins();
    }

    static QMargins& lastFrame()
    {
        static QMargins seen;
        return seen;
    }

    void place(const QMargins& frame)
    {
        placedWith_ = frame;
        placedSize_ = window_.size();
        if (!frame.isNull())
            lastFrame() = frame;
        const QRect area = window_.screen()->availableGeometry();
        const QSize outer = window_.size().grownBy(frame);
        // Across, the title bar's own buttons sit at the frame's right end on most
        // desktops; down, the title bar comes first, so a window too tall keeps it in view.
        const QPoint corner(frameStart(area.x(), area.width(), outer.width(),
                                       firstButtonLeft(frame), outer.width()),
                            frameStart(area.y(), area.height(), outer.height(), 0, outer.height()));
        window_.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window_.size()));
    }

    // Where a frame starts along one axis of the area: centred where it fits, else at the
    // area's start, moved back as far as the buttons past the area's end (ending at
    // `buttonsEnd` in the frame) need to show, but never so far that the first of them
    // (at `firstButton`) leaves the area.
    static int frameStart(int areaStart, int areaLength, int length, int firstButton,
                          int buttonsEnd)
    {
        if (length <= areaLength)
            return areaStart + (areaLength - length) / 2;
        return areaStart - std::clamp(buttonsEnd - areaLength, 0, firstButton);
    }

    // The left edge of the window's leftmost button, in its frame; with none, its right end.
    int firstButtonLeft(const QMargins& frame) const
    {
        int left = window_.width();
        for (const QAbstractButton* button : window_.findChildren<QAbstractButton*>())
            if (button->isVisibleTo(&window_))
                left = std::min(left, button->mapTo(&window_, QPoint()).x());
        return left + frame.left();
    }

    QWidget& window_;
    QMargins placedWith_;
    QSize placedSize_;
};

}  // namespace

void centreWhenShown(QWidget& window)
{
    window.installEventFilter(new Centring(window));
}

}  // namespace desktop
