#include "designers/DesignerForm.h"

#include "designers/LayoutLabel.h"
#include "designers/StockPictureView.h"
#include "desktop/ErrorReport.h"
#include "desktop/FontDialog.h"
#include "desktop/Image.h"
#include "desktop/WindowPlacement.h"
#include "printing/Printer.h"
#include "wizard/uBrivelo.h"

#include "cups/JobDestination.h"
#include "cups/SpoolerThread.h"
#include "desktop/Dialogs.h"
#include "profile/IniFile.h"
#include "profile/PrinterCorrection.h"
#include "profile/PrinterDestinations.h"
#include "profile/ProfileLocation.h"
#include "profile/Stock.h"
#include "stock/ProfileStock.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// True size: a designer pixel is 1/96 inch.
constexpr double PixelsPerInch = 96.0;
constexpr double MmPerInch = 25.4;
constexpr double PixelsPerMm = PixelsPerInch / MmPerInch;

// The true-size window: rulers this thick, the buttons' row this far below the panel (as
// the window definitions have it), and room kept on the screen for the window's frame.
constexpr int RulerPx = 24;
constexpr int ButtonGap = 3;
constexpr int PositionButtonWidth = 90;
constexpr int PictureButtonWidth = 74;
constexpr QSize FrameAllowance{16, 40};
// The room kept around a text the view follows, so its frame shows too.
constexpr QSize ViewMargin{8, 8};
// The paper is asked for at most this long; the shade does without an answer.
constexpr std::chrono::milliseconds PaperAskTimeout{5000};

// A ruler along the panel's top or left edge: a mark every millimetre from the panel's
// edge, taller every 5 and 10, the figure beside each 10 in a band of its own that no mark
// crosses, and none cut at the ruler's end. The selected text's left (top) and the
// pointer are marked across it.
class StockRuler : public QWidget {
public:
    StockRuler(Qt::Orientation orientation, QWidget* parent)
        : QWidget(parent), orientation_(orientation)
    {
        setAccessibleName(orientation == Qt::Horizontal
                              ? QCoreApplication::translate("TDesignerForm",
                                                            "Ruler along the top edge, millimetres")
                              : QCoreApplication::translate(
                                    "TDesignerForm", "Ruler along the left edge, millimetres"));
        setAutoFillBackground(true);
    }

    // Places along the ruler, in the panel's pixels; none: not shown.
    void setMarks(std::optional<int> selected, std::optional<int> pointer)
    {
        if (selected == selected_ && pointer == pointer_)
            return;
        selected_ = selected;
        pointer_ = pointer;
        update();
    }

    static QColor selectedColor() { return QColor(0x00, 0x4c, 0xc8); }
    static QColor pointerColor() { return QColor(0x90, 0x00, 0x60); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont figures = font();
        figures.setPixelSize(FigurePx);
        figures.setBold(false);
        painter.setFont(figures);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics(figures);
        const bool across = orientation_ == Qt::Horizontal;
        const int length = across ? width() : height();
        for (int mm = 0; mm * PixelsPerMm <= length; ++mm) {
            const double at = mm * PixelsPerMm;
            mark(painter, at, mm % 10 == 0 ? 11 : mm % 5 == 0 ? 7 : 4);
            if (mm % 10 != 0 || mm == 0)
                continue;
            const QString text = QString::number(mm);
            // Across: just right of the mark, above the short marks. Down: just below it,
            // left of the short marks.
            const int extent = across ? metrics.horizontalAdvance(text) : metrics.height();
            if (at + 2 + extent > length)
                continue;  // would be cut at the end
            if (across)
                painter.drawText(QPointF(at + 2, metrics.ascent()), text);
            else
                painter.drawText(QPointF(1, at + 1 + metrics.ascent()), text);
        }
        line(painter, selected_, selectedColor(), 2);
        line(painter, pointer_, pointerColor(), 1);
    }

private:
    static constexpr int FigurePx = 9;

