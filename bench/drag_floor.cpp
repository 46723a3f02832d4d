// Dragging floor: a bare QLabel with the same text and font as the dragged layout item,
// on an empty window of the check designer's size, moved by QLabel::move(); then the event
// loop repaints, as after every mouse move of a real drag.
//
//   drag_floor MOVES     the same sequence as drag_brivelo.
#include "Common.h"
#include "Drag.h"

#include <QApplication>
#include <QLabel>
#include <cstdlib>

namespace {

QLabel* label = nullptr;

void moveLabel(int index)
{
    label->move(label->pos() + bench::moveOffset(index));
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::atoi(argv[1]) : 200;
    QWidget window;
    window.resize(551, 202);  // the check designer's size
    label = new QLabel(QString::fromLatin1(bench::Payee), &window);
    label->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    label->move(55, 59);
    label->adjustSize();
    window.show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    std::printf("label %s %dx%d\n", qPrintable(label->text()), label->width(), label->height());
    for (int i = 0; i < 20; ++i)
        moveLabel(i);

    bench_measured_moves(moveLabel, moves);
    const bool repaintsOk = bench::checkRepaints(label, moveLabel, 6);
    std::fflush(stdout);
    std::_Exit(repaintsOk ? 0 : 3);
}
