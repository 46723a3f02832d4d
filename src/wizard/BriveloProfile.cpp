// The layout profile: the positions of both layouts, kept between runs in
// "briveloprofile.ini" (see ProfileLocation.h). Only Left and Top of the thirteen layout
// items are kept.

#include "wizard/uBrivelo.h"

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "profile/IniFile.h"
#include "profile/ProfileLocation.h"

#include <QScopeGuard>

#include <vector>

namespace {

enum class Coordinate { Top, Left };

struct ProfileKey {
    const char* section;
    const char* key;
    TLayoutLabel* (*item)();
    Coordinate coordinate;
};

template <auto Item>
TLayoutLabel* checkItem()
{
    return Check_Form->*Item;
}

template <auto Item>
TLayoutLabel* envelopItem()
{
    return Env_Form->*Item;
}

// The file's format: sections and keys letter for letter, in the order they are read and
// written. The check keys are not named after their items, and the digit amount comes
// before the word amount.
// One row per key, as the format lists them.
// clang-format off
const ProfileKey ProfileKeys[] = {
    {"Check Designer", "PayOrderOf_Top", checkItem<&Ui::TCheck_Form::PayOrderOfLabel>, Coordinate::Top},
    {"Check Designer", "PayOrderOf_Left", checkItem<&Ui::TCheck_Form::PayOrderOfLabel>, Coordinate::Left},
    {"Check Designer", "PayAmount_D_Top", checkItem<&Ui::TCheck_Form::PayAmount_D_Label>, Coordinate::Top},
    {"Check Designer", "PayAmount_D_Left", checkItem<&Ui::TCheck_Form::PayAmount_D_Label>, Coordinate::Left},
    {"Check Designer", "PayAmount_A_Top", checkItem<&Ui::TCheck_Form::PayAmount_A_Label>, Coordinate::Top},
    {"Check Designer", "PayAmount_A_Left", checkItem<&Ui::TCheck_Form::PayAmount_A_Label>, Coordinate::Left},
    {"Check Designer", "Memo_Top", checkItem<&Ui::TCheck_Form::Memo_Label>, Coordinate::Top},
    {"Check Designer", "Memo_Left", checkItem<&Ui::TCheck_Form::Memo_Label>, Coordinate::Left},
    {"Check Designer", "Chk_Date_Top", checkItem<&Ui::TCheck_Form::CheckDateLabel>, Coordinate::Top},
    {"Check Designer", "Chk_Date_Left", checkItem<&Ui::TCheck_Form::CheckDateLabel>, Coordinate::Left},
    {"Envelop Designer", "Sender_Name_Top", envelopItem<&Ui::TEnv_Form::Sender_Name_Label>, Coordinate::Top},
    {"Envelop Designer", "Sender_Name_Left", envelopItem<&Ui::TEnv_Form::Sender_Name_Label>, Coordinate::Left},
    {"Envelop Designer", "Sender_Addr1_Top", envelopItem<&Ui::TEnv_Form::Sender_Addr_Label1>, Coordinate::Top},
    {"Envelop Designer", "Sender_Addr1_Left", envelopItem<&Ui::TEnv_Form::Sender_Addr_Label1>, Coordinate::Left},
    {"Envelop Designer", "Sender_Addr2_Top", envelopItem<&Ui::TEnv_Form::Sender_Addr_Label2>, Coordinate::Top},
    {"Envelop Designer", "Sender_Addr2_Left", envelopItem<&Ui::TEnv_Form::Sender_Addr_Label2>, Coordinate::Left},
    {"Envelop Designer", "Sender_Addr3_Top", envelopItem<&Ui::TEnv_Form::Sender_Addr_Label3>, Coordinate::Top},
    {"Envelop Designer", "Sender_Addr3_Left", envelopItem<&Ui::TEnv_Form::Sender_Addr_Label3>, Coordinate::Left},
    {"Envelop Designer", "Reciver_Name_Top", envelopItem<&Ui::TEnv_Form::Reciver_Name_Label>, Coordinate::Top},
    {"Envelop Designer", "Reciver_Name_Left", envelopItem<&Ui::TEnv_Form::Reciver_Name_Label>, Coordinate::Left},
    {"Envelop Designer", "Reciver_Addr1_Top", envelopItem<&Ui::TEnv_Form::Reciver_Addr_Label1>, Coordinate::Top},
    {"Envelop Designer", "Reciver_Addr1_Left", envelopItem<&Ui::TEnv_Form::Reciver_Addr_Label1>, Coordinate::Left},
    {"Envelop Designer", "Reciver_Addr2_Top", envelopItem<&Ui::TEnv_Form::Reciver_Addr_Label2>, Coordinate::Top},
    {"Envelop Designer", "Reciver_Addr2_Left", envelopItem<&Ui::TEnv_Form::Reciver_Addr_Label2>, Coordinate::Left},
    {"Envelop Designer", "Reciver_Addr3_Top", envelopItem<&Ui::TEnv_Form::Reciver_Addr_Label3>, Coordinate::Top},
    {"Envelop Designer", "Reciver_Addr3_Left", envelopItem<&Ui::TEnv_Form::Reciver_Addr_Label3>, Coordinate::Left},
};
// clang-format on

int coordinateOf(const TLayoutLabel* item, Coordinate coordinate)
{
    return coordinate == Coordinate::Top ? item->Top() : item->Left();
}

void setCoordinate(TLayoutLabel* item, Coordinate coordinate, int value)
{
    if (coordinate == Coordinate::Top)
        item->setTop(value);
    else
        item->setLeft(value);
}

// The values in the table's order, each the item's current coordinate.
std::vector<platform::IniValue> currentValues()
{
    std::vector<platform::IniValue> values;
    values.reserve(std::size(ProfileKeys));
    for (const ProfileKey& row : ProfileKeys)
        values.push_back({QString::fromLatin1(row.section), QString::fromLatin1(row.key),
                          coordinateOf(row.item(), row.coordinate)});
    return values;
}

}  // namespace

// The file is read and searched once for all 26 keys; each coordinate is its own default,
// so a key that is missing or no number leaves its item where it is.
void TBriveloForm::LoadBriveloProfile()
{
    ProfileFile = std::make_unique<platform::IniFile>(briveloProfilePath());
    const auto release = qScopeGuard([this] { ProfileFile.reset(); });
    std::vector<platform::IniValue> values = currentValues();
    ProfileFile->readIntegers(values);
    for (std::size_t i = 0; i < values.size(); ++i)
        setCoordinate(ProfileKeys[i].item(), ProfileKeys[i].coordinate, values[i].value);
}

// All 26 values go into the file in one replacement: a save that fails leaves the file as
// it was, whole, and writes none of them.
void TBriveloForm::CreateBriveloProfile()
{
    ProfileFile = std::make_unique<platform::IniFile>(briveloProfilePath());
    const auto release = qScopeGuard([this] { ProfileFile.reset(); });
    ProfileFile->writeIntegers(currentValues());
}
