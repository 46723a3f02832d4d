#pragma once
// Facts that the window definitions (the Qt Designer files under src/) hold, read from the
// files themselves, so that no test keeps a copy of them.

#include <QMap>
#include <QPoint>
#include <QString>

// The design-time place (Left, Top) of every layout item of both designers, by item name,
// as src/designers/uChkDsgn.ui and uEvnDsgn.ui define it. Empty if a file cannot be read.
QMap<QString, QPoint> designPositions();
