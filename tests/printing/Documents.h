#pragma once
// What the printing tests share: which document, which orientation option, and running a
// document's job through the wizard.

#include "printing/Printer.h"
#include "support/PrivateCups.h"
#include "support/TextPlaces.h"
#include "wizard/uBrivelo.h"

#include <QMetaType>
#include <QPointF>
#include <QRadioButton>
#include <QString>
#include <QtGlobal>

namespace printingtests {

enum class Document { Check, Envelope };
enum class Orientation { Vertically, Horizontally, Neither };

// Checks the document's orientation option; Neither clears both, which only a program can.
inline void chooseOrientation(Document document, Orientation orientation)
{
    QRadioButton* vertically = document == Document::Check ? BriveloForm->Print_the_chk_Vertically
                                                           : BriveloForm->Print_the_env_vertically;
    QRadioButton* horizontally = document == Document::Check
                                     ? BriveloForm->Print_the_chk_horizontally
                                     : BriveloForm->Print_the_env_horizontally;
    // Through the interface one of the pair is always checked; a program can clear both.
    vertically->setAutoExclusive(orientation != Orientation::Neither);
    horizontally->setAutoExclusive(orientation != Orientation::Neither);
    vertically->setChecked(orientation == Orientation::Vertically);
    horizontally->setChecked(orientation == Orientation::Horizontally);
}

// Runs the document's job and returns the PDF the queue received (empty if none came).
inline QString print(Document document)
{
    if (document == Document::Check)
        BriveloForm->PrintTheCheck();
    else
        BriveloForm->PrintTheEnvelop();
    const QString pdf = PrivateCups::waitForJob(printing::printer().lastJobId());
    if (pdf.isEmpty())
        qWarning("job %d never reached the capture backend", printing::printer().lastJobId());
    return pdf;
}

}  // namespace printingtests

Q_DECLARE_METATYPE(printingtests::Document)
