// The check and envelope print jobs: one page each, every selected layout item's text in
// its own font at its designer position, printed by the same engine as the command line.

#include "wizard/PrintJobs.h"

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "ledger/Register.h"
#include "printing/AmountInWords.h"
#include "printing/Printer.h"
#include "profile/AmountWordsProfile.h"
#include "profile/IniFile.h"
#include "profile/PrinterCorrection.h"
#include "profile/PrinterDestinations.h"
#include "profile/ProfileCheck.h"
#include "profile/ProfileLocation.h"
#include "stock/ProfileStock.h"
#include "wizard/uBrivelo.h"

#include <QScopeGuard>

namespace wizard {
namespace {

// The document of the designer's items, the sections the options choose, and the
// orientation pair as it stands.
printing::Document documentOf(const TDesignerForm& designer, QAbstractButton* vertically,
                              QAbstractButton* horizontally)
{
    const printing::DocumentKind kind = designer.layout().kind;
    printing::Document document{kind,
                                {},
                                BriveloForm->chosenSections(kind),
                                {vertically->isChecked(), horizontally->isChecked()}};
    for (const TLayoutLabel* item : designer.layoutItems())
        document.texts.append(item->text());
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

namespace {

// The register's row of the document as it prints: its texts by their data file keys.
ledger::Entry entryOf(const printing::Document& document, bool testPage, const QString& language)
{
    const bool check = document.kind == printing::DocumentKind::Check;
    QMap<QString, QString> texts;
    const auto items = printing::itemDefinitions(document.kind);
    for (qsizetype i = 0; i < document.texts.size() && i < qsizetype(items.size()); ++i)
        texts.insert(QLatin1String(items[size_t(i)].dataKey), document.texts[i]);
    ledger::Entry entry;
    entry.kind = check ? QStringLiteral("check") : QStringLiteral("envelope");
    entry.testPage = testPage;
    entry.source =
        testPage ? (check ? QStringLiteral("check designer") : QStringLiteral("envelope designer"))
                 : QStringLiteral("wizard");
    entry.horizontally = document.orientation.horizontally;
    if (check) {
        entry.payee = texts.value(QStringLiteral("Payee"));
        entry.date = texts.value(QStringLiteral("Date"));
        entry.amountInWords = texts.value(QStringLiteral("AmountInWords"));
        entry.memo = texts.value(QStringLiteral("Memo"));
        // The amount is a typed text; a register row keeps it in cents when it reads as one.
        try {
            const QString amount = texts.value(QStringLiteral("Amount"));
            if (!amount.isEmpty())
                entry.cents = printing::centsOf(amount, language);
        } catch (const printing::AmountError&) {
        }
    } else {
        entry.receiver = texts.value(QStringLiteral("ReceiverName"));
        entry.address = QStringList{texts.value(QStringLiteral("ReceiverAddress1")),
                                    texts.value(QStringLiteral("ReceiverAddress2")),
                                    texts.value(QStringLiteral("ReceiverAddress3"))}
                            .join(QLatin1Char('\n'))
                            .trimmed();
    }
    return entry;
}

// Prints the page, its row written ahead in the register and its job named after it
// ("Check: Harbour Street Bakery [r412]", "Test page: Check [r413]"). The windows wait for
// no other run that holds the register: the error box names it.
// Returns the texts that leave the printable area or the document, as printPage does.
printing::LeavingTexts printRecorded(const printing::Document& document,
                                     const printing::PrintPage& page, bool testPage,
                                     const QString& language, int slot)
{
    ledger::Register book(ledger::registerPath(), 0);
    ledger::Entry entry = entryOf(document, testPage, language);
    entry.slot = slot;
    const QString kind = document.kind == printing::DocumentKind::Check
                             ? QStringLiteral("Check")
                             : QStringLiteral("Envelope");
    const QString label = testPage ? QStringLiteral("Test page: ") + kind : kind;
    printing::Printer& printer = printing::printer();
    printer.setBeforeHandOver([&](const QString& destination) {
        entry.destination = destination;
        book.addSending(entry, label);
        return entry.title;
    });
    const auto noHook = qScopeGuard([&] { printer.setBeforeHandOver({}); });
    const auto cutOff = printing::printPage(page);
    book.setHandedOver(entry.id, printer.lastJobId());
    return cutOff;
}

// The job asks for the sheet of the format [Stock] names, until the guard goes.
auto askingPaperOf(const stock::DocumentStock& stock)
{
    printing::printer().setPaper(stock.named ? std::optional(stock.format.paperMm) : std::nullopt);
    return qScopeGuard([] { printing::printer().setPaper({}); });
}

// The page in the slot [Stock] gives the windows, on its format's document.
printing::PrintPage inProfileSlot(const stock::DocumentStock& stock,
                                  printing::PrintPage (*page)(const printing::Correction&, QSizeF),
                                  const printing::Correction& correction)
{
    return printing::inSlot(page(correction, stock.format.documentMm),
                            stock.format.slotCornersMm.at(stock.slot - 1));
}

// Each document goes to the printer the profile's [Printers] section names for it, read
// at every job like the correction. A mistyped key in the sections read is refused in the
// error box before the job, not passed over. Returns what does not fit on the page.
printing::LeavingTexts printFromProfile(printing::DocumentKind kind, bool testPage)
{
    const bool check = kind == printing::DocumentKind::Check;
    const profile::IniFile file(briveloProfilePath());
    profile::checkProfileSections(file);
    const stock::DocumentStock stock = stock::profileStock(file).of(kind);
    const profile::PrinterDestinations destinations = profile::readPrinterDestinations(file);
    printing::printer().setDestination(check ? destinations.check : destinations.envelope);
    const auto ownPaper = askingPaperOf(stock);
    const profile::PrinterCorrection correction = profile::readPrinterCorrection(file);
    return printRecorded(check ? checkDocument() : envelopeDocument(),
                         inProfileSlot(stock, check ? checkPage : envelopePage,
                                       check ? correction.check : correction.envelope),
                         testPage, profile::readAmountWords(file).language, stock.slot);
}

}  // namespace

}  // namespace wizard

void TBriveloForm::PrintTheCheck(bool testPage)
{
    LastJobWarnings.clear();  // a job that fails leaves none
    LastJobWarnings = printing::cutOffWarnings(
        QStringLiteral("Check"), wizard::printFromProfile(printing::DocumentKind::Check, testPage));
}

void TBriveloForm::PrintTheEnvelop(bool testPage)
{
    LastJobWarnings.clear();  // a job that fails leaves none
    LastJobWarnings = printing::cutOffWarnings(
        QStringLiteral("Envelope"),
        wizard::printFromProfile(printing::DocumentKind::Envelope, testPage));
}
