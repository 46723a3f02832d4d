// Print hand-off of the check job: the windows are created and the wizard shown as at
// start-up, the check step filled in and synchronised; then each sample is one call of
// the check job, from the call until it returns, which is when the spooler has accepted
// the job and given it an id (the job raises otherwise). With "busy" after the number of
// jobs, the queue is a slow printer and its jobs are left to pile up (Spooler.h).
#include "Common.h"
#include "Spooler.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Application.h"
#include "printing/Printer.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int jobs = argc > 1 ? std::atoi(argv[1]) : 4;
    const bool busy = bench::busy(argc, argv);
    desktop::setUpApplication();
    const ProgramWindows windows;
    BriveloForm->show();
    QApplication::processEvents();

    BriveloForm->Pay_Order_Of_Edit->setText(QString::fromLatin1(bench::Payee));
    BriveloForm->Pay_Amount_d_Edit->setText(QString::fromLatin1(bench::AmountDigits));
    BriveloForm->Pay_Amount_A_Edit->setText(QString::fromLatin1(bench::AmountWords));
    BriveloForm->Memo_Edit->setText(QString::fromLatin1(bench::Memo));
    BriveloForm->UpdateAllBrivelo();
    QApplication::processEvents();

    try {
        for (int i = 0; i < jobs; ++i) {
            if (!busy)
                bench::waitForIdleSpooler();
            const auto start = bench::nowNs();
            BriveloForm->PrintTheCheck();
            const auto end = bench::nowNs();
            if (printing::printer().lastJobId() <= 0)
                return 1;
            bench::sample(i == 0 ? "first" : "job", end - start);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "print_brivelo: %s\n", error.what());
        return 1;
    }
    busy ? bench::cancelAllJobs() : bench::waitForIdleSpooler();
    std::fflush(stdout);
    std::_Exit(0);  // the wizard's close would save the profile: not part of this bench
}
