/*
 * Runs message boxes and other modal dialogs: confirm builds a request for showMessage, which
 * passes it to the installed handler or else builds a box and runs it through execModal.
 */
#include "platform/Dialogs.h"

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
} // namespace

MessageHandler setMessageHandler(MessageHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}

QMessageBox::StandardButton showMessage(const MessageRequest& request)
{
    // An empty handler tests false, so setting one brings the real box back.
    if (handlerSlot())
        return handlerSlot()(request);

    QMessageBox box(iconOf(request.kind), request.caption, request.text, request.buttons,
                    QApplication::activeWindow());
    // Typed texts can reach a message; they are shown literally, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (request.buttons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    return static_cast<QMessageBox::StandardButton>(execModal(box));
}

int execModal(QDialog& dialog)
{
    // Taken before exec, while the dialog is not yet the active window; the QPointer turns null if
    // the owner is destroyed while the dialog's event loop runs.
    QPointer<QWidget> owner = QApplication::activeWindow();
    const int result = dialog.exec();
    if (owner && owner->isVisible() && !owner->isActiveWindow())
        owner->activateWindow();
    return result;
}

QMessageBox::StandardButton confirm(const QString& text)
{
    return showMessage({QStringLiteral("Information"), text, MessageKind::Information,
                        QMessageBox::Yes | QMessageBox::No});
}

} // namespace platform
