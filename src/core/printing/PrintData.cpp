#include "printing/PrintData.h"

#include "ini/IniDocument.h"
#include "printing/DataText.h"
#include "printing/InputFile.h"

#include <QCoreApplication>
#include <span>

namespace printing {
namespace {

struct SectionRule {
    const char* name;
    std::optional<DocumentData> PrintData::*document;
    DocumentKind kind;
};

const SectionRule Sections[] = {
    {"Check", &PrintData::check, DocumentKind::Check},
    {"Envelope", &PrintData::envelope, DocumentKind::Envelope},
};

const QString OrientationKey = QStringLiteral("Orientation");

const SectionRule* sectionNamed(const QString& name)
{
    for (const SectionRule& rule : Sections)
        if (name.compare(QLatin1String(rule.name), Qt::CaseInsensitive) == 0)
            return &rule;
    return nullptr;
}

// The key as the section's items spell it, or empty when the section has no such key.
QString keyNamed(const SectionRule& section, const QString& name)
{
    for (const QString& key : dataFileKeys(section.kind))
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return key;
    return {};
}

// The keys of a section as the help lists them: an address block's lines as one
// ("SenderAddress1..3"), after the section's name, wrapped under it at 80 columns.
QString keyListOf(const SectionRule& section)
{
    QStringList keys;
    for (const ItemDefinition& item : itemDefinitions(section.kind)) {
        const QString key = QLatin1String(item.dataKey);
        if (item.addressLine == 1)
            keys << key.chopped(1) + QStringLiteral("1..3");
        else if (item.addressLine == 0)
            keys << key;
    }
    keys << OrientationKey;
    const QString indent(14, u' ');
    QString text = QStringLiteral("  [%1]").arg(QLatin1String(section.name)).leftJustified(14);
    QString line = text;
    text.clear();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString word = keys[i] + (i + 1 < keys.size() ? QStringLiteral(",") : QString());
        if (line.size() > indent.size() && line.size() + 1 + word.size() > 80) {
            text += line + u'\n';
            line = indent;
        } else if (line.size() > indent.size()) {
            line += u' ';
        }
        line += word;
    }
    return text + line + u'\n';
}

class Reader {
public:
    explicit Reader(const QString& fileName) : fileName_(fileName) {}

    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw DataFileError(QCoreApplication::translate("printing", "%1:%2: %3")
                                .arg(fileName_, QString::number(line), what)
                                .toStdString());
    }

    void take(const ini::Entry& entry)
    {
        const std::optional<QString> name = utf8Text(entry.name);
        if (!name)
            fail(entry.number, QCoreApplication::translate("printing", "invalid UTF-8"));
        if (entry.kind == ini::Entry::Section)
            enter(entry.number, *name);
        else if (entry.kind == ini::Entry::Key)
            set(entry, *name);
        else
            fail(entry.number, QCoreApplication::translate(
                                   "printing", "\"%1\" is neither a [section] nor a key=value line")
                                   .arg(*name));
    }

    PrintData result() const { return data_; }

private:
    void enter(int line, const QString& name)
    {
        section_ = sectionNamed(name);
        if (!section_)
            fail(line, QCoreApplication::translate(
                           "printing", "unknown section [%1]; known: [Check], [Envelope]")
                           .arg(name));
        if (!(data_.*section_->document))
            (data_.*section_->document).emplace();
    }

    void set(const ini::Entry& entry, const QString& name)
    {
        if (!section_)
            fail(entry.number,
                 QCoreApplication::translate("printing", "key %1 comes before any section")
                     .arg(name));
        const QString key = keyNamed(*section_, name);
        const QString section = QLatin1String(section_->name);
        if (key.isEmpty())
            fail(entry.number, QCoreApplication::translate("printing", "unknown key %1 in [%2]")
                                   .arg(name, section));
        const std::optional<QString> raw = utf8Text(entry.value);
        if (!raw)
            fail(entry.number,
                 QCoreApplication::translate("printing", "the value of %1 is not valid UTF-8")
                     .arg(key));
        DocumentData& document = *(data_.*section_->document);
        const QString value = ini::valueText(*raw);
        if (key == OrientationKey) {
            document.horizontally = orientation(entry.number, value);
            return;
        }
        if (document.texts.contains(key))
            fail(entry.number, QCoreApplication::translate("printing", "%1 is given twice in [%2]")
                                   .arg(key, section));
        document.texts.insert(key, value);
    }

    // Whether the document prints horizontally.
    bool orientation(int line, const QString& value) const
    {
        if (const std::optional<bool> horizontally = horizontallyNamed(value))
            return *horizontally;
        fail(line, QCoreApplication::translate(
                       "printing", "Orientation is \"%1\"; it must be vertical or horizontal")
                       .arg(value));
    }

    QString fileName_;
    const SectionRule* section_ = nullptr;
    PrintData data_;
};

// The first line that is not UTF-8, comments included; 0 when every line is.
int firstLineNotUtf8(QByteArrayView content)
{
    int number = 1;
    // The condition lets begin equal the size, which is the empty line after a final break and is
    // valid. When no break is left, end is the size and begin moves past it, which ends the loop.
    // Cutting at LF cannot split a character, as that byte is not part of any longer one.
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

QStringList dataFileKeys(DocumentKind kind)
{
    QStringList keys;
    for (const ItemDefinition& item : itemDefinitions(kind))
        keys << QLatin1String(item.dataKey);
    keys << OrientationKey;
    return keys;
}

QString dataFileKeyList()
{
    QString list;
    for (const SectionRule& section : Sections)
        list += keyListOf(section);
    return list;
}

PrintData readPrintData(QByteArrayView content, const QString& fileName)
{
    if (content.size() > ini::MaxFileSize)
        throw DataFileError(
            QCoreApplication::translate("printing", "%1: the file is larger than 64 MiB")
                .arg(fileName)
                .toStdString());
    Reader reader(fileName);
    for (const ini::Entry& entry : ini::entries(content))
        reader.take(entry);
    // What the entries did not say: a comment or a blank is no more allowed to be broken.
    if (const int line = firstLineNotUtf8(content))
        reader.fail(line, QCoreApplication::translate("printing", "invalid UTF-8"));
    PrintData data = reader.result();
    if (!data.check && !data.envelope)
        throw DataFileError(
            QCoreApplication::translate("printing",
                                        "%1: nothing to print: no [Check] or [Envelope] section")
                .arg(fileName)
                .toStdString());
    return data;
}

PrintData readPrintDataFile(const QString& path)
{
    return readPrintData(readInputFile(path), inputName(path));
}

}  // namespace printing
