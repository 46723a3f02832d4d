#include "desktop/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace desktop {

namespace {
MessageHandler& handlerSlot()
{
    static MessageHandler handler;
    return handler;
}

LoginHandler& loginHandlerSlot()
{
    static LoginHandler handler;
    return handler;
}

QPointer<QWidget>& mainWindowSlot()
{
    // A QPointer turns null when its widget is destroyed, so a main window that is gone reads as
    // no owner and not as a dangling pointer.
    static QPointer<QWidget> window;
    return window;
}

QString loginText(const cups::LoginRequest& request)
{
    if (request.queue.isEmpty())
        return QCoreApplication::translate(
                   "Dialogs", "The print spooler at %1 asks for a user name and password.")
            .arg(request.server);
    return QCoreApplication::translate("Dialogs", "The print spooler at %1 asks for a user name "
                                                  "and password to print on \"%2\".")
        .arg(request.server, request.queue);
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
    // The previous handler is handed back so that a caller can restore it. Setting an empty one
    // brings back the real box.
    return std::exchange(handlerSlot(), std::move(handler));
}

QWidget* dialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // Null when no main window was set or it has been destroyed; the dialog then opens without a
    // parent.
    return mainWindowSlot();
}

void setMainWindow(QWidget* window)
{
    mainWindowSlot() = window;
}

