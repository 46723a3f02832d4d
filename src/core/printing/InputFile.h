#pragma once
// The file that --print reads: a path, or "-" for standard input, which a script pipes
// the data into. Both the data file and the table are read, and named, through here.

#include <QByteArray>
#include <QString>

namespace printing {

// Whether `path` stands for standard input ("-").
bool isStandardInput(const QString& path);

// The file's name in a message: its path, or "standard input".
QString inputName(const QString& path);

// The bytes of the file at `path` (standard input for "-"), read to its end; throws
// DataFileError when it cannot be read or is larger than 64 MiB.
QByteArray readInputFile(const QString& path);

}  // namespace printing
