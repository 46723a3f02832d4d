// The check and envelope print jobs: one page each, every selected layout item's text in
// its own font at its designer position scaled by fixed factors into printer pixels.

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "model/LayoutLabel.h"
#include "platform/Printer.h"
#include "wizard/uBrivelo.h"

#include <QAbstractButton>
#include <span>

namespace {

constexpr int XFactor = 4;
constexpr int LandscapeYFactor = 3;
constexpr int PortraitYFactor = 4;

// One printed item and the option that must be checked for it to print (none: always).
struct PrintedItem {
    TLayoutLabel* item;
    QAbstractButton* condition;
};

// The document's orientation option pair.
struct OrientationOptions {
    QAbstractButton* vertically;
    QAbstractButton* horizontally;
};

// The job shared by both documents. The factors are applied to designer pixels as they
// are, whatever the printer's resolution.
void printDocument(const OrientationOptions& orientation, std::span<const PrintedItem> items)
{
    platform::Printer& printer = platform::printer();
    int yFactor = PortraitYFactor;
    if (orientation.vertically->isChecked()) {
        printer.setOrientation(platform::PrinterOrientation::Landscape);
        yFactor = LandscapeYFactor;
    }
    if (orientation.horizontally->isChecked()) {
        printer.setOrientation(platform::PrinterOrientation::Portrait);
        yFactor = PortraitYFactor;
    }
    printer.beginDoc();
    for (const PrintedItem& row : items) {
        if (row.condition && !row.condition->isChecked())
            continue;  // the item's designer visibility does not count
        printer.canvas().setFont(row.item->font(), row.item->fontColor());
        printer.canvas().textOut(row.item->Left() * XFactor, row.item->Top() * yFactor,
                                 row.item->text());
    }
    printer.endDoc();
}

} // namespace

void TBriveloForm::PrintTheCheck()
{
    const PrintedItem items[] = {
        {Check_Form->PayOrderOfLabel, Print_PayOrderOf_Section},
        {Check_Form->CheckDateLabel, nullptr},
        {Check_Form->PayAmount_A_Label, Print_PayAmount_Section},
        {Check_Form->PayAmount_D_Label, Print_PayAmount_Section},
        {Check_Form->Memo_Label, Print_Memo_Section},
    };
    printDocument({Print_the_chk_Vertically, Print_the_chk_horizontally}, items);
}

void TBriveloForm::PrintTheEnvelop()
{
    const PrintedItem items[] = {
        {Env_Form->Sender_Name_Label, Print_PayerName_Section},
        {Env_Form->Sender_Addr_Label1, Print_PayerAddress_Section},
        {Env_Form->Sender_Addr_Label2, Print_PayerAddress_Section},
        {Env_Form->Sender_Addr_Label3, Print_PayerAddress_Section},
        {Env_Form->Reciver_Name_Label, nullptr},
        {Env_Form->Reciver_Addr_Label1, nullptr},
        {Env_Form->Reciver_Addr_Label2, nullptr},
        {Env_Form->Reciver_Addr_Label3, nullptr},
    };
    printDocument({Print_the_env_vertically, Print_the_env_horizontally}, items);
}
