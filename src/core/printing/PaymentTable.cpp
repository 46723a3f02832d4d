#include "printing/PaymentTable.h"

#include "ini/IniDocument.h"
#include "printing/DataText.h"
#include "printing/InputFile.h"

#include <QCoreApplication>
#include <QLocale>

#include <optional>

namespace printing {
namespace {

// What a column's cell gives: the reason it cannot be taken, or nothing.
using Take = std::optional<QString> (*)(const QString& value, Payment& payment,
                                        DocumentData& document);

std::optional<QString> takeOrientation(const QString& value, Payment&, DocumentData& document)
{
    document.horizontally = horizontallyNamed(value);
    if (!document.horizontally)
        return QCoreApplication::translate(
                   "printing", "\"%1\" is no orientation; it must be vertical or horizontal")
            .arg(value);
    return std::nullopt;
}

std::optional<QString> takeReference(const QString& value, Payment& payment, DocumentData&)
{
    payment.reference = value;
    return std::nullopt;
}

std::optional<QString> takeCheckNumber(const QString& value, Payment&, DocumentData& document)
{
    if (!(value.toLongLong() > 0))
        return QCoreApplication::translate(
                   "printing", "\"%1\" is no check number; it must be a whole number above 0")
            .arg(value);
    document.texts.insert(QStringLiteral("CheckNumber"), value);
    return std::nullopt;
}

// The columns that are no printed text: each says what its cell gives.
struct KeptColumn {
    const char* name;
    DocumentKind document;
    Take take;
};

const KeptColumn KeptColumns[] = {
    {"CheckOrientation", DocumentKind::Check, takeOrientation},
    {"EnvelopeOrientation", DocumentKind::Envelope, takeOrientation},
    // Kept for the register, printed nowhere.
    {"Reference", DocumentKind::Check, takeReference},
    // The number pre-printed on the row's check; it wins over the register's next number.
    {"CheckNumber", DocumentKind::Check, takeCheckNumber},
};

// Where each column's text goes: a printed text's column (its item's row) or a kept one.
struct ColumnRule {
    QString name;
    DocumentKind document;
    const ItemDefinition* item;  // none: a kept column
    Take take = nullptr;
};

QList<ColumnRule> makeColumns()
{
    QList<ColumnRule> columns;
    for (const DocumentKind kind : {DocumentKind::Check, DocumentKind::Envelope})
        for (const ItemDefinition& item : itemDefinitions(kind))
            columns.append({QLatin1String(item.dataKey), kind, &item});
    for (const KeptColumn& kept : KeptColumns)
        columns.append({QLatin1String(kept.name), kept.document, nullptr, kept.take});
    return columns;
}

// Made once; the rules stay where they are, so a pointer names a column.
const QList<ColumnRule>& columnRules()
{
    static const QList<ColumnRule> columns = makeColumns();
    return columns;
}

qsizetype indexOf(const ColumnRule* rule)
{
    return rule - columnRules().constData();
}

int addressLineOf(const ColumnRule& rule)
{
    return rule.item ? rule.item->addressLine : 0;
}

constexpr int AddressLines = 3;

struct SeparatorName {
    char separator;
    const char* names[2];  // as typed, and as said
};
const SeparatorName Separators[] = {
    {',', {",", QT_TRANSLATE_NOOP("printing", "comma")}},
    {';', {";", QT_TRANSLATE_NOOP("printing", "semicolon")}},
    {'\t', {"\t", QT_TRANSLATE_NOOP("printing", "tab")}},
};

QString spoken(char separator)
{
    for (const SeparatorName& name : Separators)
        if (name.separator == separator)
            return QCoreApplication::translate("printing", name.names[1]);
    return {};
}

// One field as the file holds it, and the line it starts on.
struct Field {
    // The content without its enclosing quotes, not yet decoded. Cutting bytes works because in
    // UTF-8 a comma, quote or line break byte is never part of a longer character.
    QByteArray bytes;
    int line = 0;
};

struct Record {
    QList<Field> fields;
    int row = 0;  // counted as the sheet shows it: the header is row 1
    int line = 0;
};

// Where a message points: "row 12 (line 15)", or "row 12" where the file's line is the
// same.
QString placeOf(int row, int line)
{
    return line == row
               ? QCoreApplication::translate("printing", "row %1").arg(row)
               : QCoreApplication::translate("printing", "row %1 (line %2)").arg(row).arg(line);
}

class Reader {
public:
    Reader(QByteArrayView content, const QString& fileName) : text_(content), fileName_(fileName)
    {
        // Left in place, the mark would hide an opening quote from field(), which looks for it in
        // the first byte.
        if (text_.startsWith("\xEF\xBB\xBF"))
            at_ = 3;
    }

