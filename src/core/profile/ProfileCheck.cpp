#include "profile/ProfileCheck.h"

#include "printing/AmountInWords.h"
#include "profile/AmountWordsProfile.h"
#include "profile/IniFile.h"
#include "profile/PrinterCorrection.h"
#include "profile/PrinterDestinations.h"
#include "profile/Stock.h"
#include "profile/StockPicture.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <span>

namespace profile {
namespace {

struct SectionKeys {
    const char* section;
    std::span<const char* const> keys;
    std::span<const char* const> moreKeys = {};  // another reader's keys in the section
};

const SectionKeys Sections[] = {
    {PrintersSection, PrintersKeys},
    {StockSection, StockKeys, StockPictureKeys},
    {CorrectionSection, CorrectionKeys},
    {AmountWordsSection, AmountWordsKeys},
};

QList<const char*> keysOf(const SectionKeys& section)
{
    QList<const char*> keys(section.keys.begin(), section.keys.end());
    keys.append(QList<const char*>(section.moreKeys.begin(), section.moreKeys.end()));
    return keys;
}

const SectionKeys* sectionNamed(const QString& name)
{
    for (const SectionKeys& section : Sections)
        if (name.compare(QLatin1String(section.section), Qt::CaseInsensitive) == 0)
            return &section;
    return nullptr;
}

// The number of letters to change, add or drop to make one word the other, in any case.
int distance(const QString& from, const QString& to)
{
    const QString a = from.toLower();
    const QString b = to.toLower();
    QList<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "unknown key Envelope in [Printers]; did you mean Envelop? Known: Check, Envelop"
QString unknownKey(const QString& key, const SectionKeys& section)
{
    QStringList known;
    const char* nearest = nullptr;
    int nearestDistance = 3;  // further than two letters off is no typo
    for (const char* name : keysOf(section)) {
        known << QLatin1String(name);
        const int off = distance(key, QLatin1String(name));
        if (off < nearestDistance) {
            nearest = name;
            nearestDistance = off;
        }
    }
    const QString sectionName = QLatin1String(section.section);
    const QString knownNames = known.join(QStringLiteral(", "));
    if (nearest)
        return QCoreApplication::translate("profile",
                                           "unknown key %1 in [%2]; did you mean %3? Known: %4")
            .arg(key, sectionName, QLatin1String(nearest), knownNames);
    return QCoreApplication::translate("profile", "unknown key %1 in [%2]. Known: %3")
        .arg(key, sectionName, knownNames);
}

// Why the language cannot spell amounts out, or nothing when it can.
std::optional<QString> languageProblem(const QString& language)
{
    if (language.isEmpty())
        return std::nullopt;
    try {
        printing::amountInWords(QStringLiteral("1"), {language, QStringLiteral("{words}")});
    } catch (const printing::AmountError& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

}  // namespace

void checkProfileSections(const IniFile& file)
{
    const auto fail = [&](int line, const QString& what) {
        throw ProfileError(QCoreApplication::translate("profile", "%1:%2: %3")
                               .arg(file.fileName(), QString::number(line), what)
                               .toStdString());
    };
    const SectionKeys* section = nullptr;
    for (const ini::Entry& entry : ini::entries(file.content())) {
        const QString name = QString::fromUtf8(entry.name);
        if (entry.kind == ini::Entry::Section) {
            section = sectionNamed(name);
            continue;
        }
        if (!section || entry.kind != ini::Entry::Key)
            continue;
        const QList<const char*> keys = keysOf(*section);
        const auto known = std::find_if(keys.begin(), keys.end(), [&](const char* key) {
            return name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
        });
        if (known == keys.end())
            fail(entry.number, unknownKey(name, *section));
        if (section->section == AmountWordsSection && *known == AmountWordsKeys[0]) {
            const QString language = ini::valueText(QString::fromUtf8(entry.value)).trimmed();
            if (const auto problem = languageProblem(language))
                fail(entry.number, QCoreApplication::translate("profile", "[%1] Language=%2: %3")
                                       .arg(QLatin1String(AmountWordsSection), language, *problem));
        }
    }
}

}  // namespace profile
