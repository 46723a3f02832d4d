#include "printing/PaymentTable.h"

#include <QStringDecoder>

namespace printing {
namespace {

// Where each column's text goes.
struct ColumnRule {
    const char* name;
    DocumentKind document;
    const char* key;  // the data file's key in that document
};

const ColumnRule Columns[] = {
    {"Payee", DocumentKind::Check, "Payee"},
    {"Date", DocumentKind::Check, "Date"},
    {"Amount", DocumentKind::Check, "Amount"},
    {"AmountInWords", DocumentKind::Check, "AmountInWords"},
    {"Memo", DocumentKind::Check, "Memo"},
    {"CheckOrientation", DocumentKind::Check, "Orientation"},
    {"SenderName", DocumentKind::Envelope, "SenderName"},
    {"SenderAddress1", DocumentKind::Envelope, "SenderAddress1"},
    {"SenderAddress2", DocumentKind::Envelope, "SenderAddress2"},
    {"SenderAddress3", DocumentKind::Envelope, "SenderAddress3"},
    {"ReceiverName", DocumentKind::Envelope, "ReceiverName"},
    {"ReceiverAddress1", DocumentKind::Envelope, "ReceiverAddress1"},
    {"ReceiverAddress2", DocumentKind::Envelope, "ReceiverAddress2"},
    {"ReceiverAddress3", DocumentKind::Envelope, "ReceiverAddress3"},
    {"EnvelopeOrientation", DocumentKind::Envelope, "Orientation"},
    // The number pre-printed on the row's check; it wins over the register's next number.
    {"CheckNumber", DocumentKind::Check, "CheckNumber"},
};

// The texts whose presence prints the document.
const char* const CheckGivers[] = {"Payee", "Amount", "AmountInWords", "Memo"};
const char* const EnvelopeGivers[] = {"ReceiverName"};

const QString OrientationKey = QStringLiteral("Orientation");

// One field as the file holds it, and the line it starts on.
struct Field {
    QByteArray bytes;
    int line = 0;
};

struct Record {
    QList<Field> fields;
    int line = 0;
};

class Reader {
public:
    Reader(QByteArrayView content, const QString& fileName) : text_(content), fileName_(fileName)
    {
        if (text_.startsWith("\xEF\xBB\xBF"))
            at_ = 3;
    }

    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw DataFileError(
            QStringLiteral("%1:%2: %3").arg(fileName_).arg(line).arg(what).toStdString());
    }

    // The next record, or nothing at the end of the file.
    std::optional<Record> next()
    {
        if (at_ >= text_.size())
            return std::nullopt;
        Record record;
        record.line = line_;
        for (;;) {
            record.fields.append(field());
            if (at_ >= text_.size())
                return record;
            const char c = text_[at_++];
            if (c == ',')
                continue;
            // A line break ends the record: LF, or CR LF.
            if (c == '\r')
                ++at_;
            ++line_;
            return record;
        }
    }

private:
    bool atLineEnd() const
    {
        return text_[at_] == '\n' ||
               (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n');
    }

    Field field()
    {
        Field field{{}, line_};
        if (at_ < text_.size() && text_[at_] == '"')
            return quoted(field);
        while (at_ < text_.size() && text_[at_] != ',' && !atLineEnd())
            field.bytes += text_[at_++];
        return field;
    }

    Field quoted(Field field)
    {
        ++at_;
        for (;;) {
            if (at_ >= text_.size())
                fail(field.line, QStringLiteral("the quote opened here is never closed"));
            const char c = text_[at_++];
            if (c == '"') {
                if (at_ < text_.size() && text_[at_] == '"') {
                    field.bytes += '"';
                    ++at_;
                    continue;
                }
                if (at_ < text_.size() && text_[at_] != ',' && !atLineEnd())
                    fail(line_, QStringLiteral("text follows a closing quote; a quote inside a "
                                               "quoted field is written twice"));
                return field;
            }
            if (c == '\n')
                ++line_;
            field.bytes += c;
        }
    }

    QByteArrayView text_;
    QString fileName_;
    qsizetype at_ = 0;
    int line_ = 1;
};

std::optional<QString> decoded(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

const ColumnRule* columnNamed(const QString& name)
{
    for (const ColumnRule& rule : Columns)
        if (name.compare(QLatin1String(rule.name), Qt::CaseInsensitive) == 0)
            return &rule;
    return nullptr;
}

QString knownColumns()
{
    QStringList names;
    for (const ColumnRule& rule : Columns)
        names << QLatin1String(rule.name);
    return names.join(QStringLiteral(", "));
}

template <std::size_t N>
bool givesAny(const DocumentData& data, const char* const (&keys)[N])
{
    for (const char* key : keys)
        if (!data.texts.value(QLatin1String(key)).isEmpty())
            return true;
    return false;
}

class Table {
public:
    Table(Reader& reader, const AmountWords& words) : reader_(reader), words_(words) {}

    void header(const Record& record)
    {
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            const QString name = text(record.fields[i], i).trimmed();
            const ColumnRule* rule = columnNamed(name);
            if (!rule)
                fail(record.fields[i], i,
                     QStringLiteral("unknown column \"%1\"; known: %2").arg(name, knownColumns()));
            if (columns_.contains(rule))
                fail(record.fields[i], i,
                     QStringLiteral("the column %1 is there twice").arg(QLatin1String(rule->name)));
            columns_.append(rule);
        }
    }

    std::optional<Payment> payment(const Record& record, int row)
    {
        // A blank line is no payment.
        if (record.fields.size() == 1 && record.fields[0].bytes.isEmpty())
            return std::nullopt;
        if (record.fields.size() > columns_.size())
            fail(record.fields[columns_.size()], columns_.size(),
                 QStringLiteral("the row has %1 fields, the header names %2 columns")
                     .arg(record.fields.size())
                     .arg(columns_.size()));
        DocumentData check;
        DocumentData envelope;
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            const ColumnRule& rule = *columns_[i];
            DocumentData& data = rule.document == DocumentKind::Check ? check : envelope;
            const QString value = text(record.fields[i], i);
            if (value.isEmpty())
                continue;
            if (QLatin1String(rule.key) == OrientationKey)
                data.horizontally = horizontally(record.fields[i], i, value);
            else if (qstrcmp(rule.key, "CheckNumber") == 0 && !(value.toLongLong() > 0))
                fail(record.fields[i], i,
                     QStringLiteral("\"%1\" is no check number; it must be a whole number above 0")
                         .arg(value));
            else
                data.texts.insert(QLatin1String(rule.key), value);
        }
        Payment payment{row, record.line, {}, {}};
        if (givesAny(check, CheckGivers)) {
            try {
                spellOutAmount(check, words_);
            } catch (const AmountError& error) {
                const qsizetype amount = columnIndex("Amount");
                fail(record.fields.value(amount, Field{{}, record.line}), amount,
                     QString::fromUtf8(error.what()));
            }
            payment.check = check;
        }
        if (givesAny(envelope, EnvelopeGivers))
            payment.envelope = envelope;
        if (!payment.check && !payment.envelope)
            return std::nullopt;
        return payment;
    }

private:
    qsizetype columnIndex(const char* name) const
    {
        for (qsizetype i = 0; i < columns_.size(); ++i)
            if (qstrcmp(columns_[i]->name, name) == 0)
                return i;
        return -1;
    }