    // "pay.csv: row 12 (line 15), column 3 (Amount): what", the column where there is one.
    [[noreturn]] void fail(int row, int line, const QString& what, const QString& column = {}) const
    {
        const QString text = column.isEmpty()
                                 ? QCoreApplication::translate("printing", "%1: %2: %3")
                                       .arg(fileName_, placeOf(row, line), what)
                                 : QCoreApplication::translate("printing", "%1: %2, %3: %4")
                                       .arg(fileName_, placeOf(row, line), column, what);
        throw DataFileError(text.toStdString());
    }

    const QString& fileName() const { return fileName_; }

    void setSeparator(char separator) { separator_ = separator; }
    char separator() const { return separator_; }

    // Where the next record starts, to read it again from there (seek).
    qsizetype position() const { return at_; }
    void seek(qsizetype at, int row, int line)
    {
        at_ = at;
        row_ = row - 1;
        line_ = line;
    }

    // The separators that stand in the first line outside quotes, in the table's order.
    QList<char> headerSeparators() const
    {
        QByteArray seen;
        bool quoted = false;
        for (qsizetype i = at_; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == '\n' || c == '\r'))
                break;
            else if (!quoted)
                seen += c;
        }
        QList<char> found;
        for (const SeparatorName& name : Separators)
            if (seen.contains(name.separator))
                found.append(name.separator);
        return found;
    }

    // The next record, or nothing at the end of the file.
    std::optional<Record> next()
    {
        if (at_ >= text_.size())
            return std::nullopt;
        Record record;
        record.row = ++row_;
        record.line = line_;
        for (;;) {
            record.fields.append(field());
            if (at_ >= text_.size())
                return record;
            const char c = text_[at_++];
            if (c == separator_)
                continue;
            // A line break ends the record: LF, or CR LF.
            if (c == '\r')
                ++at_;
            ++line_;
            return record;
        }
    }

private:
    // A CR without LF after it is ordinary text. Callers check first that at_ is inside the text.
    bool atLineEnd() const
    {
        return text_[at_] == '\n' ||
               (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n');
    }

    bool atFieldEnd() const { return text_[at_] == separator_ || atLineEnd(); }

    Field field()
    {
        Field field{{}, line_};
        if (at_ < text_.size() && text_[at_] == '"')
            return quoted(field);
        const qsizetype begin = at_;
        while (at_ < text_.size() && !atFieldEnd())
            ++at_;
        field.bytes = text_.sliced(begin, at_ - begin).toByteArray();
        return field;
    }

    Field quoted(Field field)
    {
        ++at_;
        for (;;) {
            const qsizetype quote = text_.indexOf('"', at_);
            if (quote < 0)
                fail(row_, field.line,
                     QCoreApplication::translate("printing",
                                                 "the quote opened here is never closed"));
            const QByteArrayView piece = text_.sliced(at_, quote - at_);
            field.bytes += piece;
            line_ += int(piece.count('\n'));
            at_ = quote + 1;
            if (at_ < text_.size() && text_[at_] == '"') {
                field.bytes += '"';
                ++at_;
                continue;
            }
            if (at_ < text_.size() && !atFieldEnd())
                fail(row_, line_,
                     QCoreApplication::translate(
                         "printing", "text follows a closing quote; a quote inside a quoted field "
                                     "is written twice"));
            return field;
        }
    }

    QByteArrayView text_;
    QString fileName_;
    qsizetype at_ = 0;
    int line_ = 1;
    int row_ = 0;
    char separator_ = ',';
};

const ColumnRule* columnNamed(const QString& name)
{
    for (const ColumnRule& rule : columnRules())
        if (name.compare(rule.name, Qt::CaseInsensitive) == 0)
            return &rule;
    return nullptr;
}

// The line `line` of the address block that `rule` is a line of.
const ColumnRule* addressColumn(const ColumnRule& rule, int line)
{
    return columnNamed(rule.name.chopped(1) + QString::number(line));
}

QString knownColumns()
{
    return tableColumns().join(QStringLiteral(", "));
}

// Whether the document's texts print it: one of the items that do so is given.
bool givesAny(const DocumentData& data, DocumentKind kind)
{
    for (const ItemDefinition& item : itemDefinitions(kind))
        if (item.givesDocument && !data.texts.value(QLatin1String(item.dataKey)).isEmpty())
            return true;
    return false;
}

// A cell's lines: LF, CR LF and a lone CR each end one; a break at the end of the cell
// ends its last line and starts none.
QStringList linesOf(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList split = lines.split(u'\n');
    while (split.size() > 1 && split.back().isEmpty())
        split.removeLast();
    return split;
}

bool holdsLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

class Table {
public:
    Table(Reader& reader, const TableOptions& options) : reader_(reader), options_(options) {}

