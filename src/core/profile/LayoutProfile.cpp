#include "profile/LayoutProfile.h"

#include "profile/IniFile.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace profile {
namespace {

using printing::DocumentKind;

enum class Coordinate { Top, Left };

struct ProfileKey {
    QString section;
    QString key;
    DocumentKind document;
    qsizetype item;  // in print order (printing/Layout.h)
    Coordinate coordinate;
};

// The designers' sections, letter for letter.
struct DesignerSection {
    DocumentKind document;
    const char* name;
};

constexpr DesignerSection Sections[] = {
    {DocumentKind::Check, "Check Designer"},
    {DocumentKind::Envelope, "Envelop Designer"},
};

// The file's format, made from the items' rows: each item's "<key>_Top" and "<key>_Left"
// in its designer's section, the items in their profile order, in the order the keys are
// read and written.
QList<ProfileKey> makeProfileKeys()
{
    QList<ProfileKey> keys;
    for (const DesignerSection& section : Sections) {
        const auto items = printing::itemDefinitions(section.document);
        QList<qsizetype> order;
        for (qsizetype i = 0; i < qsizetype(items.size()); ++i)
            order.append(i);
        std::ranges::sort(order, {}, [&](qsizetype i) { return items[size_t(i)].profileOrder; });
        for (const qsizetype i : order)
            for (const auto& [coordinate, suffix] :
                 {std::pair{Coordinate::Top, "_Top"}, std::pair{Coordinate::Left, "_Left"}})
                keys.append({QLatin1String(section.name),
                             QLatin1String(items[size_t(i)].profileKey) + QLatin1String(suffix),
                             section.document, i, coordinate});
    }
    return keys;
}

const QList<ProfileKey>& profileKeys()
{
    static const QList<ProfileKey> keys = makeProfileKeys();
    return keys;
}

template <class L>
auto& layoutOf(const ProfileKey& row, L& check, L& envelope)
{
    // Returns a reference into the caller's layout, so the reader can change it in place; with
    // const layouts L is deduced const and the same code serves the writer.
    return row.document == DocumentKind::Check ? check : envelope;
}

int coordinateOf(QPoint position, Coordinate coordinate)
{
    return coordinate == Coordinate::Top ? position.y() : position.x();
}

// Sets one axis and keeps the other, because an item's top and left arrive from separate rows.
void setCoordinate(QPoint& position, Coordinate coordinate, int value)
{
    if (coordinate == Coordinate::Top)
        position.setY(value);
    else
        position.setX(value);
}

}  // namespace

void readLayouts(const IniFile& file, printing::Layout& check, printing::Layout& envelope)
{
    std::vector<ini::IniValue> values = layoutValues(check, envelope);
    file.readIntegers(values);
    const QList<ProfileKey>& keys = profileKeys();
    for (std::size_t i = 0; i < values.size(); ++i)
        setCoordinate(
            layoutOf(keys[qsizetype(i)], check, envelope).items[keys[qsizetype(i)].item].position,
            keys[qsizetype(i)].coordinate, values[i].value);
}

std::vector<ini::IniValue> layoutValues(const printing::Layout& check,
                                        const printing::Layout& envelope)
{
    std::vector<ini::IniValue> values;
    values.reserve(size_t(profileKeys().size()));
    for (const ProfileKey& row : profileKeys())
        values.push_back({row.section, row.key,
                          coordinateOf(layoutOf(row, check, envelope).items[row.item].position,
                                       row.coordinate)});
    return values;
}

}  // namespace profile
