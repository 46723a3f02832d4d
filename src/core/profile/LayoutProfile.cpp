/*
 * Carries item positions between the two layouts and the integer values of the profile file. One
 * table ties a section and key to a document, an item and a coordinate, and both directions walk
 * it by row. Writing out turns the rows into values; reading in builds that same list first, has
 * the file replace the numbers, then puts them back into the layouts. The row number is the only
 * link between a value and its item, so the list must keep the table's order and length.
 */
#include "profile/LayoutProfile.h"

#include "profile/IniFile.h"

namespace profile {
namespace {

using printing::DocumentKind;

enum class Coordinate { Top, Left };

struct ProfileKey {
    const char* section;
    const char* key;
    DocumentKind document;
    // Used as an unchecked index into the layout's items, so a layout passed in must already hold
    // its full set: at least five items for the check and eight for the envelope.
    int item;  // in print order (printing/Layout.h)
    Coordinate coordinate;
};

// The file's format: sections and keys letter for letter, in the order they are read and
// written. The check keys are not named after their items, and the digit amount comes
// before the word amount. One row per key.
// clang-format off
constexpr ProfileKey ProfileKeys[] = {
    {"Check Designer", "PayOrderOf_Top", DocumentKind::Check, 0, Coordinate::Top},
    {"Check Designer", "PayOrderOf_Left", DocumentKind::Check, 0, Coordinate::Left},
    {"Check Designer", "PayAmount_D_Top", DocumentKind::Check, 3, Coordinate::Top},
    {"Check Designer", "PayAmount_D_Left", DocumentKind::Check, 3, Coordinate::Left},
    {"Check Designer", "PayAmount_A_Top", DocumentKind::Check, 2, Coordinate::Top},
    {"Check Designer", "PayAmount_A_Left", DocumentKind::Check, 2, Coordinate::Left},
    {"Check Designer", "Memo_Top", DocumentKind::Check, 4, Coordinate::Top},
    {"Check Designer", "Memo_Left", DocumentKind::Check, 4, Coordinate::Left},
    {"Check Designer", "Chk_Date_Top", DocumentKind::Check, 1, Coordinate::Top},
    {"Check Designer", "Chk_Date_Left", DocumentKind::Check, 1, Coordinate::Left},
    {"Envelop Designer", "Sender_Name_Top", DocumentKind::Envelope, 0, Coordinate::Top},
    {"Envelop Designer", "Sender_Name_Left", DocumentKind::Envelope, 0, Coordinate::Left},
    {"Envelop Designer", "Sender_Addr1_Top", DocumentKind::Envelope, 1, Coordinate::Top},
    {"Envelop Designer", "Sender_Addr1_Left", DocumentKind::Envelope, 1, Coordinate::Left},
    {"Envelop Designer", "Sender_Addr2_Top", DocumentKind::Envelope, 2, Coordinate::Top},
    {"Envelop Designer", "Sender_Addr2_Left", DocumentKind::Envelope, 2, Coordinate::Left},
    {"Envelop Designer", "Sender_Addr3_Top", DocumentKind::Envelope, 3, Coordinate::Top},
    {"Envelop Designer", "Sender_Addr3_Left", DocumentKind::Envelope, 3, Coordinate::Left},
    {"Envelop Designer", "Reciver_Name_Top", DocumentKind::Envelope, 4, Coordinate::Top},
    {"Envelop Designer", "Reciver_Name_Left", DocumentKind::Envelope, 4, Coordinate::Left},
    {"Envelop Designer", "Reciver_Addr1_Top", DocumentKind::Envelope, 5, Coordinate::Top},
    {"Envelop Designer", "Reciver_Addr1_Left", DocumentKind::Envelope, 5, Coordinate::Left},
    {"Envelop Designer", "Reciver_Addr2_Top", DocumentKind::Envelope, 6, Coordinate::Top},
    {"Envelop Designer", "Reciver_Addr2_Left", DocumentKind::Envelope, 6, Coordinate::Left},
    {"Envelop Designer", "Reciver_Addr3_Top", DocumentKind::Envelope, 7, Coordinate::Top},
    {"Envelop Designer", "Reciver_Addr3_Left", DocumentKind::Envelope, 7, Coordinate::Left},
};
// clang-format on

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
    // The current positions go in as the starting values, so this must come before the read.
    std::vector<ini::IniValue> values = layoutValues(check, envelope);
    file.readIntegers(values);
    // Row i of the table explains value i: the third value, i = 2, is PayAmount_D_Top, so a 120
    // there becomes the y of check item 3 and leaves its x alone.
    for (std::size_t i = 0; i < values.size(); ++i)
        setCoordinate(layoutOf(ProfileKeys[i], check, envelope).items[ProfileKeys[i].item].position,
                      ProfileKeys[i].coordinate, values[i].value);
}

std::vector<ini::IniValue> layoutValues(const printing::Layout& check,
                                        const printing::Layout& envelope)
{
    std::vector<ini::IniValue> values;
    values.reserve(std::size(ProfileKeys));
    // Goes by table row, not by item, so check item 3 is listed before item 2.
    for (const ProfileKey& row : ProfileKeys)
        values.push_back({QString::fromLatin1(row.section), QString::fromLatin1(row.key),
                          coordinateOf(layoutOf(row, check, envelope).items[row.item].position,
                                       row.coordinate)});
    return values;
}

}  // namespace profile
