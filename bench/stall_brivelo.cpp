// The window while the spooler hangs: the spooler is a socket that takes connections and
// never answers (a scheduler stopped mid-way looks the same to a client). The wizard is
// shown and the check step filled in, Brivelo's deadline for one job shortened from 30 s
// to StallMs; then the check job is started and, until it gives up, a 10 ms timer on the
// GUI thread measures the longest time the event loop served nothing (Ticks.h).
#include "Common.h"
#include "Ticks.h"

#include "desktop/Application.h"
#include "printing/Printer.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <sys/socket.h>
#include <sys/un.h>

namespace {

// Listens without ever accepting: the kernel completes each connection, a request is
// written into the socket's buffer, and no answer ever comes.
bool hungSpooler(const QByteArray& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           listen(fd, 16) == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bench-hung-XXXXXX"));
    const QByteArray socketPath = QFile::encodeName(folder.filePath(QStringLiteral("cups.sock")));
    if (!folder.isValid() || !hungSpooler(socketPath)) {
        std::fprintf(stderr, "stall_brivelo: no stand-in spooler socket\n");
        return 1;
    }
    setenv("CUPS_SERVER", socketPath.constData(), 1);  // before libcups first reads it

    QApplication app(argc, argv);
    desktop::setUpApplication();
    const ProgramWindows windows;
    BriveloForm->show();
    BriveloForm->Pay_Order_Of_Edit->setText(QString::fromLatin1(bench::Payee));
    BriveloForm->Pay_Amount_d_Edit->setText(QString::fromLatin1(bench::AmountDigits));
    BriveloForm->Pay_Amount_A_Edit->setText(QString::fromLatin1(bench::AmountWords));
    BriveloForm->Memo_Edit->setText(QString::fromLatin1(bench::Memo));
    BriveloForm->UpdateAllBrivelo();
    for (int i = 0; i < 10; ++i)  // the first frames painted, outside the span
        QApplication::processEvents();
    printing::printer().setSpoolerTimeout(std::chrono::milliseconds(bench::StallMs));

    bench::Ticks ticks;
    ticks.start();
    bool gaveUp = false;
    try {
        BriveloForm->PrintTheCheck();
    } catch (const std::exception& error) {
        gaveUp = true;
        std::printf("error %s\n", error.what());
    }
    ticks.stop();
    std::fflush(stdout);
    if (!gaveUp) {
        std::fprintf(stderr, "stall_brivelo: the check job did not fail on a hung spooler\n");
        return 1;
    }
    std::_Exit(0);  // the wizard's close would save the profile: not part of this bench
}
