#include "printing/PrintData.h"

#include "ini/IniDocument.h"
#include "printing/DataText.h"
#include "printing/InputFile.h"

#include <span>

namespace printing {
namespace {

struct SectionRule {
    const char* name;
    std::optional<DocumentData> PrintData::*document;
    std::span<const char* const> keys;
};

constexpr const char* CheckKeys[] = {"Payee",         "Date", "Amount",
                                     "AmountInWords", "Memo", "Orientation"};
constexpr const char* EnvelopeKeys[] = {"SenderName",       "SenderAddress1",   "SenderAddress2",
                                        "SenderAddress3",   "ReceiverName",     "ReceiverAddress1",
                                        "ReceiverAddress2", "ReceiverAddress3", "Orientation"};

const SectionRule Sections[] = {
    {"Check", &PrintData::check, CheckKeys},
    {"Envelope", &PrintData::envelope, EnvelopeKeys},
};

const QString OrientationKey = QStringLiteral("Orientation");

const SectionRule* sectionNamed(const QString& name)
{
    for (const SectionRule& rule : Sections)
        if (name.compare(QLatin1String(rule.name), Qt::CaseInsensitive) == 0)
            return &rule;
    return nullptr;
}

// The key as the table spells it, or empty when the section has no such key.
QString keyNamed(const SectionRule& section, const QString& name)
{
    for (const char* key : section.keys)
        if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(key);
    return {};
}

class Reader {
public:
    explicit Reader(const QString& fileName) : fileName_(fileName) {}

    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw DataFileError(
            QStringLiteral("%1:%2: %3").arg(fileName_).arg(line).arg(what).toStdString());
    }

    void take(const ini::Entry& entry)
    {
        const std::optional<QString> name = utf8Text(entry.name);
        if (!name)
            fail(entry.number, QStringLiteral("invalid UTF-8"));
        if (entry.kind == ini::Entry::Section)
            enter(entry.number, *name);
        else if (entry.kind == ini::Entry::Key)
            set(entry, *name);
        else
            fail(entry.number,
                 QStringLiteral("\"%1\" is neither a [section] nor a key=value line").arg(*name));
    }

    PrintData result() const { return data_; }

private:
    void enter(int line, const QString& name)
    {
        section_ = sectionNamed(name);
        if (!section_)
            fail(line,
                 QStringLiteral("unknown section [%1]; known: [Check], [Envelope]").arg(name));
        if (!(data_.*section_->document))
            (data_.*section_->document).emplace();
    }

    void set(const ini::Entry& entry, const QString& name)
    {
        if (!section_)
            fail(entry.number, QStringLiteral("key %1 comes before any section").arg(name));
        const QString key = keyNamed(*section_, name);
        const QString section = QLatin1String(section_->name);
        if (key.isEmpty())
            fail(entry.number, QStringLiteral("unknown key %1 in [%2]").arg(name, section));
        const std::optional<QString> raw = utf8Text(entry.value);
        if (!raw)
            fail(entry.number, QStringLiteral("the value of %1 is not valid UTF-8").arg(key));
        DocumentData& document = *(data_.*section_->document);
        const QString value = ini::valueText(*raw);
        if (key == OrientationKey) {
            document.horizontally = orientation(entry.number, value);
            return;
        }
        if (document.texts.contains(key))
            fail(entry.number, QStringLiteral("%1 is given twice in [%2]").arg(key, section));
        document.texts.insert(key, value);
    }

    // Whether the document prints horizontally.
    bool orientation(int line, const QString& value) const
    {
        if (const std::optional<bool> horizontally = horizontallyNamed(value))
            return *horizontally;
        fail(line,
             QStringLiteral("Orientation is \"%1\"; it must be vertical or horizontal").arg(value));
    }

    QString fileName_;
    const SectionRule* section_ = nullptr;
    PrintData data_;
};

// The first line that is not UTF-8, comments included; 0 when every line is.
int firstLineNotUtf8(QByteArrayView content)
{
    int number = 1;
    for (qsizetype begin = 0; begin <= content.size(); ++number) {
        qsizetype end = content.indexOf('\n', begin);
        if (end < 0)
            end = content.size();
        if (!content.sliced(begin, end - begin).isValidUtf8())
            return number;
        begin = end + 1;
    }
    return 0;
}

}  // namespace

PrintData readPrintData(QByteArrayView content, const QString& fileName)
{
    if (content.size() > ini::MaxFileSize)
        throw DataFileError(
            QStringLiteral("%1: the file is larger than 64 MiB").arg(fileName).toStdString());
    Reader reader(fileName);
    for (const ini::Entry& entry : ini::entries(content))
        reader.take(entry);
    // What the entries did not say: a comment or a blank is no more allowed to be broken.
    if (const int line = firstLineNotUtf8(content))
        reader.fail(line, QStringLiteral("invalid UTF-8"));
    PrintData data = reader.result();
    if (!data.check && !data.envelope)
        throw DataFileError(QStringLiteral("%1: nothing to print: no [Check] or [Envelope] section")
                                .arg(fileName)
                                .toStdString());
    return data;
}

PrintData readPrintDataFile(const QString& path)
{
    return readPrintData(readInputFile(path), inputName(path));
}

}  // namespace printing
