// A whole run of Brivelo, for its peak resident memory: the program starts as
// src/brivelo.cpp does; once the wizard's first frame is on screen, the check step is
// filled in and synchronised, the check is printed on the default queue, and the wizard
// closes (saving the profile), which ends the program.
#include "Common.h"
#include "FirstFrame.h"
#include "Spooler.h"

#include "desktop/Application.h"
#include "printing/Printer.h"
#include "resources/Resources.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    initBriveloResources();
    desktop::setApplicationTitle(QStringLiteral("Brivelo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/brivelo.png")));
    QApplication::setDesktopFileName(QStringLiteral("brivelo"));

    const ProgramWindows windows;
    bool printed = false;
    bench::afterFirstFrame([&] {
        BriveloForm->Pay_Order_Of_Edit->setText(QString::fromLatin1(bench::Payee));
        BriveloForm->Pay_Amount_d_Edit->setText(QString::fromLatin1(bench::AmountDigits));
        BriveloForm->Pay_Amount_A_Edit->setText(QString::fromLatin1(bench::AmountWords));
        BriveloForm->Memo_Edit->setText(QString::fromLatin1(bench::Memo));
        BriveloForm->UpdateAllBrivelo();
        try {
            BriveloForm->PrintTheCheck();
            printed = printing::printer().lastJobId() > 0;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "run_brivelo: %s\n", error.what());
        }
        BriveloForm->close();
    });
    BriveloForm->show();
    const int ended = app.exec();
    bench::waitForIdleSpooler();
    return printed ? ended : 1;
}
