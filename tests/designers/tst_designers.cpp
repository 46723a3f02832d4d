// The designer windows: dragging items with the mouse, giving them a font by a double
// click, test prints, and OK / Cancel with the profile.
//
// Mouse input goes through the window system interface, so Qt delivers it as it delivers
// a person's: to the item under the pointer, with its mouse grab and its own way of
// turning two presses into a double click.
#define QTEST_QPA_MOUSE_HANDLING
#include "support/ExistingProfile.h"
#include "support/PrivateCups.h"
#include "support/StandInSpooler.h"
#include "support/TextPlaces.h"
#include "support/WindowDefinitions.h"
#include "support/Windows.h"

#include "cups/SpoolerThread.h"
#include "designers/StockPictureView.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Theme.h"
#include "printing/Printer.h"
#include "wizard/uBrivelo.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>

using namespace std::chrono_literals;

namespace {

QString profilePath(const QTemporaryDir& config)
{
    return config.filePath(QStringLiteral("brivelo/briveloprofile.ini"));
}

constexpr double MmPt = 72.0 / 25.4;
const QByteArray TrueSizeProfile = "[Printer Correction]\r\nScale=true-size\r\n";

// A person's drag: press on the item at `grab` (its own coordinates), move the pointer by
// `by` in steps with the button held, release.
void dragBy(TLayoutLabel* item, QPoint grab, QPoint by, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint start = item->pos() + grab;  // the pointer, in the panel's coordinates
    QTest::mousePress(item, button, {}, grab);
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(item, start + by * step / 3 - item->pos());
    QTest::mouseRelease(item, button, {}, start + by - item->pos());
}

// One raw event of the window system at the item's local point, a few milliseconds after
// the previous one, for sequences the QTest helpers cannot make (a double click whose
// second press is held).
void sendMouse(TLayoutLabel* item, QEvent::Type type, QPoint local, Qt::MouseButtons held,
               Qt::MouseButton button = Qt::LeftButton)
{
    QWindow* window = item->window()->windowHandle();
    const QPointF at = window->mapFromGlobal(item->mapToGlobal(local));
    QTest::lastMouseTimestamp += 20;
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, button, type, {},
                        QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}

// A key as a person presses it: to the widget with the keyboard focus in the window.
void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

TDesignerForm* designerNamed(const QString& name)
{
    return name == QStringLiteral("check") ? static_cast<TDesignerForm*>(Check_Form) : Env_Form;
}

// The tab stops as Tab visits them, going round from `first`.
QStringList roundFrom(QStringList stops, const QString& first)
{
    for (qsizetype turns = 0; turns < stops.size() && stops.first() != first; ++turns)
        stops.move(0, stops.size() - 1);
    return stops;
}

QString selectionName(const TDesignerForm* designer)
{
    return designer->keyboardSelection() ? designer->keyboardSelection()->objectName()
                                         : QStringLiteral("none");
}

// The share of the item's edge pixels drawn in the warning colour.
double outlined(TLayoutLabel* item)
{
    const QImage shown = item->grab().toImage();
    const QColor warning = TLayoutLabel::warningColor();
    int edge = 0;
    int warned = 0;
    for (int y = 4; y < shown.height() - 4; ++y) {
        ++edge;
        warned += QColor(shown.pixel(0, y)) == warning;
    }
    return edge ? double(warned) / edge : 0.0;
}

// A scanned check, as a flatbed scanner at 300 dpi makes one: the check with a 10 mm
// margin of the scanner's glass round it, its edge drawn in grey and the payee's line in
// black, 0.25 mm thick, starting 22.9 mm from its left and 26.7 mm from its top.
constexpr double ScanDpmm = 300.0 / 25.4;
constexpr double ScanMarginMm = 10.0;
const QPointF PayeeLineMm(22.9, 26.7);
const QSizeF CheckMm(152.4, 69.85);

// The check's corners in the scan, in its pixels.
QRectF scanCornersRect()
{
    return QRectF(QPointF(ScanMarginMm, ScanMarginMm) * ScanDpmm,
                  QPointF(ScanMarginMm + CheckMm.width(), ScanMarginMm + CheckMm.height()) *
                      ScanDpmm);
}

// The check's corners in the scan saved as a PDF page, in points.
QRectF pdfCornersRect()
{
    const QRectF pixels = scanCornersRect();
    return QRectF(pixels.topLeft() / ScanDpmm * MmPt, pixels.bottomRight() / ScanDpmm * MmPt);
}

// The scan, or a PDF whose one page is the scan at its size, as a scanner saves it.
QString makeScan(const QTemporaryDir& folder, bool pdf = false)
{
    const QSizeF whole = (CheckMm + QSizeF(2 * ScanMarginMm, 2 * ScanMarginMm)) * ScanDpmm;
    QImage scan(whole.toSize(), QImage::Format_RGB32);
    scan.fill(QColor(200, 200, 200));  // the glass
    scan.setDotsPerMeterX(qRound(ScanDpmm * 1000));
    scan.setDotsPerMeterY(qRound(ScanDpmm * 1000));
    QPainter painter(&scan);
    const QRectF check = scanCornersRect();
    painter.fillRect(check, Qt::white);
    const QPointF start = check.topLeft() + PayeeLineMm * ScanDpmm;
    painter.fillRect(QRectF(start, QSizeF(80 * ScanDpmm, 0.25 * ScanDpmm)), Qt::black);
    painter.end();
    if (pdf) {
        const QString path = folder.filePath(QStringLiteral("check scan.pdf"));
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(whole / ScanDpmm, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        QPainter page(&writer);
        page.drawImage(0, 0, scan);
        return path;
    }
    const QString path = folder.filePath(QStringLiteral("check scan.png"));
    scan.save(path);
    return path;
}

// Where the panel shows the scan's black line begin: its top-left dark pixel.
QPoint lineStartShown(QWidget* picture)
{
    const QImage shown = picture->grab().toImage();
    QPoint start(-1, -1);
    for (int y = 0; y < shown.height() && start.y() < 0; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < 100) {
                start = QPoint(x, y);
                break;
            }
    return start;
}

}  // namespace

class TestDesigners : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_;
    std::unique_ptr<BriveloWindows> windows_;

    void openWindows()
    {
        windows_ = std::make_unique<BriveloWindows>();
        windows_->show();
    }

    // Shows a designer as its button would, without the modal loop, so the test can drive it.
    static void showDesigner(QDialog* designer)
    {
        designer->show();
        QVERIFY(QTest::qWaitForWindowExposed(designer));
    }

private slots:
    void initTestCase() { QVERIFY(PrivateCups::running()); }

    void init()
    {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        writeExistingProfile();  // the printer's scale
        PrivateCups::restore();
        openWindows();
    }

    void cleanup() { windows_.reset(); }

