#include "designers/DesignerForm.h"

#include "designers/LayoutLabel.h"
#include "desktop/Application.h"
#include "desktop/FontDialog.h"
#include "desktop/Image.h"
#include "wizard/uBrivelo.h"

#include <QKeyEvent>
#include <QMouseEvent>

TDesignerForm::TDesignerForm(QWidget* parent) : QDialog(parent)
{
}

void TDesignerForm::wireLayoutItems(QWidget* panel)
{
    // The frame's buttons: system menu and minimise. The window definition fixes the size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    platform::centreWhenShown(*this);
    for (TLayoutLabel* item : panel->findChildren<TLayoutLabel*>()) {
        item->installEventFilter(this);
        // Hints show for the items whatever their parents say.
        item->setAttribute(Qt::WA_AlwaysShowToolTips);
    }
}

bool TDesignerForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (!mouse)
        return QDialog::eventFilter(watched, event);
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        LabelsMouseDown(watched, mouse->button(), mouse->modifiers(), at.x(), at.y());
        return true;
    case QEvent::MouseMove:
        LabelsMouseMove(watched, mouse->modifiers(), at.x(), at.y());
        return true;
    case QEvent::MouseButtonRelease:
        LabelsMouseUp(watched, mouse->button(), mouse->modifiers(), at.x(), at.y());
        return true;
    case QEvent::MouseButtonDblClick:
        // Qt turns the second press of a double click into this event and sends no press
        // after it, so the press that the double click stands for is delivered here,
        // after the double-click handling, where it is swallowed. Only the left button's
        // double click is one; the other buttons' are ordinary presses.
        if (mouse->button() == Qt::LeftButton)
            LabelsDblClick(watched);
        LabelsMouseDown(watched, mouse->button(), mouse->modifiers(), at.x(), at.y());
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TDesignerForm::LabelsMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers,
                                    int X, int Y)
{
    if (IgnoreNextMouseDown) {
        IgnoreNextMouseDown = false;
        return;
    }
    if (qobject_cast<TLayoutLabel*>(Sender) && Button == Qt::LeftButton) {
        LabelMoving = true;
        MoveOrigin = QPoint(X, Y);
    } else {
        LabelMoving = false;
    }
}

void TDesignerForm::LabelsMouseMove(QObject* Sender, Qt::KeyboardModifiers, int X, int Y)
{
    auto* item = qobject_cast<TLayoutLabel*>(Sender);
    if (!item || !LabelMoving)
        return;
    // X and Y are measured from the item's own corner, which moves with it, so the
    // grabbed point stays under the pointer. No bounds: an item may leave its panel.
    item->move(item->Left() + X - MoveOrigin.x(), item->Top() + Y - MoveOrigin.y());
}

void TDesignerForm::LabelsMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    LabelMoving = false;
}

void TDesignerForm::LabelsDblClick(QObject* Sender)
{
    LabelMoving = false;
    auto* item = qobject_cast<TLayoutLabel*>(Sender);
    if (!item)
        return;
    IgnoreNextMouseDown = true;
    platform::FontDialog& dialog = fontDialog();
    dialog.font = item->font();
    dialog.color = item->fontColor();
    platform::guarded([&] { dialog.execute(this); });
    // On Cancel the dialog still holds the item's own font, so the item keeps it.
    item->setFont(dialog.font);
    item->setFontColor(dialog.color);
}

void TDesignerForm::Print_Test_Page_ButtonClick()
{
    platform::guarded([this] { printDocument(); });
}

void TDesignerForm::OK_ButtonClick()
{
    platform::guarded([this] {
        BriveloForm->CreateBriveloProfile();
        accept();
    });
}

void TDesignerForm::Cancel_ButtonClick()
{
    reject();
}

void TDesignerForm::keyPressEvent(QKeyEvent* event)
{
    // Neither OK nor Cancel is the window's default or cancel button: Enter and Escape
    // do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
