#pragma once
// The data file that `brivelo --print` prints: the texts of a check and/or an envelope in
// INI form, read strictly, since nobody is there to see a mistyped key print nothing.
//
//   [Check]                      [Envelope]
//   Payee=...                    SenderName=...
//   Date=...                     SenderAddress1=... (to 3)
//   Amount=...                   ReceiverName=...
//   AmountInWords=...            ReceiverAddress1=... (to 3)
//   Memo=...                     Orientation=vertical | horizontal
//   Orientation=vertical | horizontal
//
// A section's keys are its items' (printing/Layout.h) and Orientation.
// Lines, comments, blanks and quotes follow the profile's INI rules; section and key
// names are compared without regard to case.

#include "printing/Layout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace printing {

// Thrown with "FILE:LINE: what is wrong" (or "FILE: ..." for the file as a whole).
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One document's section as the file gives it.
struct DocumentData {
    QMap<QString, QString> texts;  // the keys given, spelt as above, with their texts
    // Orientation=horizontal or vertical; nothing when not given: the stock format's, else
    // vertical.
    std::optional<bool> horizontally;
};

struct PrintData {
    std::optional<DocumentData> check;
    std::optional<DocumentData> envelope;
};

// A section's keys, spelt as the file's, in print order: its items' and Orientation.
QStringList dataFileKeys(DocumentKind kind);
// The sections and their keys as the help lists them, a section a line or more:
// "  [Check]     Payee, Date, ..., Orientation\n".
QString dataFileKeyList();

// The file's content; `fileName` names it in the messages.
PrintData readPrintData(QByteArrayView content, const QString& fileName);
// The file at `path`, or standard input for "-" (printing/InputFile.h).
PrintData readPrintDataFile(const QString& path);

}  // namespace printing
