#pragma once
// A layout item: a movable label of a designer window whose text, font (with its colour),
// position and visibility are exactly what is printed.

#include <QColor>
#include <QLabel>
#include <QRect>
#include <optional>

class TLayoutLabel : public QLabel {
    Q_OBJECT
    // What the item is ("Payee", "Sender address line 1"), as its row names it.
    // A screen reader announces it with the item's current text, and describes it by its
    // place and the keys that move it; the hint is for the mouse.
    Q_PROPERTY(QString itemName READ itemName WRITE setItemName)
public:
    // An empty item is still this wide, so it stays a target for the mouse.
    static constexpr int MinimumWidth = 80;

    explicit TLayoutLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so the item follows its text at once.
    void setText(const QString& text);

    QString itemName() const { return itemName_; }
    void setItemName(const QString& name);

    QColor fontColor() const;
    void setFontColor(const QColor& color);

    int Left() const { return x(); }
    int Top() const { return y(); }
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

    // One step of a drag: the item moves by the pointer's travel, and stops at its panel's
    // edge: past it, it could no longer be seen or reached. A text wider than its panel
    // moves as any other; the stop keeps its left within the panel and never moves it by
    // itself, nor moves a text that already stands past an edge back in.
    void dragBy(QPoint travel);

    // In true size the panel is the document itself and a place is told in millimetres
    // from its corner; at the printer's scale in the layout's own pixels.
    void setTrueSize(bool trueSize);
    // The item's box reaches past its panel (the document, in true size): it is outlined
    // in the warning colour and described so.
    bool leavesPanel() const;
    // The part of the panel the document's printer prints, once known (true size only):
    // a box that reaches past it is outlined and described too.
    void setPrintableArea(std::optional<QRect> area);
    bool leavesPrintableArea() const;
    static QColor warningColor();

    // The item the designer's keyboard works on shows a focus frame.
    bool keyboardSelected() const { return keyboardSelected_; }
    void setKeyboardSelected(bool selected);

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToText();
    void updateAccessibleName();
    void updateAccessibleDescription();

    bool fitPending_ = false;  // text or font changed while hidden
    bool keyboardSelected_ = false;
    bool trueSize_ = false;
    std::optional<QRect> printable_;
    QString itemName_;
};
