#pragma once
// Where a word landed on a printed page against where it belongs: the one tolerance and
// comparison that every test reading positions back from a PDF uses.

#include <QPointF>
#include <QString>

// Glyph side bearings and the difference between Qt's and poppler's idea of a font's
// ascent put a word's box up to about a point away from the text cell's corner.
inline constexpr double TextTolerancePt = 1.0;

// Within `tolerance` points on both axes.
bool near(QPointF actual, QPointF expected, double tolerance = TextTolerancePt);

// "(x.xx, y.yy)", for failure messages.
QString describe(QPointF p);

// Fails the running test unless `actual` is within `tolerance` of `expected`, naming both.
#define VERIFY_NEAR(actual, expected, ...)                                                         \
    QVERIFY2(near((actual), (expected)__VA_OPT__(, ) __VA_ARGS__),                                 \
             qPrintable(describe(actual) + QStringLiteral(", expected ") + describe(expected)))
