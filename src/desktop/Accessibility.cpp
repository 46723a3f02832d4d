#include "desktop/Accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace desktop {

namespace {

QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// Marks each window as one the keyboard moves in as it is shown, which is what makes the
// style draw the focused control's frame.
class FocusShown : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                widget->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

}  // namespace

void announceWindowsAsWindows()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    (void)installed;
}

void showFocusFromTheStart()
{
    static FocusShown* const shown = [] {
        auto* filter = new FocusShown(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    (void)shown;
}

}  // namespace desktop
