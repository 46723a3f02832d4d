#pragma once
// What the check and envelope designers share: their buttons' behaviour and the dragging
// and font editing of the layout items on their design panel.

#include <QDialog>
#include <QPoint>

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

public slots:
    void Print_Test_Page_ButtonClick();
    void OK_ButtonClick();
    void Cancel_ButtonClick();

protected:
    // Called once the window definition is set up: routes the mouse events of every
    // layout item on the panel to the Labels* handlers.
    void wireLayoutItems(QWidget* panel);

    virtual void printDocument() = 0;
    virtual platform::FontDialog& fontDialog() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool LabelMoving = false;
    QPoint MoveOrigin{0, 0};
    bool IgnoreNextMouseDown = false;
};
