#include "designers/DesignerForm.h"

#include "designers/LayoutLabel.h"
#include "desktop/Application.h"
#include "desktop/FontDialog.h"
#include "desktop/Image.h"
#include "wizard/uBrivelo.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>

namespace {

// The keyboard's placement of the selected item: each arrow moves it as a drag of one
// pixel that way would, ten with Shift.
struct MoveKey {
    QKeyCombination key;
    QPoint travel;
};

constexpr MoveKey MoveKeys[] = {
    {Qt::Key_Left, {-1, 0}},
    {Qt::Key_Right, {1, 0}},
    {Qt::Key_Up, {0, -1}},
    {Qt::Key_Down, {0, 1}},
    {Qt::SHIFT | Qt::Key_Left, {-10, 0}},
    {Qt::SHIFT | Qt::Key_Right, {10, 0}},
    {Qt::SHIFT | Qt::Key_Up, {0, -10}},
    {Qt::SHIFT | Qt::Key_Down, {0, 10}},
};

// The keys that open the font dialog for the selected item, as a double click does.
constexpr QKeyCombination FontKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2};

// F6 visits the items in drawing order and then none; Shift+F6 goes the other way.
struct SelectKey {
    QKeyCombination key;
    int step;
};

constexpr SelectKey SelectKeys[] = {
    {Qt::Key_F6, 1},
    {Qt::SHIFT | Qt::Key_F6, -1},
};

}  // namespace

TDesignerForm::TDesignerForm(QWidget* parent) : QDialog(parent)
{
}

void TDesignerForm::wireLayoutItems(const QList<TLayoutLabel*>& items, QWidget* firstFocus)
{
    // The frame's buttons: system menu and minimise. The window definition fixes the size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    platform::centreWhenShown(*this);
    items_ = items;
    firstFocus_ = firstFocus;
    for (TLayoutLabel* item : items) {
        // A screen reader lists the panel's items in the order they are stacked: stacked
        // in drawing order, they are listed as F6 visits them, and, as on paper, a later
        // text lies over an earlier one.
        item->raise();
        item->installEventFilter(this);
        // Hints show for the items whatever their parents say.
        item->setAttribute(Qt::WA_AlwaysShowToolTips);
    }
    addKeyboardPlacement();
}

// The keys are the window's own, whichever button has the focus, so the buttons keep the
// tab chain their window definition gives them. Those that act on the selection are off
// while nothing is selected, and the keys do then what they always did.
void TDesignerForm::addKeyboardPlacement()
{
    for (const SelectKey& row : SelectKeys)
        connect(new QShortcut(QKeySequence(row.key), this), &QShortcut::activated, this,
                [this, step = row.step] { selectNext(step); });
    for (const MoveKey& row : MoveKeys) {
        auto* key = new QShortcut(QKeySequence(row.key), this);
        connect(key, &QShortcut::activated, this,
                [this, travel = row.travel] { selected_->dragBy(travel); });
        selectionKeys_ << key;
    }
    for (QKeyCombination font : FontKeys) {
        auto* key = new QShortcut(QKeySequence(font), this);
        connect(key, &QShortcut::activated, this, [this] { editFont(selected_); });
        selectionKeys_ << key;
    }
    select(nullptr);
}

void TDesignerForm::selectNext(int step)
{
    QList<TLayoutLabel*> shown;
    for (TLayoutLabel* item : std::as_const(items_))
        if (!item->isHidden())
            shown << item;
    // The places in the round: the shown items, then none.
    const int places = int(shown.size()) + 1;
    const int now =
        selected_ && shown.contains(selected_) ? int(shown.indexOf(selected_)) : places - 1;
    const int next = ((now + step) % places + places) % places;
    select(next == places - 1 ? nullptr : shown[next]);
}

void TDesignerForm::select(TLayoutLabel* item)
{
    if (selected_)
        selected_->setKeyboardSelected(false);
    selected_ = item;
    for (QShortcut* key : std::as_const(selectionKeys_))
        key->setEnabled(item != nullptr);
    if (!item)
        return;
    item->setKeyboardSelected(true);
    // The keyboard focus stays on its button; a screen reader follows the selection.
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// Space or Return pressed at once must do no harm: the window opens with the focus on a
// button that neither prints nor loses anything, not on the first of the tab order.
void TDesignerForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && firstFocus_)
        firstFocus_->setFocus(Qt::OtherFocusReason);
}

void TDesignerForm::hideEvent(QHideEvent* event)
{
    select(nullptr);  // every opening starts as the mouse left it
    QDialog::hideEvent(event);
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
    // grabbed point stays under the pointer.
    item->dragBy(QPoint(X, Y) - MoveOrigin);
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
    editFont(item);
}

void TDesignerForm::editFont(TLayoutLabel* item)
{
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
