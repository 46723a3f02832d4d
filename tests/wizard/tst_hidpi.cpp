// The windows on a 1280 x 1024 screen at the scale factors of HiDPI screens (CTest runs
// this at QT_SCALE_FACTOR 1, 1.5 and 2): each step picture shows the part it shows at 1x,
// its middle, and every window shows all its buttons on the screen, however large it is.
#include "support/Windows.h"

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "wizard/uBrivelo.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// The mean difference per colour channel (0 to 255) between two pictures of one size.
double difference(const QImage& a, const QImage& b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                   std::abs(qBlue(p[x]) - qBlue(q[x]));
    }
    return double(sum) / (3.0 * a.width() * a.height());
}

}  // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_;
    std::unique_ptr<BriveloWindows> windows_;

private slots:
    void initTestCase()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
        qInfo("screen %dx%d device pixels, scale %g", qRound(screen.width() * scale),
              qRound(screen.height() * scale), scale);
        // Within the pixel that a fractional scale rounds logical sizes by.
        const QSize device = (QSizeF(screen.size()) * scale).toSize();
        QVERIFY(std::abs(device.width() - 1280) <= 1 && std::abs(device.height() - 1024) <= 1);
    }

    void init()
    {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        QFile::remove(config_.filePath(QStringLiteral("brivelo/briveloprofile.ini")));
        windows_ = std::make_unique<BriveloWindows>();
        windows_->show();
    }

    void cleanup() { windows_.reset(); }

    void stepPictureShowsItsMiddleAsAt1x_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "Step1Image";
        QTest::newRow("2") << 2 << "Step2Image";
        QTest::newRow("3") << 3 << "Step3Image";
        QTest::newRow("4") << 4 << "Step4Image";
    }

    void stepPictureShowsItsMiddleAsAt1x()
    {
        QFETCH(int, step);
        QFETCH(QString, name);
        while (BriveloForm->currentStep() < step)
            QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        auto* picture = BriveloForm->findChild<QLabel*>(name);
        QVERIFY(picture && picture->isVisible());
        const QSize control = picture->size();
        const QImage source = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);

        // Drawn at the screen's density, in device pixels.
        const qreal scale = picture->devicePixelRatio();
        const QImage shown = picture->grab().toImage();
        QCOMPARE(shown.size(), (QSizeF(control) * scale).toSize());
        // Brought back to one pixel per pixel, it matches the bitmap's middle, the part
        // that shows at 1x, better than any part a few pixels off it.
        const QImage back = shown.scaled(control, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        const QPoint middle((source.width() - control.width()) / 2,
                            (source.height() - control.height()) / 2);
        QPoint best = middle;
        double least = 1e9;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const QPoint at = middle + QPoint(dx, dy);
                const double d = difference(source.copy(QRect(at, control)), back);
                if (d < least) {
                    least = d;
                    best = at;
                }
            }
        qInfo("best match at %+d%+d from the middle, %.2f per channel", best.x() - middle.x(),
              best.y() - middle.y(), least);
        QVERIFY2((best - middle).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("the part shown is off the middle by %1, %2")
                                .arg(best.x() - middle.x())
                                .arg(best.y() - middle.y())));
        QVERIFY2(least < 8, qPrintable(QString::number(least)));
    }

    void everyButtonIsOnTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("wizard") << "TBriveloForm";
        QTest::newRow("check designer") << "TCheck_Form";
        QTest::newRow("envelope designer") << "TEnv_Form";
    }

    // Every window shows all its buttons and the right end of its title bar, where the
    // window's own buttons are on most desktops. A window that fits the available area is
    // centred in it (a designer too large for it scrolls its panel, and so fits); one too
    // wide starts at its left edge and is moved left as far as its buttons need; one too
    // tall starts at its top.
    void everyButtonIsOnTheScreen()
    {
        QFETCH(QString, window);
        QWidget* shown =
            window == QStringLiteral("TBriveloForm")  ? static_cast<QWidget*>(BriveloForm)
            : window == QStringLiteral("TCheck_Form") ? static_cast<QWidget*>(Check_Form)
                                                      : Env_Form;
        shown->show();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        const QRect area = shown->screen()->availableGeometry();
        const auto centred = [](int start, int length, int areaStart, int areaLength) {
            return std::abs(2 * (start - areaStart) + length - areaLength) <= 1;
        };
        // Placed once its frame is known. (Qt's offscreen screen nudges a window that
        // starts left of it right by its frame's width.)
        const auto placed = [&] {
            const QRect frame = shown->frameGeometry();
            const bool across =
                frame.width() <= area.width()
                    ? centred(frame.x(), frame.width(), area.x(), area.width())
                    : frame.x() < area.x() && std::abs(frame.right() - area.right()) <= 1;
            const bool down = frame.height() <= area.height()
                                  ? centred(frame.y(), frame.height(), area.y(), area.height())
                                  : frame.y() == area.y();
            return across && down;
        };
        QTRY_VERIFY(placed());
        const QRect frame = shown->frameGeometry();
        qInfo("frame %d,%d %dx%d in the area %dx%d", frame.x(), frame.y(), frame.width(),
              frame.height(), area.width(), area.height());

        int buttons = 0;
        for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            ++buttons;
            const QRect at(button->mapToGlobal(QPoint()), button->size());
            QVERIFY2(area.contains(at), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                       .arg(button->objectName())
                                                       .arg(at.x())
                                                       .arg(at.y())
                                                       .arg(at.width())
                                                       .arg(at.height())));
        }
        QVERIFY(buttons >= 3);
    }

    // In true size the designer's panel is the stock at 96 pixels per inch: the window
    // stays within the screen, the buttons below the panel, and what does not fit
    // scrolls, so that every part of the panel can be brought into view.
    void trueSizeDesignersShowOrScrollToTheWholePanel_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("panel");
        // 152.4 x 69.85 mm and 241.3 x 104.8 mm, the defaults.
        QTest::newRow("check designer") << "TCheck_Form" << QSize(576, 264);
        QTest::newRow("envelope designer") << "TEnv_Form" << QSize(912, 396);
    }

    void trueSizeDesignersShowOrScrollToTheWholePanel()
    {
        QFETCH(QString, window);
        QFETCH(QSize, panel);
        QDir().mkpath(config_.filePath(QStringLiteral("brivelo")));
        QFile profile(config_.filePath(QStringLiteral("brivelo/briveloprofile.ini")));
        QVERIFY(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        profile.write("[Printer Correction]\r\nScale=true-size\r\n");
        profile.close();
        TDesignerForm* shown = window == QStringLiteral("TCheck_Form")
                                   ? static_cast<TDesignerForm*>(Check_Form)
                                   : static_cast<TDesignerForm*>(Env_Form);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QScrollArea* area = shown->stockArea();
        QVERIFY(area);
        QWidget* panelWidget = shown->layoutItems().front()->parentWidget();
        QCOMPARE(panelWidget->size(), panel);

        const QRect available = shown->screen()->availableGeometry();
        QVERIFY2(available.contains(shown->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1x%2 in %3x%4")
                                .arg(shown->frameGeometry().width())
                                .arg(shown->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        const QRect areaRect = area->geometry();
        QVERIFY(QRect(QPoint(0, 0), shown->size()).contains(areaRect));
        for (QPushButton* button : shown->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(button->geometry().top() > areaRect.bottom(),
                     qPrintable(button->objectName()));
            QVERIFY2(QRect(QPoint(0, 0), shown->size()).contains(button->geometry()),
                     qPrintable(button->objectName()));
        }
        qInfo("viewport %dx%d, scroll to %d, %d, canvas %dx%d", area->viewport()->width(),
              area->viewport()->height(), area->horizontalScrollBar()->maximum(),
              area->verticalScrollBar()->maximum(), area->widget()->width(),
              area->widget()->height());
        // Each corner of the panel can be scrolled into view.
        for (const QPoint corner : {QPoint(0, 0), QPoint(panel.width() - 1, panel.height() - 1)}) {
            const QPoint inCanvas = panelWidget->mapTo(area->widget(), corner);
            // (A margin of 0 leaves the far pixel one past the viewport's edge.)
            area->ensureVisible(inCanvas.x(), inCanvas.y(), 1, 1);
            const QPoint inViewport = panelWidget->mapTo(area->viewport(), corner);
            QVERIFY2(area->viewport()->rect().contains(inViewport),
                     qPrintable(QStringLiteral("corner %1,%2 at %3,%4")
                                    .arg(corner.x())
                                    .arg(corner.y())
                                    .arg(inViewport.x())
                                    .arg(inViewport.y())));
        }
    }

    // The view follows the selected text, as F6 selects it and as the keys move it, in both
    // scales: a text far right on the envelope stays in view at every scale factor, and a
    // designer too wide for the screen scrolls within it instead of leaving a part off it.
    void viewFollowsTheSelectedText_data()
    {
        QTest::addColumn<bool>("trueSize");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("true size, 200 mm") << true << QPoint(756, 300);
        QTest::newRow("printer scale") << false << QPoint(600, 200);
    }

    void viewFollowsTheSelectedText()
    {
        QFETCH(bool, trueSize);
        QFETCH(QPoint, place);
        // A profile that is there: without the key, the printer's scale.
        QDir().mkpath(config_.filePath(QStringLiteral("brivelo")));
        QFile profile(config_.filePath(QStringLiteral("brivelo/briveloprofile.ini")));
        QVERIFY(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (trueSize)
            profile.write("[Printer Correction]\r\nScale=true-size\r\n");
        profile.close();
        Env_Form->show();
        QVERIFY(QTest::qWaitForWindowActive(Env_Form));
        const QRect available = Env_Form->screen()->availableGeometry();
        QTRY_VERIFY2(available.contains(Env_Form->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1x%2 in %3x%4")
                                    .arg(Env_Form->frameGeometry().width())
                                    .arg(Env_Form->frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height())));
        QScrollArea* area = trueSize
                                ? Env_Form->stockArea()
                                : Env_Form->findChild<QScrollArea*>(QStringLiteral("Design_Area"));
        QCOMPARE(Env_Form->trueSize(), trueSize);
        TLayoutLabel* item = Env_Form->Reciver_Name_Label;
        item->move(place);
        if (area)
            area->ensureVisible(0, 0);
        QWidget* view = area ? area->viewport() : static_cast<QWidget*>(Env_Form);
        const auto inView = [&] {
            const QRect shown(item->mapTo(view, QPoint(0, 0)),
                              item->size().boundedTo(view->size()));
            return view->rect().contains(shown);
        };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QWidget* focus = Env_Form->focusWidget();
            QTest::keyClick(focus ? focus : Env_Form, key, modifiers);
        };
        while (Env_Form->keyboardSelection() != item)
            press(Qt::Key_F6);
        QVERIFY(inView());
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
            for (int i = 0; i < 5; ++i) {
                press(key, Qt::ShiftModifier);
                QVERIFY2(inView(),
                         qPrintable(QStringLiteral("at %1, %2").arg(item->x()).arg(item->y())));
            }
        }
        Env_Form->reject();
    }
};

BRIVELO_TEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
