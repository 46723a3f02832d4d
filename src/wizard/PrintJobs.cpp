// The check and envelope print jobs: one page each, every selected layout item's text in
// its own font at its designer position, printed by the same engine as the command line.

#include "wizard/PrintJobs.h"

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "printing/Printer.h"
#include "profile/IniFile.h"
#include "profile/PrinterCorrection.h"
#include "profile/PrinterDestinations.h"
#include "profile/ProfileLocation.h"
#include "wizard/uBrivelo.h"

namespace wizard {
namespace {

// Which wizard option chooses which section.
struct SectionOption {
    printing::Section section;
    QCheckBox* Ui::TBriveloForm::*option;
};

constexpr SectionOption SectionOptions[] = {
    {printing::Section::PayOrderOf, &Ui::TBriveloForm::Print_PayOrderOf_Section},
    {printing::Section::PayAmount, &Ui::TBriveloForm::Print_PayAmount_Section},
    {printing::Section::Memo, &Ui::TBriveloForm::Print_Memo_Section},
    {printing::Section::PayerName, &Ui::TBriveloForm::Print_PayerName_Section},
    {printing::Section::PayerAddress, &Ui::TBriveloForm::Print_PayerAddress_Section},
};

// The document of the designer's items, the sections the options choose, and the
// orientation pair as it stands.
printing::Document documentOf(const TDesignerForm& designer, QAbstractButton* vertically,
                              QAbstractButton* horizontally)
{
    printing::Document document{
        designer.layout().kind, {}, {}, {vertically->isChecked(), horizontally->isChecked()}};
    for (const TLayoutLabel* item : designer.layoutItems())
        document.texts.append(item->text());
    for (const SectionOption& row : SectionOptions)
        if ((BriveloForm->*row.option)->isChecked())
            document.sections.append(row.section);
    return document;
}

}  // namespace

printing::Document checkDocument()
{
    return documentOf(*Check_Form, BriveloForm->Print_the_chk_Vertically,
                      BriveloForm->Print_the_chk_horizontally);
}

printing::Document envelopeDocument()
{
    return documentOf(*Env_Form, BriveloForm->Print_the_env_vertically,
                      BriveloForm->Print_the_env_horizontally);
}

printing::PrintPage checkPage(const printing::Correction& correction, QSizeF stockMm)
{
    return printing::pageOf(Check_Form->layout(), checkDocument(), correction, stockMm);
}

printing::PrintPage envelopePage(const printing::Correction& correction, QSizeF stockMm)
{
    return printing::pageOf(Env_Form->layout(), envelopeDocument(), correction, stockMm);
}

profile::PrinterCorrection profileCorrection()
{
    return profile::readPrinterCorrection(profile::IniFile(briveloProfilePath()));
}

}  // namespace wizard

// Each document goes to the printer the profile's [Printers] section names for it, read
// at every job like the correction.
void TBriveloForm::PrintTheCheck()
{
    const profile::IniFile file(briveloProfilePath());
    printing::printer().setDestination(profile::readPrinterDestinations(file).check);
    LastJobWarnings.clear();  // a job that fails leaves none
    LastJobWarnings = printing::cutOffWarnings(
        QStringLiteral("Check"),
        printing::printPage(wizard::checkPage(profile::readPrinterCorrection(file).check,
                                              profile::readStock(file).check)));
}

void TBriveloForm::PrintTheEnvelop()
{
    const profile::IniFile file(briveloProfilePath());
    printing::printer().setDestination(profile::readPrinterDestinations(file).envelope);
    LastJobWarnings.clear();  // a job that fails leaves none
    LastJobWarnings = printing::cutOffWarnings(
        QStringLiteral("Envelope"),
        printing::printPage(wizard::envelopePage(profile::readPrinterCorrection(file).envelope,
                                                 profile::readStock(file).envelope)));
}
