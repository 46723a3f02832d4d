// Dragging a label of the check designer as a person does: the mouse events enter through
// the window system interface (as the platform plugin delivers them), go through the
// designer's event filter to the drag handler, which moves the label; then the event loop
// repaints. Each step is one mouse move with the left button held, and the repaint it
// causes.
//
//   drag_brivelo MOVES   warms up, then makes MOVES moves inside bench_measured_moves,
//                        then checks which areas the next moves repaint.
#include "Common.h"
#include "Drag.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Application.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>

// Exported by Qt GUI for QTest: synchronous delivery of one raw mouse event.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace {

QWindow* window = nullptr;
QPoint pointer;  // in the window's coordinates
int timestamp = 1000;

void send(QEvent::Type type, Qt::MouseButtons held, Qt::MouseButton button)
{
    timestamp += 16;
    qt_handleMouseEvent(window, pointer, window->mapToGlobal(pointer), held, button, type, {},
                        timestamp);
}

void mouseMove(int index)
{
    pointer += bench::moveOffset(index);
    send(QEvent::MouseMove, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::atoi(argv[1]) : 200;
    desktop::setUpApplication();
    const ProgramWindows windows;
    BriveloForm->show();
    BriveloForm->Pay_Order_Of_Edit->setText(QString::fromLatin1(bench::Payee));
    BriveloForm->UpdateAllBrivelo();

    // The designer as the design button opens it, but without a nested event loop.
    Check_Form->setWindowModality(Qt::ApplicationModal);
    Check_Form->show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    TLayoutLabel* item = Check_Form->PayOrderOfLabel;
    window = Check_Form->windowHandle();
    std::printf("label %s %dx%d\n", qPrintable(item->text()), item->width(), item->height());

    pointer = item->mapTo(Check_Form, QPoint(10, 5));
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    if (!Check_Form->labelMoving()) {
        std::printf("drag FAIL: the press did not start a drag\n");
        return 1;
    }
    for (int i = 0; i < 20; ++i)
        mouseMove(i);  // warm-up: caches, first paints

    const QPoint before = item->pos();
    bench_measured_moves(mouseMove, moves);
    if (item->pos() != before) {  // an even number of steps comes back
        std::printf("drag FAIL: the label did not follow the pointer\n");
        return 1;
    }
    const bool repaintsOk = bench::checkRepaints(item, mouseMove, 6);
    send(QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
    std::fflush(stdout);
    std::_Exit(repaintsOk ? 0 : 3);
}
