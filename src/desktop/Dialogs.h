#pragma once
// The standard message dialog: a modal box of a given kind with a set of buttons, whose
// result is the button that closed it. Tests answer it in advance through the seam.
// Also the one way every modal window of the program opens.

#include <QDialog>
#include <QEvent>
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

// Every modal window of the program opens through these. They run the window modally over
// its owner (by default the active window), then hand the activation back to the owner,
// as a window manager does (without one, on a bare X server or the offscreen platform,
// nothing would), and send the owner a modalReturnEvent(): the owner has become the
// program's active window again. Coming back from another program sends nothing.
int execModal(QDialog& dialog, QWidget* owner = nullptr);
// For a seam that stands in for a modal window: runs `show` as that window's whole life.
int runModal(const std::function<int()>& show, QWidget* owner = nullptr);

// The event type sent to the owner when a modal window over it has closed.
QEvent::Type modalReturnEvent();

// Test seam: while a handler is set, showMessage hands the request to it instead of
// showing a box. Returns the previous handler.
using MessageHandler = std::function<QMessageBox::StandardButton(const MessageRequest&)>;
MessageHandler setMessageHandler(MessageHandler handler);

}  // namespace platform
