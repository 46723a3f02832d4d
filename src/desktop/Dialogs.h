#pragma once
// The standard message dialog: a modal box of a given kind with a set of buttons, whose
// result is the button that closed it. Tests answer it in advance through the seam.
// Also the one way every modal window of the program opens.

#include "cups/Spooler.h"

#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace desktop {

enum class MessageKind { Information, Error };

struct MessageRequest {
    QString caption;
    QString text;
    MessageKind kind;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;  // set by showMessage: the window the box is shown over
};

// Shows the box over its owner (dialogOwner()) and returns the button pressed. Closing it
// by its close box or Escape gives its escape button (No for Yes/No, Ok for Ok alone).
QMessageBox::StandardButton showMessage(const MessageRequest& request);

// The information dialog with Yes and No whose caption is "Information".
QMessageBox::StandardButton confirm(const QString& text);
// The information dialog with OK alone whose caption is "Information": something the user
// should know, where nothing failed.
void inform(const QString& text);

// The window a dialog of the program belongs to: the modal window open now (a designer),
// else the active window, else the program's main window. (Right after one box closes,
// the window manager may not have given the activation back yet: the next box is still
// the main window's.)
QWidget* dialogOwner();
// The program's main window, which owns a dialog when no other window does.
void setMainWindow(QWidget* window);

// Every modal window of the program opens through these. They run the window modally over
// its owner (by default dialogOwner()), then hand the activation back to the owner,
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

// The spooler's login, asked as desktop print dialogs ask it: a small modal dialog with the
// user name filled in and the password hidden. Nothing when the user cancels. Tests answer
// it through the seam: while a handler is set, it gets the request instead.
std::optional<cups::Login> askLogin(const cups::LoginRequest& request);
using LoginHandler = std::function<std::optional<cups::Login>(const cups::LoginRequest&)>;
LoginHandler setLoginHandler(LoginHandler handler);

// The place of a designer's text typed in millimetres from the document's top-left corner:
// a small modal dialog with its left and top, each between 0 and `limitMm`. Nothing when
// the user cancels. Tests answer it through the seam: while a handler is set, it gets the
// request instead.
struct PositionRequest {
    QString itemName;  // what the text is ("Payee")
    QPointF millimetres;  // where it stands now
    QSizeF limitMm;  // the furthest left and top it can take
};
std::optional<QPointF> askPosition(const PositionRequest& request);
using PositionHandler = std::function<std::optional<QPointF>(const PositionRequest&)>;
PositionHandler setPositionHandler(PositionHandler handler);

// A picture of the stock chosen from the files: PNG, JPEG, TIFF or PDF, opened where `current`
// is (or the home folder). Nothing when the user cancels. Tests answer it through the
// seam: while a handler is set, it gets the current name instead.
std::optional<QString> askPictureFile(const QString& current);
using PictureHandler = std::function<std::optional<QString>(const QString&)>;
PictureHandler setPictureHandler(PictureHandler handler);

}  // namespace desktop