    // A mark `size` pixels long from the panel's side of the ruler, at `at` along it.
    void mark(QPainter& painter, double at, int size) const
    {
        if (orientation_ == Qt::Horizontal)
            painter.drawLine(QPointF(at, RulerPx), QPointF(at, RulerPx - size));
        else
            painter.drawLine(QPointF(RulerPx, at), QPointF(RulerPx - size, at));
    }

    void line(QPainter& painter, std::optional<int> at, const QColor& color, int thickness) const
    {
        if (!at)
            return;
        const QRect across = orientation_ == Qt::Horizontal ? QRect(*at, 0, thickness, RulerPx)
                                                            : QRect(0, *at, RulerPx, thickness);
        painter.fillRect(across, color);
    }

    Qt::Orientation orientation_;
    std::optional<int> selected_;
    std::optional<int> pointer_;
};

// Shades the part of the panel that the document's printer cannot print, and outlines
// the printable area's edge.
class PrintableShade : public QWidget {
public:
    explicit PrintableShade(QWidget* panel) : QWidget(panel)
    {
        setObjectName(QStringLiteral("Printable_Shade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setArea(std::optional<QRect> area)
    {
        area_ = area;
        update();
    }

    static QColor shadeColor() { return QColor(0x60, 0x60, 0x60, 0x50); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!area_)
            return;
        QPainter painter(this);
        const QRegion outside = QRegion(rect()).subtracted(QRegion(*area_));
        for (const QRect& part : outside)
            painter.fillRect(part, shadeColor());
        painter.setPen(QPen(TLayoutLabel::warningColor(), 1, Qt::DashLine));
        painter.drawRect(area_->adjusted(0, 0, -1, -1));
    }

private:
    std::optional<QRect> area_;
};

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

printing::Layout TDesignerForm::layout() const
{
    printing::Layout layout{kind_, {}};
    for (const TLayoutLabel* item : items_)
        layout.items.append({item->pos(), item->font(), item->fontColor()});
    return layout;
}

void TDesignerForm::placeItems(const printing::Layout& layout)
{
    for (qsizetype i = 0; i < items_.size(); ++i)
        items_[i]->move(layout.items.at(i).position);
}

void TDesignerForm::wireLayoutItems(printing::DocumentKind kind, QWidget* firstFocus)
{
    kind_ = kind;
    // The frame's buttons: system menu and minimise. The window definition fixes the size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    desktop::centreWhenShown(*this);
    for (const printing::ItemDefinition& row : printing::itemDefinitions(kind)) {
        auto* item = findChild<TLayoutLabel*>(QLatin1String(row.labelName));
        // A row without its label is a build that cannot work at all.
        if (!item)
            qFatal("The designer has no layout item %s", row.labelName);
        item->setItemName(printing::itemName(row));
        items_.append(item);
    }
    const QList<TLayoutLabel*>& items = items_;
    panel_ = items.front()->parentWidget();
    designPanel_ = panel_->geometry();
    designSize_ = size();
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        designButtons_.append({button, button->geometry()});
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
        connect(key, &QShortcut::activated, this, [this, travel = row.travel] {
            selected_->dragBy(travel);
            keepInView(selected_);
        });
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
    showMarks();
    if (!item)
        return;
    item->setKeyboardSelected(true);
    keepInView(item);
    tellSelection();
}

// The keyboard focus stays on its button; a screen reader follows the selection, also
// when a dialog opened for it has closed.
void TDesignerForm::tellSelection()
{
    if (!selected_)
        return;
    QAccessibleEvent focus(selected_, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// The rulers mark the selected text's left and top and the pointer; the place under the
// panel says the selected text's in millimetres.
void TDesignerForm::showMarks()
{
    if (!topRuler_)
        return;
    const TLayoutLabel* item = selected_;
    const auto along = [](std::optional<QPoint> at, bool across) -> std::optional<int> {
        if (!at)
            return std::nullopt;
        return across ? at->x() : at->y();
    };
    const std::optional<QPoint> place = item ? std::optional(item->pos()) : std::nullopt;
    static_cast<StockRuler*>(topRuler_)->setMarks(along(place, true), along(pointer_, true));
    static_cast<StockRuler*>(leftRuler_)->setMarks(along(place, false), along(pointer_, false));
    placeLabel_->setText(place ? QCoreApplication::translate("TDesignerForm", "%1 mm, %2 mm")
                                     .arg(QString::number(place->x() / PixelsPerMm, 'f', 1),
                                          QString::number(place->y() / PixelsPerMm, 'f', 1))
                               : QString());
}

void TDesignerForm::keepInView(TLayoutLabel* item)
{
    QScrollArea* view = stockArea_ ? stockArea_ : designArea_;
    if (!view || !item)
        return;
    // Its corner first, then as much of the rest as the view holds.
    const QPoint corner = item->mapTo(view->widget(), QPoint(0, 0));
    const QSize shown = item->size().boundedTo(view->viewport()->size() - ViewMargin * 2);
    view->ensureVisible(corner.x() + shown.width() / 2, corner.y() + shown.height() / 2,
                        shown.width() / 2 + ViewMargin.width(),
                        shown.height() / 2 + ViewMargin.height());
}

void TDesignerForm::setVisible(bool visible)
{
    if (visible && !isVisible())
        arrangeForScale();  // before the window is placed on the screen
    QDialog::setVisible(visible);
}

void TDesignerForm::arrangeForScale()
{
    const profile::IniFile file(briveloProfilePath());
    const bool check = kind_ == printing::DocumentKind::Check;
    const profile::PrinterCorrection correction = profile::readPrinterCorrection(file);
    const bool trueSize =
        (check ? correction.check : correction.envelope).scale == printing::Scale::TrueSize;
    for (TLayoutLabel* item : std::as_const(items_))
        item->setTrueSize(trueSize);
    if (!trueSize) {
        showDesignSize();
        askPrintableArea(file, check ? correction.check : correction.envelope);
        return;
    }
    dropDesignArea();
    // The document of the stock format [Stock] names, its size keys over it. A format that
    // cannot be used is said when the document prints; the size keys serve meanwhile.
    QSizeF mm;
    try {
        mm = stock::profileStock(file).of(kind_).format.documentMm;
    } catch (const std::exception&) {
        const profile::StockSize sizes = profile::readStock(file);
        mm = check ? sizes.check : sizes.envelope;
    }
    showTrueSize(QSize(qRound(mm.width() * PixelsPerMm), qRound(mm.height() * PixelsPerMm)));
    showPicture(profile::readStockPicture(file, kind_));
    askPrintableArea(file, check ? correction.check : correction.envelope);
}

// The document lies on the paper at its corner, moved by the printer correction; the
// printer prints its printable area. The paper is asked of the spooler without holding
// the window, and the shade shows once it has answered (nothing when it cannot).
void TDesignerForm::askPrintableArea(const profile::IniFile& file,
                                     const printing::Correction& correction)
{
    showPrintableArea(std::nullopt);
    const bool check = kind_ == printing::DocumentKind::Check;
    const profile::PrinterDestinations destinations = profile::readPrinterDestinations(file);
    const QString destination = check ? destinations.check : destinations.envelope;
    const bool portrait = check ? BriveloForm->Print_the_chk_horizontally->isChecked()
                                : BriveloForm->Print_the_env_horizontally->isChecked();
    const int asked = ++printableAsked_;
    // The answer goes with the window: a window gone meanwhile gets none.
    auto* answer = new QFutureWatcher<cups::PaperSetup>(this);
    connect(
        answer, &QFutureWatcherBase::finished, this, [this, answer, asked, portrait, correction] {
            answer->deleteLater();
            std::optional<cups::PaperSetup> paper;
            try {
                paper = answer->result();
            } catch (...) {
                return;  // nothing to show
            }
            const bool trueSize = correction.scale == printing::Scale::TrueSize;
            if (asked != printableAsked_ || trueSize != bool(stockArea_))
                return;
            const QPageLayout page =
                printing::pageLayout(paper->media,
                                     portrait ? printing::PrinterOrientation::Portrait
                                              : printing::PrinterOrientation::Landscape,
                                     paper->turn);
            if (!trueSize) {
                // At the printer's scale the panel counts from the printable area's corner,
                // in the printer's dots; the area is where the factors take a text's box.
                const QSizeF dpi(paper->resolution.x, paper->resolution.y);
                const QSizeF printable =
                    page.paintRect(QPageLayout::Point).size() * dpi.width() / 72.0;
                const QRectF pixels = printing::designerArea(
                    printing::pageOf(printing::OrientationChoice{!portrait, portrait}, {},
                                     correction),
                    QSizeF(printable.width(), printable.height() * dpi.height() / dpi.width()),
                    dpi);
                showPrintableArea(
                    QRect(QPoint(int(std::ceil(pixels.left())), int(std::ceil(pixels.top()))),
                          QPoint(int(std::floor(pixels.right())) - 1,
                                 int(std::floor(pixels.bottom())) - 1)));
                return;
            }
            const QPointF offset = correction.offsetMm;
            constexpr double PixelsPerPoint = PixelsPerInch / 72.0;
            const QRectF printable =
                page.paintRect(QPageLayout::Point).translated(-offset * 72.0 / MmPerInch);
            const QRectF pixels(printable.topLeft() * PixelsPerPoint,
                                printable.size() * PixelsPerPoint);
            // Whole pixels inside it: a text's box on such a pixel prints.
            const QRect inside(
                QPoint(int(std::ceil(pixels.left())), int(std::ceil(pixels.top()))),
                QPoint(int(std::floor(pixels.right())) - 1, int(std::floor(pixels.bottom())) - 1));
            showPrintableArea(inside.intersected(panel_->rect()));
        });
    answer->setFuture(cups::talkOnSpoolerThread([destination] {
        cups::SpoolerSession spooler(PaperAskTimeout);
        const cups::JobDestination found = cups::destinationForJob(spooler, destination);
        return cups::paperFor(found, spooler);
    }));
}

void TDesignerForm::showPrintableArea(std::optional<QRect> area)
{
    printable_ = area;
    if (shade_)
        static_cast<PrintableShade*>(shade_)->setArea(area);
    for (TLayoutLabel* item : std::as_const(items_))
        item->setPrintableArea(area);
}

// A picture that cannot be shown leaves an empty stock and is told once, not at every
// opening.
void TDesignerForm::showPicture(const profile::StockPicture& picture)
{
    picture_ = picture;
    const QString why = pictureView_->showPicture(picture);
    if (why.isEmpty() || picture.path == pictureReported_)
        return;
    pictureReported_ = picture.path;
    desktop::inform(QCoreApplication::translate("TDesignerForm",
                                                "The picture of the stock \"%1\" cannot be "
                                                "shown (%2). The designer shows an empty stock.")
                        .arg(picture.path, why));
}

void TDesignerForm::keepPicture(const profile::StockPicture& picture)
{
    profile::IniFile file(briveloProfilePath());
    profile::writeStockPicture(file, kind_, picture);
    showPicture(picture);
}

void TDesignerForm::choosePicture()
{
    desktop::guarded([this] {
        if (const std::optional<QString> path = desktop::askPictureFile(picture_.path))
            keepPicture({*path, std::nullopt});
    });
    tellSelection();
}

// For a scan with a margin round the stock: its two corners, clicked on the picture.
void TDesignerForm::alignPicture()
{
    if (!pictureView_ || !pictureView_->hasPicture())
        return;
    // The corners are clicked on the whole picture, margin and all.
    pictureView_->showPicture({picture_.path, std::nullopt});
    pictureView_->takeCorners([this](QRectF corners) {
        desktop::guarded([&] { keepPicture({picture_.path, corners}); });
    });
}

void TDesignerForm::removePicture()
{
    desktop::guarded([this] { keepPicture({}); });
    tellSelection();
}

void TDesignerForm::showTrueSize(QSize panel)
{
    if (!stockArea_) {
        stockArea_ = new QScrollArea(this);
        stockArea_->setObjectName(QStringLiteral("Stock_Area"));
        stockArea_->setFrameShape(QFrame::NoFrame);
        // The view is no stop of Tab's: the keys move the texts, and the view follows.
        stockArea_->setFocusPolicy(Qt::NoFocus);
        auto* canvas = new QWidget;
        topRuler_ = new StockRuler(Qt::Horizontal, canvas);
        topRuler_->setObjectName(QStringLiteral("Top_Ruler"));
        leftRuler_ = new StockRuler(Qt::Vertical, canvas);
        leftRuler_->setObjectName(QStringLiteral("Left_Ruler"));
        // The pointer is marked on the rulers wherever it is over the panel.
        panel_->setMouseTracking(true);
        panel_->installEventFilter(this);
        for (TLayoutLabel* item : std::as_const(items_))
            item->setMouseTracking(true);
        placeLabel_ = new QLabel(this);
        placeLabel_->setObjectName(QStringLiteral("Place_Label"));
        placeLabel_->setAccessibleName(
            QCoreApplication::translate("TDesignerForm", "Selected text's place"));
        panel_->setParent(canvas);
        stockArea_->setWidget(canvas);
        positionButton_ =
            new QPushButton(QCoreApplication::translate("TDesignerForm", "Position..."), this);
        positionButton_->setObjectName(QStringLiteral("Position_Button"));
        positionButton_->setAutoDefault(false);
        positionButton_->setToolTip(QCoreApplication::translate(
            "TDesignerForm", "Type the selected text's left and top in millimetres (F4)"));
        positionButton_->setAccessibleName(
            QCoreApplication::translate("TDesignerForm", "Position"));
        positionButton_->setAccessibleDescription(positionButton_->toolTip());
        connect(positionButton_, &QPushButton::clicked, this, [this] { typePosition(); });
        positionKey_ = new QShortcut(QKeySequence(Qt::Key_F4), this);
        connect(positionKey_, &QShortcut::activated, this, [this] { typePosition(); });
        pictureView_ = new StockPictureView(panel_);
        shade_ = new PrintableShade(panel_);
        pictureButton_ =
            new QPushButton(QCoreApplication::translate("TDesignerForm", "Picture..."), this);
        pictureButton_->setObjectName(QStringLiteral("Picture_Button"));
        pictureButton_->setAutoDefault(false);
        pictureButton_->setToolTip(QCoreApplication::translate(
            "TDesignerForm", "A scan or photo of the stock behind the texts, never printed"));
        pictureButton_->setAccessibleName(QCoreApplication::translate("TDesignerForm", "Picture"));
        pictureButton_->setAccessibleDescription(pictureButton_->toolTip());
        auto* menu = new QMenu(pictureButton_);
        const auto add = [&](const QString& text, const QString& name, auto slot) {
            QAction* action = menu->addAction(text);
            action->setObjectName(name);
            connect(action, &QAction::triggered, this, slot);
        };
        add(QCoreApplication::translate("TDesignerForm", "&Choose..."),
            QStringLiteral("Choose_Picture"), &TDesignerForm::choosePicture);
        add(QCoreApplication::translate("TDesignerForm",
                                        "&Align: click its top-left, then its bottom-right corner"),
            QStringLiteral("Align_Picture"), &TDesignerForm::alignPicture);
        add(QCoreApplication::translate("TDesignerForm", "&Remove"),
            QStringLiteral("Remove_Picture"), &TDesignerForm::removePicture);
        pictureButton_->setMenu(menu);
    }
    QWidget* canvas = stockArea_->widget();
    panel_->setGeometry(QRect(QPoint(RulerPx, RulerPx), panel));
    panel_->show();
    pictureView_->setGeometry(panel_->rect());
    pictureView_->show();
    shade_->setGeometry(panel_->rect());
    shade_->show();
    shade_->stackUnder(items_.front());
    canvas->findChild<QWidget*>(QStringLiteral("Top_Ruler"))
        ->setGeometry(RulerPx, 0, panel.width(), RulerPx);
    canvas->findChild<QWidget*>(QStringLiteral("Left_Ruler"))
        ->setGeometry(0, RulerPx, RulerPx, panel.height());
    canvas->resize(panel + QSize(RulerPx, RulerPx));

    // What does not fit the screen scrolls; the buttons' row stays below, never over it.
    const int top = placeScrolled(*stockArea_, canvas->size(),
                                  screen()->availableGeometry().size() - FrameAllowance);
    const int buttonHeight = height() - top - ButtonGap;
    positionButton_->setGeometry(ButtonGap, top, PositionButtonWidth, buttonHeight);
    positionButton_->show();
    pictureButton_->setGeometry(2 * ButtonGap + PositionButtonWidth, top, PictureButtonWidth,
                                buttonHeight);
    pictureButton_->show();
    QWidget::setTabOrder(positionButton_, pictureButton_);
    int buttonsEnd = 0;
    for (const auto& [button, rect] : std::as_const(designButtons_))
        buttonsEnd = std::max(buttonsEnd, button->geometry().right() + 1);
    placeLabel_->setGeometry(buttonsEnd + ButtonGap, top,
                             std::max(0, width() - buttonsEnd - 2 * ButtonGap), buttonHeight);
    placeLabel_->show();
    showMarks();
}

void TDesignerForm::showDesignSize()
{
    if (!stockArea_) {
        fitDesignToScreen();
        return;
    }
    panel_->setParent(this);
    panel_->setGeometry(designPanel_);
    panel_->show();
    delete stockArea_;  // with its rulers
    stockArea_ = nullptr;
    delete positionButton_;
    positionButton_ = nullptr;
    delete positionKey_;
    positionKey_ = nullptr;
    delete pictureView_;
    pictureView_ = nullptr;
    delete shade_;
    shade_ = nullptr;
    showPrintableArea(std::nullopt);
    ++printableAsked_;  // an answer still to come is for the other scale
    delete pictureButton_;
    pictureButton_ = nullptr;
    delete placeLabel_;
    placeLabel_ = nullptr;
    topRuler_ = leftRuler_ = nullptr;  // went with the scroll area
    panel_->removeEventFilter(this);
    panel_->setMouseTracking(false);
    for (TLayoutLabel* item : std::as_const(items_))
        item->setMouseTracking(false);
    pointer_.reset();
    fitDesignToScreen();
}

// At the printer's scale the window is as its definition gives it; on a screen too small
// for it the panel scrolls, with the buttons below it, so no part is left off the screen.
void TDesignerForm::fitDesignToScreen()
{
    const QSize room = screen()->availableGeometry().size() - FrameAllowance;
    if (designSize_.width() <= room.width() && designSize_.height() <= room.height()) {
        dropDesignArea();
        for (const auto& [button, rect] : std::as_const(designButtons_))
            button->setGeometry(rect);
        setFixedSize(designSize_);
        return;
    }
    if (!designArea_) {
        designArea_ = new QScrollArea(this);
        designArea_->setObjectName(QStringLiteral("Design_Area"));
        designArea_->setFrameShape(QFrame::NoFrame);
        designArea_->setFocusPolicy(Qt::NoFocus);
        designArea_->setWidget(panel_);
    }
    panel_->resize(designPanel_.size());
    placeScrolled(*designArea_, designPanel_.size(), room);
}

void TDesignerForm::dropDesignArea()
{
    if (!designArea_)
        return;
    designArea_->takeWidget();
    panel_->setParent(this);
    panel_->setGeometry(designPanel_);
    panel_->show();
    delete designArea_;
    designArea_ = nullptr;
}

// A scrolled view of `whole` at the window's top, within `room`, and the buttons' row
// below it, moved left on a narrow screen; the window takes their size. Returns the row's
// top.
int TDesignerForm::placeScrolled(QScrollArea& area, QSize whole, QSize room)
{
    const int buttonHeight = designButtons_.isEmpty() ? 25 : designButtons_.front().second.height();
    const QSize viewRoom = room - QSize(0, buttonHeight + 2 * ButtonGap);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize shown = whole.boundedTo(viewRoom);
    if (shown.width() < whole.width())
        shown.setHeight(std::min(whole.height() + bar, viewRoom.height()));
    if (shown.height() < whole.height())
        shown.setWidth(std::min(whole.width() + bar, viewRoom.width()));
    area.setGeometry(QRect(QPoint(0, 0), shown));
    area.show();
    int right = 0;
    for (const auto& [button, rect] : std::as_const(designButtons_))
        right = std::max(right, rect.x() + rect.width() + ButtonGap);
    const int width = std::min(std::max(shown.width(), right), room.width());
    const int shift = std::min(0, width - right);
    const int top = shown.height() + ButtonGap;
    for (const auto& [button, rect] : std::as_const(designButtons_))
        button->move(rect.x() + shift, top);
    setFixedSize(std::max(shown.width(), width), top + buttonHeight + ButtonGap);
    return top;
}

void TDesignerForm::typePosition()
{
    if (!stockArea_)
        return;
    TLayoutLabel* item = selected_ ? selected_ : lastTaken_;
    if (!item || item->isHidden()) {
        selectNext(1);
        item = selected_;
    }
    if (!item)
        return;
    const QSizeF limit = QSizeF(panel_->size()) / PixelsPerMm;
    const desktop::PositionRequest request{item->itemName(), QPointF(item->pos()) / PixelsPerMm,
                                           limit};
    std::optional<QPointF> place;
    desktop::guarded([&] { place = desktop::askPosition(request); });
    if (!place) {
        tellSelection();
        return;
    }
    const QPoint target(qRound(place->x() * PixelsPerMm), qRound(place->y() * PixelsPerMm));
    item->dragBy(target - item->pos());
    keepInView(item);
    tellSelection();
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
    if (watched == panel_) {
        // The panel's own events: only the pointer, for the rulers.
        if (event->type() == QEvent::MouseMove)
            pointer_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        else if (event->type() == QEvent::Leave)
            pointer_.reset();
        else
            return QDialog::eventFilter(watched, event);
        showMarks();
        return false;
    }
    if (event->type() == QEvent::Move && watched == selected_)
        showMarks();
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (!mouse)
        return QDialog::eventFilter(watched, event);
    const QPoint at = mouse->position().toPoint();
    if (event->type() == QEvent::MouseMove && topRuler_) {
        pointer_ = static_cast<QWidget*>(watched)->mapTo(panel_, at);
        showMarks();
    }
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
        lastTaken_ = qobject_cast<TLayoutLabel*>(Sender);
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
    desktop::FontDialog& dialog = fontDialog();
    dialog.font = item->font();
    dialog.color = item->fontColor();
    desktop::guarded([&] { dialog.execute(this); });
    // On Cancel the dialog still holds the item's own font, so the item keeps it.
    item->setFont(dialog.font);
    item->setFontColor(dialog.color);
    tellSelection();
}

void TDesignerForm::Print_Test_Page_ButtonClick()
{
    // Pressed while a job waits for the spooler (by a screen reader, or a click queued
    // before it): that job is the one under way.
    if (printing::printer().busy())
        return;
    desktop::guarded([this] {
        printDocument();
        tellWhereTheJobWaits(QStringLiteral("test page"));
    });
}

void TDesignerForm::OK_ButtonClick()
{
    desktop::guarded([this] {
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
    // Neither OK nor Cancel is the window's default or cancel button: Escape does nothing
    // here, and Return and Enter press the button with the focus, as Space does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget());
            button && button->isEnabled()) {
            button->click();
            return;
        }
    }
    if (enter || event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
