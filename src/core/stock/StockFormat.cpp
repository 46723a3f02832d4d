#include "stock/StockFormat.h"

#include "ini/IniDocument.h"
#include "printing/DataText.h"
#include "profile/IniFile.h"
#include "profile/Stock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

// The built-in formats are resources of this static library, made known at first use.
static void initStockResources()
{
    Q_INIT_RESOURCE(stock);
}

namespace stock {

namespace {

void builtInFormatsKnown()
{
    static const bool known = (initStockResources(), true);
    (void)known;
}

const QString Section = QStringLiteral("Stock Format");
const QString BuiltInFolder = QStringLiteral(":/stock");

// The keys every format gives, besides its slots.
enum Key { Title, Document, PaperWidth, PaperHeight, DocumentWidth, DocumentHeight, Orientation };
struct KeyRow {
    Key key;
    const char* name;
};
constexpr KeyRow Keys[] = {
    {Title, "Title"},
    {Document, "Document"},
    {PaperWidth, "Paper_Width"},
    {PaperHeight, "Paper_Height"},
    {DocumentWidth, "Document_Width"},
    {DocumentHeight, "Document_Height"},
    {Orientation, "Orientation"},
};

struct Given {
    QString text;
    int line = 0;
};

[[noreturn]] void refuse(const QString& fileName, int line, const QString& what)
{
    const QString where = line > 0 ? QStringLiteral("%1:%2").arg(fileName).arg(line) : fileName;
    throw StockFormatError(
        QCoreApplication::translate("stock", "%1: %2").arg(where, what).toStdString());
}

double length(const QString& fileName, const Given& given, const char* key)
{
    const std::optional<double> mm = profile::millimetresOf(given.text);
    if (!mm || *mm < 0)
        refuse(fileName, given.line,
               QCoreApplication::translate("stock", "%1: \"%2\" is not a length in millimetres")
                   .arg(QLatin1String(key), given.text));
    return *mm;
}

QPointF corner(const QString& fileName, const Given& given, const QString& key)
{
    const QStringList parts = given.text.split(QLatin1Char(','));
    if (parts.size() == 2) {
        const auto left = profile::millimetresOf(parts[0].trimmed());
        const auto top = profile::millimetresOf(parts[1].trimmed());
        if (left && top && *left >= 0 && *top >= 0)
            return {*left, *top};
    }
    refuse(
        fileName, given.line,
        QCoreApplication::translate("stock", "%1: \"%2\" is not a corner (left,top in millimetres)")
            .arg(key, given.text));
}

// The number of a "SlotN" key, or nothing for another key.
std::optional<int> slotNumber(const QString& key)
{
    static const QRegularExpression Slot(QStringLiteral(R"(^slot([1-9][0-9]{0,2})$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = Slot.match(key);
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

bool validName(const QString& name)
{
    static const QRegularExpression Name(QStringLiteral(R"(^[A-Za-z0-9_-]{1,64}$)"));
    return Name.match(name).hasMatch();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        refuse(path, 0,
               QCoreApplication::translate("stock", "cannot be read: %1").arg(file.errorString()));
    if (file.size() > ini::MaxFileSize)
        refuse(path, 0, QCoreApplication::translate("stock", "is larger than 64 MiB"));
    return file.readAll();
}

QStringList formatNames(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        if (validName(file.completeBaseName()))
            names << file.completeBaseName();
    return names;
}

}  // namespace

printing::SheetFormat readStockFormat(QByteArrayView content, const QString& name,
                                      const QString& fileName)
{
    QMap<Key, Given> keys;
    QMap<int, Given> slotLines;
    bool inSection = false;
    bool sawSection = false;
    for (const ini::Entry& entry : ini::entries(content)) {
        const QString entryName = QString::fromUtf8(entry.name);
        if (entry.kind == ini::Entry::Section) {
            inSection = entryName.compare(Section, Qt::CaseInsensitive) == 0;
            sawSection |= inSection;
            if (!inSection)
                refuse(
                    fileName, entry.number,
                    QCoreApplication::translate("stock", "unknown section [%1]; a format is [%2]")
                        .arg(entryName, Section));
            continue;
        }
        if (entry.kind != ini::Entry::Key || !inSection)
            refuse(fileName, entry.number,
                   QCoreApplication::translate("stock", "not a key of [%1]").arg(Section));
        const Given given{ini::valueText(QString::fromUtf8(entry.value)), entry.number};
        if (const auto slot = slotNumber(entryName)) {
            if (slotLines.contains(*slot))
                refuse(fileName, entry.number,
                       QCoreApplication::translate("stock", "Slot%1 is given twice").arg(*slot));
            slotLines.insert(*slot, given);
            continue;
        }
        const auto row = std::find_if(std::begin(Keys), std::end(Keys), [&](const KeyRow& r) {
            return entryName.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0;
        });
        if (row == std::end(Keys))
            refuse(fileName, entry.number,
                   QCoreApplication::translate("stock", "unknown key %1").arg(entryName));
        if (keys.contains(row->key))
            refuse(fileName, entry.number,
                   QCoreApplication::translate("stock", "%1 is given twice")
                       .arg(QLatin1String(row->name)));
        keys.insert(row->key, given);
    }
    if (!sawSection)
        refuse(fileName, 0,
               QCoreApplication::translate("stock", "has no [%1] section").arg(Section));
    for (const KeyRow& row : Keys)
        if (!keys.contains(row.key))
            refuse(
                fileName, 0,
                QCoreApplication::translate("stock", "%1 is missing").arg(QLatin1String(row.name)));

    printing::SheetFormat format;
    format.name = name;
    format.title = keys[Title].text;
    const Given& document = keys[Document];
    if (document.text.compare(QLatin1String("check"), Qt::CaseInsensitive) == 0)
        format.kind = printing::DocumentKind::Check;
    else if (document.text.compare(QLatin1String("envelope"), Qt::CaseInsensitive) == 0)
        format.kind = printing::DocumentKind::Envelope;
    else
        refuse(fileName, document.line,
               QStringLiteral("Document: \"%1\" is neither check nor envelope").arg(document.text));
    const Given& orientation = keys[Orientation];
    if (const std::optional<bool> horizontally = printing::horizontallyNamed(orientation.text))
        format.horizontally = *horizontally;
    else
        refuse(fileName, orientation.line,
               QStringLiteral("Orientation: \"%1\" is neither horizontal nor vertical")
                   .arg(orientation.text));
    format.paperMm = {length(fileName, keys[PaperWidth], "Paper_Width"),
                      length(fileName, keys[PaperHeight], "Paper_Height")};
    format.documentMm = {length(fileName, keys[DocumentWidth], "Document_Width"),
                         length(fileName, keys[DocumentHeight], "Document_Height")};
    int expected = 1;
    for (auto slot = slotLines.cbegin(); slot != slotLines.cend(); ++slot, ++expected) {
        if (slot.key() != expected)
            refuse(fileName, slot->line,
                   QCoreApplication::translate("stock", "Slot%1 comes without Slot%2")
                       .arg(slot.key())
                       .arg(expected));
        format.slotCornersMm << corner(fileName, *slot, QStringLiteral("Slot%1").arg(slot.key()));
    }
    if (const auto problem = printing::sheetProblem(format))
        refuse(fileName, problem->slot > 0 ? slotLines[problem->slot].line : 0, problem->what);
    return format;
}

QString userStockFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("brivelo/stock"));
}

printing::SheetFormat findStockFormat(const QString& name)
{
    builtInFormatsKnown();
    if (!validName(name))
        throw StockFormatError(
            QStringLiteral("\"%1\" is not a stock format's name (letters, digits, - and _)")
                .arg(name)
                .toStdString());
    for (const QString& folder : {userStockFolder(), BuiltInFolder}) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".ini"));
        if (QFileInfo::exists(path))
            return readStockFormat(fileBytes(path), name, path);
    }
    throw StockFormatError(QCoreApplication::translate("stock",
                                                       "there is no stock format \"%1\" (brivelo "
                                                       "--stock-formats lists them)")
                               .arg(name)
                               .toStdString());
}

StockFormats allStockFormats()
{
    builtInFormatsKnown();
    QStringList names = formatNames(BuiltInFolder) + formatNames(userStockFolder());
    names.sort();
    names.removeDuplicates();
    StockFormats all;
    for (const QString& name : names) {
        try {
            all.formats << findStockFormat(name);
        } catch (const StockFormatError& error) {
            all.problems << QString::fromStdString(error.what());
        }
    }
    return all;
}

}  // namespace stock
