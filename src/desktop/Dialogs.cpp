#include "desktop/Dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {
MessageHandler& handlerSlot()
{
    static MessageHandler handler;
    return handler;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    return kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information;
}

// What Return answers: Yes to a question, OK to a report. Without a default the box would
// focus its first button, and the platform's order decides which that is (GTK's puts No
// first).
QMessageBox::StandardButton defaultOf(QMessageBox::StandardButtons buttons)
{
    return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
}
}  // namespace

MessageHandler setMessageHandler(MessageHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}

QMessageBox::StandardButton showMessage(const MessageRequest& request)
{
    if (handlerSlot()) {
        const MessageHandler& handler = handlerSlot();
        return static_cast<QMessageBox::StandardButton>(
            runModal([&] { return static_cast<int>(handler(request)); }));
    }

    QMessageBox box(iconOf(request.kind), request.caption, request.text, request.buttons,
                    QApplication::activeWindow());
    // Typed texts can reach a message; they are shown literally, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultOf(request.buttons));
    if (request.buttons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    return static_cast<QMessageBox::StandardButton>(execModal(box));
}

QEvent::Type modalReturnEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

int runModal(const std::function<int()>& show, QWidget* owner)
{
    QPointer<QWidget> back = owner ? owner->window() : QApplication::activeWindow();
    const int result = show();
    if (back && back->isVisible()) {
        if (!back->isActiveWindow())
            back->activateWindow();
        QEvent returned(modalReturnEvent());
        QCoreApplication::sendEvent(back, &returned);
    }
    return result;
}

int execModal(QDialog& dialog, QWidget* owner)
{
    return runModal([&dialog] { return dialog.exec(); }, owner);
}

QMessageBox::StandardButton confirm(const QString& text)
{
    return showMessage({QStringLiteral("Information"), text, MessageKind::Information,
                        QMessageBox::Yes | QMessageBox::No});
}

}  // namespace platform