QMessageBox::StandardButton showMessage(const MessageRequest& asked)
{
    // A copy, because the owner is filled in here; a handler therefore sees the same owner that a
    // real box would get.
    MessageRequest request = asked;
    if (!request.owner)
        request.owner = dialogOwner();
    if (handlerSlot()) {
        const MessageHandler& handler = handlerSlot();
        // runModal carries only an int, so the button is cast to its number and back.
        return static_cast<QMessageBox::StandardButton>(
            runModal([&] { return static_cast<int>(handler(request)); }, request.owner));
    }

    QMessageBox box(iconOf(request.kind), request.caption, request.text, request.buttons,
                    request.owner);
    // Typed texts can reach a message; they are shown literally, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultOf(request.buttons));
    // Only a question names its escape button: Qt takes the single button of an OK box by itself.
    if (request.buttons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    return static_cast<QMessageBox::StandardButton>(execModal(box, request.owner));
}

QEvent::Type modalReturnEvent()
{
    // Registered once, at the first call, so that sender and receiver compare the same number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

int runModal(const std::function<int()>& show, QWidget* owner)
{
    if (!owner)
        owner = dialogOwner();
    // The owner may be a child widget, but activation belongs to its top-level window. That window
    // can be destroyed while the modal one runs; the QPointer is then null and the hand-back is
    // skipped.
    QPointer<QWidget> back = owner ? owner->window() : nullptr;
    const int result = show();
    if (back && back->isVisible()) {
        if (!back->isActiveWindow())
            back->activateWindow();
        QEvent returned(modalReturnEvent());
        // sendEvent delivers at once, so the owner has handled the event before the caller gets
        // the result, and the event can live on the stack.
        QCoreApplication::sendEvent(back, &returned);
    }
    return result;
}

int execModal(QDialog& dialog, QWidget* owner)
{
    return runModal([&dialog] { return dialog.exec(); }, owner);
}

// A seam's answer, given while the dialog would be up, as a modal dialog of `owner`.
template <class Handler, class Request>
auto answeredBySeam(const Handler& handler, const Request& request, QWidget* owner)
{
    // The full answer is kept here because runModal returns only an int. Whether there is an
    // answer decides the result, not its value: a position of (0, 0) still counts as accepted.
    decltype(handler(request)) answer;
    runModal(
        [&] {
            answer = handler(request);
            return answer ? QDialog::Accepted : QDialog::Rejected;
        },
        owner);
    return answer;
}

namespace {

// Lays out a small asking dialog: its text, its fields, and OK and Cancel under them;
// returns OK.
// The text is shown literally (a queue's or an item's name is data) and wraps.
QPushButton* layOutAsking(QDialog& dialog, const QString& what, QFormLayout* fields)
{
    auto* text = new QLabel(what);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    return buttons->button(QDialogButtonBox::Ok);
}

}  // namespace

LoginHandler setLoginHandler(LoginHandler handler)
{
    return std::exchange(loginHandlerSlot(), std::move(handler));
}

std::optional<cups::Login> askLogin(const cups::LoginRequest& request)
{
    QWidget* owner = dialogOwner();
    if (loginHandlerSlot())
        return answeredBySeam(loginHandlerSlot(), request, owner);

    QDialog dialog(owner);
    dialog.setWindowTitle(QCoreApplication::applicationName());
    auto* user = new QLineEdit(request.user);
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    fields->addRow(QCoreApplication::translate("Dialogs", "&User name:"), user);
    fields->addRow(QCoreApplication::translate("Dialogs", "&Password:"), password);
    layOutAsking(dialog, loginText(request), fields);
    password->setFocus();
    if (execModal(dialog, owner) != QDialog::Accepted)
        return std::nullopt;
    return cups::Login{user->text(), password->text()};
}

namespace {
PositionHandler& positionHandlerSlot()
{
    static PositionHandler handler;
    return handler;
}

// A length in millimetres, to the hundredth: the locale's decimal sign or the other one
// ("22,9" and "22.9" alike), shown in the locale's. What it cannot read, or a third
// decimal, is refused as typed, never rounded away.
class MillimetreBox : public QDoubleSpinBox {
public:
    MillimetreBox(double value, double limit, const QString& name)
    {
        setDecimals(2);
        setSingleStep(0.1);
        setRange(0.0, limit);
        setSuffix(QCoreApplication::translate("Dialogs", " mm"));
        setValue(value);
        setAccessibleName(name);
        setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    }

    QValidator::State validate(QString& text, int& position) const override
    {
        text = withOwnSign(text);
        return QDoubleSpinBox::validate(text, position);
    }

    double valueFromText(const QString& text) const override
    {
        return QDoubleSpinBox::valueFromText(withOwnSign(text));
    }

private:
    QString withOwnSign(QString text) const
    {
        const QString own = locale().decimalPoint();
        const QString other =
            own == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
        return text.replace(other, own);
    }
};

}  // namespace

PositionHandler setPositionHandler(PositionHandler handler)
{
    return std::exchange(positionHandlerSlot(), std::move(handler));
}

std::optional<QPointF> askPosition(const PositionRequest& request)
{
    QWidget* owner = dialogOwner();
    if (positionHandlerSlot())
        return answeredBySeam(positionHandlerSlot(), request, owner);

    QDialog dialog(owner);
    dialog.setWindowTitle(QCoreApplication::translate("Dialogs", "Text Position"));
    const QString what = QStringLiteral("Where \"%1\" starts, from the document's top-left corner")
                             .arg(request.itemName);
    dialog.setAccessibleName(dialog.windowTitle());
    dialog.setAccessibleDescription(what);
    auto* left = new MillimetreBox(request.millimetres.x(), request.limitMm.width(),
                                   QCoreApplication::translate("Dialogs", "Left, millimetres"));
    auto* top = new MillimetreBox(request.millimetres.y(), request.limitMm.height(),
                                  QCoreApplication::translate("Dialogs", "Top, millimetres"));
    auto* fields = new QFormLayout;
    fields->addRow(QCoreApplication::translate("Dialogs", "&Left:"), left);
    fields->addRow(QCoreApplication::translate("Dialogs", "&Top:"), top);
    QPushButton* ok = layOutAsking(dialog, what, fields);
    // OK takes only places both fields can read.
    const auto readable = [=] {
        ok->setEnabled(left->hasAcceptableInput() && top->hasAcceptableInput());
    };
    for (MillimetreBox* box : {left, top})
        QObject::connect(box->findChild<QLineEdit*>(), &QLineEdit::textChanged, &dialog, readable);
    left->setFocus();
    left->selectAll();
    if (execModal(dialog, owner) != QDialog::Accepted)
        return std::nullopt;
    return QPointF(left->value(), top->value());
}

namespace {
PictureHandler& pictureHandlerSlot()
{
    static PictureHandler handler;
    return handler;
}
}  // namespace

PictureHandler setPictureHandler(PictureHandler handler)
{
    return std::exchange(pictureHandlerSlot(), std::move(handler));
}

std::optional<QString> askPictureFile(const QString& current)
{
    QWidget* owner = dialogOwner();
    if (pictureHandlerSlot())
        return answeredBySeam(pictureHandlerSlot(), current, owner);

    QFileDialog dialog(owner, QCoreApplication::translate("Dialogs", "Picture of the stock"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QCoreApplication::translate("Dialogs", "Pictures (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)"),
         QCoreApplication::translate("Dialogs", "All files (*)")});
    if (!current.isEmpty())
        dialog.selectFile(current);
    else
        dialog.setDirectory(QDir::homePath());
    if (execModal(dialog, owner) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

QMessageBox::StandardButton confirm(const QString& text)
{
    return showMessage({QCoreApplication::translate("Dialogs", "Information"), text,
                        MessageKind::Information, QMessageBox::Yes | QMessageBox::No});
}

void inform(const QString& text)
{
    showMessage({QCoreApplication::translate("Dialogs", "Information"), text,
                 MessageKind::Information, QMessageBox::Ok});
}

}  // namespace desktop
