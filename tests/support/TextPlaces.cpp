/*
 * Compares points axis by axis, so one 1.0 off on both axes still passes, and formats them.
 */
#include "support/TextPlaces.h"

#include <QtGlobal>

bool near(QPointF actual, QPointF expected, double tolerance)
{
    return qAbs(actual.x() - expected.x()) <= tolerance &&
           qAbs(actual.y() - expected.y()) <= tolerance;
}

QString describe(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}
