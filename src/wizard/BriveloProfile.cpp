// The layout profile: the positions of both layouts, kept between runs in
// "briveloprofile.ini" (see profile/ProfileLocation.h and profile/LayoutProfile.h).

#include "wizard/uBrivelo.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "profile/IniFile.h"
#include "profile/LayoutProfile.h"
#include "profile/PrinterCorrection.h"
#include "profile/ProfileLocation.h"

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
}

// All 26 values go into the file in one replacement: a save that fails leaves the file as
// it was, whole, and writes none of them. The file it creates says true size after them,
// the scale the run printed at without a file.
void TBriveloForm::CreateBriveloProfile()
{
    ProfileFile = std::make_unique<profile::IniFile>(briveloProfilePath());
    const auto release = qScopeGuard([this] { ProfileFile.reset(); });
    ProfileFile->writeIntegers(profile::layoutValues(Check_Form->layout(), Env_Form->layout()),
                               profile::newProfileCorrection());
}
