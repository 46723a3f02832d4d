#pragma once
// What the check and envelope designers share: their buttons' behaviour and the dragging
// and font editing of the layout items on their design panel, by mouse and by keyboard.

#include "printing/Layout.h"
#include "printing/Page.h"
#include "profile/StockPicture.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class StockPictureView;
class QScrollArea;
class QShortcut;
class TLayoutLabel;

namespace profile {
class IniFile;
}

namespace desktop {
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

    // The layout items in the order the document prints them.
    const QList<TLayoutLabel*>& layoutItems() const { return items_; }
    // The layout as the items stand: their places, fonts and colours.
    printing::Layout layout() const;
    // Moves the items to the layout's places.
    void placeItems(const printing::Layout& layout);

    // In true size (the profile's [Printer Correction] Scale), the panel is the stock at
    // 96 pixels per inch, with rulers along its top and left edges, in a scrolled area
    // that fits the screen, and the buttons below it; at the printer's scale the window
    // stays as its definition gives it. Set on every opening, as the profile then says.
    bool trueSize() const { return stockArea_ != nullptr; }
    QScrollArea* stockArea() const { return stockArea_; }
    // Asks for the selected text's left and top in millimetres (true size only; F4 or the
    // Position button) and moves it there as a drag would. With nothing selected, the
    // text the mouse last took, else the first.
    void typePosition();
    // The picture of the stock behind the texts (true size only): "Picture..." chooses
    // it, or takes its corners by two clicks, or removes it, and writes the profile's key.
    StockPictureView* stockPicture() const { return pictureView_; }
    // Under the panel in true size: the selected text's place in millimetres.
    QLabel* placeLabel() const { return placeLabel_; }
    // The part of the panel the document's printer prints, shaded outside it, once the
    // spooler has told the printer's paper (true size only); nothing until then.
    std::optional<QRect> printableArea() const { return printable_; }
    void choosePicture();
    void alignPicture();
    void removePicture();

public slots:
    void Print_Test_Page_ButtonClick();
    void OK_ButtonClick();
    void Cancel_ButtonClick();

protected:
    // Called once the window definition is set up: takes the layout items the document's
    // rows name (printing/Layout.h), in the order its print job draws them, gives each
    // its name for people, routes their mouse events to the Labels* handlers and lets
    // the keyboard and a screen reader visit them in that order. `firstFocus` takes the
    // focus at every opening, whatever the tab order puts first.
    void wireLayoutItems(printing::DocumentKind kind, QWidget* firstFocus);

    virtual void printDocument() = 0;
    virtual desktop::FontDialog& fontDialog() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void setVisible(bool visible) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void addKeyboardPlacement();
    void selectNext(int step);
    void select(TLayoutLabel* item);
    void tellSelection();
    void keepInView(TLayoutLabel* item);
    void editFont(TLayoutLabel* item);
    void arrangeForScale();
    void showTrueSize(QSize panel);
    void showDesignSize();
    void fitDesignToScreen();
    void dropDesignArea();
    int placeScrolled(QScrollArea& area, QSize whole, QSize room);
    void showPicture(const profile::StockPicture& picture);
    void keepPicture(const profile::StockPicture& picture);
    void showMarks();
    void askPrintableArea(const profile::IniFile& file, const printing::Correction& correction);
    void showPrintableArea(std::optional<QRect> area);

    bool LabelMoving = false;
    QPoint MoveOrigin{0, 0};
    bool IgnoreNextMouseDown = false;

    printing::DocumentKind kind_ = printing::DocumentKind::Check;
    QList<TLayoutLabel*> items_;  // in drawing order
    QWidget* firstFocus_ = nullptr;
    TLayoutLabel* selected_ = nullptr;
    QList<QShortcut*> selectionKeys_;  // the keys that work only while an item is selected
    TLayoutLabel* lastTaken_ = nullptr;  // by the mouse

    // The panel the items stand on and the window as its definition gives them.
    QWidget* panel_ = nullptr;
    QRect designPanel_;
    QSize designSize_;
    QList<std::pair<QWidget*, QRect>> designButtons_;
    QScrollArea* stockArea_ = nullptr;  // in true size only
    QScrollArea* designArea_ = nullptr;  // at the printer's scale, on a screen too small
    QPushButton* positionButton_ = nullptr;
    QShortcut* positionKey_ = nullptr;
    StockPictureView* pictureView_ = nullptr;
    QPushButton* pictureButton_ = nullptr;
    profile::StockPicture picture_;
    QString pictureReported_;  // the picture whose fault was last told
    QWidget* topRuler_ = nullptr;
    QWidget* leftRuler_ = nullptr;
    QLabel* placeLabel_ = nullptr;
    std::optional<QPoint> pointer_;  // over the panel, in its pixels
    QWidget* shade_ = nullptr;  // over what the printer cannot print
    std::optional<QRect> printable_;
    int printableAsked_ = 0;  // the latest question: an answer to an earlier one is old
};
