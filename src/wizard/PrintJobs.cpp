// The check and envelope print jobs: one page each, every selected layout item's text in
// its own font at its designer position scaled by fixed factors into printer pixels.

#include "wizard/PrintJobs.h"

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "wizard/uBrivelo.h"

#include <QAbstractButton>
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
                 std::span<const PrintedItem> items)
{
    QList<PageItem> printed;
    for (const PrintedItem& row : items)
        if (!row.condition || row.condition->isChecked())
            printed.append({row.item->text(), row.item->font(), row.item->fontColor(),
                            row.item->Left(), row.item->Top()});
    return pageOf(OrientationChoice{vertically->isChecked(), horizontally->isChecked()}, printed);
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
    return pageOf(BriveloForm->Print_the_chk_Vertically, BriveloForm->Print_the_chk_horizontally,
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
    return pageOf(BriveloForm->Print_the_env_vertically, BriveloForm->Print_the_env_horizontally,
                  items);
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
