// The printer object against the private CUPS scheduler: which printer it uses, where
// device units land on the page, and that no failure of the spooler goes unreported.

#include "cups/SpoolerThread.h"
#include "printing/Printer.h"
#include "support/PrivateCups.h"
#include "support/StandInSpooler.h"
#include "support/TextPlaces.h"
#include "support/Windows.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

using printing::printer;
using printing::PrinterOrientation;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(PrinterOrientation)
Q_DECLARE_METATYPE(QueueGeometry)
Q_DECLARE_METATYPE(std::chrono::milliseconds)

namespace {

const QString NoDefaultPrinter = QStringLiteral("There is no default printer currently selected.");
// Debian's generic PDF printer PPD, as the private scheduler's queues have it: Letter.
const char* const GenericPdfPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

QString describe(QSizeF size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QString describe(const QList<int>& operations)
{
    QStringList names;
    for (const int operation : operations)
        names << QString::fromUtf8(ippOpString(ipp_op_t(operation)));
    return names.join(QLatin1Char(' '));
}

// A TCP port on the loopback interface that nothing listens on now.
quint16 freeTcpPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        qFatal("no free loopback port: %s", std::strerror(errno));
    ::close(fd);
    return ntohs(address.sin_port);
}

template <class Work>
QString errorOf(Work&& work)
{
    try {
        work();
    } catch (const cups::PrinterError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<no error>");
}

// Prints the texts at their device points as one job and returns the page it gave.
PdfPage printPage(const QList<std::pair<QPoint, QString>>& texts,
                  const QFont& font = QFont(QStringLiteral("Liberation Sans"), 12))
{
    printer().beginDoc();
    printer().canvas().setFont(font, Qt::black);
    for (const auto& [at, text] : texts)
        printer().canvas().textOut(at.x(), at.y(), text);
    printer().endDoc();
    const QString pdf = PrivateCups::waitForJob(printer().lastJobId());
    if (pdf.isEmpty())
        qWarning("job %d never reached the capture backend", printer().lastJobId());
    return readPdfPage(pdf);
}

// The user's own printer options (lpoptions -p ...), in the test's own HOME; empty:
// none.
void writeLpoptions(const QString& line)
{
    const QString home = qEnvironmentVariable("HOME");
    // Never the real user's options.
    QVERIFY2(home.startsWith(QStringLiteral(BRIVELO_TEST_HOME "/")), qPrintable(home));
    const QString path = home + QStringLiteral("/.cups/lpoptions");
    QFile::remove(path);
    if (line.isEmpty())
        return;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(line.toUtf8() + '\n');
}

// "MMMM" at (600, 600) dots on the raw queue, `cover` drawn after it at the same place,
// as the queue received it, rendered at 144 dpi in grey.
QImage printedImage(const QString& cover)
{
    PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
    printing::printer().setOrientation(printing::PrinterOrientation::Portrait);
    printing::printer().beginDoc();
    printing::printer().canvas().setFont(QFont(QStringLiteral("Liberation Mono"), 12), Qt::black);
    printing::printer().canvas().textOut(600, 600, QStringLiteral("MMMM"));
    printing::printer().canvas().textOut(600, 600, cover);
    printing::printer().endDoc();
    QTemporaryDir dir;
    const QString pdf = PrivateCups::waitForJob(printing::printer().lastJobId());
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"),
                       QStringLiteral("144"), QStringLiteral("-singlefile"), pdf,
                       dir.filePath(QStringLiteral("page"))});
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

}  // namespace

Q_DECLARE_METATYPE(StandInSpooler::Behaviour)

// A home of this test's own, below the test run's homes.
QString testHomeTemplate()
{
    QDir().mkpath(QStringLiteral(BRIVELO_TEST_HOME));
    return QStringLiteral(BRIVELO_TEST_HOME "/tst_printer-XXXXXX");
}

class TestPrinter : public QObject {
    Q_OBJECT