    // Reads the header with the separator named, or the one it is written with.
    void header(Reader& reader)
    {
        char separator = options_.separator.value_or(',');
        if (!options_.separator) {
            const QList<char> found = reader.headerSeparators();
            QList<char> fitting;
            for (char candidate : found)
                if (namesColumns(candidate))
                    fitting.append(candidate);
            if (found.size() == 1)
                separator = found.front();
            else if (found.size() > 1 && fitting.size() == 1)
                separator = fitting.front();
            else if (found.size() > 1) {
                QStringList names;
                for (char candidate : found)
                    names << QCoreApplication::translate("printing", "%1 (--csv-separator %2)")
                                 .arg(spoken(candidate), candidate == '\t'
                                                             ? QStringLiteral("tab")
                                                             : QString(QLatin1Char(candidate)));
                reader.fail(1, 1,
                            QCoreApplication::translate("printing",
                                                        "the header can be read with more than one "
                                                        "separator: %1; name the one the table is "
                                                        "written with")
                                .arg(names.join(QCoreApplication::translate(
                                    "printing", " or ", "between two separators"))));
            }
        }
        reader.setSeparator(separator);
        const std::optional<Record> record = reader.next();
        if (!record)
            throw DataFileError(
                QCoreApplication::translate(
                    "printing", "%1: the table is empty; its first row names the columns")
                    .arg(reader.fileName())
                    .toStdString());
        takeHeader(*record, separator);
    }

    std::optional<Payment> payment(const Record& record)
    {
        // A blank line is no payment.
        if (record.fields.size() == 1 && record.fields[0].bytes.isEmpty())
            return std::nullopt;
        if (record.fields.size() > columns_.size())
            fail(record, record.fields[columns_.size()], columns_.size(),
                 QCoreApplication::translate("printing",
                                             "the row has %1 fields, the header names %2 columns")
                     .arg(record.fields.size())
                     .arg(columns_.size()));
        const QList<ColumnRule>& rules = columnRules();
        QList<QString> cells(rules.size());
        QList<qsizetype> fieldOf(rules.size(), -1);
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            if (!columns_[i])
                continue;
            const qsizetype column = indexOf(columns_[i]);
            cells[column] = text(record, i);
            fieldOf[column] = i;
            if (cells[column].size() > ini::MaxValueLength)
                fail(record, record.fields[i], i,
                     QCoreApplication::translate(
                         "printing", "the text is %1 characters long; a document carries at most "
                                     "%2: shorten it")
                         .arg(cells[column].size())
                         .arg(QLocale(QLocale::English).toString(ini::MaxValueLength)));
        }
        fillAddressLines(record, cells, fieldOf);

        Payment payment{record.row, record.line, {}, {}, {}};
        DocumentData check;
        DocumentData envelope;
        for (qsizetype column = 0; column < rules.size(); ++column) {
            const ColumnRule& rule = rules[column];
            const QString& value = cells[column];
            if (value.isEmpty())
                continue;
            DocumentData& data = rule.document == DocumentKind::Check ? check : envelope;
            if (rule.item)
                data.texts.insert(rule.name, value);
            else if (const auto fault = rule.take(value, payment, data))
                fail(record, record.fields[fieldOf[column]], fieldOf[column], *fault);
        }
        if (givesAny(check, DocumentKind::Check)) {
            const QString amount = check.texts.value(QStringLiteral("Amount"));
            if (!amount.isEmpty()) {
                try {
                    centsOf(amount, options_.language);
                } catch (const AmountError& error) {
                    const qsizetype field = fieldOf[indexOf(columnNamed(QStringLiteral("Amount")))];
                    fail(record, record.fields[field], field, QString::fromUtf8(error.what()));
                }
            }
            payment.check = std::move(check);
        }
        if (givesAny(envelope, DocumentKind::Envelope))
            payment.envelope = std::move(envelope);
        if (!payment.check && !payment.envelope)
            return std::nullopt;
        return payment;
    }

private:
    // Whether the header, read with the separator, names known or skipped columns only.
    bool namesColumns(char separator) const
    {
        Reader trial = reader_;
        trial.setSeparator(separator);
        const std::optional<Record> record = trial.next();
        if (!record)
            return false;
        for (const Field& field : record->fields) {
            const QString name = QString::fromUtf8(field.bytes).trimmed();
            if (!columnNamed(name) && !ignored(name))
                return false;
        }
        return true;
    }

