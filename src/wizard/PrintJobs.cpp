// The check and envelope print jobs: one page each, every selected layout item's text in
// its own font at its designer position scaled by fixed factors into printer pixels.

#include "wizard/PrintJobs.h"

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "profile/IniFile.h"
#include "profile/PrinterCorrection.h"
#include "profile/ProfileLocation.h"
#include "wizard/uBrivelo.h"

#include <QAbstractButton>
#include <initializer_list>
#include <span>

namespace printing {
namespace {

// One printed item and the option that must be checked for it to print (none: always).
struct PrintedItem {
    TLayoutLabel* item;
    QAbstractButton* condition;
};

// The document's page from its items whose section is chosen; the item's designer
// visibility does not count.
PrintPage pageOf(QAbstractButton* vertically, QAbstractButton* horizontally,
                 std::span<const PrintedItem> items, const Correction& correction)
{
    QList<PageItem> printed;
    for (const PrintedItem& row : items)
        if (!row.condition || row.condition->isChecked())
            printed.append({row.item->text(), row.item->font(), row.item->fontColor(),
                            row.item->Left(), row.item->Top()});
    return pageOf(OrientationChoice{vertically->isChecked(), horizontally->isChecked()}, printed,
                  correction);
}

// The items as the sheet shows them, in drawing order: named as a screen reader names
// them, their boxes as they stand.
QList<SheetItem> sheetItems(std::initializer_list<const TLayoutLabel*> items)
{
    QList<SheetItem> sheet;
    for (const TLayoutLabel* item : items)
        sheet.append({item->itemName(), item->geometry()});
    return sheet;
}

}  // namespace

PrintPage checkPage(const Correction& correction)
{
    const PrintedItem items[] = {
        {Check_Form->PayOrderOfLabel, BriveloForm->Print_PayOrderOf_Section},
        {Check_Form->CheckDateLabel, nullptr},
        {Check_Form->PayAmount_A_Label, BriveloForm->Print_PayAmount_Section},
        {Check_Form->PayAmount_D_Label, BriveloForm->Print_PayAmount_Section},
        {Check_Form->Memo_Label, BriveloForm->Print_Memo_Section},
    };
    return pageOf(BriveloForm->Print_the_chk_Vertically, BriveloForm->Print_the_chk_horizontally,
                  items, correction);
}

PrintPage envelopePage(const Correction& correction)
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
    return pageOf(BriveloForm->Print_the_env_vertically, BriveloForm->Print_the_env_horizontally,
                  items, correction);
}

QList<SheetItem> checkSheetItems()
{
    return sheetItems({Check_Form->PayOrderOfLabel, Check_Form->CheckDateLabel,
                       Check_Form->PayAmount_A_Label, Check_Form->PayAmount_D_Label,
                       Check_Form->Memo_Label});
}

QList<SheetItem> envelopeSheetItems()
{
    return sheetItems({Env_Form->Sender_Name_Label, Env_Form->Sender_Addr_Label1,
                       Env_Form->Sender_Addr_Label2, Env_Form->Sender_Addr_Label3,
                       Env_Form->Reciver_Name_Label, Env_Form->Reciver_Addr_Label1,
                       Env_Form->Reciver_Addr_Label2, Env_Form->Reciver_Addr_Label3});
}

profile::PrinterCorrection profileCorrection()
{
    return profile::readPrinterCorrection(platform::IniFile(briveloProfilePath()));
}

}  // namespace printing

void TBriveloForm::PrintTheCheck()
{
    printing::printPage(printing::checkPage(printing::profileCorrection().check));
}

void TBriveloForm::PrintTheEnvelop()
{
    printing::printPage(printing::envelopePage(printing::profileCorrection().envelope));
}
