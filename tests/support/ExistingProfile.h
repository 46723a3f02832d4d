#pragma once
// A profile that is already there, as every user had one before a first save recorded
// true size: without a [Printer Correction] key it prints at the printer's scale. Tests of
// that scale start from one; without any file the program prints at true size.

#include "profile/ProfileLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Replaces the run's profile by an empty file.
inline void writeExistingProfile()
{
    const QString path = QFile::decodeName(briveloProfilePath());
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
}
