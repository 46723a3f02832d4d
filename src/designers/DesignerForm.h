#pragma once
// What the check and envelope designers share: their buttons' behaviour and the dragging
// and font editing of the layout items on their design panel, by mouse and by keyboard.

#include <QDialog>
#include <QList>
#include <QPoint>

class QShortcut;
class TLayoutLabel;

namespace platform {
class FontDialog;
}

class TDesignerForm : public QDialog {
    Q_OBJECT
public:
    explicit TDesignerForm(QWidget* parent = nullptr);

    void LabelsMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                         int X, int Y);
    void LabelsMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void LabelsMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                       int Y);
    void LabelsDblClick(QObject* Sender);

    bool labelMoving() const { return LabelMoving; }
    // The item the keyboard works on, or none.
    TLayoutLabel* keyboardSelection() const { return selected_; }

public slots:
    void Print_Test_Page_ButtonClick();
    void OK_ButtonClick();
    void Cancel_ButtonClick();

protected:
    // Called once the window definition is set up, with the layout items in the order the
    // document's print job draws them: routes their mouse events to the Labels* handlers
    // and lets the keyboard and a screen reader visit them in that order. `firstFocus`
    // takes the focus at every opening, whatever the tab order puts first.
    void wireLayoutItems(const QList<TLayoutLabel*>& items, QWidget* firstFocus);

    virtual void printDocument() = 0;
    virtual platform::FontDialog& fontDialog() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void addKeyboardPlacement();
    void selectNext(int step);
    void select(TLayoutLabel* item);
    void editFont(TLayoutLabel* item);

    bool LabelMoving = false;
    QPoint MoveOrigin{0, 0};
    bool IgnoreNextMouseDown = false;

    QList<TLayoutLabel*> items_;  // in drawing order
    QWidget* firstFocus_ = nullptr;
    TLayoutLabel* selected_ = nullptr;
    QList<QShortcut*> selectionKeys_;  // the keys that work only while an item is selected
};
