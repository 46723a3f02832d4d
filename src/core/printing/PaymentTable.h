#pragma once
// A table of payments (brivelo --print FILE.csv): one row per payment, its check and its
// envelope, from a spreadsheet's comma-, semicolon- or tab-separated values.
//
//   Payee,Amount,Memo,ReceiverName,ReceiverAddress1
//   Harbour Street Bakery,"1,234.56",Invoice 77,Harbour Street Bakery,12 Harbour Street
//
// RFC 4180: fields separated by the separator, a field in double quotes may hold it, line
// breaks and doubled quotes; lines end in CRLF or LF; UTF-8 with or without a byte-order
// mark. The separator is the one the header row is written with, unless the caller names
// it. The first row names the columns with the data file's keys, without regard to case
// (CheckOrientation and EnvelopeOrientation for the two Orientations), and Reference,
// which is kept with the payment and printed nowhere. A missing column or an empty cell is
// a text not given. A row's check is printed when it gives a payee, an amount, the amount
// in words or a memo; its envelope when it gives a receiver.
//
// A cell of an address line may hold several lines: each fills the next address line of
// its block, which must be empty in that row. Anywhere else a line break is refused.
//
// The whole table is read and checked at once: the first fault (an unknown column, a row
// longer than the header, invalid UTF-8, a line break that has nowhere to go, a text
// longer than a document carries, an amount that cannot be read) is thrown as a
// DataFileError naming the sheet's row (the header is row 1), the file's line where that
// differs, and the column: "pay.csv: row 12 (line 15), column 3 (Amount): ...". The words
// of an amount are not made here, but when the check is drawn (spellOutAmount).

#include "printing/AmountInWords.h"
#include "printing/Layout.h"
#include "printing/PrintData.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <optional>

namespace printing {

struct Payment {
    int row = 0;  // the sheet's row: the header is row 1; 1 for an INI data file
    int line = 0;  // the file's line the row starts on
    std::optional<DocumentData> check;  // its amount read; its words not yet spelt out
    std::optional<DocumentData> envelope;
    QString reference;  // the Reference column: kept for the register, printed nowhere
};

struct TableOptions {
    std::optional<char> separator;  // ',', ';' or '\t'; nothing: the header's
    QStringList ignoredColumns;  // columns skipped whatever they hold, in any case
    QString language = QStringLiteral("en");  // the language the amounts are written in
};

// The columns a header may name, in the order an unknown one's message lists them: the
// printed texts' (their items' data keys, the check's and then the envelope's), then
// CheckOrientation, EnvelopeOrientation, Reference and CheckNumber.
QStringList tableColumns();

// The separator a person names: "," "comma", ";" "semicolon", "tab" (or a tab); nothing
// for anything else.
std::optional<char> separatorNamed(const QString& name);

// The payments of a run that print something, in row order. A table's are checked whole
// when it is read but kept as the file's bytes and where each row starts: each payment is
// made from its row again when it is asked for, so that a table of 64 MiB takes little
// more memory than its file.
class PaymentTable {
public:
    PaymentTable() = default;
    PaymentTable(QList<Payment> payments);  // given whole (an INI data file's one payment)
    PaymentTable(std::initializer_list<Payment> payments);

    qsizetype size() const;
    Payment at(qsizetype i) const;
    // What the payment prints, known without making it.
    bool printsCheck(qsizetype i) const;
    bool printsEnvelope(qsizetype i) const;

    struct Rows;  // the table's bytes, its columns and each row's place

private:
    friend PaymentTable checkPaymentTable(QByteArray, const QString&, const TableOptions&);
    std::shared_ptr<Rows> rows_;
    QList<Payment> payments_;
};

// The table checked whole, each amount read.
PaymentTable checkPaymentTable(QByteArray content, const QString& fileName,
                               const TableOptions& options);
// The file at `path`, or standard input for "-" (printing/InputFile.h).
PaymentTable checkPaymentTableFile(const QString& path, const TableOptions& options);
// Every payment of the table made at once, as checkPaymentTable would give them.
QList<Payment> readPaymentTable(QByteArrayView content, const QString& fileName,
                                const TableOptions& options);

// A check's amount read (AmountError when it cannot be), and its words spelt out when
// it gives an amount and no words: done as each check is drawn.
void spellOutAmount(DocumentData& check, const AmountWords& words);

}  // namespace printing
