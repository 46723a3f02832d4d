#pragma once
// The standard message dialog: a modal box of a given kind with a set of buttons, whose
// result is the button that closed it. Tests answer it in advance through the seam.

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <utility>

namespace platform {

enum class MessageKind { Information, Error };

struct MessageRequest {
    QString caption;
    QString text;
    MessageKind kind;
    QMessageBox::StandardButtons buttons;
};

// Shows the box over the active window and returns the button pressed. Closing it by its
// close box or Escape gives its escape button (No for Yes/No, Ok for Ok alone).
QMessageBox::StandardButton showMessage(const MessageRequest& request);

// The information dialog with Yes and No whose caption is "Information".
QMessageBox::StandardButton confirm(const QString& text);

// Runs a dialog modally, then hands the activation back to the window that had it, as a
// window manager does; without one (a bare X server, the offscreen platform) nothing would.
int execModal(QDialog& dialog);

// Test seam: while a handler is set, showMessage hands the request to it instead of
// showing a box. Returns the previous handler.
using MessageHandler = std::function<QMessageBox::StandardButton(const MessageRequest&)>;
MessageHandler setMessageHandler(MessageHandler handler);

} // namespace platform