    // A profile the designers read when they next open.
    void writeProfile(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(profilePath(config_)).path());
        QFile file(profilePath(config_));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    void focusFollowsTheWindowDefinitionsTabOrder_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("definition");
        QTest::newRow("check") << "TCheck_Form"
                               << "src/designers/uChkDsgn.ui";
        QTest::newRow("envelope") << "TEnv_Form"
                                  << "src/designers/uEvnDsgn.ui";
    }

    void focusFollowsTheWindowDefinitionsTabOrder()
    {
        QFETCH(QString, designer);
        QFETCH(QString, definition);
        QDialog* window = designer == QStringLiteral("TCheck_Form")
                              ? static_cast<QDialog*>(Check_Form)
                              : Env_Form;
        QCOMPARE(window->objectName(), designer);
        for (int opening = 1; opening <= 2; ++opening) {
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // OK takes the focus at every opening, never "Print test page", where a Space
            // pressed at once would print; it shows its focus frame from the start. Tab goes
            // round the stops in the definition's order.
            QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("OK_Button"));
            QVERIFY(focusFrameShown(window));
            const QStringList stops = reachableTabStops(window, tabStopsOf(definition));
            QCOMPARE(stops.size(), 3);
            QCOMPARE(focusWalk(window).join(QLatin1Char(' ')),
                     roundFrom(stops, QStringLiteral("OK_Button")).join(QLatin1Char(' ')));
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);  // away from OK
            window->reject();
        }
    }

    void tabChainStaysWithAKeyboardSelection_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("definition");
        QTest::newRow("check") << "check"
                               << "src/designers/uChkDsgn.ui";
        QTest::newRow("envelope") << "envelope"
                                  << "src/designers/uEvnDsgn.ui";
    }

    void tabChainStaysWithAKeyboardSelection()
    {
        QFETCH(QString, designer);
        QFETCH(QString, definition);
        TDesignerForm* window = designerNamed(designer);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* focus = window->focusWidget();
        pressKey(window, Qt::Key_F6);
        QVERIFY(window->keyboardSelection());
        QCOMPARE(window->focusWidget(), focus);  // the selection takes no focus
        const QStringList stops = reachableTabStops(window, tabStopsOf(definition));
        QCOMPARE(focusWalk(window).join(QLatin1Char(' ')),
                 roundFrom(stops, focus->objectName()).join(QLatin1Char(' ')));
        QVERIFY(window->keyboardSelection());
    }

    // F6 visits the shown items in the order the print job draws them, then none, each
    // drawn with a focus frame; Shift+F6 goes back. (What a screen reader hears of it:
    // the e2e scenario screen_reader.)
    void f6VisitsTheItemsInDrawingOrder_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<bool>("memo");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("check") << "check" << true
                               << QStringList{"PayOrderOfLabel", "CheckDateLabel",
                                              "PayAmount_A_Label", "PayAmount_D_Label",
                                              "Memo_Label"};
        QTest::newRow("check without its memo")
            << "check" << false
            << QStringList{"PayOrderOfLabel", "CheckDateLabel", "PayAmount_A_Label",
                           "PayAmount_D_Label"};
        QTest::newRow("envelope") << "envelope" << true
                                  << QStringList{"Sender_Name_Label",   "Sender_Addr_Label1",
                                                 "Sender_Addr_Label2",  "Sender_Addr_Label3",
                                                 "Reciver_Name_Label",  "Reciver_Addr_Label1",
                                                 "Reciver_Addr_Label2", "Reciver_Addr_Label3"};
    }

    void f6VisitsTheItemsInDrawingOrder()
    {
        QFETCH(QString, designer);
        QFETCH(bool, memo);
        QFETCH(QStringList, order);
        if (!memo)
            QTest::mouseClick(BriveloForm->Print_Memo_Section, Qt::LeftButton);  // synchronises
        TDesignerForm* window = designerNamed(designer);
        showDesigner(window);
        QVERIFY(QTest::qWaitForWindowActive(window));

        QCOMPARE(selectionName(window), QStringLiteral("none"));
        // A screen reader lists the shown items in the same order.
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(
            window->findChild<TLayoutLabel*>(order.first())->parentWidget());
        QStringList listed;
        for (int i = 0; i < panel->childCount(); ++i) {
            QAccessibleInterface* child = panel->child(i);
            if (!child->state().invisible && qobject_cast<TLayoutLabel*>(child->object()))
                listed << child->object()->objectName();
        }
        QCOMPARE(listed, order);

        QStringList visited;
        for (qsizetype i = 0; i <= order.size(); ++i) {
            pressKey(window, Qt::Key_F6);
            visited << selectionName(window);
        }
        QCOMPARE(visited, order + QStringList{"none"});

        // The selected item shows a focus frame; the others look as before.
        pressKey(window, Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(selectionName(window), order.last());
        TLayoutLabel* selected = window->keyboardSelection();
        const QImage framed = selected->grab().toImage();
        pressKey(window, Qt::Key_F6);
        QCOMPARE(selectionName(window), QStringLiteral("none"));
        QVERIFY(selected->grab().toImage() != framed);

        // Every opening starts without a selection.
        pressKey(window, Qt::Key_F6);
        window->reject();
        showDesigner(window);
        QCOMPARE(selectionName(window), QStringLiteral("none"));
    }

    // A screen reader hears where a text stands, in the layout's own units (what the
    // profile keeps), and how to move it, and hears it again after a move by key or by
    // mouse.
    void aTextIsDescribedByItsPlace_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("f6");
        QTest::addColumn<bool>("byMouse");
        // clang-format off
        QTest::newRow("payee, moved by keys")     << "check"    << "PayOrderOfLabel"    << 1 << false;
        QTest::newRow("receiver's name, dragged") << "envelope" << "Reciver_Name_Label" << 5 << true;
        // clang-format on
    }

    void aTextIsDescribedByItsPlace()
    {
        QFETCH(QString, designer);
        QFETCH(QString, item);
        QFETCH(int, f6);
        QFETCH(bool, byMouse);
        const auto description = [](QPoint at) {
            return QStringLiteral("%1, %2. F6 selects, arrows move, F2 changes the font.")
                .arg(at.x())
                .arg(at.y());
        };
        TDesignerForm* window = designerNamed(designer);
        showDesigner(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* text = window->findChild<TLayoutLabel*>(item);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(text);
        const QPoint designed = designPositions().value(item);
        QCOMPARE(heard->text(QAccessible::Description), description(designed));

        if (byMouse) {
            dragBy(text, {3, 3}, {-7, 12});
        } else {
            for (int i = 0; i < f6; ++i)
                pressKey(window, Qt::Key_F6);
            QCOMPARE(window->keyboardSelection(), text);
            pressKey(window, Qt::Key_Right);
            pressKey(window, Qt::Key_Down, Qt::ShiftModifier);
        }
        const QPoint moved = designed + (byMouse ? QPoint(-7, 12) : QPoint(1, 10));
        QCOMPARE(QPoint(text->Left(), text->Top()), moved);
        QCOMPARE(heard->text(QAccessible::Description), description(moved));

        // A place loaded from the profile while the window is closed is heard at the next
        // opening.
        window->reject();
        text->setLeft(200);
        showDesigner(window);
        QCOMPARE(heard->text(QAccessible::Description), description({200, moved.y()}));
    }

    // An arrow moves the selected item exactly as a drag of one pixel that way, ten with
    // Shift.
    void arrowsMoveTheSelectionAsADragWould_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("travel");
        // clang-format off
        QTest::newRow("Left")        << int(Qt::Key_Left)  << false << QPoint(-1, 0);
        QTest::newRow("Right")       << int(Qt::Key_Right) << false << QPoint(1, 0);
        QTest::newRow("Up")          << int(Qt::Key_Up)    << false << QPoint(0, -1);
        QTest::newRow("Down")        << int(Qt::Key_Down)  << false << QPoint(0, 1);
        QTest::newRow("Shift+Left")  << int(Qt::Key_Left)  << true  << QPoint(-10, 0);
        QTest::newRow("Shift+Right") << int(Qt::Key_Right) << true  << QPoint(10, 0);
        QTest::newRow("Shift+Up")    << int(Qt::Key_Up)    << true  << QPoint(0, -10);
        QTest::newRow("Shift+Down")  << int(Qt::Key_Down)  << true  << QPoint(0, 10);
        // clang-format on
    }

    void arrowsMoveTheSelectionAsADragWould()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPoint, travel);
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        pressKey(Check_Form, Qt::Key_F6);
        pressKey(Check_Form, Qt::Key_F6);
        TLayoutLabel* item = Check_Form->keyboardSelection();
        QCOMPARE(item, Check_Form->CheckDateLabel);
        QWidget* focus = Check_Form->focusWidget();
        const QPoint start = item->pos();

        pressKey(Check_Form, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        const QPoint byKey = item->pos();
        QCOMPARE(Check_Form->focusWidget(), focus);

        item->move(start);
        dragBy(item, {4, 4}, travel);
        QCOMPARE(byKey, item->pos());
        QCOMPARE(byKey, start + travel);
    }

    // Enter, Return and F2 open the font dialog for the selected item as a double click
    // does; the mouse's next press drags as usual.
    void keysOpenTheFontDialogForTheSelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("F2") << int(Qt::Key_F2);
    }

    void keysOpenTheFontDialogForTheSelection()
    {
        QFETCH(int, key);
        ScriptedFontDialog fonts;
        fonts.choose(QFont(QStringLiteral("DejaVu Serif"), 17), QColor(0, 0, 170));
        showDesigner(Env_Form);
        QVERIFY(QTest::qWaitForWindowActive(Env_Form));
        for (int i = 0; i < 5; ++i)
            pressKey(Env_Form, Qt::Key_F6);
        TLayoutLabel* item = Env_Form->Reciver_Name_Label;
        QCOMPARE(Env_Form->keyboardSelection(), item);
        const QFont before = item->font();
        const QPoint position = item->pos();

        pressKey(Env_Form, Qt::Key(key));
        QCOMPARE(fonts.runs(), 1);
        QCOMPARE(fonts.openedWith().first(), before);
        QCOMPARE(item->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(item->font().pointSize(), 17);
        QCOMPARE(item->fontColor(), QColor(0, 0, 170));
        QCOMPARE(item->pos(), position);
        QVERIFY(Env_Form->isVisible());

        dragBy(item, {3, 3}, {10, 5});
        QCOMPARE(item->pos(), position + QPoint(10, 5));
    }

    // With nothing selected the keys move nothing and open nothing.
    void withoutASelectionTheKeysChangeNothing()
    {
        ScriptedFontDialog fonts;  // fails the test if the dialog opens
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        QList<QPoint> positions;
        for (TLayoutLabel* item : Check_Form->Check_Panel->findChildren<TLayoutLabel*>())
            positions << item->pos();
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_F2, Qt::Key_Return})
            pressKey(Check_Form, key);
        QList<QPoint> after;
        for (TLayoutLabel* item : Check_Form->Check_Panel->findChildren<TLayoutLabel*>())
            after << item->pos();
        QCOMPARE(after, positions);
    }

    // A text wider than its panel (a long amount in words) moves as any other: a drag
    // straight down keeps its left, and it can be placed further right, its left staying
    // on the panel.
    void wideTextMovesAsAnyOther_data()
    {
        QTest::addColumn<bool>("trueSize");
        QTest::newRow("printer scale") << false;
        QTest::newRow("true size") << true;
    }

    void wideTextMovesAsAnyOther()
    {
        QFETCH(bool, trueSize);
        if (trueSize)
            writeProfile(TrueSizeProfile);
        BriveloForm->Pay_Amount_A_Edit->setText(QString(120, QLatin1Char('W')));
        BriveloForm->UpdateAllBrivelo();
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        TLayoutLabel* item = Check_Form->PayAmount_A_Label;
        const QWidget* panel = item->parentWidget();
        QVERIFY2(item->width() >= 700 && item->width() > panel->width(),
                 qPrintable(QString::number(item->width())));
        item->move(55, 40);

        dragBy(item, {20, 4}, {0, 5});
        QCOMPARE(item->pos(), QPoint(55, 45));
        dragBy(item, {20, 4}, {30, 0});
        QCOMPARE(item->pos(), QPoint(85, 45));

        while (Check_Form->keyboardSelection() != item)
            pressKey(Check_Form, Qt::Key_F6);
        pressKey(Check_Form, Qt::Key_Down);
        QCOMPARE(item->pos(), QPoint(85, 46));
        pressKey(Check_Form, Qt::Key_Right);
        QCOMPARE(item->pos(), QPoint(86, 46));
        for (int i = 0; i < 100; ++i)
            pressKey(Check_Form, Qt::Key_Right, Qt::ShiftModifier);
        // Its left stays on the panel, with a grip of it to take again.
        QCOMPARE(item->x(), panel->width() - TLayoutLabel::MinimumWidth);
        for (int i = 0; i < 100; ++i)
            pressKey(Check_Form, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(item->x(), 0);
    }

    // A text whose box leaves its panel (the document, in true size) is outlined in the
    // warning colour and a screen reader is told; back on the panel, neither.
    void aTextLeavingThePanelIsOutlinedAndTold_data()
    {
        QTest::addColumn<bool>("trueSize");
        QTest::addColumn<QString>("told");
        QTest::newRow("printer scale") << false << "Leaves the panel.";
        QTest::newRow("true size") << true << "Leaves the document.";
    }

    void aTextLeavingThePanelIsOutlinedAndTold()
    {
        QFETCH(bool, trueSize);
        QFETCH(QString, told);
        if (trueSize)
            writeProfile(TrueSizeProfile);
        showDesigner(Env_Form);
        TLayoutLabel* item = Env_Form->Reciver_Name_Label;
        const QWidget* panel = item->parentWidget();
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(item);
        QVERIFY(!item->leavesPanel());
        QVERIFY(!heard->text(QAccessible::Description).contains(told));
        QCOMPARE(outlined(item), 0.0);

        for (const QPoint past : {QPoint(panel->width() - 20, 50), QPoint(40, -3)}) {
            item->move(past);
            QVERIFY(item->leavesPanel());
            QVERIFY2(heard->text(QAccessible::Description).contains(told),
                     qPrintable(heard->text(QAccessible::Description)));
            QVERIFY2(outlined(item) > 0.9, qPrintable(QString::number(outlined(item))));
        }
        // Well inside the document, past any printer's margin, whenever the paper is told.
        item->move(200, 150);
        QVERIFY(!heard->text(QAccessible::Description).contains(told));
        QCOMPARE(outlined(item), 0.0);
    }

    // In true size a place is told in millimetres from the document's corner, after a move
    // by keys as after a typed one; the scroll area is no stop of Tab's.
    void trueSizeTellsMillimetres()
    {
        writeProfile(TrueSizeProfile);
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        QVERIFY(!focusWalk(Check_Form).contains(QStringLiteral("Stock_Area")));
        pressKey(Check_Form, Qt::Key_F6);
        TLayoutLabel* item = Check_Form->keyboardSelection();
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(item);
        ScriptedPositions positions;
        positions.give(QPointF(22.9, 26.7));
        pressKey(Check_Form, Qt::Key_F4);
        QCOMPARE(item->pos(), QPoint(87, 101));  // 23.02 and 26.72 mm
        QCOMPARE(heard->text(QAccessible::Description),
                 QStringLiteral("23.0 mm from the left, 26.7 mm from the top. F6 selects, "
                                "arrows move, F2 changes the font."));
        pressKey(Check_Form, Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY2(heard->text(QAccessible::Description)
                     .startsWith(QStringLiteral("25.7 mm from the left, 26.7 mm from the top.")),
                 qPrintable(heard->text(QAccessible::Description)));
    }

    // After the font dialog or the Position dialog, opened by key, the keyboard focus is
    // back on its button and the text still selected, so the keys move it again. (That a
    // screen reader hears the text take the focus again: the e2e scenario screen_reader.)
    void aClosedDialogHandsTheFocusBackToTheText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answered");
        QTest::newRow("F2, OK") << int(Qt::Key_F2) << true;
        QTest::newRow("F2, Cancel") << int(Qt::Key_F2) << false;
        QTest::newRow("F4, OK") << int(Qt::Key_F4) << true;
        QTest::newRow("F4, Cancel") << int(Qt::Key_F4) << false;
    }

    void aClosedDialogHandsTheFocusBackToTheText()
    {
        QFETCH(int, key);
        QFETCH(bool, answered);
        writeProfile(TrueSizeProfile);
        ScriptedFontDialog fonts;
        ScriptedPositions positions;
        if (key == Qt::Key_F2) {
            if (answered)
                fonts.choose(QFont(QStringLiteral("DejaVu Serif"), 12), QColor(Qt::black));
            else
                fonts.cancel();
        } else if (answered) {
            positions.give(QPointF(30, 30));
        } else {
            positions.cancel();
        }
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        QWidget* button = Check_Form->focusWidget();
        pressKey(Check_Form, Qt::Key_F6);
        pressKey(Check_Form, Qt::Key_F6);
        TLayoutLabel* item = Check_Form->keyboardSelection();
        QVERIFY(item);
        pressKey(Check_Form, Qt::Key(key));
        QCOMPARE(Check_Form->focusWidget(), button);
        QCOMPARE(Check_Form->keyboardSelection(), item);
        const QPoint before = item->pos();
        pressKey(Check_Form, Qt::Key_Down);
        QCOMPARE(item->pos(), before + QPoint(0, 1));
    }

    // Return presses the button with the focus, as Space does, while no text is selected.
    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << "OK_Button";
        QTest::newRow("Cancel") << "Cancel_Button";
        QTest::newRow("Print test page") << "Print_Test_Page_Button";
    }

    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        auto* pressed = Check_Form->findChild<QPushButton*>(button);
        pressed->setFocus(Qt::TabFocusReason);
        const int jobBefore = printing::printer().lastJobId();
        pressKey(Check_Form, Qt::Key_Return);
        if (button == QStringLiteral("Print_Test_Page_Button")) {
            QVERIFY(printing::printer().lastJobId() != jobBefore);
            QVERIFY(Check_Form->isVisible());
            QVERIFY(!PrivateCups::waitForJob(printing::printer().lastJobId()).isEmpty());
            return;
        }
        QVERIFY(Check_Form->isHidden());
        // The profile the test starts from is empty: only OK saves the layout into it.
        QCOMPARE(QFileInfo(profilePath(config_)).size() > 0, button == QStringLiteral("OK_Button"));
    }

    // A scan of the check with a margin, its corners given by two clicks on it or typed in
    // the profile: the panel shows the check at its true size, and a text dragged onto the
    // payee's line on screen prints within 0.5 mm of where the line starts on the check.
    void aTextDraggedOntoTheScansLinePrintsThere_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("byClicks");
        QTest::newRow("PNG, corners by two clicks") << false << true;
        QTest::newRow("PNG, corners typed in the profile") << false << false;
        QTest::newRow("PDF, corners by two clicks") << true << true;
        QTest::newRow("PDF, corners typed in points") << true << false;
    }

    void aTextDraggedOntoTheScansLinePrintsThere()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, byClicks);
        QTemporaryDir folder;
        const QString scan = makeScan(folder, pdf);
        const QRectF corners = pdf ? pdfCornersRect() : scanCornersRect();
        const double margin = pdf ? corners.left() : ScanMarginMm * ScanDpmm;
        QByteArray profile = TrueSizeProfile + "[Stock]\r\nCheck_Picture=" + scan.toUtf8() + "\r\n";
        if (!byClicks)
            profile += QStringLiteral("Check_Picture_Corners=%1 %2 %3 %4\r\n")
                           .arg(corners.left())
                           .arg(corners.top())
                           .arg(corners.right())
                           .arg(corners.bottom())
                           .toUtf8();
        writeProfile(profile);
        BriveloForm->Pay_Order_Of_Edit->setText(QStringLiteral("Typed"));
        BriveloForm->UpdateAllBrivelo();
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        StockPictureView* picture = Check_Form->stockPicture();
        QVERIFY(picture && picture->hasPicture());

        if (byClicks) {
            auto* align = Check_Form->findChild<QAction*>(QStringLiteral("Align_Picture"));
            QVERIFY(align);
            align->trigger();
            QVERIFY(picture->takingCorners());
            // The whole scan is shown while its corners are taken.
            const QSizeF scale(picture->width() / (corners.right() + margin),
                               picture->height() / (corners.bottom() + margin));
            for (const QPointF corner : {corners.topLeft(), corners.bottomRight()})
                QTest::mouseClick(picture, Qt::LeftButton, {},
                                  QPoint(qRound(corner.x() * scale.width()),
                                         qRound(corner.y() * scale.height())));
            QVERIFY(!picture->takingCorners());
            QFile file(profilePath(config_));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll().contains("Check_Picture_Corners="), "no corners kept");
        }

        const QPoint line = lineStartShown(picture);
        const QPointF expected = PayeeLineMm * (96.0 / 25.4);
        VERIFY_NEAR(QPointF(line), expected, 2.0);  // within the clicks' pixel

        TLayoutLabel* item = Check_Form->PayOrderOfLabel;
        dragBy(item, {5, 5}, line - item->pos());
        QCOMPARE(item->pos(), line);
        PrivateCups::useDefaultQueue(PrivateCups::PdfQueue);
        QTest::mouseClick(Check_Form->Print_Test_Page_Button, Qt::LeftButton);
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(printing::printer().lastJobId()));
        const PdfWord* word = page.find(QStringLiteral("Typed"));
        QVERIFY2(word, qPrintable(page.text()));
        const QueueGeometry geometry = PrivateCups::geometry(PrivateCups::PdfQueue);
        const bool landscape = !BriveloForm->Print_the_chk_horizontally->isChecked();
        const QPointF printed = geometry.readingCorner(*word, page.size, landscape);
        VERIFY_NEAR(printed, PayeeLineMm * MmPt, 0.5 * MmPt);
    }

    // "Picture..." chooses the scan and writes the profile's key; "Remove" empties it.
    void thePictureButtonKeepsThePictureInTheProfile()
    {
        QTemporaryDir folder;
        const QString scan = makeScan(folder);
        writeProfile(TrueSizeProfile);
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        auto* button = Check_Form->findChild<QPushButton*>(QStringLiteral("Picture_Button"));
        QVERIFY(button && button->isVisible() && !button->accessibleName().isEmpty());
        QVERIFY(!Check_Form->stockPicture()->hasPicture());
        ScriptedPictures pictures;
        pictures.give(scan);
        Check_Form->findChild<QAction*>(QStringLiteral("Choose_Picture"))->trigger();
        QCOMPARE(pictures.runs(), 1);
        QVERIFY(Check_Form->stockPicture()->hasPicture());
        const auto saved = [&] {
            QFile file(profilePath(config_));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY2(saved().contains("Check_Picture=" + scan.toUtf8() + "\r\n"), saved().constData());
        QVERIFY(saved().contains("Scale=true-size"));  // the rest stays

        // Shown again at the next opening, from the profile.
        Check_Form->reject();
        showDesigner(Check_Form);
        QVERIFY(Check_Form->stockPicture()->hasPicture());

        Check_Form->findChild<QAction*>(QStringLiteral("Remove_Picture"))->trigger();
        QVERIFY(!Check_Form->stockPicture()->hasPicture());
        QVERIFY2(saved().contains("Check_Picture=\r\n"), saved().constData());
    }

    // A picture that is missing or no picture leaves an empty stock and is told once.
    void aPictureThatCannotBeShownIsToldOnce_data()
    {
        QTest::addColumn<QByteArray>("content");  // nothing: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("no picture at all");
    }

    void aPictureThatCannotBeShownIsToldOnce()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("scan.png"));
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        writeProfile(TrueSizeProfile + "[Stock]\r\nCheck_Picture=" + path.toUtf8() + "\r\n");
        ScriptedMessages messages;
        messages.answer(QMessageBox::Ok);
        for (int opening = 1; opening <= 2; ++opening) {
            showDesigner(Check_Form);
            QVERIFY(Check_Form->isVisible());
            QVERIFY(!Check_Form->stockPicture()->hasPicture());
            Check_Form->reject();
        }
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.shown().first().text.contains(path),
                 qPrintable(messages.shown().first().text));
    }

    // In true size the rulers have a mark every millimetre; they mark the selected text's
    // left and top and the pointer, and its place shows under the panel in millimetres.
    void rulersMarkTheSelectionAndThePointer()
    {
        writeProfile(TrueSizeProfile);
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        auto* top = Check_Form->findChild<QWidget*>(QStringLiteral("Top_Ruler"));
        auto* left = Check_Form->findChild<QWidget*>(QStringLiteral("Left_Ruler"));
        QVERIFY(top && left);
        const QColor selected(0x00, 0x4c, 0xc8);
        const QColor pointer(0x90, 0x00, 0x60);
        const auto at = [](QWidget* ruler, int x, int y) {
            return QColor(ruler->grab().toImage().pixel(x, y));
        };

        // A mark every millimetre: runs of ink along the panel's side of the top ruler.
        const QImage ruler = top->grab().toImage();
        int marks = 0;
        bool inMark = false;
        for (int x = 0; x < ruler.width(); ++x) {
            const bool ink = qGray(ruler.pixel(x, ruler.height() - 2)) < 128;
            marks += ink && !inMark;
            inMark = ink;
        }
        QCOMPARE(marks, int(std::floor(top->width() / (96.0 / 25.4))) + 1);

        pressKey(Check_Form, Qt::Key_F6);
        TLayoutLabel* item = Check_Form->keyboardSelection();
        ScriptedPositions positions;
        positions.give(QPointF(22.9, 26.7));
        pressKey(Check_Form, Qt::Key_F4);
        QCOMPARE(Check_Form->placeLabel()->text(), QStringLiteral("23.0 mm, 26.7 mm"));
        QCOMPARE(at(top, item->x(), 2), selected);
        QCOMPARE(at(left, 2, item->y()), selected);
        pressKey(Check_Form, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(at(top, item->x(), 2), selected);
        QCOMPARE(Check_Form->placeLabel()->text(), QStringLiteral("25.7 mm, 26.7 mm"));

        QWidget* panel = item->parentWidget();
        QTest::mouseMove(panel, QPoint(300, 150));
        QCOMPARE(at(top, 300, 2), pointer);
        QCOMPARE(at(left, 2, 150), pointer);

        pressKey(Check_Form, Qt::Key_F6, Qt::ShiftModifier);  // back to none
        QVERIFY(!Check_Form->keyboardSelection());
        QCOMPARE(Check_Form->placeLabel()->text(), QString());
        QVERIFY(at(top, item->x(), 2) != selected);
    }

    // The selected text's focus frame stands out from the panel by 3:1 or more, as
    // measured on its picture against the same pixels unselected.
    void theSelectionsFrameStandsOut()
    {
        showDesigner(Env_Form);
        QVERIFY(QTest::qWaitForWindowActive(Env_Form));
        TLayoutLabel* item = Env_Form->Sender_Name_Label;
        const QImage plain = item->grab().toImage();
        pressKey(Env_Form, Qt::Key_F6);
        QCOMPARE(Env_Form->keyboardSelection(), item);
        const QImage framed = item->grab().toImage();
        double weakest = 21.0;
        for (int x = framed.width() / 4; x < framed.width() * 3 / 4; ++x)
            weakest = std::min(weakest, desktop::contrastRatio(QColor(framed.pixel(x, 0)),
                                                               QColor(plain.pixel(x, 0))));
        QVERIFY2(weakest >= 3.0, qPrintable(QStringLiteral("%1:1").arg(weakest, 0, 'f', 2)));
    }

    // In true size, once the spooler has told the document's printer's paper, the part of
    // the document it cannot print (its margins, where the document lies on the paper's
    // corner) is shaded; a text whose box reaches into it is outlined and described so.
    void thePrintableAreaIsShownAndATextInTheMarginIsTold_data()
    {
        QTest::addColumn<bool>("horizontally");
        QTest::newRow("horizontally") << true;
        QTest::newRow("vertically") << false;
    }

    void thePrintableAreaIsShownAndATextInTheMarginIsTold()
    {
        QFETCH(bool, horizontally);
        writeProfile(TrueSizeProfile);
        PrivateCups::useDefaultQueue(PrivateCups::PdfQueue);  // 18 and 36 pt margins
        (horizontally ? BriveloForm->Print_the_chk_horizontally
                      : BriveloForm->Print_the_chk_Vertically)
            ->setChecked(true);
        showDesigner(Check_Form);
        QTRY_VERIFY_WITH_TIMEOUT(Check_Form->printableArea().has_value(), 10000);
        const QRect area = *Check_Form->printableArea();
        const QueueGeometry geometry = PrivateCups::geometry(PrivateCups::PdfQueue);
        const QPointF corner = geometry.toPoints(QPoint(0, 0), !horizontally) * (96.0 / 72.0);
        QCOMPARE(area.topLeft(), QPoint(int(std::ceil(corner.x())), int(std::ceil(corner.y()))));
        QVERIFY(area.topLeft() != QPoint(0, 0));
        TLayoutLabel* item = Check_Form->Memo_Label;
        QCOMPARE(area.bottomRight(), item->parentWidget()->rect().bottomRight());  // past the check

        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(item);
        const QString told = QStringLiteral("Reaches where the printer cannot print.");
        item->move(area.topLeft() + QPoint(10, 10));
        QVERIFY(!item->leavesPrintableArea());
        QVERIFY(!heard->text(QAccessible::Description).contains(told));
        QCOMPARE(outlined(item), 0.0);
        item->move(area.topLeft() - QPoint(1, 0) + QPoint(0, 10));
        QVERIFY(item->leavesPrintableArea());
        QVERIFY2(heard->text(QAccessible::Description).contains(told),
                 qPrintable(heard->text(QAccessible::Description)));
        QVERIFY2(outlined(item) > 0.9, qPrintable(QString::number(outlined(item))));
    }

    // At the printer's scale the panel counts from the printable area's corner, so only a
    // correction that moves the texts towards the paper's edge brings the area's edge onto
    // the panel: 30 mm to the left at 600 dpi is 708.7 dots, 177.2 pixels at the factor 4.
    void atThePrintersScaleATextPastThePrintableAreaIsTold()
    {
        writeProfile("[Printer Correction]\r\nCheck_Offset_X=-30\r\n");
        PrivateCups::useDefaultQueue(PrivateCups::LaserQueue);  // 600 dpi, 12 pt margins
        showDesigner(Check_Form);
        QVERIFY(!Check_Form->trueSize());
        QTRY_VERIFY_WITH_TIMEOUT(Check_Form->printableArea().has_value(), 10000);
        QCOMPARE(Check_Form->printableArea()->left(), 178);
        TLayoutLabel* item = Check_Form->Memo_Label;
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(item);
        const QString told = QStringLiteral("Reaches where the printer cannot print.");
        item->move(178, 20);
        QVERIFY(!item->leavesPrintableArea());
        QVERIFY(!heard->text(QAccessible::Description).contains(told));
        item->move(177, 20);
        QVERIFY(item->leavesPrintableArea());
        QVERIFY2(heard->text(QAccessible::Description).contains(told),
                 qPrintable(heard->text(QAccessible::Description)));
        QVERIFY2(outlined(item) > 0.9, qPrintable(QString::number(outlined(item))));
    }

    // The paper is asked without holding the designer: it shows and takes input while the
    // spooler is slow to answer, its shade comes once the spooler has told, and a designer
    // gone before the answer (the program ending) gets none.
    void thePrintableAreaIsNotWaitedFor()
    {
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), {StandInSpooler::Mode::Relay, 300ms});
        QVERIFY(spooler.listening());
        PrivateCups::useServer(spooler.socket(), PrivateCups::PdfQueue);
        writeProfile(TrueSizeProfile);
        showDesigner(Check_Form);
        QVERIFY(!Check_Form->printableArea());
        QVERIFY(Check_Form->isEnabled());
        QVERIFY(!QGuiApplication::overrideCursor());
        QTRY_VERIFY_WITH_TIMEOUT(Check_Form->printableArea().has_value(), 10000);

        Check_Form->hide();
        showDesigner(Check_Form);  // asks again
        QVERIFY(!Check_Form->printableArea());
        windows_.reset();
        cups::whileSpoolerTalks([] {});  // ends after the question, whose answer goes nowhere
        QCoreApplication::sendPostedEvents();
    }

    void leftDragMovesByThePointersTravel()
    {
        showDesigner(Check_Form);
        TLayoutLabel* item = Check_Form->Memo_Label;
        const QPoint before = item->pos();
        // Grabbed 10 right and 5 down from its corner; the pointer travels 30 right.
        dragBy(item, {10, 5}, {30, 0});
        QCOMPARE(item->pos(), before + QPoint(30, 0));
        QVERIFY(!Check_Form->labelMoving());

        // The grabbed point stays under the pointer on both axes.
        dragBy(item, {12, 3}, {-17, -23});
        QCOMPARE(item->pos(), before + QPoint(13, -23));
    }

    void onlyTheLeftButtonDrags_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void onlyTheLeftButtonDrags()
    {
        QFETCH(Qt::MouseButton, button);
        showDesigner(Env_Form);
        TLayoutLabel* item = Env_Form->Reciver_Name_Label;
        const QPoint before = item->pos();
        dragBy(item, {5, 5}, {40, 20}, button);
        QCOMPARE(item->pos(), before);
    }

    // Past each edge of the panel, by mouse and by keys, in both scales, an item stops at
    // the edge: still on the panel, to be seen and taken again. What it stops at is saved.
    void itemStopsAtThePanelsEdge_data()
    {
        QTest::addColumn<bool>("trueSize");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QPoint>("direction");
        for (const bool trueSize : {false, true})
            for (const bool byKeys : {false, true})
                for (const auto& [edge, direction] :
                     {std::pair{"left", QPoint(-1, 0)}, std::pair{"right", QPoint(1, 0)},
                      std::pair{"top", QPoint(0, -1)}, std::pair{"bottom", QPoint(0, 1)}})
                    QTest::addRow("%s, %s, %s", trueSize ? "true size" : "printer scale",
                                  byKeys ? "keys" : "mouse", edge)
                        << trueSize << byKeys << direction;
    }

    void itemStopsAtThePanelsEdge()
    {
        QFETCH(bool, trueSize);
        QFETCH(bool, byKeys);
        QFETCH(QPoint, direction);
        if (trueSize)
            writeProfile(TrueSizeProfile);
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        QCOMPARE(Check_Form->trueSize(), trueSize);
        TLayoutLabel* item = Check_Form->Memo_Label;
        const QWidget* panel = item->parentWidget();
        const QPoint far(panel->width() - item->width(), panel->height() - item->height());
        // Where each edge stops it: the other axis stays as it was.
        const QPoint start = item->pos();
        const QPoint edge(direction.x() < 0   ? 0
                          : direction.x() > 0 ? far.x()
                                              : start.x(),
                          direction.y() < 0   ? 0
                          : direction.y() > 0 ? far.y()
                                              : start.y());
        if (byKeys) {
            pressKey(Check_Form, Qt::Key_F6);
            while (Check_Form->keyboardSelection() != item)
                pressKey(Check_Form, Qt::Key_F6);
            const Qt::Key key = direction.x() < 0   ? Qt::Key_Left
                                : direction.x() > 0 ? Qt::Key_Right
                                : direction.y() < 0 ? Qt::Key_Up
                                                    : Qt::Key_Down;
            for (int i = 0; i < 100; ++i)  // 1000 pixels: past any edge
                pressKey(Check_Form, key, Qt::ShiftModifier);
        } else {
            // A few pixels past the edge: the pointer stays within the window.
            dragBy(item, {4, 4}, edge - start + direction * 3);
        }
        QCOMPARE(item->pos(), edge);

        QTest::mouseClick(Check_Form->OK_Button, Qt::LeftButton);
        QVERIFY(Check_Form->isHidden());
        windows_.reset();
        openWindows();
        QCOMPARE(Check_Form->Memo_Label->pos(), edge);
    }

    // In true size a text's place can be typed in millimetres from the document's corner:
    // F4 or the Position button asks for the selected text's, and its text prints there,
    // counted from the paper's corner on a queue with margins.
    void typedPositionPrintsThereFromThePapersCorner_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("F4") << false;
        QTest::newRow("Position button") << true;
    }

    void typedPositionPrintsThereFromThePapersCorner()
    {
        QFETCH(bool, byButton);
        writeProfile(TrueSizeProfile);
        BriveloForm->Pay_Order_Of_Edit->setText(QStringLiteral("Typed"));
        BriveloForm->UpdateAllBrivelo();
        showDesigner(Check_Form);
        QVERIFY(QTest::qWaitForWindowActive(Check_Form));
        QVERIFY(Check_Form->trueSize());
        pressKey(Check_Form, Qt::Key_F6);
        TLayoutLabel* item = Check_Form->keyboardSelection();
        QCOMPARE(item, Check_Form->PayOrderOfLabel);

        ScriptedPositions positions;
        positions.give(QPointF(22.9, 26.7));
        if (byButton) {
            auto* button = Check_Form->findChild<QPushButton*>(QStringLiteral("Position_Button"));
            QVERIFY(button && button->isVisible());
            QVERIFY(!button->accessibleName().isEmpty());
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            pressKey(Check_Form, Qt::Key_F4);
        }
        QCOMPARE(positions.asked().size(), 1);
        QCOMPARE(positions.asked().first().itemName, item->itemName());
        // 96 pixels per inch, rounded to the pixel: 86.55 and 100.91.
        QCOMPARE(item->pos(), QPoint(87, 101));

        PrivateCups::useDefaultQueue(PrivateCups::PdfQueue);  // 18 and 36 pt margins
        QTest::mouseClick(Check_Form->Print_Test_Page_Button, Qt::LeftButton);
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(printing::printer().lastJobId()));
        const PdfWord* word = page.find(QStringLiteral("Typed"));
        QVERIFY2(word, qPrintable(page.text()));
        const QueueGeometry geometry = PrivateCups::geometry(PrivateCups::PdfQueue);
        const bool landscape = !BriveloForm->Print_the_chk_horizontally->isChecked();
        const QPointF corner = geometry.readingCorner(*word, page.size, landscape);
        VERIFY_NEAR(corner, QPointF(22.9, 26.7) * MmPt, 0.3 * MmPt);
    }

    void doubleClickOpensTheFontDialogAndStartsNoDrag()
    {
        ScriptedFontDialog fonts;
        QFont chosen(QStringLiteral("DejaVu Serif"), 20);
        chosen.setItalic(true);
        fonts.choose(chosen, QColor(170, 0, 0));

        showDesigner(Env_Form);
        TLayoutLabel* item = Env_Form->Reciver_Addr_Label1;
        const QFont before = item->font();
        const QPoint position = item->pos();
        const QPoint at = position + QPoint(6, 6);  // the pointer, in the panel's coordinates

        // Press, release, press in quick succession: the second press is a double click.
        // The button stays down afterwards.
        sendMouse(item, QEvent::MouseButtonPress, {6, 6}, Qt::LeftButton);
        sendMouse(item, QEvent::MouseButtonRelease, {6, 6}, Qt::NoButton);
        sendMouse(item, QEvent::MouseButtonPress, {6, 6}, Qt::LeftButton);
        QCOMPARE(fonts.runs(), 1);
        QCOMPARE(fonts.openedWith().first(), before);
        QCOMPARE(item->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(item->font().pointSize(), 20);
        QVERIFY(item->font().italic());
        QCOMPARE(item->fontColor(), QColor(170, 0, 0));
        QCOMPARE(item->pos(), position);  // a new font changes the size, never the place

        // The pointer moving on with the button still down after the double click does not
        // carry the item along.
        sendMouse(item, QEvent::MouseMove, at + QPoint(30, 30) - item->pos(), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(item->pos(), position);
        QVERIFY(!Env_Form->labelMoving());
        sendMouse(item, QEvent::MouseButtonRelease, at + QPoint(30, 30) - item->pos(),
                  Qt::NoButton);

        // The very next ordinary press drags as usual.
        dragBy(item, {6, 6}, {15, 10});
        QCOMPARE(item->pos(), position + QPoint(15, 10));
    }

    void onlyALeftDoubleClickOpensTheFontDialog_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left") << Qt::LeftButton << true;
        QTest::newRow("right") << Qt::RightButton << false;
        QTest::newRow("middle") << Qt::MiddleButton << false;
    }

    void onlyALeftDoubleClickOpensTheFontDialog()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, opens);
        ScriptedFontDialog fonts;
        if (opens)
            fonts.cancel();
        showDesigner(Check_Form);
        TLayoutLabel* item = Check_Form->Memo_Label;
        const QPoint position = item->pos();
        QTest::mouseDClick(item, button, {}, {3, 3});
        QCOMPARE(fonts.runs(), opens ? 1 : 0);
        // Other buttons' double clicks are ordinary presses, which start no drag.
        QVERIFY(!Check_Form->labelMoving());
        QTest::mouseMove(item, {40, 20});
        QCOMPARE(item->pos(), position);
        // The next left press drags as usual.
        dragBy(item, {3, 3}, {10, 5});
        QCOMPARE(item->pos(), position + QPoint(10, 5));
    }

    void cancellingTheFontDialogChangesNothing()
    {
        ScriptedFontDialog fonts;
        fonts.cancel();
        showDesigner(Check_Form);
        TLayoutLabel* item = Check_Form->PayAmount_A_Label;
        const QFont font = item->font();
        const QColor color = item->fontColor();
        const QSize size = item->size();
        QTest::mouseDClick(item, Qt::LeftButton, {}, {3, 3});
        QCOMPARE(fonts.runs(), 1);
        QCOMPARE(item->font(), font);
        QCOMPARE(item->fontColor(), color);
        QCOMPARE(item->size(), size);
    }

    void chosenFontPrintsAtItsPointSizeAndColour()
    {
        ScriptedFontDialog fonts;
        QFont chosen(QStringLiteral("DejaVu Sans Mono"), 18);
        fonts.choose(chosen, QColor(0, 128, 0));
        BriveloForm->Reciver_Name_Edit->setText(QStringLiteral("Zebediah"));
        BriveloForm->UpdateAllBrivelo();

        showDesigner(Env_Form);
        QTest::mouseDClick(Env_Form->Reciver_Name_Label, Qt::LeftButton, {}, {4, 4});
        QTest::mouseClick(Env_Form->Print_Test_Page_Button, Qt::LeftButton);

        const QString pdf = PrivateCups::waitForJob(printing::printer().lastJobId());
        QVERIFY(!pdf.isEmpty());
        // The other items print in navy; what prints in green is the re-fonted one.
        QString green;
        for (const PdfTextRun& run : readPdfFonts(pdf)) {
            if (run.color != QStringLiteral("#008000"))
                continue;
            green += run.text;
            QCOMPARE(run.fontSize, 18.0);
            QVERIFY2(run.fontFamily.contains(QStringLiteral("Mono")), qPrintable(run.fontFamily));
        }
        QCOMPARE(green, QStringLiteral("Zebediah"));
    }

    void testPrintLeavesOutHiddenCheckItems()
    {
        BriveloForm->Pay_Order_Of_Edit->setText(QStringLiteral("Quentin"));
        BriveloForm->Memo_Edit->setText(QStringLiteral("Groceries"));
        BriveloForm->Check_Date_Edit->setText(QStringLiteral("12/15/26"));
        QTest::mouseClick(BriveloForm->Print_Memo_Section, Qt::LeftButton);  // synchronises
        QVERIFY(Check_Form->Memo_Label->isHidden());

        showDesigner(Check_Form);
        QTest::mouseClick(Check_Form->Print_Test_Page_Button, Qt::LeftButton);
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(printing::printer().lastJobId()));
        QVERIFY2(page.find(QStringLiteral("Quentin")), qPrintable(page.text()));
        QVERIFY2(page.find(QStringLiteral("12/15/26")), qPrintable(page.text()));
        QVERIFY2(!page.find(QStringLiteral("Groceries")), qPrintable(page.text()));
        QVERIFY(Check_Form->isVisible());  // a test print does not close the designer
    }

    void failedTestPrintIsShownAndTheDesignerStaysOpen()
    {
        ScriptedMessages messages;
        messages.answer(QMessageBox::Ok);
        PrivateCups::useNoDefault();
        showDesigner(Check_Form);
        QTest::mouseClick(Check_Form->Print_Test_Page_Button, Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().caption, QStringLiteral("Brivelo"));
        QVERIFY2(messages.shown().first().text.startsWith(
                     QStringLiteral("There is no default printer currently selected.\n\n")),
                 qPrintable(messages.shown().first().text));
        QVERIFY(Check_Form->isVisible());
    }

    void okWritesBothLayouts()
    {
        showDesigner(Check_Form);
        dragBy(Check_Form->CheckDateLabel, {2, 2}, {7, 9});
        Env_Form->Reciver_Addr_Label3->move(301, 202);
        QTest::mouseClick(Check_Form->OK_Button, Qt::LeftButton);
        QVERIFY(Check_Form->isHidden());

        QFile file(profilePath(config_));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("[Check Designer]")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("[Envelop Designer]")), qPrintable(text));
        const QPoint date =
            designPositions().value(QStringLiteral("CheckDateLabel")) + QPoint(7, 9);
        QVERIFY2(text.contains(QStringLiteral("Chk_Date_Top=%1\r\n").arg(date.y())),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Chk_Date_Left=%1\r\n").arg(date.x())),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Reciver_Addr3_Left=301\r\n")), qPrintable(text));
    }

    void cancelKeepsTheDragForTheSaveAtExit()
    {
        showDesigner(Env_Form);
        TLayoutLabel* item = Env_Form->Sender_Addr_Label2;
        const QPoint draggedTo =
            designPositions().value(QStringLiteral("Sender_Addr_Label2")) + QPoint(100, 50);
        QCOMPARE(item->pos() + QPoint(100, 50), draggedTo);  // from its design place
        dragBy(item, {1, 1}, {100, 50});
        QTest::mouseClick(Env_Form->Cancel_Button, Qt::LeftButton);
        QVERIFY(Env_Form->isHidden());
        QCOMPARE(QFileInfo(profilePath(config_)).size(), 0);  // as init left it
        QCOMPARE(item->pos(), draggedTo);

        // Opening it again shows the item where it was left.
        showDesigner(Env_Form);
        QCOMPARE(item->pos(), draggedTo);
        QTest::mouseClick(Env_Form->Cancel_Button, Qt::LeftButton);

        QVERIFY(BriveloForm->close());
        windows_.reset();
        openWindows();
        QCOMPARE(Env_Form->Sender_Addr_Label2->pos(), draggedTo);
    }
};

BRIVELO_TEST_MAIN(TestDesigners)
#include "tst_designers.moc"