    QString columnName(qsizetype column) const
    {
        return column < columns_.size()
                   ? QStringLiteral(" (%1)").arg(QLatin1String(columns_[column]->name))
                   : QString();
    }

    [[noreturn]] void fail(const Field& field, qsizetype column, const QString& what) const
    {
        reader_.fail(
            field.line,
            QStringLiteral("column %1%2: %3").arg(column + 1).arg(columnName(column), what));
    }

    QString text(const Field& field, qsizetype column) const
    {
        const std::optional<QString> value = decoded(field.bytes);
        if (!value)
            fail(field, column, QStringLiteral("invalid UTF-8"));
        // A NUL would end the text early in every C string it passes through.
        if (value->contains(QChar(0)))
            fail(field, column, QStringLiteral("a NUL character"));
        return *value;
    }

    bool horizontally(const Field& field, qsizetype column, const QString& value) const
    {
        if (value.compare(QLatin1String("horizontal"), Qt::CaseInsensitive) == 0)
            return true;
        if (value.compare(QLatin1String("vertical"), Qt::CaseInsensitive) == 0)
            return false;
        fail(field, column,
             QStringLiteral("\"%1\" is no orientation; it must be vertical or horizontal")
                 .arg(value));
    }

    Reader& reader_;
    const AmountWords& words_;
    QList<const ColumnRule*> columns_;
};

}  // namespace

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

QList<Payment> readPaymentTable(QByteArrayView content, const QString& fileName,
                                const AmountWords& words)
{
    Reader reader(content, fileName);
    Table table(reader, words);
    const std::optional<Record> header = reader.next();
    if (!header)
        throw DataFileError(
            QStringLiteral("%1: the table is empty; its first row names the columns")
                .arg(fileName)
                .toStdString());
    table.header(*header);
    QList<Payment> payments;
    int row = 0;
    while (const std::optional<Record> record = reader.next())
        if (auto payment = table.payment(*record, ++row))
            payments.append(std::move(*payment));
    if (payments.isEmpty())
        throw DataFileError(QStringLiteral("%1: nothing to print: no row gives a payee, an amount, "
                                           "a memo or a receiver")
                                .arg(fileName)
                                .toStdString());
    return payments;
}

QList<Payment> readPaymentTableFile(const QString& path, const AmountWords& words)
{
    const QString name = path == QLatin1String("-") ? QStringLiteral("standard input") : path;
    return readPaymentTable(readDataFileBytes(path), name, words);
}

}  // namespace printing