    bool ignored(const QString& name) const
    {
        return options_.ignoredColumns.contains(name, Qt::CaseInsensitive);
    }

    void takeHeader(const Record& record, char separator)
    {
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            columns_.append(nullptr);
            const QString name = text(record, i).trimmed();
            if (ignored(name))
                continue;
            const ColumnRule* rule = columnNamed(name);
            if (!rule)
                fail(record, record.fields[i], i, unknownColumn(name, separator));
            if (columns_.contains(rule))
                fail(record, record.fields[i], i,
                     QCoreApplication::translate("printing", "the column %1 is there twice")
                         .arg(rule->name));
            columns_.back() = rule;
        }
    }

    static QString unknownColumn(const QString& name, char separator)
    {
        QString what =
            QCoreApplication::translate("printing", "unknown column \"%1\"; known: %2; to skip it: "
                                                    "--ignore-column \"%1\"")
                .arg(name, knownColumns());
        for (const SeparatorName& other : Separators)
            if (other.separator != separator && name.contains(QLatin1Char(other.separator)))
                what = QCoreApplication::translate("printing",
                                                   "%1; if the table is written with a %2 "
                                                   "between its columns: --csv-separator %3")
                           .arg(what, spoken(other.separator),
                                other.separator == '\t' ? QStringLiteral("tab")
                                                        : QLatin1String(other.names[0]));
        return what;
    }

    // A cell of an address line that holds several lines fills the next ones, which the
    // row leaves empty; any other line break is refused, never joined or dropped.
    template <class Cells, class Fields>
    void fillAddressLines(const Record& record, Cells& cells, const Fields& fieldOf) const
    {
        const QList<ColumnRule>& rules = columnRules();
        for (qsizetype column = 0; column < rules.size(); ++column) {
            if (!holdsLineBreak(cells[column]))
                continue;
            const ColumnRule& rule = rules[column];
            const qsizetype field = fieldOf[column];
            const int addressLine = addressLineOf(rule);
            if (!addressLine)
                fail(record, record.fields[field], field,
                     QCoreApplication::translate(
                         "printing", "the cell holds a line break, and %1 prints on one line: put "
                                     "its text on one line")
                         .arg(rule.name));
            const QStringList lines = linesOf(cells[column]);
            const int last = addressLine + int(lines.size()) - 1;
            if (last > AddressLines)
                fail(record, record.fields[field], field,
                     QCoreApplication::translate(
                         "printing", "the cell holds %1 lines, and from %2 the envelope has "
                                     "only %3 address lines: put at most %3 lines in it")
                         .arg(lines.size())
                         .arg(rule.name)
                         .arg(AddressLines - addressLine + 1));
            for (int k = 1; k < lines.size(); ++k) {
                const ColumnRule& next = *addressColumn(rule, addressLine + k);
                QString& target = cells[indexOf(&next)];
                if (!target.isEmpty())
                    fail(record, record.fields[field], field,
                         QCoreApplication::translate(
                             "printing", "the cell's line %1 would fill %2, which the row gives "
                                         "itself: put each line in a cell of its own")
                             .arg(k + 1)
                             .arg(next.name));
                target = lines[k];
            }
            cells[column] = lines.front();
        }
    }

    // "column 3 (Amount)", or "column 3" for a column the header skips or lacks.
    QString columnPlace(qsizetype column) const
    {
        return column < columns_.size() && columns_[column]
                   ? QCoreApplication::translate("printing", "column %1 (%2)")
                         .arg(column + 1)
                         .arg(columns_[column]->name)
                   : QCoreApplication::translate("printing", "column %1").arg(column + 1);
    }

    [[noreturn]] void fail(const Record& record, const Field& field, qsizetype column,
                           const QString& what) const
    {
        reader_.fail(record.row, field.line, what, columnPlace(column));
    }

    QString text(const Record& record, qsizetype column) const
    {
        const Field& field = record.fields[column];
        const std::optional<QString> decoded = utf8Text(field.bytes);
        if (!decoded)
            fail(record, field, column, QCoreApplication::translate("printing", "invalid UTF-8"));
        const QString& value = *decoded;
        // A NUL would end the text early in every C string it passes through.
        if (value.contains(QChar(0)))
            fail(record, field, column, QCoreApplication::translate("printing", "a NUL character"));
        return value;
    }

    Reader& reader_;
    const TableOptions& options_;
    QList<const ColumnRule*> columns_;  // null: a column skipped
};

}  // namespace