    // The user's lpoptions live here, inside the test's own HOME, never in the real home.
    QTemporaryDir home_{testHomeTemplate()};
    QByteArray realHome_;

private slots:
    void initTestCase()
    {
        // Before libcups first looks at HOME: it reads it once.
        QVERIFY(home_.isValid());
        realHome_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home_.path()));
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
    }

    void cleanupTestCase() { qputenv("HOME", realHome_); }

    void cleanup()
    {
        if (printer().isPrinting())
            errorOf([] { printer().endDoc(); });
        QDir(home_.filePath(QStringLiteral(".cups"))).removeRecursively();
        printer().setSpoolerTimeout(printing::Printer::SpoolerTimeout);
        // A login's user name holds for the rest of the run: each case begins with the
        // login name.
        cups::whileSpoolerTalks([] { cupsSetUser(nullptr); });
        PrivateCups::restore();
        writeLpoptions({});
        printer().setOrientation(PrinterOrientation::Portrait);  // it outlives a job
    }

    // Where there truly is no default destination the message says so first, then what
    // the user can do about it.
    void noDefaultPrinter_data()
    {
        QTest::addColumn<QString>("namedBy");  // LPDEST, PRINTER, lpoptions or none
        QTest::addColumn<QString>("help");
        // Where the missing default was named, in libcups's own words, and what to do.
        QTest::newRow("the spooler has no default")
            << QString()
            << QStringLiteral("No default destination. Choose a default printer with \"lpoptions "
                              "-d NAME\" (for yourself) or \"lpadmin -d NAME\"");
        QTest::newRow("LPDEST names no queue")
            << QStringLiteral("LPDEST")
            << QStringLiteral("\"brivelo-gone\" named by the environment variable LPDEST is not a "
                              "printer of the print spooler at %1: set LPDEST to an existing one");
        QTest::newRow("PRINTER names no queue")
            << QStringLiteral("PRINTER")
            << QStringLiteral("\"brivelo-gone\" named by the environment variable PRINTER is not a "
                              "printer of the print spooler at %1: set PRINTER to an existing one");
        QTest::newRow("the user's lpoptions names no queue")
            << QStringLiteral("lpoptions")
            << QStringLiteral("~/.cups/lpoptions file names default destination that does not "
                              "exist. Choose a default printer with \"lpoptions -d NAME\"");
    }

    void noDefaultPrinter()
    {
        QFETCH(QString, namedBy);
        QFETCH(QString, help);
        if (namedBy.isEmpty() &&
            QFile::exists(qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups")) +
                          QStringLiteral("/lpoptions")))
            QSKIP("this machine's own lpoptions may name a default for every user");
        // A scheduler that has no default of its own is a stand-in: the private one has one.
        QTemporaryDir dir;
        StandInSpooler noDefault(dir.path(), {StandInSpooler::Mode::NotFound});
        const QByteArray server =
            namedBy.isEmpty() ? noDefault.socket() : PrivateCups::schedulerSocket();
        PrivateCups::useServer(server, namedBy == QLatin1String("LPDEST")
                                           ? QStringLiteral("brivelo-gone")
                                           : QString());
        if (namedBy == QLatin1String("PRINTER"))
            qputenv("PRINTER", "brivelo-gone");
        const QString lpoptions = home_.filePath(QStringLiteral(".cups/lpoptions"));
        if (namedBy == QLatin1String("lpoptions")) {
            QVERIFY(QDir(home_.path()).mkpath(QStringLiteral(".cups")));
            QFile file(lpoptions);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Dest brivelo-raw sides=one-sided\nDefault brivelo-gone\n");
        }
        const int lastJob = printer().lastJobId();

        for (const QString& error :
             {errorOf([] { printer().setOrientation(PrinterOrientation::Landscape); }),
              errorOf([] { printer().beginDoc(); })}) {
            QVERIFY2(error.startsWith(NoDefaultPrinter + QStringLiteral("\n\n")),
                     qPrintable(error));
            QVERIFY2(error.contains(
                         QString(help).replace(QLatin1String("%1"), QFile::decodeName(server))),
                     qPrintable(error));
        }
        QVERIFY(!printer().isPrinting());
        QCOMPARE(printer().lastJobId(), lastJob);
        qunsetenv("PRINTER");
    }

    // A scheduler that is not there is not mistaken for a missing default printer.
    void spoolerDoesNotAnswer_data()
    {
        QTest::addColumn<QString>("server");  // socket, stale socket, or tcp
        QTest::addColumn<int>("reason");  // errno
        QTest::newRow("no socket") << QStringLiteral("socket") << ENOENT;
        QTest::newRow("the socket a killed scheduler left")
            << QStringLiteral("stale socket") << ECONNREFUSED;
        QTest::newRow("a TCP port nobody listens on") << QStringLiteral("tcp") << ECONNREFUSED;
    }

    void spoolerDoesNotAnswer()
    {
        QFETCH(QString, server);
        QFETCH(int, reason);
        QTemporaryDir dir;
        QByteArray socket = QFile::encodeName(dir.filePath(QStringLiteral("cups.sock")));
        if (server == QLatin1String("stale socket"))  // bound, then closed: nobody listens
            ::close(unixSocket(socket, true));
        if (server == QLatin1String("tcp"))  // a port just free: nothing listens there
            socket = "127.0.0.1:" + QByteArray::number(freeTcpPort());
        else
            QCOMPARE(QFileInfo(QFile::decodeName(socket)).exists(), reason == ECONNREFUSED);
        PrivateCups::useServer(socket, PrivateCups::RawQueue);
        const int lastJob = printer().lastJobId();

        for (const QString& error :
             {errorOf([] { printer().setOrientation(PrinterOrientation::Landscape); }),
              errorOf([] { printer().beginDoc(); })}) {
            QVERIFY2(
                error.startsWith(QStringLiteral("The print spooler at %1 does not answer (%2).")
                                     .arg(QFile::decodeName(socket),
                                          QString::fromLocal8Bit(std::strerror(reason)))),
                qPrintable(error));
            QVERIFY2(
                error.endsWith(QStringLiteral("Printing needs a running CUPS scheduler (Debian "
                                              "package \"cups\")")),
                qPrintable(error));
            QVERIFY2(!error.contains(QStringLiteral("Success")), qPrintable(error));
        }
        QVERIFY(!printer().isPrinting());
        QCOMPARE(printer().lastJobId(), lastJob);
    }

    // The deadline of a job's talk with the spooler, which the cases below shorten.
    void theDeadlineIsThirtySeconds()
    {
        QCOMPARE(printing::Printer::SpoolerTimeout, std::chrono::milliseconds(30000));
    }

    // However a spooler stalls, one job's talk with it ends at its one deadline, whichever
    // request it stalls in.
    void stalledSpooler_data()
    {
        QTest::addColumn<StandInSpooler::Behaviour>("behaviour");
        QTest::addColumn<std::chrono::milliseconds>("timeout");
        QTest::addColumn<QString>("failsAt");  // the printer's first words, or the spooler's
        // A request under way at the deadline may still finish: libcups waits up to a second
        // for the spooler's "100 Continue" without asking whether to go on.
        QTest::addColumn<std::chrono::milliseconds>("slack");
        using Mode = StandInSpooler::Mode;
        QTest::newRow("accepts and never answers")
            << StandInSpooler::Behaviour{Mode::Silent} << std::chrono::milliseconds(2000)
            << QStringLiteral(
                   "The print spooler at %1 does not answer (no answer within 2 seconds)")
            << std::chrono::milliseconds(2000);
        QTest::newRow("never answers the hand-over")
            << StandInSpooler::Behaviour{Mode::Relay, 0ms, true} << std::chrono::milliseconds(3000)
            << QStringLiteral(
                   "The printer \"brivelo-raw\" did not accept the job: the print spooler "
                   "at %1 does not answer (no answer within 3 seconds)")
            << std::chrono::milliseconds(2000);
        // Each answer well within the time, all of them together not.
        QTest::newRow("answers every request late")
            << StandInSpooler::Behaviour{Mode::Relay, 500ms, false}
            << std::chrono::milliseconds(2000)
            << QStringLiteral(
                   "the print spooler at %1 does not answer (no answer within 2 seconds)")
            << std::chrono::milliseconds(2500);
    }

    void stalledSpooler()
    {
        QFETCH(StandInSpooler::Behaviour, behaviour);
        QFETCH(std::chrono::milliseconds, timeout);
        QFETCH(QString, failsAt);
        QFETCH(std::chrono::milliseconds, slack);
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), behaviour);
        QVERIFY(spooler.listening());
        PrivateCups::useServer(spooler.socket(), PrivateCups::RawQueue);
        printer().setSpoolerTimeout(timeout);
        const int lastJob = printer().lastJobId();

        QElapsedTimer elapsed;
        elapsed.start();
        const QString error = errorOf([] {
            printer().setOrientation(PrinterOrientation::Portrait);
            printer().beginDoc();
            printer().canvas().setFont(QFont(QStringLiteral("Liberation Sans"), 12), Qt::black);
            printer().canvas().textOut(100, 100, QStringLiteral("Stalled"));
            printer().endDoc();
        });
        const auto took = std::chrono::milliseconds(elapsed.elapsed());

        QVERIFY2(error.contains(failsAt.arg(QFile::decodeName(spooler.socket()))),
                 qPrintable(error + QStringLiteral(" after %1 ms").arg(took.count())));
        QVERIFY2(!error.contains(QStringLiteral("Success")), qPrintable(error));
        QVERIFY2(took >= timeout - 100ms && took <= timeout + slack,
                 qPrintable(QStringLiteral("the error came after %1 ms").arg(took.count())));
        QVERIFY(!printer().isPrinting());
        QCOMPARE(printer().lastJobId(), lastJob);
    }

    // A job ends when the spooler has the whole document: a printer whose jobs take long,
    // or fail only once printing, holds nothing up, and the next job goes as promptly.
    void handOverReturnsAtOnce_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::newRow("jobs that take 20 s") << PrivateCups::SlowQueue;
        QTest::newRow("jobs that fail once printing") << PrivateCups::FailingQueue;
    }

    void handOverReturnsAtOnce()
    {
        QFETCH(QString, queue);
        PrivateCups::useDefaultQueue(queue);
        for (int job = 1; job <= 2; ++job) {
            const int lastJob = printer().lastJobId();
            printer().beginDoc();
            printer().canvas().setFont(QFont(QStringLiteral("Liberation Sans"), 12), Qt::black);
            printer().canvas().textOut(100, 100, QStringLiteral("Prompt"));
            QElapsedTimer elapsed;
            elapsed.start();
            QCOMPARE(errorOf([] { printer().endDoc(); }), QStringLiteral("<no error>"));
            QVERIFY2(
                elapsed.elapsed() < 1000,
                qPrintable(QStringLiteral("job %1 took %2 ms").arg(job).arg(elapsed.elapsed())));
            QVERIFY(printer().lastJobId() > lastJob);
            QVERIFY(!printer().isPrinting());
        }
    }

    // A stopped printer gets the job, which waits in its queue until someone resumes it
    // (the user may have paused it to load check stock): the job is handed over, and what
    // holds it is told, in the spooler's words. Resumed, the printer prints it.
    void pausedPrinter_data()
    {
        QTest::addColumn<QString>("reason");  // cupsdisable -r; empty: plain cupsdisable
        QTest::addColumn<QString>("shown");
        QTest::newRow("out of paper")
            << QStringLiteral("Out of paper") << QStringLiteral("Out of paper");
        QTest::newRow("a reason with its own full stop")
            << QStringLiteral("Jammed in tray 2.") << QStringLiteral("Jammed in tray 2");
        QTest::newRow("none given") << QString() << QStringLiteral("Paused");
    }

    void pausedPrinter()
    {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        const QString queue = PrivateCups::PausableQueue;
        QVERIFY(PrivateCups::pause(queue, reason));
        auto resume = qScopeGuard([&queue] { PrivateCups::resume(queue); });
        PrivateCups::useDefaultQueue(queue);
        const int jobs = PrivateCups::jobCount(queue);
        const int lastJob = printer().lastJobId();

        printer().beginDoc();
        printer().canvas().setFont(QFont(QStringLiteral("Liberation Sans"), 12), Qt::black);
        printer().canvas().textOut(100, 100, QStringLiteral("Held"));
        QCOMPARE(errorOf([] { printer().endDoc(); }), QStringLiteral("<no error>"));

        QVERIFY(!printer().isPrinting());
        const int held = printer().lastJobId();
        QVERIFY(held > lastJob);
        QCOMPARE(PrivateCups::jobCount(queue), jobs + 1);
        QCOMPARE(PrivateCups::jobState(held), int(IPP_JSTATE_PENDING));
        QCOMPARE(printer().lastJobHeld(), std::optional(cups::HeldJob{queue, shown}));
        QCOMPARE(cups::heldJobNotice(*printer().lastJobHeld(), QStringLiteral("Check")),
                 QStringLiteral("The Check waits in the queue of \"%1\", which is paused: %2. It "
                                "prints when the printer is resumed (\"cupsenable %1\").")
                     .arg(queue, shown));

        // Resumed, it prints what was handed over.
        resume.dismiss();
        QVERIFY(PrivateCups::resume(queue));
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(held));
        QCOMPARE(page.text(), QStringLiteral("Held"));

        // The next job, on a printer that is not paused, waits nowhere.
        printer().beginDoc();
        printer().endDoc();
        QVERIFY(!printer().lastJobHeld());
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
    }

    // While the spooler hangs, the GUI thread goes on: its timers keep ticking (no gap
    // over 250 ms), the wait cursor shows, and the user's clicks are dropped, not held back
    // to start a job afterwards.
    void windowStaysAliveWhileTheSpoolerHangs()
    {
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), {StandInSpooler::Mode::Silent});
        QVERIFY(spooler.listening());
        PrivateCups::useServer(spooler.socket(), PrivateCups::RawQueue);
        printer().setSpoolerTimeout(2000ms);
        QPushButton button(QStringLiteral("Print"));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy clicks(&button, &QPushButton::clicked);

        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        int ticks = 0;
        bool waitCursor = false;
        QTimer timer;
        timer.setInterval(20);
        connect(&timer, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
            ++ticks;
            const QCursor* cursor = QGuiApplication::overrideCursor();
            waitCursor = waitCursor || (cursor && cursor->shape() == Qt::WaitCursor);
            if (ticks == 10)
                QTest::mouseClick(&button, Qt::LeftButton);
        });
        timer.start();
        sinceTick.start();
        const QString error =
            errorOf([] { printer().setOrientation(PrinterOrientation::Portrait); });
        timer.stop();

        QVERIFY2(error.contains(QStringLiteral("does not answer (no answer within 2 seconds)")),
                 qPrintable(error));
        QVERIFY2(ticks >= 25, qPrintable(QStringLiteral("%1 ticks in 2 s").arg(ticks)));
        QVERIFY2(longestGap < 250, qPrintable(QStringLiteral("a gap of %1 ms").arg(longestGap)));
        QVERIFY(waitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCoreApplication::processEvents();
        QCOMPARE(clicks.count(), 0);
        // Afterwards the user's input counts again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    // A queue behind a login: the user is asked in the login dialog (never on the
    // terminal), and what the user gives is what the spooler gets.
    void login_data()
    {
        QTest::addColumn<QString>("given");  // "user:password"; empty: the dialog is cancelled
        QTest::addColumn<QString>("error");  // %1: the spooler; empty: it prints
        QTest::newRow("the right login") << QStringLiteral("brivelo-user:s3cr\u00e9t") << QString();
        QTest::newRow("cancelled")
            << QString()
            << QStringLiteral("The print spooler at %1 asks for a user name and password for "
                              "the printer \"brivelo-raw\", and none was given");
        QTest::newRow("refused")
            << QStringLiteral("brivelo-user:wrong")
            << QStringLiteral("The print spooler at %1 refused the user name and password for "
                              "the printer \"brivelo-raw\"");
    }

    void login()
    {
        QFETCH(QString, given);
        QFETCH(QString, error);
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), {StandInSpooler::Mode::Relay, 0ms, false,
                                            QStringLiteral("brivelo-user:s3cr\u00e9t").toUtf8()});
        QVERIFY(spooler.listening());
        PrivateCups::useServer(spooler.socket(), PrivateCups::RawQueue);
        ScriptedLogins logins;
        if (given.isEmpty())
            logins.cancel();
        else
            logins.give(given.section(QLatin1Char(':'), 0, 0), given.section(QLatin1Char(':'), 1));
        const int lastJob = printer().lastJobId();

        const QString result = errorOf([] {
            printer().beginDoc();
            printer().canvas().setFont(QFont(QStringLiteral("Liberation Sans"), 12), Qt::black);
            printer().canvas().textOut(100, 100, QStringLiteral("Locked"));
            printer().endDoc();
        });

        QCOMPARE(logins.asked().size(), 1);
        const cups::LoginRequest& asked = logins.asked().first();
        QCOMPARE(asked.queue, PrivateCups::RawQueue);
        QCOMPARE(asked.server, QFile::decodeName(spooler.socket()));
        QCOMPARE(asked.user, QString::fromUtf8(cupsUser()));  // the login name
        const QByteArrayList received = spooler.loginsReceived();
        QCOMPARE(QSet<QByteArray>(received.begin(), received.end()),
                 given.isEmpty() ? QSet<QByteArray>() : QSet<QByteArray>{given.toUtf8()});
        if (error.isEmpty()) {
            QCOMPARE(result, QStringLiteral("<no error>"));
            QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
        } else {
            QCOMPARE(result, error.arg(QFile::decodeName(spooler.socket())));
            QCOMPARE(printer().lastJobId(), lastJob);
        }
    }

    // The login (its user name another than the login name) is asked once in a run: every
    // later request carries its user name, the next job's included, which is answered
    // from memory without asking again.
    void theLoginsUserNameHoldsForTheRun()
    {
        const QByteArray login = QByteArrayLiteral("brivelo-user:s3cret");
        QVERIFY(QByteArray(cupsUser()) != "brivelo-user");
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), {StandInSpooler::Mode::Relay, 0ms, false, login});
        QVERIFY(spooler.listening());
        PrivateCups::useServer(spooler.socket(), PrivateCups::RawQueue);
        ScriptedLogins logins;
        logins.give(QStringLiteral("brivelo-user"), QStringLiteral("s3cret"));
        const auto job = [] {
            printer().setOrientation(PrinterOrientation::Portrait);
            printer().beginDoc();
            printer().endDoc();
        };

        QCOMPARE(errorOf(job), QStringLiteral("<no error>"));
        const QList<StandInSpooler::IppRequest> first = spooler.ippRequests();
        QCOMPARE(errorOf(job), QStringLiteral("<no error>"));
        const QList<StandInSpooler::IppRequest> second = spooler.ippRequests().mid(first.size());

        QCOMPARE(logins.asked().size(), 1);
        QCOMPARE(spooler.loginsReceived().count(login), spooler.loginsReceived().size());
        // The first job's requests after the login; all of the next one's.
        QStringList users;
        for (const auto& request : first)
            if (request.operation == IPP_OP_CREATE_JOB || request.operation == IPP_OP_SEND_DOCUMENT)
                users << QString::number(request.operation) + QLatin1Char(' ') + request.user;
        QCOMPARE(users,
                 (QStringList{QStringLiteral("5 brivelo-user"), QStringLiteral("6 brivelo-user")}));
        QStringList operations;
        for (const auto& request : second)
            operations << QString::number(request.operation);
        QVERIFY2(operations.contains(QStringLiteral("5")) &&
                     operations.contains(QStringLiteral("6")),
                 qPrintable(operations.join(QLatin1Char(' '))));
        for (const auto& request : second)
            QCOMPARE(request.user, QByteArray("brivelo-user"));
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
    }

    // A destination and its paper are asked once: the next job on it only checks it in one
    // request (which gives the printer's state too), then creates and sends the job; its
    // PPD is not fetched again. A queue changed since (a new default paper, written into
    // its PPD) is asked again, and the page is laid out for the new paper; a queue that is
    // gone fails the next job with the usual error.
    void theDestinationIsAskedOnceAndCheckedForEveryJob()
    {
        const QString queue =
            QStringLiteral("brivelo-own-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(PrivateCups::lpadmin({QStringLiteral("-p"), queue, QStringLiteral("-E"),
                                      QStringLiteral("-v"), PrivateCups::captureUri(),
                                      QStringLiteral("-P"), QString::fromLatin1(GenericPdfPpd)}));
        auto remove = qScopeGuard([&queue] {
            PrivateCups::lpadmin({QStringLiteral("-x"), queue});
        });
        // The queue's change time counts in seconds: a look-up in the second of a change
        // is not kept.
        const qint64 created = QDateTime::currentSecsSinceEpoch();
        QVERIFY(
            QTest::qWaitFor([created] { return QDateTime::currentSecsSinceEpoch() > created; }));
        QTemporaryDir dir;
        StandInSpooler relay(dir.path(), {StandInSpooler::Mode::Relay});
        QVERIFY(relay.listening());
        PrivateCups::useServer(relay.socket(), queue);
        // One job, its page's size, and the requests it made.
        const auto job = [&relay] {
            const int before = relay.ippRequests().size();
            printer().setOrientation(PrinterOrientation::Portrait);
            const PdfPage page = printPage({{QPoint(0, 0), QStringLiteral("Corner")}});
            QList<int> operations;
            for (const auto& request : relay.ippRequests().mid(before))
                operations << request.operation;
            return std::pair{page.size, operations};
        };
        const QList<int> checkAndJob{IPP_OP_GET_PRINTER_ATTRIBUTES, IPP_OP_CREATE_JOB,
                                     IPP_OP_SEND_DOCUMENT};
        const QSizeF letter(612, 792);
        const QSizeF a4(595, 842);
        const auto near = [](QSizeF a, QSizeF b) {
            return qAbs(a.width() - b.width()) < 1 && qAbs(a.height() - b.height()) < 1;
        };

        const auto [firstPage, first] = job();
        QVERIFY2(near(firstPage, letter), qPrintable(describe(firstPage)));
        QVERIFY2(first.size() > checkAndJob.size(), qPrintable(describe(first)));
        const auto [nextPage, next] = job();
        QVERIFY2(near(nextPage, letter), qPrintable(describe(nextPage)));
        QCOMPARE(next, checkAndJob);

        QVERIFY(PrivateCups::lpadmin(
            {QStringLiteral("-p"), queue, QStringLiteral("-o"), QStringLiteral("PageSize=A4")}));
        const auto [changedPage, changed] = job();
        QVERIFY2(near(changedPage, a4), qPrintable(describe(changedPage)));
        QVERIFY2(changed.size() > checkAndJob.size(), qPrintable(describe(changed)));

        remove.dismiss();
        QVERIFY(PrivateCups::lpadmin({QStringLiteral("-x"), queue}));
        const int lastJob = printer().lastJobId();
        const QString error = errorOf([] {
            printer().setOrientation(PrinterOrientation::Portrait);
            printer().beginDoc();
            printer().endDoc();
        });
        QCOMPARE(error,
                 NoDefaultPrinter +
                     QStringLiteral("\n\nThe default printer \"%1\" named by the environment "
                                    "variable LPDEST is not a printer of the print spooler "
                                    "at %2: set LPDEST to an existing one or unset it "
                                    "(\"lpstat -p\" lists the printers)")
                         .arg(queue, QFile::decodeName(relay.socket())));
        QCOMPARE(printer().lastJobId(), lastJob);
    }

    void theDefaultIsChosenWhenTheJobStarts()
    {
        // The orientation is set while another queue is the default: the job still goes
        // to the queue that is the default when it begins.
        PrivateCups::useDefaultQueue(PrivateCups::PdfQueue);
        printer().setOrientation(PrinterOrientation::Portrait);
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().beginDoc();
        printer().endDoc();
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
        const auto options = PrivateCups::jobOptions(printer().lastJobId());
        QCOMPARE(options.value(QStringLiteral("printer")), PrivateCups::RawQueue);
        QCOMPARE(options.value(QStringLiteral("content-type")), QStringLiteral("application/pdf"));
    }

    void jobStartedWhilePrinting()
    {
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().beginDoc();
        printer().canvas().setFont(QFont(QStringLiteral("Liberation Sans"), 12), Qt::black);
        printer().canvas().textOut(0, 0, QStringLiteral("First"));

        QCOMPARE(errorOf([] { printer().beginDoc(); }), QStringLiteral("Printing in progress"));
        QVERIFY(printer().isPrinting());

        // The refused start leaves the running document whole.
        printer().endDoc();
        QVERIFY(!printer().isPrinting());
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(printer().lastJobId()));
        QCOMPARE(page.text(), QStringLiteral("First"));
    }

    void refusedJob_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("schedulerGoesAway");
        QTest::addColumn<QString>("reason");
        QTest::newRow("queue rejects jobs")
            << PrivateCups::RejectingQueue << false << QStringLiteral("not accepting jobs");
        QTest::newRow("scheduler gone after the job began")
            << PrivateCups::RawQueue << true
            << QStringLiteral("does not answer (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(ENOENT)));
    }

    void refusedJob()
    {
        QFETCH(QString, queue);
        QFETCH(bool, schedulerGoesAway);
        QFETCH(QString, reason);
        // A scheduler that goes away is a stand-in passing requests on to the private one.
        QTemporaryDir dir;
        StandInSpooler relay(dir.path(), {StandInSpooler::Mode::Relay});
        if (schedulerGoesAway)
            PrivateCups::useServer(relay.socket(), queue);
        else
            PrivateCups::useDefaultQueue(queue);
        const int lastJob = printer().lastJobId();

        printer().beginDoc();
        printer().canvas().setFont(QFont(QStringLiteral("Liberation Sans"), 12), Qt::black);
        printer().canvas().textOut(100, 100, QStringLiteral("Lost"));
        relay.shutDown();
        const QString error = errorOf([] { printer().endDoc(); });

        QVERIFY2(error.contains(QLatin1Char('"') + queue + QLatin1Char('"')), qPrintable(error));
        QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
        QVERIFY(!printer().isPrinting());
        QCOMPARE(printer().lastJobId(), lastJob);

        // Nothing is left over: the next job prints.
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().beginDoc();
        printer().endDoc();
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
    }

    // Every listed queue in both orientations: a landscape page turned onto the sheet
    // either way, unequal margins, unequal resolutions, and the user's own resolution.
    void deviceUnits_data()
    {
        QTest::addColumn<QString>("destination");  // LPDEST: a queue, or queue/instance
        QTest::addColumn<QString>("lpoptions");  // the user's ~/.cups/lpoptions
        QTest::addColumn<PrinterOrientation>("orientation");
        QTest::addColumn<QSize>("dpi");  // the job's resolution, x by y; empty: the queue's
        const QString queues[] = {PrivateCups::PdfQueue,     PrivateCups::Pdf300Queue,
                                  PrivateCups::RawQueue,     PrivateCups::Plus90Queue,
                                  PrivateCups::Minus90Queue, PrivateCups::Dpi1200x600Queue};
        for (const QString& queue : queues)
            for (const auto orientation :
                 {PrinterOrientation::Portrait, PrinterOrientation::Landscape})
                QTest::addRow("%s, %s", qPrintable(queue),
                              orientation == PrinterOrientation::Portrait ? "portrait"
                                                                          : "landscape")
                    << queue << QString() << orientation << QSize();
        const QString minus90 = PrivateCups::Minus90Queue;
        for (const auto orientation :
             {PrinterOrientation::Portrait, PrinterOrientation::Landscape}) {
            const char* o = orientation == PrinterOrientation::Portrait ? "portrait" : "landscape";
            QTest::addRow("user's lpoptions Resolution, %s", o)
                << minus90 << QStringLiteral("Dest %1 Resolution=300dpi").arg(minus90)
                << orientation << QSize(300, 300);
            QTest::addRow("instance with Resolution, %s", o)
                << PrivateCups::Dpi1200x600Queue + QStringLiteral("/checks")
                << QStringLiteral("Dest %1/checks Resolution=300dpi")
                       .arg(PrivateCups::Dpi1200x600Queue)
                << orientation << QSize(300, 300);
            QTest::addRow("user's printer-resolution on a queue without PPD, %s", o)
                << PrivateCups::RawQueue
                << QStringLiteral("Dest %1 printer-resolution=1200x600dpi")
                       .arg(PrivateCups::RawQueue)
                << orientation << QSize(1200, 600);
        }
    }

    void deviceUnits()
    {
        QFETCH(QString, destination);
        QFETCH(QString, lpoptions);
        QFETCH(PrinterOrientation, orientation);
        QFETCH(QSize, dpi);
        writeLpoptions(lpoptions);
        PrivateCups::useDefaultQueue(destination);
        QueueGeometry queue = PrivateCups::geometry(destination.section(QLatin1Char('/'), 0, 0));
        if (!dpi.isEmpty()) {
            queue.dpiX = dpi.width();
            queue.dpiY = dpi.height();
        }
        printer().setOrientation(orientation);
        const QPoint corner(0, 0);
        const QPoint marker(1200, 900);

        const PdfPage page =
            printPage({{corner, QStringLiteral("Corner")}, {marker, QStringLiteral("Marker")}});

        const bool landscape = orientation == PrinterOrientation::Landscape;
        QCOMPARE(page.size, queue.arrivedSize(landscape));
        for (const auto& [device, text] : {std::pair{corner, QStringLiteral("Corner")},
                                           std::pair{marker, QStringLiteral("Marker")}}) {
            const PdfWord* word = page.find(text);
            QVERIFY2(word, qPrintable(page.text()));
            const QPointF expected = queue.toPoints(device, landscape);
            const QPointF actual = queue.readingCorner(*word, page.size, landscape);
            QVERIFY2(near(actual, expected),
                     qPrintable(text + QStringLiteral(" at ") + describe(actual) +
                                QStringLiteral(", expected ") + describe(expected)));
        }
    }

    void fontCarriedInPoints_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("points");
        QFont pixels(QStringLiteral("Liberation Mono"));
        pixels.setPixelSize(19);  // designer pixels at 96 per inch: 14.25 pt, shown as 14
        QTest::newRow("points at 600 dpi")
            << PrivateCups::PdfQueue << QFont(QStringLiteral("Liberation Serif"), 20)
            << QColor(200, 0, 0) << 20.0;
        QTest::newRow("points at 300 dpi")
            << PrivateCups::Pdf300Queue << QFont(QStringLiteral("Liberation Serif"), 20)
            << QColor(0, 0, 128) << 20.0;
        QTest::newRow("pixels at 600 dpi")
            << PrivateCups::PdfQueue << pixels << QColor(0, 128, 0) << 14.0;
        QTest::newRow("points at 1200 x 600 dpi")
            << PrivateCups::Dpi1200x600Queue << QFont(QStringLiteral("Liberation Serif"), 20)
            << QColor(0, 0, 0) << 20.0;
    }

    void fontCarriedInPoints()
    {
        QFETCH(QString, queue);
        printer().setOrientation(PrinterOrientation::Portrait);
        QFETCH(QFont, font);
        QFETCH(QColor, color);
        QFETCH(double, points);
        PrivateCups::useDefaultQueue(queue);

        printer().beginDoc();
        printer().canvas().setFont(font, color);
        printer().canvas().textOut(300, 300, QStringLiteral("Sized"));
        printer().endDoc();

        const QList<PdfTextRun> runs = readPdfFonts(PrivateCups::waitForJob(printer().lastJobId()));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].text, QStringLiteral("Sized"));
        QCOMPARE(runs[0].fontSize, points);
        QVERIFY2(runs[0].fontFamily.contains(font.family().remove(QLatin1Char(' '))),
                 qPrintable(runs[0].fontFamily));
        QCOMPARE(runs[0].color, color.name());
    }

    // Texts print transparent, as the designer shows them: a later text over an earlier
    // one leaves every dot of the earlier one's ink, and adds its own.
    void laterTextKeepsEarlierInk_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("inked");  // whether the cover has ink of its own
        QTest::newRow("blank text over it") << QStringLiteral("          ") << false;
        QTest::newRow("empty text draws nothing") << QString() << false;
        QTest::newRow("another text over it") << QStringLiteral("____----") << true;
    }

    void laterTextKeepsEarlierInk()
    {
        QFETCH(QString, cover);
        QFETCH(bool, inked);
        const QImage alone = printedImage(QString());
        const QImage both = printedImage(cover);
        QVERIFY(!alone.isNull() && alone.size() == both.size());
        int earlier = 0;
        int added = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x) {
                const bool wasInked = qGray(alone.pixel(x, y)) < 128;
                const bool isInked = qGray(both.pixel(x, y)) < 128;
                earlier += wasInked;
                added += isInked && !wasInked;
                QVERIFY2(
                    !wasInked || isInked,
                    qPrintable(QStringLiteral("the earlier ink is gone at %1, %2").arg(x).arg(y)));
            }
        QVERIFY(earlier > 0);
        QCOMPARE(added > 0, inked);
    }

    void theDestinationsOptionsGoWithTheJob_data()
    {
        QTest::addColumn<QString>("destination");  // LPDEST: a queue, or queue/instance
        QTest::addColumn<QString>("lpoptions");
        // The destination comes without the queue's address (as a printer that is no queue
        // of the spooler's yet): libcups looks the queue up and creates the job itself.
        QTest::addColumn<bool>("libcupsCreates");
        for (const bool libcups : {false, true}) {
            const char* how = libcups ? ", created by libcups" : "";
            QTest::addRow("the user's options for a queue with a PPD%s", how)
                << PrivateCups::PdfQueue
                << QStringLiteral("Dest %1 copies=2 number-up=2").arg(PrivateCups::PdfQueue)
                << libcups;
            QTest::addRow("an instance's options, queue without a PPD%s", how)
                << PrivateCups::RawQueue + QStringLiteral("/checks")
                << QStringLiteral("Dest %1/checks copies=2 number-up=2").arg(PrivateCups::RawQueue)
                << libcups;
        }
    }

    // As lp would send them: the job is created with the destination's options, less those
    // that would change the page (number-up), which every job sets to keep it exact.
    void theDestinationsOptionsGoWithTheJob()
    {
        QFETCH(QString, destination);
        QFETCH(QString, lpoptions);
        QFETCH(bool, libcupsCreates);
        writeLpoptions(lpoptions);
        QTemporaryDir dir;
        std::optional<StandInSpooler> spooler;
        if (libcupsCreates) {
            spooler.emplace(dir.path(),
                            StandInSpooler::Behaviour{.mode = StandInSpooler::Mode::Relay,
                                                      .hidePrinterUri = true});
            QVERIFY(spooler->listening());
            PrivateCups::useServer(spooler->socket(), destination);
        } else {
            PrivateCups::useDefaultQueue(destination);
        }
        const QString error = errorOf([] {
            printer().beginDoc();
            printer().endDoc();
        });
        QCOMPARE(error, QStringLiteral("<no error>"));
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
        if (spooler)
            QCOMPARE(spooler->printerUrisHidden(), 1);
        const auto options = PrivateCups::jobOptions(printer().lastJobId());
        QCOMPARE(options.value(QStringLiteral("printer")),
                 destination.section(QLatin1Char('/'), 0, 0));
        QCOMPARE(options.value(QStringLiteral("copies")), QStringLiteral("2"));
        QVERIFY2(options.value(QStringLiteral("options"))
                     .split(QLatin1Char(' '))
                     .contains(QStringLiteral("number-up=1")),
                 qPrintable(options.value(QStringLiteral("options"))));
    }

    void jobHasNoDocumentName()
    {
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().beginDoc();
        printer().endDoc();
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
        QCOMPARE(PrivateCups::jobOptions(printer().lastJobId()).value(QStringLiteral("job-title")),
                 QString());
    }
};

BRIVELO_TEST_MAIN(TestPrinter)
#include "tst_printer.moc"
