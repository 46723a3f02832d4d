/*
 * Turns a data file or a calibration request into printed pages without showing a window. A job
 * first builds the program windows, which BriveloForm points at while they live, then loads the
 * profile. Document data goes into the wizard's fields, from there into the layout items, and is
 * printed by the wizard's own jobs. Exceptions from that work become a line on standard error and
 * status 1.
 */
#include "wizard/CommandLineJobs.h"

#include "desktop/Application.h"
#include "printing/CalibrationSheet.h"
#include "printing/Printer.h"
#include "profile/PrinterCorrection.h"
#include "wizard/PrintJobs.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QRadioButton>

#include <cstdio>

namespace commandline {
namespace {

// Which data file key fills which entered field.
struct DataField {
    const char* key;
    // A member pointer, resolved against BriveloForm at use, so the tables can be constants built
    // before a wizard exists.
    QLineEdit* Ui::TBriveloForm::*field;
};

constexpr DataField CheckFields[] = {
    {"Payee", &Ui::TBriveloForm::Pay_Order_Of_Edit},
    {"Date", &Ui::TBriveloForm::Check_Date_Edit},
    {"Amount", &Ui::TBriveloForm::Pay_Amount_d_Edit},
    {"AmountInWords", &Ui::TBriveloForm::Pay_Amount_A_Edit},
    {"Memo", &Ui::TBriveloForm::Memo_Edit},
};

constexpr DataField EnvelopeFields[] = {
    {"SenderName", &Ui::TBriveloForm::Sender_Name_Edit},
    {"SenderAddress1", &Ui::TBriveloForm::Sender_Addr_Edit1},
    {"SenderAddress2", &Ui::TBriveloForm::Sender_Addr_Edit2},
    {"SenderAddress3", &Ui::TBriveloForm::Sender_Addr_Edit3},
    {"ReceiverName", &Ui::TBriveloForm::Reciver_Name_Edit},
    {"ReceiverAddress1", &Ui::TBriveloForm::Reciver_Addr_Edit1},
    {"ReceiverAddress2", &Ui::TBriveloForm::Reciver_Addr_Edit2},
    {"ReceiverAddress3", &Ui::TBriveloForm::Reciver_Addr_Edit3},
};

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    // Flushed at once, so a reader on a pipe sees the line before the next job starts.
    std::fflush(stream);
}

template <std::size_t N>
void fill(const printing::DocumentData& data, const DataField (&fields)[N])
{
    // A key the data lacks yields an empty text, which clears its field.
    for (const DataField& row : fields)
        (BriveloForm->*row.field)->setText(data.texts.value(QLatin1String(row.key)));
}

void choose(QRadioButton* vertically, QRadioButton* horizontally, bool inHorizontal)
{
    (inHorizontal ? horizontally : vertically)->setChecked(true);
}

// The wizard's fields and options as the data file says; a date not given is today's.
void enterData(const printing::PrintData& data)
{
    if (data.check) {
        fill(*data.check, CheckFields);
        // Tests for the key, not its content: fill() has already emptied the field when the key is
        // missing.
        if (!data.check->texts.contains(QStringLiteral("Date")))
            BriveloForm->Check_Date_Edit->setText(systemShortDate());
        choose(BriveloForm->Print_the_chk_Vertically, BriveloForm->Print_the_chk_horizontally,
               data.check->horizontally);
    }
    if (data.envelope) {
        fill(*data.envelope, EnvelopeFields);
        choose(BriveloForm->Print_the_env_vertically, BriveloForm->Print_the_env_horizontally,
               data.envelope->horizontally);
    }
}

void handedOver(const char* document)
{
    // The printer keeps only its last job's number, so this has to run before the next document
    // prints.
    printLine(stdout, QStringLiteral("%1 handed over to the printer as job %2.")
                          .arg(QLatin1String(document))
                          .arg(platform::printer().lastJobId()));
}

// Runs the printing; a printer error ends it with status 1.
template <class Work>
int printing(Work&& work)
{
    // Only exceptions derived from std::exception become status 1; others pass through.
    try {
        work();
        return 0;
    } catch (const std::exception& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + platform::errorReportText(error));
    }
    return 1;
}

}  // namespace

std::optional<printing::PrintData> readDataFile(const QString& path)
{
    try {
        return printing::readPrintDataFile(path);
    } catch (const printing::DataFileError& error) {
        printLine(stderr, QStringLiteral("brivelo: ") + QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

int printData(const printing::PrintData& data)
{
    const ProgramWindows windows;
    // Followed by a parenthesis, this name is the function template above; before :: it is the
    // namespace.
    return printing([&] {
        BriveloForm->LoadBriveloProfile();
        enterData(data);
        // Printing reads the layout items, not the fields, so without this copy the entered data
        // would not reach the page.
        BriveloForm->UpdateAllBrivelo();
        // In the order of Finish, with no question asked.
        if (data.check) {
            BriveloForm->PrintTheCheck();
            handedOver("Check");
        }
        // If the check throws, this is skipped; if the envelope throws, the status is 1 although
        // the check was handed over.
        if (data.envelope) {
            BriveloForm->PrintTheEnvelop();
            handedOver("Envelope");
        }
    });
}

int printCalibrationSheet(bool envelope, bool horizontally)
{
    const ProgramWindows windows;
    return printing([&] {
        BriveloForm->LoadBriveloProfile();
        const profile::PrinterCorrection correction = printing::profileCorrection();
        // Exactly one of the pair is true: horizontally set gives {false, true}.
        const printing::PrintPage page =
            printing::pageOf(printing::OrientationChoice{!horizontally, horizontally}, {},
                             envelope ? correction.envelope : correction.check);
        printing::printCalibrationSheet(page, envelope ? printing::envelopeSheetItems()
                                                       : printing::checkSheetItems());
        handedOver("Calibration sheet");
    });
}

}  // namespace commandline
