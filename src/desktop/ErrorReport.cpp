#include "desktop/ErrorReport.h"

#include "cups/ErrorText.h"
#include "desktop/Application.h"
#include "desktop/Dialogs.h"

namespace desktop {

void showException(const std::exception& error)
{
    showMessage(
        {applicationTitle(), cups::errorReportText(error), MessageKind::Error, QMessageBox::Ok});
}

}  // namespace desktop