QStringList tableColumns()
{
    QStringList names;
    for (const ColumnRule& rule : columnRules())
        names << rule.name;
    return names;
}

std::optional<char> separatorNamed(const QString& name)
{
    for (const SeparatorName& separator : Separators)
        for (const char* spelling : separator.names)
            if (name.compare(QLatin1String(spelling), Qt::CaseInsensitive) == 0)
                return separator.separator;
    return std::nullopt;
}

// Changes the check in place. When the words are already given they stay, and centsOf() is called
// just for the error it raises on an unreadable amount; its result is dropped.
void spellOutAmount(DocumentData& check, const AmountWords& words)
{
    const QString amount = check.texts.value(QStringLiteral("Amount"));
    if (amount.isEmpty())
        return;
    const QString key = QStringLiteral("AmountInWords");
    if (check.texts.value(key).isEmpty())
        check.texts.insert(key, amountInWords(amount, words));
    else
        centsOf(amount, words.language);
}

// A row that prints something: where it starts, and what it prints.
struct RowPlace {
    qsizetype at = 0;
    int row = 0;
    int line = 0;
    bool check = false;
    bool envelope = false;
};

struct PaymentTable::Rows {
    Rows(QByteArray bytes, const QString& fileName, const TableOptions& tableOptions)
        : content(std::move(bytes)), reader(content, fileName), options(tableOptions),
          table(reader, options)
    {
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    const QByteArray content;
    Reader reader;  // reads `content`, which stays where it is
    const TableOptions options;
    Table table;
    QList<RowPlace> places;
};

PaymentTable::PaymentTable(QList<Payment> payments) : payments_(std::move(payments))
{
}

PaymentTable::PaymentTable(std::initializer_list<Payment> payments) : payments_(payments)
{
}

qsizetype PaymentTable::size() const
{
    return rows_ ? rows_->places.size() : payments_.size();
}

Payment PaymentTable::at(qsizetype i) const
{
    if (!rows_)
        return payments_.at(i);
    const RowPlace& place = rows_->places.at(i);
    rows_->reader.seek(place.at, place.row, place.line);
    // The row was checked when the table was read: it reads the same again.
    return *rows_->table.payment(*rows_->reader.next());
}

bool PaymentTable::printsCheck(qsizetype i) const
{
    return rows_ ? rows_->places.at(i).check : bool(payments_.at(i).check);
}

bool PaymentTable::printsEnvelope(qsizetype i) const
{
    return rows_ ? rows_->places.at(i).envelope : bool(payments_.at(i).envelope);
}

PaymentTable checkPaymentTable(QByteArray content, const QString& fileName,
                               const TableOptions& options)
{
    PaymentTable table;
    table.rows_ = std::make_shared<PaymentTable::Rows>(std::move(content), fileName, options);
    PaymentTable::Rows& rows = *table.rows_;
    rows.table.header(rows.reader);
    for (;;) {
        const qsizetype at = rows.reader.position();
        const std::optional<Record> record = rows.reader.next();
        if (!record)
            break;
        // Made to be checked, and let go: only its place is kept.
        if (const auto payment = rows.table.payment(*record))
            rows.places.append(
                {at, record->row, record->line, bool(payment->check), bool(payment->envelope)});
    }
    if (rows.places.isEmpty())
        throw DataFileError(QCoreApplication::translate("printing",
                                                        "%1: nothing to print: no row gives a "
                                                        "payee, an amount, a memo or a receiver")
                                .arg(fileName)
                                .toStdString());
    rows.places.squeeze();
    return table;
}

PaymentTable checkPaymentTableFile(const QString& path, const TableOptions& options)
{
    return checkPaymentTable(readInputFile(path), inputName(path), options);
}

QList<Payment> readPaymentTable(QByteArrayView content, const QString& fileName,
                                const TableOptions& options)
{
    const PaymentTable table = checkPaymentTable(content.toByteArray(), fileName, options);
    QList<Payment> payments;
    for (qsizetype i = 0; i < table.size(); ++i)
        payments.append(table.at(i));
    return payments;
}

}  // namespace printing
