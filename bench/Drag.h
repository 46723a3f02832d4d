#pragma once
// What the two drag programs share: the measured loop that callgrind counts, and a
// recorder of the paint events one move causes.
//
// callgrind runs with --collect-atstart=no --toggle-collect=bench_measured_moves, so only
// the moves made inside that function are counted; the driver divides by their number.

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <cstdio>

namespace bench {

using MoveStep = void (*)(int index);

// Steps back and forth: even steps move by (+3, +2), odd steps back, so the label keeps
// overlapping its previous place as it does under a slow drag.
inline QPoint moveOffset(int index)
{
    return index % 2 == 0 ? QPoint(3, 2) : QPoint(-3, -2);
}

// Every paint event in the application, with its region in its window's coordinates.
class PaintRecorder : public QObject {
public:
    struct Paint {
        QWidget* widget;
        QRegion region;  // in the window's coordinates
    };

    PaintRecorder() { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QPoint offset = widget->mapTo(widget->window(), QPoint(0, 0));
            paints.append({widget, static_cast<QPaintEvent*>(event)->region().translated(offset)});
        }
        return false;
    }

    QList<Paint> paints;
};

// Moves the label with `step` a few times and checks that every paint event each move
// causes lies in the label's old and new area, and in its window. Prints one line,
// "paint ok|FAIL moves=N events=E widgets=W outside=O", and details of any outside.
inline bool checkRepaints(QWidget* label, MoveStep step, int moves)
{
    int events = 0;
    int outside = 0;
    QStringList widgets;
    for (int i = 0; i < moves; ++i) {
        QApplication::processEvents();
        PaintRecorder recorder;
        QWidget* window = label->window();
        const QRect before(label->mapTo(window, QPoint(0, 0)), label->size());
        step(i);
        QApplication::processEvents();
        const QRect after(label->mapTo(window, QPoint(0, 0)), label->size());
        if (before == after) {
            std::printf("paint FAIL: the label did not move\n");
            return false;
        }
        const QRegion allowed = QRegion(before) | QRegion(after);
        for (const auto& paint : recorder.paints) {
            ++events;
            const QString name = QString::fromLatin1(paint.widget->metaObject()->className()) +
                                 QLatin1Char(':') + paint.widget->objectName();
            if (!widgets.contains(name))
                widgets.append(name);
            if (paint.widget->window() != window || !(paint.region - allowed).isEmpty()) {
                ++outside;
                const QRect r = paint.region.boundingRect();
                std::printf("  painted outside: %s %d,%d %dx%d\n", qPrintable(name), r.x(), r.y(),
                            r.width(), r.height());
            }
        }
    }
    std::printf("paint %s moves=%d events=%d widgets=%s outside=%d\n",
                outside == 0 && events > 0 ? "ok" : "FAIL", moves, events,
                qPrintable(widgets.join(QLatin1Char(','))), outside);
    std::fflush(stdout);
    return outside == 0 && events > 0;
}

}  // namespace bench

// Not inlined and not static, so callgrind finds it by name.
extern "C" __attribute__((noinline)) void bench_measured_moves(bench::MoveStep step, int moves);
