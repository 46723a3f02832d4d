// The check and envelope print jobs: one page each, every selected layout item's text in
// its own font at its designer position scaled by fixed factors into printer pixels.

#include "printing/PrintJobs.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "model/LayoutLabel.h"
#include "wizard/uBrivelo.h"

#include <QAbstractButton>
#include <span>

namespace printing {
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

// The page shared by both documents. The factors are applied to designer pixels as they
// are, whatever the printer's resolution.
PrintPage pageOf(const OrientationOptions& orientation, std::span<const PrintedItem> items)
{
    PrintPage page;
    int yFactor = PortraitYFactor;
    if (orientation.vertically->isChecked()) {
        page.orientation = platform::PrinterOrientation::Landscape;
        yFactor = LandscapeYFactor;
    }
    if (orientation.horizontally->isChecked()) {
        page.orientation = platform::PrinterOrientation::Portrait;
        yFactor = PortraitYFactor;
    }
    for (const PrintedItem& row : items) {
        if (row.condition && !row.condition->isChecked())
            continue;  // the item's designer visibility does not count
        page.rows.append({row.item->text(), row.item->font(), row.item->fontColor(),
                          row.item->Left() * XFactor, row.item->Top() * yFactor});
    }
    return page;
}

}  // namespace

PrintPage checkPage()
{
    const PrintedItem items[] = {
        {Check_Form->PayOrderOfLabel, BriveloForm->Print_PayOrderOf_Section},
        {Check_Form->CheckDateLabel, nullptr},
        {Check_Form->PayAmount_A_Label, BriveloForm->Print_PayAmount_Section},
        {Check_Form->PayAmount_D_Label, BriveloForm->Print_PayAmount_Section},
        {Check_Form->Memo_Label, BriveloForm->Print_Memo_Section},
    };
    return pageOf({BriveloForm->Print_the_chk_Vertically, BriveloForm->Print_the_chk_horizontally},
                  items);
}

PrintPage envelopePage()
{
    const PrintedItem items[] = {
        {Env_Form->Sender_Name_Label, BriveloForm->Print_PayerName_Section},
        {Env_Form->Sender_Addr_Label1, BriveloForm->Print_PayerAddress_Section},
        {Env_Form->Sender_Addr_Label2, BriveloForm->Print_PayerAddress_Section},
        {Env_Form->Sender_Addr_Label3, BriveloForm->Print_PayerAddress_Section},
        {Env_Form->Reciver_Name_Label, nullptr},
        {Env_Form->Reciver_Addr_Label1, nullptr},
        {Env_Form->Reciver_Addr_Label2, nullptr},
        {Env_Form->Reciver_Addr_Label3, nullptr},
    };
    return pageOf({BriveloForm->Print_the_env_vertically, BriveloForm->Print_the_env_horizontally},
                  items);
}

void printPage(const PrintPage& page)
{
    platform::Printer& printer = platform::printer();
    // Set before the document begins, and only here; it stays set for later jobs.
    if (page.orientation)
        printer.setOrientation(*page.orientation);
    printer.beginDoc();
    for (const PrintRow& row : page.rows) {
        printer.canvas().setFont(row.font, row.color);
        printer.canvas().textOut(row.x, row.y, row.text);
    }
    printer.endDoc();
}

}  // namespace printing

void TBriveloForm::PrintTheCheck()
{
    printing::printPage(printing::checkPage());
}

void TBriveloForm::PrintTheEnvelop()
{
    printing::printPage(printing::envelopePage());
}
