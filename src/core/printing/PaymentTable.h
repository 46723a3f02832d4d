#pragma once
// A table of payments (brivelo --print FILE.csv): one row per payment, its check and its
// envelope, from a spreadsheet's comma-separated values.
//
//   Payee,Amount,Memo,ReceiverName,ReceiverAddress1
//   Harbour Street Bakery,"1,234.56",Invoice 77,Harbour Street Bakery,12 Harbour Street
//
// RFC 4180: fields separated by commas, a field in double quotes may hold commas, line
// breaks and doubled quotes; lines end in CRLF or LF; UTF-8 with or without a byte-order
// mark. The first row names the columns with the data file's keys, without regard to
// case (CheckOrientation and EnvelopeOrientation for the two Orientations). A missing
// column or an empty cell is a text not given. A row's check is printed when it gives a
// payee, an amount, the amount in words or a memo; its envelope when it gives a receiver.
//
// The whole table is read and checked at once: the first fault (an unknown column, a row
// longer than the header, invalid UTF-8, an amount that cannot be read) is raised as a
// DataFileError naming the line and the column.

#include "printing/AmountInWords.h"
#include "printing/Layout.h"
#include "printing/PrintData.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace printing {

struct Payment {
    int row = 0;  // 1 for the first row below the header
    int line = 0;  // the file's line the row starts on
    std::optional<DocumentData> check;
    std::optional<DocumentData> envelope;
};

// The table's payments that print something, in row order; the amount in words spelt
// out where a check gives an amount and no words.
QList<Payment> readPaymentTable(QByteArrayView content, const QString& fileName,
                                const AmountWords& words);
// The file at `path`, or standard input for "-".
QList<Payment> readPaymentTableFile(const QString& path, const AmountWords& words);

// A check's amount read (AmountError when it cannot be), and its words spelt out when
// it gives an amount and no words.
void spellOutAmount(DocumentData& check, const AmountWords& words);

}  // namespace printing
