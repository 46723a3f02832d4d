// The layout profile: the positions of both layouts, kept between runs in
// "briveloprofile.ini" (see profile/ProfileLocation.h and profile/LayoutProfile.h).

#include "wizard/uBrivelo.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "profile/IniFile.h"
#include "profile/LayoutProfile.h"
#include "profile/PrinterCorrection.h"
#include "profile/ProfileCheck.h"
#include "profile/ProfileLocation.h"
#include "stock/ProfileStock.h"
#include "stock/StockFormat.h"

#include <QScopeGuard>

// Each item's current place is its own default, so a key that is missing or no number
// leaves its item where it is.
void TBriveloForm::LoadBriveloProfile()
{
    ProfileFile = std::make_unique<profile::IniFile>(briveloProfilePath());
    const auto release = qScopeGuard([this] { ProfileFile.reset(); });
    printing::Layout check = Check_Form->layout();
    printing::Layout envelope = Env_Form->layout();
    profile::readLayouts(*ProfileFile, check, envelope);
    Check_Form->placeItems(check);
    Env_Form->placeItems(envelope);
    StartAtStockOrientation(*ProfileFile);
}

// Where [Stock] names a document's format, its orientation buttons start at the way that
// stock is fed; else at the window definition's. A format that cannot be used changes
// nothing here: Finish says what is wrong with it, and prints nothing.
void TBriveloForm::StartAtStockOrientation(const profile::IniFile& file)
{
    std::optional<stock::ProfileStock> sheets;
    try {
        sheets = stock::profileStock(file);
    } catch (const stock::StockFormatError&) {
        return;
    } catch (const profile::ProfileError&) {
        return;
    }
    const auto start = [](const stock::DocumentStock& stock, QRadioButton* vertically,
                          QRadioButton* horizontally) {
        if (stock.named)
            (stock.format.horizontally ? horizontally : vertically)->setChecked(true);
    };
    start(sheets->check, Print_the_chk_Vertically, Print_the_chk_horizontally);
    start(sheets->envelope, Print_the_env_vertically, Print_the_env_horizontally);
}

// All the layouts' values go into the file in one replacement: a save that fails leaves
// the file as it was, whole, and writes none of them. The file it creates says true size
// after them, the scale the run printed at without a file.
void TBriveloForm::CreateBriveloProfile()
{
    ProfileFile = std::make_unique<profile::IniFile>(briveloProfilePath());
    const auto release = qScopeGuard([this] { ProfileFile.reset(); });
    ProfileFile->writeIntegers(profile::layoutValues(Check_Form->layout(), Env_Form->layout()),
                               profile::newProfileCorrection());
}
