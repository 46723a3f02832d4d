// brivelo --print, --calibration-sheet, --profile and a command line it refuses, run as
// the real program in a process of its own with no display (no DISPLAY, no
// WAYLAND_DISPLAY, no Qt platform chosen), printing through the private scheduler and
// read back from the jobs the queues received.

#include "printing/Document.h"
#include "printing/Printer.h"
#include "profile/ProfileFiles.h"
#include "profile/ProfileLocation.h"
#include "support/PrivateCups.h"
#include "support/StandInSpooler.h"
#include "support/TextPlaces.h"
#include "support/WindowDefinitions.h"
#include "wizard/ProgramWindows.h"
#include "wizard/uBrivelo.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double MmPt = 72.0 / 25.4;

struct Run {
    int status = -1;
    QString out;
    QString err;

    QList<int> jobs() const
    {
        // "... as job N." of the calibration sheet, the register's line of a document.
        QList<int> ids;
        static const QRegularExpression Job(
            QStringLiteral("as job (\\d+)\\.|^\\d+\t(?:check|envelope)\t[^\t]*\t(\\d+)\t"),
            QRegularExpression::MultilineOption);
        for (auto it = Job.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            ids.append((match.hasCaptured(1) ? match.captured(1) : match.captured(2)).toInt());
        }
        return ids;
    }
};

// The environment a run gets: no display, `queue` as the default printer (none: a queue
// the scheduler does not have), a runtime folder of its own, and `extra` over it.
QProcessEnvironment runEnvironment(const QString& queue,
                                   const QProcessEnvironment& extra = QProcessEnvironment())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PRINTER"})
        env.remove(QLatin1String(name));
    static QTemporaryDir runtime;  // as a session has it; no copy of the user's meets ours
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("LPDEST"),
               queue.isEmpty() ? QStringLiteral("brivelo-no-such-queue") : queue);
    env.insert(extra);
    return env;
}

// Runs `program` with `arguments` and `input` on standard input, in a session of its own:
// with no terminal, as from cron or a pipeline.
Run runProgram(const QString& program, const QStringList& arguments, const QString& queue,
               const QByteArray& input = {},
               const QProcessEnvironment& extra = QProcessEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(runEnvironment(queue, extra));
    process.setChildProcessModifier([] { ::setsid(); });
    process.start(program, arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        process.kill();
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Run runBrivelo(const QStringList& arguments, const QString& queue = PrivateCups::RawQueue,
               const QByteArray& input = {})
{
    return runProgram(QStringLiteral(BRIVELO_BINARY), arguments, queue, input);
}

// Runs the program as runBrivelo does, its spooler a relay of the test's own to the
// private scheduler, and counts the job requests (Create-Job, Print-Job, Send-Document)
// the run made: other tests print to the same queues meanwhile, so the queues' job
// counts cannot tell.
Run runThroughRelay(const QStringList& arguments, int& jobRequests)
{
    QTemporaryDir dir;
    StandInSpooler relay(dir.path(), {StandInSpooler::Mode::Relay});
    if (!relay.listening())
        return {};
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", relay.socket());
    const auto back = qScopeGuard([&] { qputenv("CUPS_SERVER", server); });
    const Run run = runBrivelo(arguments);
    jobRequests = 0;
    for (const StandInSpooler::IppRequest& request : relay.ippRequests())
        if (request.operation == IPP_OP_CREATE_JOB || request.operation == IPP_OP_PRINT_JOB ||
            request.operation == IPP_OP_SEND_DOCUMENT)
            ++jobRequests;
    return run;
}

// Runs the program on a terminal of its own (a pseudo-terminal), answering each prompt
// that ends with a key of `answers` with its value. The run's output is what the terminal
// showed; its status, or -1 when it had not ended within `limitMs`.
Run runOnTerminal(const QStringList& arguments, const QProcessEnvironment& extra,
                  const QList<QPair<QByteArray, QByteArray>>& answers, int limitMs)
{
    QList<QByteArray> argv{QByteArrayLiteral(BRIVELO_BINARY)};
    for (const QString& argument : arguments)
        argv.append(argument.toLocal8Bit());
    QList<QByteArray> envp;
    const QProcessEnvironment env = runEnvironment(PrivateCups::RawQueue, extra);
    for (const QString& name : env.keys())
        envp.append((name + QLatin1Char('=') + env.value(name)).toLocal8Bit());
    std::vector<char*> argvp, envpp;
    for (QByteArray& a : argv)
        argvp.push_back(a.data());
    argvp.push_back(nullptr);
    for (QByteArray& e : envp)
        envpp.push_back(e.data());
    envpp.push_back(nullptr);

    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::execve(argvp[0], argvp.data(), envpp.data());
        ::_exit(127);
    }
    Run run;
    if (child < 0)
        return run;
    QByteArray shown;
    qsizetype answered = 0;
    QDeadlineTimer limit(limitMs);
    int status = 0;
    while (!limit.hasExpired()) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 100) > 0) {
            char piece[512];
            const ssize_t n = ::read(terminal, piece, sizeof piece);
            if (n > 0)
                shown.append(piece, n);
        }
        if (answered < answers.size() && shown.trimmed().endsWith(answers[answered].first)) {
            const QByteArray line = answers[answered++].second + '\n';
            if (::write(terminal, line.constData(), size_t(line.size())) != line.size())
                break;
        }
        if (::waitpid(child, &status, WNOHANG) == child) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
    }
    if (run.status == -1) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    // What is left on the terminal after the end.
    for (pollfd ready{terminal, POLLIN, 0}; ::poll(&ready, 1, 0) > 0;) {
        char piece[512];
        const ssize_t n = ::read(terminal, piece, sizeof piece);
        if (n <= 0)
            break;
        shown.append(piece, n);
    }
    ::close(terminal);
    run.out = QString::fromUtf8(shown);
    return run;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A document the program printed, as the queue received it.
struct Printed {
    QSizeF size;
    QStringList words;
};

// The words of every job the run reported, in order.
QList<Printed> printedBy(const Run& run)
{
    QList<Printed> printed;
    for (const int id : run.jobs()) {
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(id));
        QStringList words;
        for (const PdfWord& word : page.words)
            words.append(word.text);
        words.sort();  // the order pdftotext reads them in is not the job's business
        printed.append({page.size, words});
    }
    return printed;
}

const QSizeF Portrait(612, 792);  // the raw queue's Letter sheet, as the program made it
const QSizeF Landscape(792, 612);

// The check's payee moved to designer (100, 50), the layout the position tables use.
const QByteArray PayeeProfile = "[Check Designer]\nPayOrderOf_Left=100\nPayOrderOf_Top=50\n";

QImage renderPage(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                       QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    return QImage(dir.filePath(QStringLiteral("page.pgm")));
}

// Whether something is drawn within half a point of `pt` (points from the page's corner).
bool inkNear(const QImage& page, int dpi, QPointF pt)
{
    const double scale = dpi / 72.0;
    const int reach = qMax(1, qRound(scale / 2));
    const QPoint centre = (pt * scale).toPoint();
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (page.valid(p) && qGray(page.pixel(p)) < 235)
                return true;
        }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(QList<QStringList>)
Q_DECLARE_METATYPE(QList<QSizeF>)
Q_DECLARE_METATYPE(QList<int>)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
        QVERIFY(dir_.isValid());
        profile_ = writeFile(dir_, QStringLiteral("profile.ini"), PayeeProfile);
    }

    // Each section that is there prints, in the order of Finish, in its orientation; a
    // text that is not given prints nothing, but the date, which is today's.
    void print_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("viaStandardInput");
        QTest::addColumn<QList<QSizeF>>("sizes");  // of the jobs, in order
        QTest::addColumn<QList<QStringList>>("words");  // of each job, in reading order
        const QByteArray check = "[Check]\nPayee=Acme\nDate=12/31/2024\nAmount=160.00\n"
                                 "AmountInWords=Sixty\nMemo=Rent\n";
        const QByteArray envelope =
            "[Envelope]\nSenderName=Me\nSenderAddress1=Here\nSenderAddress2=There\n"
            "SenderAddress3=Land\nReceiverName=You\nReceiverAddress1=Road\n"
            "ReceiverAddress2=Town\nReceiverAddress3=Country\n";
        const QStringList checkWords{"12/31/2024", "160.00", "Acme", "Sixty", "Rent"};
        const QStringList envelopeWords{"Me",  "Here", "There", "Land",
                                        "You", "Road", "Town",  "Country"};
        QTest::newRow("both documents")
            << check + envelope << false << QList<QSizeF>{Landscape, Landscape}
            << QList<QStringList>{checkWords, envelopeWords};
        QTest::newRow("the envelope only, horizontally")
            << envelope + "Orientation=horizontal\n"
            << false << QList<QSizeF>{Portrait} << QList<QStringList>{envelopeWords};
        QTest::newRow("the check only, horizontally")
            << check + "orientation=Horizontal\n"
            << false << QList<QSizeF>{Portrait} << QList<QStringList>{checkWords};
        QTest::newRow("a missing text prints nothing")
            << QByteArray("[Check]\nPayee=Acme\nDate=1/2/2025\n") << false
            << QList<QSizeF>{Landscape} << QList<QStringList>{{"1/2/2025", "Acme"}};
        QTest::newRow("no date: today's")
            << QByteArray("[check]\npayee=Acme\n") << false << QList<QSizeF>{Landscape}
            << QList<QStringList>{{printing::todaysDate(), "Acme"}};
        QTest::newRow("an empty section: the date alone")
            << QByteArray("; nothing but the date\n[Check]\nDate = \"Soon\"\n") << false
            << QList<QSizeF>{Landscape} << QList<QStringList>{{"Soon"}};
        QTest::newRow("- reads standard input")
            << check + envelope << true << QList<QSizeF>{Landscape, Landscape}
            << QList<QStringList>{checkWords, envelopeWords};
    }

    void print()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, viaStandardInput);
        QFETCH(QList<QSizeF>, sizes);
        QFETCH(QList<QStringList>, words);
        const QString file = viaStandardInput ? QStringLiteral("-")
                                              : writeFile(dir_, QStringLiteral("data.ini"), data);

        const Run run = runBrivelo({QStringLiteral("--print"), file}, PrivateCups::RawQueue,
                                   viaStandardInput ? data : QByteArray());

        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QList<Printed> printed = printedBy(run);
        QCOMPARE(printed.size(), sizes.size());
        for (qsizetype i = 0; i < printed.size(); ++i) {
            QCOMPARE(printed[i].size, sizes[i]);
            QStringList expected = words[i];
            expected.sort();
            QCOMPARE(printed[i].words, expected);
        }
    }

    // A data file that cannot be read, or a printer that is not there: the status, the
    // message naming file (as it is spelt, "%2" in it too), line and key, and no job.
    void printRefused_data()
    {
        QTest::addColumn<QByteArray>("data");  // none: no such file
        QTest::addColumn<QString>("queue");  // empty: no default printer
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");  // %1: the data file
        const QString raw = PrivateCups::RawQueue;
        QTest::newRow("unknown key") << QByteArray("[Check]\nPayee=Acme\nPayer=Acme\n") << raw << 2
                                     << "brivelo: %1:3: unknown key Payer in [Check]";
        QTest::newRow("unknown section")
            << QByteArray("[Check]\nPayee=Acme\n\n[Envelop]\nSenderName=Me\n") << raw << 2
            << "brivelo: %1:4: unknown section [Envelop]";
        QTest::newRow("invalid UTF-8")
            << QByteArray("[Envelope]\nReceiverName=Ren\xe9\n") << raw << 2
            << "brivelo: %1:2: the value of ReceiverName is not valid UTF-8";
        QTest::newRow("invalid UTF-8 in a comment")
            << QByteArray("[Check]\n; caf\xe9 au lait\nPayee=Acme\n") << raw << 2
            << "brivelo: %1:2: invalid UTF-8";
        QTest::newRow("wrong orientation") << QByteArray("[Check]\nOrientation=sideways\n") << raw
                                           << 2 << "brivelo: %1:2: Orientation is \"sideways\"";
        QTest::newRow("a key given twice") << QByteArray("[Check]\nMemo=a\nmemo=b\n") << raw << 2
                                           << "brivelo: %1:3: Memo is given twice in [Check]";
        QTest::newRow("nothing to print")
            << QByteArray("; empty\n") << raw << 2 << "brivelo: %1: nothing to print";
        QTest::newRow("missing file") << QByteArray() << raw << 2 << "brivelo: %1: cannot be read";
        QTest::newRow("no default printer")
            << QByteArray("[Check]\nPayee=Acme\n") << QString() << 1
            << "brivelo: There is no default printer currently selected.";
    }

    void printRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, queue);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString file = data.isNull() ? dir_.filePath(QStringLiteral("missing.ini"))
                                           : writeFile(dir_, QStringLiteral("bad %2.ini"), data);

        const Run run = runBrivelo({QStringLiteral("--print"), file}, queue);

        QCOMPARE(run.status, status);
        if (message.contains(QLatin1String("%1")))
            message = message.arg(file);
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QVERIFY2(run.jobs().isEmpty(), qPrintable(run.out));
    }

    // A refused table's message follows LANG (no LC_ALL, no LANGUAGE), the row, the file's
    // line and the column in their places, the file's name ("%2" in it too) and the typed
    // text as they are.
    void refusedTableSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("message");  // %1: the table
        QTest::newRow("French") << "fr_FR.UTF-8"
                                << "brivelo: %1 : ligne 4 (ligne 5 du fichier), colonne 3 "
                                   "(Amount) : « abc » n'est pas un montant\n";
        QTest::newRow("Spanish of Mexico")
            << "es_MX.UTF-8"
            << "brivelo: %1: fila 4 (línea 5), columna 3 (Amount): «abc» no es un importe\n";
        QTest::newRow("English") << "C.UTF-8"
                                 << "brivelo: %1: row 4 (line 5), column 3 (Amount): \"abc\" is "
                                    "not an amount\n";
    }

    void refusedTableSpeaksTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, message);
        // The second row's address fills two lines of the file.
        const QString file =
            writeFile(dir_, QStringLiteral("refused %2 table.csv"),
                      "ReceiverName,ReceiverAddress1,Amount\n"
                      "Al,\"1 Main St\nTown\",1.00\nBo,2 Elm,2.00\nCy,3 Oak,abc\n");
        QProcessEnvironment language;
        language.insert(QStringLiteral("LANG"), lang);
        language.insert(QStringLiteral("LC_ALL"), QString());
        language.insert(QStringLiteral("LANGUAGE"), QString());

        const Run run =
            runProgram(QStringLiteral(BRIVELO_BINARY), {QStringLiteral("--print"), file},
                       PrivateCups::RawQueue, {}, language);

        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, message.arg(file));
        QVERIFY2(run.jobs().isEmpty(), qPrintable(run.out));
    }

    // Read from standard input ("-"), the data file, the table and the amount alike name
    // it "standard input" where a file would be named by its path.
    void standardInputIsNamedInTheMessage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("data file")
            << QStringList{"--print", "-"} << QByteArray("[Check]\nPayee=Acme\nPayer=Acme\n")
            << "brivelo: standard input:3: unknown key Payer in [Check]";
        QTest::newRow("table") << QStringList{"--print", "-", "--csv"}
                               << QByteArray("Payee,CheckOrientation\nAcme,sideways\n")
                               << "brivelo: standard input: row 2, column 2 (CheckOrientation): "
                                  "\"sideways\" is no orientation";
        QTest::newRow("amount") << QStringList{"--print", "-"}
                                << QByteArray("[Check]\nPayee=Acme\nAmount=lots\n")
                                << "brivelo: standard input: [Check] Amount: ";
        QTest::newRow("nothing to print") << QStringList{"--print", "-"} << QByteArray("; empty\n")
                                          << "brivelo: standard input: nothing to print";
    }

    void standardInputIsNamedInTheMessage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);

        const Run run = runBrivelo(arguments, PrivateCups::RawQueue, input);

        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QVERIFY2(run.jobs().isEmpty(), qPrintable(run.out));
    }

    // The payee at designer (100, 50) with the profile's correction and scale: its corner
    // in points from the sheet's corner as the page reads. The 600 dpi queue is Letter,
    // the 300 dpi one A4, both with margins of 18 pt left and right and 36 pt top and
    // bottom, and both turn a landscape page anticlockwise (its corner at 36, 18).
    void correctionAndScale_data()
    {
        QTest::addColumn<QByteArray>("correction");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("horizontally");
        QTest::addColumn<QPointF>("corner");
        const QString q600 = PrivateCups::PdfQueue;
        const QString q300 = PrivateCups::Pdf300Queue;
        // clang-format off
        QTest::newRow("none, 600 dpi: 18 + 48 pt")          << QByteArray() << q600 << true << QPointF(66, 60);
        QTest::newRow("none, 300 dpi")                      << QByteArray() << q300 << true << QPointF(114, 84);
        QTest::newRow("none, 600 dpi, vertically")          << QByteArray() << q600 << false << QPointF(84, 36);
        QTest::newRow("zero offsets")                       << QByteArray("Check_Offset_X=0\nCheck_Offset_Y=-0.0\n") << q600 << true << QPointF(66, 60);
        QTest::newRow("X +10 mm")                           << QByteArray("Check_Offset_X=10\n") << q600 << true << QPointF(94.35, 60);
        QTest::newRow("X -5.5 mm")                          << QByteArray("Check_Offset_X=-5.5\n") << q600 << true << QPointF(66 - 5.5 * MmPt, 60);
        QTest::newRow("Y +10 mm")                           << QByteArray("Check_Offset_Y=10\n") << q600 << true << QPointF(66, 60 + 10 * MmPt);
        QTest::newRow("Y -5 mm, 300 dpi")                   << QByteArray("check_offset_y = -5\n") << q300 << true << QPointF(114, 84 - 5 * MmPt);
        QTest::newRow("X +10 mm, vertically")               << QByteArray("Check_Offset_X=10\n") << q600 << false << QPointF(84 + 10 * MmPt, 36);
        QTest::newRow("Y +3.25 mm, vertically")             << QByteArray("Check_Offset_Y=+3.25\n") << q600 << false << QPointF(84, 36 + 3.25 * MmPt);
        QTest::newRow("the envelope's offsets leave the check") << QByteArray("Envelop_Offset_X=10\nEnvelop_Offset_Y=10\n") << q600 << true << QPointF(66, 60);
        QTest::newRow("unreadable offsets count as absent") << QByteArray("Check_Offset_X=1,5\nCheck_Offset_Y=2mm\nScale=huge\n") << q600 << true << QPointF(66, 60);
        // True size counts from the paper's corner, not the printable area's: 100 x 50 px.
        QTest::newRow("true size, 600 dpi")                 << QByteArray("Scale=true-size\n") << q600 << true << QPointF(75, 37.5);
        QTest::newRow("true size, 300 dpi")                 << QByteArray("Scale=true-size\n") << q300 << true << QPointF(75, 37.5);
        QTest::newRow("true size, 600 dpi, vertically")     << QByteArray("Scale=True-Size\n") << q600 << false << QPointF(75, 37.5);
        QTest::newRow("true size, 300 dpi, vertically")     << QByteArray("Scale=true-size\n") << q300 << false << QPointF(75, 37.5);
        QTest::newRow("true size and offsets")              << QByteArray("Scale=true-size\nCheck_Offset_X=-2\nCheck_Offset_Y=4\n") << q300 << true << QPointF(75 - 2 * MmPt, 37.5 + 4 * MmPt);
        QTest::newRow("true size, stock section read, no effect on print") << QByteArray("Scale=true-size\n[Stock]\nCheck_Width=200\nCheck_Height=90\n") << q600 << true << QPointF(75, 37.5);
        // clang-format on
    }

    void correctionAndScale()
    {
        QFETCH(QByteArray, correction);
        QFETCH(QString, queue);
        QFETCH(bool, horizontally);
        QFETCH(QPointF, corner);
        const QueueGeometry geometry = PrivateCups::geometry(queue);
        const QString profile = writeFile(dir_, QStringLiteral("corrected.ini"),
                                          PayeeProfile + "[Printer Correction]\n" + correction);
        const QByteArray orientation = horizontally ? "horizontal" : "vertical";
        const QString data = writeFile(dir_, QStringLiteral("payee.ini"),
                                       "[Check]\nPayee=Placed\nOrientation=" + orientation + "\n");

        const Run run = runBrivelo(
            {QStringLiteral("--profile"), profile, QStringLiteral("--print"), data}, queue);

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(run.jobs().front()));
        const PdfWord* word = page.find(QStringLiteral("Placed"));
        QVERIFY2(word, qPrintable(page.text()));
        const QPointF actual = geometry.readingCorner(*word, page.size, !horizontally);
        VERIFY_NEAR(actual, corner);
    }

    // In true size the same layout lands on the same place of the paper whatever the
    // printable area: a queue with margins (18 and 36 pt) and one without, each text within
    // 0.2 mm, in both orientations.
    void trueSizeLandsAlikeOnEveryQueue_data()
    {
        QTest::addColumn<bool>("horizontally");
        QTest::addColumn<QString>("other");
        QTest::newRow("horizontally, margins against none") << true << PrivateCups::RawQueue;
        QTest::newRow("vertically, margins against none") << false << PrivateCups::RawQueue;
        QTest::newRow("vertically, turned the other way") << false << PrivateCups::Minus90Queue;
    }

    void trueSizeLandsAlikeOnEveryQueue()
    {
        QFETCH(bool, horizontally);
        QFETCH(QString, other);
        const QString profile =
            writeFile(dir_, QStringLiteral("alike.ini"),
                      PayeeProfile + "Memo_Left=80\nMemo_Top=200\nChk_Date_Top=100\n"
                                     "[Printer Correction]\nScale=true-size\n"
                                     "Check_Offset_X=1.5\nCheck_Offset_Y=2\n");
        const QByteArray orientation = horizontally ? "horizontal" : "vertical";
        const QString data = writeFile(dir_, QStringLiteral("alike-data.ini"),
                                       "[Check]\nPayee=Alpha\nAmountInWords=Bravo\n"
                                       "Amount=160.00\nMemo=Delta\nDate=Echo\nOrientation=" +
                                           orientation + "\n");
        const QStringList words{"Alpha", "Bravo", "160.00", "Delta", "Echo"};
        QList<QList<QPointF>> corners;
        for (const QString& queue : {PrivateCups::PdfQueue, other}) {
            const Run run = runBrivelo({"--profile", profile, "--print", data}, queue);
            QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            const PdfPage page = readPdfPage(PrivateCups::waitForJob(run.jobs().front()));
            const QueueGeometry geometry = PrivateCups::geometry(queue);
            QList<QPointF> found;
            for (const QString& text : words) {
                const PdfWord* word = page.find(text);
                QVERIFY2(word, qPrintable(queue + QStringLiteral(": ") + page.text()));
                found << geometry.readingCorner(*word, page.size, !horizontally);
            }
            corners << found;
        }
        for (qsizetype i = 0; i < words.size(); ++i)
            VERIFY_NEAR(corners[1][i], corners[0][i], 0.2 * MmPt);
        // And where the layout puts it: 100 x 50 px and the offsets, from the paper's corner.
        VERIFY_NEAR(corners[0][0], QPointF(75 + 1.5 * MmPt, 37.5 + 2 * MmPt));
    }

    // A true-size text whose box leaves the printable area prints as far as it can and is
    // said on standard error; one within it, or at the printer's scale, says nothing.
    void trueSizeCutOffIsWarned_data()
    {
        QTest::addColumn<QByteArray>("correction");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("warned");
        // clang-format off
        QTest::newRow("true size, in the left margin") << QByteArray("Scale=true-size\n") << PrivateCups::PdfQueue << true;
        QTest::newRow("true size, no margins") << QByteArray("Scale=true-size\n") << PrivateCups::RawQueue << false;
        QTest::newRow("printer scale") << QByteArray() << PrivateCups::PdfQueue << false;
        // clang-format on
    }

    void trueSizeCutOffIsWarned()
    {
        QFETCH(QByteArray, correction);
        QFETCH(QString, queue);
        QFETCH(bool, warned);
        // 10 px: 7.5 pt from the paper's edge, inside an 18 pt margin.
        const QString profile =
            writeFile(dir_, QStringLiteral("cut.ini"),
                      "[Check Designer]\nPayOrderOf_Left=10\nPayOrderOf_Top=150\n"
                      "Chk_Date_Top=100\n[Printer Correction]\n" +
                          correction);
        const QString data = writeFile(dir_, QStringLiteral("cut-data.ini"),
                                       "[Check]\nPayee=Margined words\nOrientation=horizontal\n");

        const Run run = runBrivelo({"--profile", profile, "--print", data}, queue);

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
        const QString warning = QStringLiteral(
            "brivelo: warning: Check: \"Margined words\" leaves the printable area and is "
            "printed only in part.\n");
        QCOMPARE(run.err, warned ? warning : QString());
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(run.jobs().front()));
        QVERIFY2(page.find(QStringLiteral("words")), qPrintable(page.text()));
    }

    // The true-size sheet on a queue with margins (18 pt left, 36 pt top): its rulers count
    // from the paper's edge, it marks the document's corner where the offsets put it, and
    // it names the item whose box leaves the printable area (the payee's, 185 mm across
    // and 45 mm wide, past the area's right edge at 209.55 mm).
    void trueSizeCalibrationSheetCountsFromThePapersEdge()
    {
        const QString profile = writeFile(
            dir_, QStringLiteral("true-sheet.ini"),
            "[Check Designer]\nPayOrderOf_Left=700\nPayOrderOf_Top=150\n[Printer Correction]\n"
            "Scale=true-size\nCheck_Offset_X=20\nCheck_Offset_Y=25\n");

        const Run run = runBrivelo(
            {"--profile", profile, "--calibration-sheet", "check", "--orientation", "horizontal"},
            PrivateCups::PdfQueue);

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(run.jobs().front()));
        const auto figureAt = [&](const QString& figure, QPointF where) {
            for (const PdfWord& w : page.words)
                if (w.text == figure && near(w.box.topLeft(), where))
                    return true;
            return false;
        };
        // The printable area starts 18 pt across and 36 pt down the sheet.
        QVERIFY2(figureAt(QStringLiteral("20"), {20.4 * MmPt, 36 + 3.3 * MmPt}),
                 qPrintable(page.text()));
        QVERIFY2(figureAt(QStringLiteral("50"), {18 + 3.3 * MmPt, 50.4 * MmPt}),
                 qPrintable(page.text()));
        // The corner lies in the printable area: its label beside the arrow pointing left
        // to the left edge, 8 mm down it; the arrow is 12 mm long, the words 1 mm on.
        const PdfWord* corner = page.find(QStringLiteral("Document"));
        QVERIFY2(corner, qPrintable(page.text()));
        VERIFY_NEAR(corner->box.topLeft(), QPointF(33 * MmPt, (25 + 8 - 1.3) * MmPt));
        QVERIFY2(page.text().contains(
                     QStringLiteral("Beyond the printable area, printed only in part: Payee")),
                 qPrintable(page.text()));
    }

    // On a laser's 4.2 mm margins the document's corner (at the paper's, in true size) lies
    // in the margin: the arrows to it are drawn in the printable area, pointing at its
    // edges, with the corner's distance beyond them, and clear of every item's box.
    void documentCornerInAMarginIsMarkedOnThePage_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("check") << "check";
        QTest::newRow("envelope") << "envelope";
    }

    void documentCornerInAMarginIsMarkedOnThePage()
    {
        QFETCH(QString, document);
        const QString profile =
            writeFile(dir_, QStringLiteral("laser.ini"), "[Printer Correction]\nScale=true-size\n");

        const Run run = runBrivelo(
            {"--profile", profile, "--calibration-sheet", document, "--orientation", "horizontal"},
            PrivateCups::LaserQueue);

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
        const QString pdf = PrivateCups::waitForJob(run.jobs().front());
        const PdfPage page = readPdfPage(pdf);
        constexpr double Margin = 12;  // points, 4.23 mm
        const QString text = page.text();
        QVERIFY2(text.contains(QStringLiteral("Document corner 4.23 mm further left")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("4.23 mm further up")), qPrintable(text));
        constexpr int Dpi = 288;
        const QImage image = renderPage(pdf, Dpi);
        QVERIFY(!image.isNull());
        // The left arrow's tip on the area's left edge, 13 mm before its words and 1.3 mm
        // below their top; the upper one's on the top edge, 1 mm right of its words.
        const PdfWord* across = page.find(QStringLiteral("Document"));
        QVERIFY(across);
        QCOMPARE(qRound(across->box.left() - 13 * MmPt), qRound(Margin));
        const QPointF leftTip(Margin + 0.4 * MmPt, across->box.top() + 1.3 * MmPt);
        QVERIFY2(inkNear(image, Dpi, leftTip), qPrintable(describe(leftTip)));
        const PdfWord* up = nullptr;
        for (const PdfWord& w : page.words)
            if (w.text == QLatin1String("4.23") && w.box.top() > Margin + 10 * MmPt &&
                w.box.left() > across->box.right())
                up = &w;
        QVERIFY2(up, qPrintable(text));
        const QPointF upTip(up->box.left() + 1 * MmPt, Margin + 0.4 * MmPt);
        QVERIFY2(inkNear(image, Dpi, upTip), qPrintable(describe(upTip)));
        // No mark's words over an item's label (each inside its item's box).
        for (const PdfWord& w : page.words)
            if (w.text == QLatin1String("Document") || w.text == QLatin1String("corner"))
                for (const PdfWord& other : page.words)
                    if (&other != &w && other.text != QLatin1String("Document") &&
                        other.text != QLatin1String("corner") &&
                        other.text != QLatin1String("4.23") && other.text != QLatin1String("mm") &&
                        other.text != QLatin1String("further") &&
                        other.text != QLatin1String("left"))
                        QVERIFY2(!w.box.intersects(other.box),
                                 qPrintable(w.text + QStringLiteral(" on ") + other.text));
    }

    // At the printer's scale too the sheet names an item whose box leaves the area: the
    // payee at 1200 x 4 dots, 684 dots wide, past the Letter sheet's 5100.
    void printerScaleCalibrationSheetNamesItemsLeavingTheArea()
    {
        const QString profile = writeFile(dir_, QStringLiteral("wide-sheet.ini"),
                                          "[Check Designer]\nPayOrderOf_Left=1200\n");

        const Run run = runBrivelo(
            {"--profile", profile, "--calibration-sheet", "check", "--orientation", "horizontal"});

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(run.jobs().front()));
        QVERIFY2(page.text().contains(
                     QStringLiteral("Beyond the printable area, printed only in part: Payee")),
                 qPrintable(page.text()));
        // The payee's box ends at 1200 + 171 pixels, past the 551 of the panel; the rest
        // are on it.
        QVERIFY2(!page.text().contains(QStringLiteral("Beyond the document's edge")),
                 qPrintable(page.text()));
    }

    // In true size the sheet names an item that lies in the printable area but leaves the
    // stock: the memo at 600 pixels, past the check's 152.4 mm (576 pixels).
    void calibrationSheetNamesItemsLeavingTheStock()
    {
        const QString profile =
            writeFile(dir_, QStringLiteral("stock-sheet.ini"),
                      "[Check Designer]\nMemo_Left=600\n[Printer Correction]\nScale=true-size\n");

        const Run run = runBrivelo({"--profile", profile, "--calibration-sheet", "check"});

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
        const QString text = readPdfPage(PrivateCups::waitForJob(run.jobs().front())).text();
        QVERIFY2(text.contains(QStringLiteral("Beyond the document's edge: Memo")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Beyond the printable area")), qPrintable(text));
    }

    // Any stored position prints or falls off the page; none wraps round onto it.
    void positionFarOffThePage()
    {
        const QString profile = writeFile(
            dir_, QStringLiteral("far.ini"),
            "[Check Designer]\nPayOrderOf_Left=536870912\nPayAmount_A_Left=-2147483648\n");
        const QString data = writeFile(dir_, QStringLiteral("far-data.ini"),
                                       "[Check]\nPayee=Far\nAmountInWords=Gone\nMemo=Near\n");

        const Run run =
            runBrivelo({QStringLiteral("--profile"), profile, QStringLiteral("--print"), data});

        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QList<Printed> printed = printedBy(run);
        QCOMPARE(printed.size(), 1);
        QVERIFY2(!printed[0].words.contains(QStringLiteral("Far")) &&
                     !printed[0].words.contains(QStringLiteral("Gone")) &&
                     printed[0].words.contains(QStringLiteral("Near")),
                 qPrintable(printed[0].words.join(QLatin1Char(' '))));
    }

    // The sheet on the raw queue (600 dpi, no margins, nothing turned): each item's label,
    // outline and cross where its text prints, the ruler figures every 10 mm from the
    // printable area's corner, and the line that says what is in force.
    void calibrationSheet_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("correction");
        QTest::addColumn<QString>("label");  // the item's first word
        QTest::addColumn<QPointF>("corner");  // where its text prints, points
        QTest::addColumn<QSizeF>("box");  // its outline, points
        QTest::addColumn<QSizeF>("pageSize");
        QTest::addColumn<QString>("summary");
        // Payee at (100, 50), designed 171 x 19: x 4 across, x 3 or 4 down, at 600 dpi.
        QTest::newRow("check, horizontally")
            << QStringList{"check", "--orientation", "horizontal"} << QByteArray() << "Payee"
            << QPointF(48, 24) << QSizeF(82.08, 9.12) << Portrait
            << "scale: printer (a designer pixel is 4 dots across, 4 down); correction: X +0.00 "
               "mm, Y +0.00 mm";
        QTest::newRow("check, vertically by default")
            << QStringList{"check"} << QByteArray() << "Payee" << QPointF(48, 18)
            << QSizeF(82.08, 6.84) << Landscape << "4 dots across, 3 down";
        QTest::newRow("check, corrected")
            << QStringList{"check", "--orientation=horizontal"}
            << QByteArray("Check_Offset_X=10\nCheck_Offset_Y=-2.5\n") << "Payee"
            << QPointF(48 + 10 * MmPt, 24 - 2.5 * MmPt) << QSizeF(82.08, 9.12) << Portrait
            << "correction: X +10.00 mm, Y -2.50 mm";
        // The receiver's name at its design place, designed 191 x 27, at 1/96 inch a pixel.
        const QPointF receiver = designPositions().value(QStringLiteral("Reciver_Name_Label"));
        QTest::newRow("envelope, true size")
            << QStringList{"envelope", "--orientation", "vertical"}
            << QByteArray("Scale=true-size\n") << "Receiver" << receiver * 0.75
            << QSizeF(143.25, 20.25) << Landscape
            << "scale: true size (a designer pixel is 1/96 inch)";
    }

    void calibrationSheet()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, correction);
        QFETCH(QString, label);
        QFETCH(QPointF, corner);
        QFETCH(QSizeF, box);
        QFETCH(QSizeF, pageSize);
        QFETCH(QString, summary);
        const QString profile = writeFile(dir_, QStringLiteral("sheet.ini"),
                                          PayeeProfile + "[Printer Correction]\n" + correction);

        const Run run =
            runBrivelo(QStringList{"--profile", profile, "--calibration-sheet"} + arguments);

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
        const QString pdf = PrivateCups::waitForJob(run.jobs().front());
        const PdfPage page = readPdfPage(pdf);
        QCOMPARE(page.size, pageSize);
        // The label just inside the box, 0.7 mm from the corner both ways.
        const PdfWord* word = page.find(label);
        QVERIFY2(word, qPrintable(page.text()));
        const QPointF labelAt = corner + QPointF(0.7 * MmPt, 0.7 * MmPt);
        VERIFY_NEAR(word->box.topLeft(), labelAt);
        // The outline's four sides and the cross's arms, drawn; inside the box, nothing
        // but the label.
        constexpr int Dpi = 288;
        const QImage image = renderPage(pdf, Dpi);
        QVERIFY(!image.isNull());
        const QRectF outline(corner, box);
        const QPointF ink[] = {
            {outline.center().x(), outline.top()},  {outline.center().x(), outline.bottom()},
            {outline.left(), outline.center().y()}, {outline.right(), outline.center().y()},
            corner - QPointF(1.5 * MmPt, 0),        corner - QPointF(0, 1.5 * MmPt),
        };
        for (const QPointF& at : ink)
            QVERIFY2(inkNear(image, Dpi, at),
                     qPrintable(QStringLiteral("no line at ") + describe(at)));
        const QPointF blank(outline.right() - 2, outline.bottom() - 2);
        QVERIFY2(!inkNear(image, Dpi, blank),
                 qPrintable(QStringLiteral("ink at ") + describe(blank)));

        // Figures every 10 mm along the top and the left, beside their marks.
        for (const int mm : {10, 20, 50}) {
            const QString figure = QString::number(mm);
            const double along = (mm + 0.4) * MmPt;
            const double in = 3.3 * MmPt;
            const auto at = [&](QPointF where) {
                for (const PdfWord& w : page.words)
                    if (w.text == figure && near(w.box.topLeft(), where))
                        return true;
                return false;
            };
            QVERIFY2(at({along, in}), qPrintable(figure + QStringLiteral(" mm, top")));
            QVERIFY2(at({in, along}), qPrintable(figure + QStringLiteral(" mm, left")));
            QVERIFY2(inkNear(image, Dpi, {mm * MmPt, 2.5 * MmPt}),
                     qPrintable(figure + QStringLiteral(" mm mark")));
        }
        const QString text = page.text();
        QVERIFY2(text.contains(QStringLiteral("resolution: 600 x 600 dpi")), qPrintable(text));
        QVERIFY2(text.contains(summary), qPrintable(text));
    }

    // A text that leaves the printable area is said on standard error at the printer's
    // scale too, and printed as far as it goes.
    void textLeavingThePageIsSaidAtThePrinterScale()
    {
        const QString payee(100, QLatin1Char('W'));
        const QString data = writeFile(dir_, QStringLiteral("long.ini"),
                                       "[Check]\nPayee=" + payee.toUtf8() + "\nMemo=Short\n");

        const Run run =
            runBrivelo({QStringLiteral("--print"), data, QStringLiteral("--profile"), profile_});

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err));
        QCOMPARE(run.err,
                 QStringLiteral("brivelo: warning: Check: \"%1\" leaves the printable area "
                                "and is printed only in part.\n")
                     .arg(payee));
    }

    // In true size a text that fits the printable area but not the stock is said too: the
    // words of 999,999,999.99, about 9 inches, on a 6-inch check along an 11-inch page.
    void textLeavingTheCheckIsSaid()
    {
        const QString profile = writeFile(dir_, QStringLiteral("true-size.ini"),
                                          "[Printer Correction]\nScale=true-size\n");
        const QString data = writeFile(dir_, QStringLiteral("large.ini"),
                                       "[Check]\nAmount=999999999.99\nOrientation=vertical\n");

        const Run run =
            runBrivelo({QStringLiteral("--print"), data, QStringLiteral("--profile"), profile});

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err));
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("brivelo: warning: Check: \"Nine hundred")),
                 qPrintable(run.err));
        QVERIFY2(lines[0].endsWith(QStringLiteral("\" leaves the check and prints past its edge.")),
                 qPrintable(run.err));
    }

    // A new user's run, with no profile at all, prints at true size: the payee at its
    // design place (55, 59) is 55/96 inch from the paper's edge.
    void noProfilePrintsAtTrueSize()
    {
        const QString usual =
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/brivelo/briveloprofile.ini");
        QFile::remove(usual);
        const QString data = writeFile(dir_, QStringLiteral("new-user.ini"),
                                       "[Check]\nPayee=Newcomer\nOrientation=horizontal\n");

        const Run run = runBrivelo({QStringLiteral("--print"), data});

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err));
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(run.jobs().front()));
        const PdfWord* word = page.find(QStringLiteral("Newcomer"));
        QVERIFY2(word, qPrintable(page.text()));
        VERIFY_NEAR(word->box.topLeft(), QPointF(55, 59) * 0.75);
        QVERIFY(!QFile::exists(usual));
    }

    // --print reads the profile --profile names; the usual one is never made.
    void profileOptionIsRead()
    {
        const QString data = writeFile(dir_, QStringLiteral("read.ini"),
                                       "[Check]\nPayee=Placed\nOrientation=horizontal\n");
        const QString usual =
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/brivelo/briveloprofile.ini");
        QFile::remove(usual);

        const Run run =
            runBrivelo({QStringLiteral("--print"), data, QStringLiteral("--profile"), profile_});

        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err));
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(run.jobs().front()));
        const PdfWord* word = page.find(QStringLiteral("Placed"));
        QVERIFY2(word, qPrintable(page.text()));
        VERIFY_NEAR(word->box.topLeft(), QPointF(48, 24));
        QVERIFY(!QFile::exists(usual));
        QFile file(profile_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), PayeeProfile);  // never written
    }

    // A command line the program does not take: a short usage on standard error, status 2,
    // and no window tried (there is no display to try one on).
    void refusedCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate"} << "unknown option --frobnicate";
        QTest::newRow("unknown option after a good one")
            << QStringList{"--profile", "p.ini", "-x"} << "unknown option -x";
        QTest::newRow("a stray argument")
            << QStringList{"file.ini"} << "unexpected argument file.ini";
        QTest::newRow("--print without its file")
            << QStringList{"--print"} << "--print needs a data file (- for standard input)";
        QTest::newRow("--profile without its file")
            << QStringList{"--profile"} << "--profile needs a file";
        QTest::newRow("a sheet of nothing")
            << QStringList{"--calibration-sheet"} << "--calibration-sheet needs check or envelope";
        QTest::newRow("a sheet of something else") << QStringList{"--calibration-sheet", "memo"}
                                                   << "--calibration-sheet needs check or envelope";
        QTest::newRow("a sideways sheet")
            << QStringList{"--calibration-sheet", "check", "--orientation", "sideways"}
            << "--orientation needs vertical or horizontal";
        QTest::newRow("an orientation for the wizard")
            << QStringList{"--orientation", "vertical"}
            << "--orientation goes with --calibration-sheet";
        QTest::newRow("both jobs") << QStringList{"--print", "-", "--calibration-sheet", "check"}
                                   << "--print and --calibration-sheet exclude each other";
        QTest::newRow("a table for the wizard")
            << QStringList{"--csv"} << "--csv goes with --print or --register";
        QTest::newRow("slot nought") << QStringList{"--print", "-", "--first-slot", "0"}
                                     << "--first-slot needs a slot (a whole number from 1)";
        QTest::newRow("a slot that is no number")
            << QStringList{"--print", "-", "--first-slot", "top"}
            << "--first-slot needs a slot (a whole number from 1)";
        QTest::newRow("a first slot of the calibration sheet")
            << QStringList{"--calibration-sheet", "check", "--first-slot", "2"}
            << "--first-slot goes with --print";
        QTest::newRow("a PDF of the calibration sheet")
            << QStringList{"--calibration-sheet", "check", "--output", "s.pdf"}
            << "--output goes with --print";
        QTest::newRow("a printer for the wizard")
            << QStringList{"--printer", "LJ"}
            << "--printer goes with --print or --calibration-sheet";
        QTest::newRow("--printer without its name")
            << QStringList{"--print", "-", "--printer="}
            << "--printer needs a printer: NAME or NAME/INSTANCE";
        QTest::newRow("--output without its file")
            << QStringList{"--print", "-", "--output"} << "--output needs a file";
        QTest::newRow("a separator that tables do not use")
            << QStringList{"--print", "-", "--csv-separator", "|"}
            << "--csv-separator needs , or ; or tab";
        QTest::newRow("a column skipped in the wizard")
            << QStringList{"--ignore-column", "Supplier"} << "--ignore-column goes with --print";
    }

    void refusedCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);

        const Run run = runBrivelo(arguments);

        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        const QStringList lines = run.err.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("brivelo: ") + reason);
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("Usage: brivelo")), qPrintable(run.err));
    }

    void helpDescribesTheOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
    }

    void helpDescribesTheOptions()
    {
        QFETCH(QString, option);
        const Run run = runBrivelo({option});
        QCOMPARE(run.status, 0);
        for (const char* word : {"--print", "--calibration-sheet", "--orientation", "--profile",
                                 "[Printer Correction]", "Scale=true-size", "Check_Offset_X"})
            QVERIFY2(run.out.contains(QLatin1String(word)), word);
    }

    // The environment of a run in the language of `lang`, as a desktop session sets it.
    static QProcessEnvironment inLanguage(const QString& lang)
    {
        QProcessEnvironment language;
        language.insert(QStringLiteral("LANG"), lang);
        language.insert(QStringLiteral("LC_ALL"), QString());
        language.insert(QStringLiteral("LANGUAGE"), QString());
        return language;
    }

    // A refusal in the person's language, with what was typed as the very bytes typed (a
    // Latin-1 "é" and a byte that is no text at all), then the short usage and the hint
    // in that language.
    void refusalSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("usage");  // its first line
        QTest::addColumn<QByteArray>("hint");
        const QByteArray option("--caf\xe9\xff");
        const QByteArray stray("caf\xe9\xff.ini");
        const QByteArray french("Utilisation : brivelo [--profile FICHIER]\n");
        const QByteArray frenchHint("Essayez « brivelo --help » pour en savoir plus.\n");
        const QByteArray spanish("Uso: brivelo [--profile ARCHIVO]\n");
        const QByteArray spanishHint("Pruebe «brivelo --help» para más información.\n");
        QTest::newRow("French, unknown option")
            << "fr_FR.UTF-8" << QByteArrayList{"--profile", "p.ini", option}
            << "brivelo: option inconnue " + option << french << frenchHint;
        QTest::newRow("French, stray argument")
            << "fr_FR.UTF-8" << QByteArrayList{stray} << "brivelo: argument inattendu " + stray
            << french << frenchHint;
        QTest::newRow("French, no check number")
            << "fr_FR.UTF-8" << QByteArrayList{"--void", "z\xe9ro"}
            << QByteArray("brivelo: --void demande un numéro de chèque (un nombre entier "
                          "supérieur à 0)")
            << french << frenchHint;
        QTest::newRow("French, a value for a switch, in Qt's words")
            << "fr_FR.UTF-8" << QByteArrayList{"--csv=x"}
            << QByteArray("brivelo: Valeur inattendue après \"--csv\".") << french << frenchHint;
        QTest::newRow("Spanish of Mexico, unknown option")
            << "es_MX.UTF-8" << QByteArrayList{option} << "brivelo: opción desconocida " + option
            << spanish << spanishHint;
        QTest::newRow("Spanish of Mexico, misplaced option")
            << "es_MX.UTF-8" << QByteArrayList{"--csv"}
            << QByteArray("brivelo: --csv va con --print o --register") << spanish << spanishHint;
        QTest::newRow("English, unknown option")
            << "C.UTF-8" << QByteArrayList{option} << "brivelo: unknown option " + option
            << QByteArray("Usage: brivelo [--profile FILE]\n")
            << QByteArray("Try 'brivelo --help' for more.\n");
    }

    void refusalSpeaksTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, usage);
        QFETCH(QByteArray, hint);
        // The shell passes the bytes on as they are; QProcess would take them for text.
        QString script = QStringLiteral("exec \"$0\"");
        for (const QByteArray& argument : arguments) {
            QString octal;
            for (const char byte : argument)
                octal += QStringLiteral("\\%1").arg(uchar(byte), 3, 8, QLatin1Char('0'));
            script += QStringLiteral(" \"$(printf '%1')\"").arg(octal);
        }
        QProcess process;
        process.setProcessEnvironment(runEnvironment(PrivateCups::RawQueue, inLanguage(lang)));
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"), script, QStringLiteral(BRIVELO_BINARY)});
        QVERIFY(process.waitForFinished(120000));

        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(err.startsWith(reason + '\n' + usage), err.constData());
        QVERIFY2(err.endsWith(hint), err.constData());
    }

    // The help in the person's language names every option, section and key of the
    // English one, spelt as they are typed, and fills in the data file's keys.
    void helpSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("usage");
        QTest::newRow("French") << "fr_FR.UTF-8"
                                << "Utilisation : brivelo";
        QTest::newRow("French of Canada") << "fr_CA.UTF-8"
                                          << "Utilisation : brivelo";
        QTest::newRow("Spanish of Mexico") << "es_MX.UTF-8"
                                           << "Uso: brivelo";
    }

    void helpSpeaksTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, usage);
        const Run english = runProgram(QStringLiteral(BRIVELO_BINARY), {QStringLiteral("--help")},
                                       PrivateCups::RawQueue, {}, inLanguage("C.UTF-8"));
        const Run run = runProgram(QStringLiteral(BRIVELO_BINARY), {QStringLiteral("--help")},
                                   PrivateCups::RawQueue, {}, inLanguage(lang));

        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith(usage), qPrintable(run.out));
        QVERIFY2(!run.out.contains(QLatin1String("Fills in a bank check")), qPrintable(run.out));
        // Options (-h, --print), sections ([Printer Correction]), keys (Scale=, SenderName).
        static const QRegularExpression Typed(QStringLiteral(
            "(?<![\\w-])--?[a-z][a-z-]*|\\[[A-Z][a-z]+(?: [A-Z][a-z]+)*\\]|\\b\\w+=|\\b[A-Z]"
            "[a-z]+[A-Z_]\\w*"));
        QStringList names;
        for (auto it = Typed.globalMatch(english.out); it.hasNext();)
            names.append(it.next().captured());
        names.removeDuplicates();
        QVERIFY2(names.size() > 40, qPrintable(names.join(u' ')));
        for (const QString& name : names)
            QVERIFY2(run.out.contains(name), qPrintable(name));
    }

    // What a script meets with nobody watching: each way it could be let down ends with a
    // status and one line, never a hang, never a partly read file taken as printed.
    void slowPipePrintsTheWholeFile()
    {
        const QString script = QStringLiteral(
            "{ printf '[Check]\\n'; sleep 0.3; printf 'Payee=Bob Smith\\n'; } | \"$0\" --print -");
        const Run run = runProgram(QStringLiteral("sh"),
                                   {QStringLiteral("-c"), script, QStringLiteral(BRIVELO_BINARY)},
                                   PrivateCups::RawQueue);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QList<Printed> printed = printedBy(run);
        QCOMPARE(printed.size(), 1);
        QVERIFY2(printed[0].words.contains(QStringLiteral("Smith")),
                 qPrintable(printed[0].words.join(' ')));
    }

    void unusableProfileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("mode");  // the arguments besides --profile
        QTest::addColumn<QString>("reason");
        const QStringList print{QStringLiteral("--print"), QStringLiteral("DATA")};
        const QStringList sheet{QStringLiteral("--calibration-sheet"), QStringLiteral("check")};
        QTest::newRow("missing, print") << "missing" << print << "No such file or directory";
        QTest::newRow("missing, sheet") << "missing" << sheet << "No such file or directory";
        QTest::newRow("a folder, print") << "folder" << print << "it is a folder";
        QTest::newRow("a FIFO, sheet") << "fifo" << sheet << "it is not a regular file";
        QTest::newRow("unreadable, print") << "unreadable" << print << "Permission denied";
        // The wizard starts without the file and makes it on save, but refuses one it
        // could never read or replace, before any window opens (and with no display here).
        QTest::newRow("a folder, wizard") << "folder" << QStringList() << "it is a folder";
    }

    void unusableProfileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, mode);
        QFETCH(QString, reason);
        // Root reads a file whatever its mode: as root, the case runs in a child without
        // that power.
        if (kind == QLatin1String("unreadable") && !permissionsBind())
            return runCaseWherePermissionsBind();
        QTemporaryDir dir;
        const QString profile = dir.filePath(QStringLiteral("profile.ini"));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("profile.ini")));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(profile).constData(), 0600), 0);
        if (kind == QLatin1String("unreadable")) {
            writeFile(dir, QStringLiteral("profile.ini"), PayeeProfile);
            QVERIFY(QFile::setPermissions(profile, QFileDevice::WriteOwner));
        }
        const QString data = writeFile(dir, QStringLiteral("data.ini"), "[Check]\nPayee=Acme\n");
        mode.replaceInStrings(QStringLiteral("DATA"), data);

        const Run run = runBrivelo(mode + QStringList{QStringLiteral("--profile"), profile});

        QCOMPARE(run.status, 2);
        QCOMPARE(
            run.err,
            QStringLiteral("brivelo: the profile %1 cannot be used: %2\n").arg(profile, reason));
        QVERIFY2(run.jobs().isEmpty(), qPrintable(run.out));
    }

    // The profile's refusal follows LANG too: the wizard says it before it has a window or
    // a display, the command line before it reads anything else.
    void unusableProfileSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("mode");  // the arguments besides --profile
        QTest::addColumn<QString>("message");  // %1: the profile
        QTest::newRow("wizard, French")
            << "fr_FR.UTF-8" << QStringList()
            << "brivelo: le profil %1 est inutilisable : c'est un dossier\n";
        QTest::newRow("calibration sheet, Spanish of Mexico")
            << "es_MX.UTF-8"
            << QStringList{QStringLiteral("--calibration-sheet"), QStringLiteral("check")}
            << "brivelo: el perfil %1 no se puede usar: es una carpeta\n";
    }

    void unusableProfileSpeaksTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, mode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString profile = dir.filePath(QStringLiteral("profile.ini"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("profile.ini")));
        QProcessEnvironment language;
        language.insert(QStringLiteral("LANG"), lang);
        language.insert(QStringLiteral("LC_ALL"), QString());
        language.insert(QStringLiteral("LANGUAGE"), QString());

        const Run run = runProgram(QStringLiteral(BRIVELO_BINARY),
                                   mode + QStringList{QStringLiteral("--profile"), profile},
                                   PrivateCups::RawQueue, {}, language);

        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, message.arg(profile));
    }

    // A paused printer holds the job: the run says where it waits and still succeeds, and
    // the job prints once the printer is resumed.
    void pausedPrinterHoldsTheJob()
    {
        const QString queue = PrivateCups::PausableCommandLineQueue;
        QVERIFY(PrivateCups::pause(queue, QStringLiteral("Loading check stock")));
        const auto resume = qScopeGuard([&] { PrivateCups::resume(queue); });
        const QString data = writeFile(dir_, QStringLiteral("held.ini"), "[Check]\nPayee=Held\n");

        const Run run = runBrivelo({QStringLiteral("--print"), data}, queue);

        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.err, QStringLiteral("brivelo: The Check waits in the queue of \"%1\", which "
                                         "is paused: Loading check stock. It prints when the "
                                         "printer is resumed (\"cupsenable %1\").\n")
                              .arg(queue));
        QCOMPARE(run.jobs().size(), 1);
        QVERIFY(PrivateCups::resume(queue));
        QVERIFY(!PrivateCups::waitForJob(run.jobs().first()).isEmpty());
    }

    // A queue behind a login: with no terminal the run ends at once, naming the queue; on
    // a terminal the person is asked as lp asks, and what they give is what the spooler
    // gets.
    void loginWithoutTerminalFailsAtOnce()
    {
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), loginSpooler());
        QVERIFY(spooler.listening());
        QElapsedTimer took;
        took.start();

        const Run run =
            runProgram(QStringLiteral(BRIVELO_BINARY), {QStringLiteral("--print"), checkData()},
                       PrivateCups::RawQueue, {}, spoolerEnvironment(spooler));

        QCOMPARE(run.status, 1);
        QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(run.err, QStringLiteral("brivelo: The print spooler at %1 asks for a user name "
                                         "and password for the printer \"%2\", and none was "
                                         "given. The check of row 1 (Locked) was not printed; "
                                         "documents of the run handed over: 0 of 1, not handed "
                                         "over: 1.\n")
                              .arg(QFile::decodeName(spooler.socket()), PrivateCups::RawQueue));
        QVERIFY(spooler.loginsReceived().isEmpty());
    }

    void loginOnTerminal_data()
    {
        QTest::addColumn<QByteArray>("user");  // typed at the prompt; empty: the offered one
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("status");
        QTest::newRow("the right login") << QByteArray("brivelo-user") << QByteArray("s3cret") << 0;
        QTest::newRow("refused") << QByteArray("brivelo-user") << QByteArray("wrong") << 1;
    }

    void loginOnTerminal()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, password);
        QFETCH(int, status);
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), loginSpooler());
        QVERIFY(spooler.listening());

        const Run run =
            runOnTerminal({QStringLiteral("--print"), checkData()}, spoolerEnvironment(spooler),
                          {{"]:", user}, {"?", password}}, 40000);

        QVERIFY2(run.status == status, qPrintable(run.out));
        QVERIFY2(run.out.contains(QLatin1String("User name [")), qPrintable(run.out));
        QVERIFY2(
            run.out.contains(QStringLiteral("Password for %1 on ").arg(QString::fromUtf8(user))),
            qPrintable(run.out));
        QVERIFY2(!run.out.contains(QString::fromUtf8(password)), "the password was echoed");
        QVERIFY(spooler.loginsReceived().contains(user + ':' + password));
        if (status == 0)
            QVERIFY2(run.out.contains(QLatin1String("\tcheck\tbrivelo-raw\t")),
                     qPrintable(run.out));
        else
            QVERIFY2(run.out.contains(QLatin1String("refused the user name and password")),
                     qPrintable(run.out));
    }

    // A queue that asks for a login asks once in a run: the later documents go with the
    // login given, from memory.
    void loginOnceForTheRun()
    {
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), loginSpooler());
        QVERIFY(spooler.listening());
        const QString table = writeFile(dir, QStringLiteral("five.csv"),
                                        "Payee,ReceiverName\nOne,Uno\nTwo,Dos\nThree,\n");

        const Run run =
            runOnTerminal({QStringLiteral("--print"), table}, spoolerEnvironment(spooler),
                          {{"]:", "brivelo-user"}, {"?", "s3cret"}}, 60000);

        QVERIFY2(run.status == 0, qPrintable(run.out));
        QCOMPARE(run.out.count(QLatin1String("User name [")), 1);
        QCOMPARE(run.out.count(QLatin1String("Password for ")), 1);
        QCOMPARE(
            run.out.count(QRegularExpression(QStringLiteral("\t(check|envelope)\tbrivelo-raw\t"))),
            5);
    }

    // The wizard's Finish and --print of the same texts and layout give the same page.
    void wizardAndCommandLinePrintTheSamePage_data()
    {
        QTest::addColumn<bool>("envelope");
        QTest::newRow("check") << false;
        QTest::newRow("envelope") << true;
    }

    void wizardAndCommandLinePrintTheSamePage()
    {
        QFETCH(bool, envelope);
        QTemporaryDir dir;
        const QString profile = writeFile(
            dir, QStringLiteral("profile.ini"),
            PayeeProfile + "[Envelop Designer]\nReciver_Name_Left=300\nReciver_Name_Top=90\n");
        const QString data = writeFile(
            dir, QStringLiteral("data.ini"),
            envelope ? "[Envelope]\nSenderName=Me\nSenderAddress2=Here\nReceiverName=You There\n"
                       "ReceiverAddress3=Far Away\nOrientation=horizontal\n"
                     : "[Check]\nPayee=Acme Ltd\nDate=1/2/2025\nAmount=**160.00\n"
                       "AmountInWords=Sixty only\nMemo=Rent\n");
        const Run run =
            runBrivelo({QStringLiteral("--print"), data, QStringLiteral("--profile"), profile});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.jobs().size(), 1);

        qputenv("PRINTER", PrivateCups::RawQueue.toUtf8());
        useBriveloProfile(QFile::encodeName(profile));
        int wizardJob = 0;
        {
            const ProgramWindows windows;
            BriveloForm->LoadBriveloProfile();
            const std::pair<QLineEdit*, const char*> fields[] = {
                {BriveloForm->Pay_Order_Of_Edit, "Acme Ltd"},
                {BriveloForm->Check_Date_Edit, "1/2/2025"},
                {BriveloForm->Pay_Amount_d_Edit, "**160.00"},
                {BriveloForm->Pay_Amount_A_Edit, "Sixty only"},
                {BriveloForm->Memo_Edit, "Rent"},
                {BriveloForm->Sender_Name_Edit, "Me"},
                {BriveloForm->Sender_Addr_Edit2, "Here"},
                {BriveloForm->Reciver_Name_Edit, "You There"},
                {BriveloForm->Reciver_Addr_Edit3, "Far Away"}};
            for (const auto& [field, text] : fields)
                field->setText(QString::fromUtf8(text));
            BriveloForm->Print_the_env_horizontally->setChecked(true);
            BriveloForm->UpdateAllBrivelo();
            if (envelope)
                BriveloForm->PrintTheEnvelop();
            else
                BriveloForm->PrintTheCheck();
            wizardJob = printing::printer().lastJobId();
        }
        useBriveloProfile({});
        qunsetenv("PRINTER");

        const PdfPage fromWizard = readPdfPage(PrivateCups::waitForJob(wizardJob));
        const PdfPage fromCommandLine = readPdfPage(PrivateCups::waitForJob(run.jobs().first()));
        QCOMPARE(fromCommandLine.size, fromWizard.size);
        QCOMPARE(fromCommandLine.text(), fromWizard.text());
        QVERIFY(fromWizard.words.size() >= 5);
        for (qsizetype i = 0; i < fromWizard.words.size(); ++i)
            QCOMPARE(fromCommandLine.words[i].box, fromWizard.words[i].box);
    }

    // A table of three payments (rows 2 to 4 of the sheet): the checks first in row order
    // on the default queue, then the envelopes on the queue [Printers] names; each its own
    // job, named for a person, with the words spelt out, and a line each on standard output.
    void printsTableToTwoQueues()
    {
        const QString profile = writeFile(
            dir_, QStringLiteral("printers.ini"),
            PayeeProfile + "[Printers]\nEnvelop=" + PrivateCups::Pdf300Queue.toUtf8() + "\n");
        const QString table = writeFile(
            dir_, QStringLiteral("payments.csv"),
            "\xEF\xBB\xBFPayee,Amount,Memo,ReceiverName,ReceiverAddress1\r\n"
            "Harbour Street Bakery,\"$1,234.56\",Invoice 77,Harbour Street Bakery,12 Harbour St\r\n"
            "Mill Lane Joinery,**60,,,\r\n"
            ",,,Ada Lovelace,\"Flat 2, Ockham\"\r\n");

        const Run run =
            runBrivelo({QStringLiteral("--print"), table, QStringLiteral("--profile"), profile});

        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));  // no terminal: no progress
        const QList<int> jobs = run.jobs();
        QCOMPARE(jobs.size(), 4);
        // Other tests print on the same queues meanwhile: each job names its own.
        for (qsizetype i = 0; i < jobs.size(); ++i)
            QCOMPARE(PrivateCups::waitForJob(jobs[i]).isEmpty()
                         ? QString()
                         : PrivateCups::jobOptions(jobs[i]).value(QStringLiteral("printer")),
                     i < 2 ? PrivateCups::RawQueue : PrivateCups::Pdf300Queue);
        const QString raw = PrivateCups::RawQueue;
        const QString pdf300 = PrivateCups::Pdf300Queue;
        const QStringList expected{
            QStringLiteral("2\tcheck\t%1\t%2\tHarbour Street Bakery\t1234.56")
                .arg(raw)
                .arg(jobs[0]),
            QStringLiteral("3\tcheck\t%1\t%2\tMill Lane Joinery\t60.00").arg(raw).arg(jobs[1]),
            QStringLiteral("2\tenvelope\t%1\t%2\tHarbour Street Bakery\t1234.56")
                .arg(pdf300)
                .arg(jobs[2]),
            QStringLiteral("4\tenvelope\t%1\t%2\tAda Lovelace\t").arg(pdf300).arg(jobs[3]),
        };
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);

        const QStringList titles{"Check 2: Harbour Street Bakery", "Check 3: Mill Lane Joinery",
                                 "Envelope 2: Harbour Street Bakery", "Envelope 4: Ada Lovelace"};
        const QList<QStringList> texts{{"Harbour Street Bakery", "$1,234.56",
                                        "One thousand two hundred thirty-four and 56/100",
                                        "Invoice 77"},
                                       {"Mill Lane Joinery", "**60", "Sixty and 00/100"},
                                       {"Harbour Street Bakery", "12 Harbour St"},
                                       {"Ada Lovelace", "Flat 2, Ockham"}};
        for (qsizetype i = 0; i < jobs.size(); ++i) {
            const QString pageText = readPdfPage(PrivateCups::waitForJob(jobs[i])).text();
            // The title carries the register's row: "... [r412]".
            const QString title =
                PrivateCups::jobOptions(jobs[i]).value(QStringLiteral("job-title"));
            QVERIFY2(QRegularExpression(QRegularExpression::escape(titles[i]) +
                                        QStringLiteral(" \\[r\\d+\\]"))
                         .match(title)
                         .hasMatch(),
                     qPrintable(title));
            for (const QString& text : texts[i])
                QVERIFY2(pageText.contains(text), qPrintable(pageText));
        }
    }

    // A table on three-per-page stock: consecutive checks fill the slots of a sheet, one
    // job a sheet, each check's texts at its slot's corner plus their layout place, on a
    // queue with margins and one without; the data says no orientation, so the stock's
    // (horizontal) counts. --first-slot begins the first sheet further down; a slot the
    // run leaves empty prints nothing.
    void tableFillsSheets_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("firstSlot");
        QTest::addColumn<QList<int>>("sheetSizes");
        QTest::newRow("7 checks, margins")
            << PrivateCups::PdfQueue << 7 << 1 << QList<int>{3, 3, 1};
        QTest::newRow("7 checks, no margins")
            << PrivateCups::RawQueue << 7 << 1 << QList<int>{3, 3, 1};
        QTest::newRow("4 checks from slot 3")
            << PrivateCups::PdfQueue << 4 << 3 << QList<int>{1, 3};
    }

    void tableFillsSheets()
    {
        QFETCH(QString, queue);
        QFETCH(int, checks);
        QFETCH(int, firstSlot);
        QFETCH(QList<int>, sheetSizes);
        const QString profile =
            writeFile(dir_, QStringLiteral("sheets.ini"),
                      PayeeProfile + "Memo_Left=80\nMemo_Top=200\n"
                                     "[Printer Correction]\nScale=true-size\n"
                                     "Check_Offset_X=1.5\nCheck_Offset_Y=2\n"
                                     "[Stock]\nCheck_Format=business-checks-3-letter\n");
        QByteArray rows = "Payee,Amount,Memo\n";
        for (int i = 1; i <= checks; ++i)
            rows += QStringLiteral("Payee%1,%1.00,Memo%1\n").arg(i).toUtf8();
        // A table of its own each time: the register would leave a printed one out.
        const QString table =
            writeFile(dir_,
                      QStringLiteral("sheets-%1.csv")
                          .arg(QString::number(qHash(QString::fromUtf8(QTest::currentDataTag())))),
                      rows);
        QStringList arguments{"--profile", profile, "--print", table};
        if (firstSlot != 1)
            arguments << "--first-slot" << QString::number(firstSlot);
        const Run run = runBrivelo(arguments, queue);
        QVERIFY2(run.status == 0, qPrintable(run.err + run.out));
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), checks);
        QList<int> jobs = run.jobs();
        QList<int> sheets;
        for (const int job : jobs)
            if (sheets.isEmpty() || sheets.back() != job)
                sheets << job;
        QCOMPARE(sheets.size(), sheetSizes.size());
        const QueueGeometry geometry = PrivateCups::geometry(queue);
        const double slotMm = 88.9;
        int check = 0;
        for (qsizetype sheet = 0; sheet < sheets.size(); ++sheet) {
            const PdfPage page = readPdfPage(PrivateCups::waitForJob(sheets[sheet]));
            QCOMPARE(page.size, Portrait);
            // Only the sheet's own checks are on it.
            QCOMPARE(int(page.text().count(QStringLiteral("Payee"))), sheetSizes[sheet]);
            for (int n = 0; n < sheetSizes[sheet]; ++n) {
                ++check;
                const int slot = (sheet == 0 ? firstSlot : 1) + n;
                QCOMPARE(lines[check - 1].section(QLatin1Char('\t'), 6),
                         QStringLiteral("slot %1").arg(slot));
                QCOMPARE(lines[check - 1].section(QLatin1Char('\t'), 3, 3).toInt(), sheets[sheet]);
                const QPointF slotPt(0, (slot - 1) * slotMm * MmPt);
                const QPointF offset(1.5 * MmPt, 2 * MmPt);
                const PdfWord* payee = page.find(QStringLiteral("Payee%1").arg(check));
                const PdfWord* memo = page.find(QStringLiteral("Memo%1").arg(check));
                QVERIFY2(payee && memo, qPrintable(page.text()));
                VERIFY_NEAR(geometry.readingCorner(*payee, page.size, false),
                            slotPt + offset + QPointF(75, 37.5), 0.3 * MmPt);
                VERIFY_NEAR(geometry.readingCorner(*memo, page.size, false),
                            slotPt + offset + QPointF(60, 150), 0.3 * MmPt);
            }
        }
        QCOMPARE(check, checks);
    }

    // The job asks for the format's paper, whatever the queue's default: laid out on it,
    // with the queue's printable area of it, and carrying it as its media. Without
    // [Stock] the queue's paper stays.
    void jobAsksForTheFormatsPaper_data()
    {
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QSizeF>("pageSize");
        QTest::addColumn<QString>("media");
        QTest::newRow("A4 cheque on a Letter queue")
            << QByteArray("[Stock]\nCheck_Format=cheque-a4\n") << PrivateCups::PdfQueue
            << QSizeF(595, 842) << QStringLiteral("iso_a4_210x297mm");
        QTest::newRow("Letter sheet of three on an A4 queue")
            << QByteArray("[Stock]\nCheck_Format=business-checks-3-letter\n")
            << PrivateCups::Pdf300Queue << QSizeF(612, 792) << QStringLiteral("na_letter_8.5x11in");
        QTest::newRow("no [Stock] on an A4 queue")
            << QByteArray() << PrivateCups::Pdf300Queue << QSizeF(595, 842) << QString();
    }

    void jobAsksForTheFormatsPaper()
    {
        QFETCH(QByteArray, stock);
        QFETCH(QString, queue);
        QFETCH(QSizeF, pageSize);
        QFETCH(QString, media);
        const QString profile =
            writeFile(dir_, QStringLiteral("paper.ini"),
                      PayeeProfile + "[Printer Correction]\nScale=true-size\n" + stock);
        const QString data = writeFile(dir_, QStringLiteral("paper-data.ini"),
                                       "[Check]\nPayee=Alpha\nOrientation=horizontal\n");
        const Run run = runBrivelo({"--profile", profile, "--print", data}, queue);
        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err + run.out));
        const int job = run.jobs().front();
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(job));
        QCOMPARE(QSizeF(qRound(page.size.width()), qRound(page.size.height())), pageSize);
        if (!media.isEmpty()) {
            const QString options = PrivateCups::jobOptions(job).value(QStringLiteral("options"));
            QVERIFY2(options.split(QLatin1Char(' ')).contains(QStringLiteral("media=") + media),
                     qPrintable(options));
        }
        const PdfWord* word = page.find(QStringLiteral("Alpha"));
        QVERIFY2(word, qPrintable(page.text()));
        VERIFY_NEAR(PrivateCups::geometry(queue).readingCorner(*word, page.size, false),
                    QPointF(75, 37.5), 0.3 * MmPt);
    }

    // The calibration sheet of three-per-page stock draws the layout in every slot, each
    // moved by its slot's corner; --output with no spooler shows whole sheets: a page a
    // sheet, on the format's paper (Letter), the checks in their slots.
    void sheetsOnTheCalibrationSheetAndTheOutput()
    {
        const QString profile =
            writeFile(dir_, QStringLiteral("sheets-calibration.ini"),
                      PayeeProfile + "[Printer Correction]\nScale=true-size\n"
                                     "[Stock]\nCheck_Format=business-checks-3-letter\n");
        const Run sheet = runBrivelo(
            {"--profile", profile, "--calibration-sheet", "check", "--orientation", "horizontal"});
        QVERIFY2(sheet.status == 0 && sheet.jobs().size() == 1, qPrintable(sheet.err + sheet.out));
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(sheet.jobs().front()));
        QList<QPointF> labels;
        for (const PdfWord& word : page.words)
            if (word.text == QLatin1String("Payee"))
                labels << word.box.topLeft();
        QCOMPARE(labels.size(), 3);
        std::sort(labels.begin(), labels.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        for (int slot = 0; slot < 3; ++slot)
            VERIFY_NEAR(labels[slot], QPointF(75 + 0.7 * MmPt, 37.5 + (0.7 + slot * 88.9) * MmPt),
                        0.3 * MmPt);

        QProcessEnvironment extra;
        extra.insert(QStringLiteral("CUPS_SERVER"), dir_.filePath(QStringLiteral("none.sock")));
        const QString table = writeFile(dir_, QStringLiteral("sheets-output.csv"),
                                        "Payee,Amount\nAlpha,1.00\nBravo,2.00\nCharlie,3.00\n"
                                        "Delta,4.00\n");
        const QString pdf = dir_.filePath(QStringLiteral("sheets.pdf"));
        const Run output = runProgram(QStringLiteral(BRIVELO_BINARY),
                                      {"--print", table, "--profile", profile, "--output", pdf},
                                      PrivateCups::RawQueue, {}, extra);
        QVERIFY2(output.status == 0, qPrintable(output.err));
        QVERIFY2(output.err.contains(QStringLiteral("the check on Letter (the stock's format)")),
                 qPrintable(output.err));
        const QStringList pageOf = {"1", "1", "1", "2"};
        const QStringList lines = output.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i].section(QLatin1Char('\t'), 3, 3), pageOf[i]);
        const PdfPage first = readPdfPage(pdf, 1);
        const PdfPage second = readPdfPage(pdf, 2);
        QCOMPARE(first.size, Portrait);
        QCOMPARE(second.size, Portrait);
        const QStringList payees{"Alpha", "Bravo", "Charlie"};
        for (qsizetype slot = 0; slot < payees.size(); ++slot) {
            const PdfWord* word = first.find(payees[slot]);
            QVERIFY2(word, qPrintable(first.text()));
            VERIFY_NEAR(word->box.topLeft(), QPointF(75, 37.5 + slot * 88.9 * MmPt), 0.3 * MmPt);
        }
        QVERIFY2(second.find(QStringLiteral("Delta")) && !second.find(QStringLiteral("Alpha")),
                 qPrintable(second.text()));
    }

    // What cannot print as asked stops the run before any job, with status 2 and a line
    // naming the file, the line and the key (or the option).
    void badStockIsRefused_data()
    {
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown format")
            << QByteArray("Check_Format=no-such-stock\n") << QStringList()
            << QStringLiteral("profile-bad.ini:5: [Stock] Check_Format=no-such-stock: there is "
                              "no stock format \"no-such-stock\"");
        QTest::newRow("a name reaching out")
            << QByteArray("Check_Format=../../etc/passwd\n") << QStringList()
            << QStringLiteral("profile-bad.ini:5: [Stock] Check_Format=../../etc/passwd: ");
        QTest::newRow("an envelope's format for the check")
            << QByteArray("Check_Format=envelope-10\n") << QStringList()
            << QStringLiteral("profile-bad.ini:5: [Stock] Check_Format=envelope-10: it is a "
                              "format of envelopes");
        QTest::newRow("a slot beyond the format's")
            << QByteArray("Check_Format=business-checks-3-letter\nCheck_Slot=4\n") << QStringList()
            << QStringLiteral("profile-bad.ini:6: [Stock] Check_Slot=4: the format "
                              "business-checks-3-letter has 3 slot(s)");
        QTest::newRow("a slot that is no number")
            << QByteArray("Check_Slot=top\n") << QStringList()
            << QStringLiteral(
                   "profile-bad.ini:5: [Stock] Check_Slot=top: a slot is a whole number");
        QTest::newRow("a format file that is wrong")
            << QByteArray("Check_Format=overlapping\n") << QStringList()
            << QStringLiteral("profile-bad.ini:5: [Stock] Check_Format=overlapping: ");
        QTest::newRow("--first-slot beyond the sheet")
            << QByteArray("Check_Format=business-checks-3-letter\n")
            << QStringList{"--first-slot", "4"}
            << QStringLiteral(
                   "--first-slot 4: the stock format business-checks-3-letter has 3 slot(s)");
        QTest::newRow("--first-slot without a format")
            << QByteArray() << QStringList{"--first-slot", "2"}
            << QStringLiteral(
                   "--first-slot 2: a profile without [Stock] Check_Format= has 1 slot(s)");
    }

    void badStockIsRefused()
    {
        QFETCH(QByteArray, stock);
        QFETCH(QStringList, options);
        QFETCH(QString, says);
        QTemporaryDir data;
        QDir(data.path()).mkpath(QStringLiteral("brivelo/stock"));
        writeFile(data, QStringLiteral("brivelo/stock/overlapping.ini"),
                  "[Stock Format]\nTitle=Overlapping\nDocument=check\nPaper_Width=215.9\n"
                  "Paper_Height=279.4\nDocument_Width=215.9\nDocument_Height=88.9\n"
                  "Orientation=horizontal\nSlot1=0,0\nSlot2=0,50\n");
        const QString profile =
            writeFile(dir_, QStringLiteral("profile-bad.ini"), PayeeProfile + "[Stock]\n" + stock);
        const QString dataFile =
            writeFile(dir_, QStringLiteral("bad-stock.ini"), "[Check]\nPayee=Never printed\n");
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        int jobRequests = -1;
        const QByteArray server = qgetenv("CUPS_SERVER");
        Run run;
        {
            QTemporaryDir relayDir;
            StandInSpooler relay(relayDir.path(), {StandInSpooler::Mode::Relay});
            QVERIFY(relay.listening());
            qputenv("CUPS_SERVER", relay.socket());
            const auto back = qScopeGuard([&] { qputenv("CUPS_SERVER", server); });
            run = runProgram(QStringLiteral(BRIVELO_BINARY),
                             QStringList{"--profile", profile, "--print", dataFile} + options,
                             PrivateCups::RawQueue, {}, extra);
            jobRequests = 0;
            for (const StandInSpooler::IppRequest& request : relay.ippRequests())
                if (request.operation == IPP_OP_CREATE_JOB || request.operation == IPP_OP_PRINT_JOB)
                    ++jobRequests;
        }
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QCOMPARE(run.out, QString());
        QCOMPARE(jobRequests, 0);
    }

    // The formats there are, built in and the user's own, one a line; a broken file of the
    // user's is named, and the status says so.
    void stockFormatsAreListed()
    {
        QTemporaryDir data;
        QDir(data.path()).mkpath(QStringLiteral("brivelo/stock"));
        writeFile(data, QStringLiteral("brivelo/stock/broken.ini"), "[Stock Format]\nTitle=x\n");
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        const Run run = runProgram(QStringLiteral(BRIVELO_BINARY), {"--stock-formats"},
                                   PrivateCups::RawQueue, {}, extra);
        QCOMPARE(run.status, 2);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 9);
        QVERIFY2(lines.contains(QStringLiteral(
                     "business-checks-3-letter\tThree business checks per Letter sheet\tcheck\t"
                     "215.9 x 279.4 mm\t3\thorizontal")),
                 qPrintable(run.out));
        QVERIFY2(run.err.contains(QStringLiteral("broken.ini")), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    }

    // --output makes the run's documents the pages of one PDF, each laid out as its job on
    // the same queue: the words stand where they stand on the job's page. Nothing is
    // printed, and a file already there is replaced.
    void outputLaysOutAsTheJobs_data()
    {
        QTest::addColumn<QString>("queue");  // the check's
        QTest::addColumn<QString>("envelopeQueue");
        QTest::newRow("raw, Letter, no margins") << PrivateCups::RawQueue << PrivateCups::RawQueue;
        QTest::newRow("PPD, A4, 300 dpi, margins")
            << PrivateCups::Pdf300Queue << PrivateCups::Pdf300Queue;
        QTest::newRow("PPD, 1200 x 600 dpi")
            << PrivateCups::Dpi1200x600Queue << PrivateCups::Dpi1200x600Queue;
        // One PDF, pages of other paper and resolution.
        QTest::newRow("600 dpi Letter, then 300 dpi A4")
            << PrivateCups::RawQueue << PrivateCups::Pdf300Queue;
    }

    void outputLaysOutAsTheJobs()
    {
        QFETCH(QString, queue);
        QFETCH(QString, envelopeQueue);
        const QString profile = writeFile(dir_, QStringLiteral("output.ini"),
                                          PayeeProfile + "[Printers]\nCheck=" + queue.toUtf8() +
                                              "\nEnvelop=" + envelopeQueue.toUtf8() + "\n");
        const QString table = writeFile(dir_, QStringLiteral("output.csv"),
                                        "Payee,Date,Amount,ReceiverName,ReceiverAddress2\n"
                                        "Acme Ltd,1/2/2025,12.50,Acme Ltd,Far Away\n");
        // Each row prints the same table: again, as a new payment.
        const Run printed =
            runBrivelo({QStringLiteral("--print"), table, QStringLiteral("--profile"), profile,
                        QStringLiteral("--again")});
        QVERIFY2(printed.status == 0 && printed.jobs().size() == 2, qPrintable(printed.err));
        const QString pdf = dir_.filePath(QStringLiteral("run.pdf"));
        writeFile(dir_, QStringLiteral("run.pdf"), "an older file");
        int jobRequests = -1;
        const Run output =
            runThroughRelay({QStringLiteral("--print"), table, QStringLiteral("--profile"), profile,
                             QStringLiteral("--output"), pdf},
                            jobRequests);

        QVERIFY2(output.status == 0, qPrintable(output.err));
        QCOMPARE(jobRequests, 0);
        QCOMPARE(output.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{
                     QStringLiteral("2\tcheck\t%1\t1\tAcme Ltd\t12.50").arg(queue),
                     QStringLiteral("2\tenvelope\t%1\t2\tAcme Ltd\t12.50").arg(envelopeQueue)}));
        for (int page = 1; page <= 2; ++page) {
            const QString pageQueue = page == 1 ? queue : envelopeQueue;
            const PdfPage job = readPdfPage(PrivateCups::waitForJob(printed.jobs()[page - 1]));
            const PdfPage ours = readPdfPage(pdf, page);
            // The queue may have laid a landscape page onto its sheet; ours reads as it is.
            const bool landscape = ours.size.width() > ours.size.height();
            QCOMPARE(ours.size, PrivateCups::geometry(pageQueue).pageSize(landscape));
            QCOMPARE(ours.words.size(), job.words.size());
            QVERIFY(job.words.size() >= 4);
            for (const PdfWord& word : job.words) {
                const PdfWord* same = ours.find(word.text);
                QVERIFY2(same, qPrintable(word.text));
                const QPointF offBy =
                    same->box.topLeft() -
                    PrivateCups::geometry(pageQueue).readingCorner(word, job.size, landscape);
                QVERIFY2(qAbs(offBy.x()) < 0.5 && qAbs(offBy.y()) < 0.5,
                         qPrintable(QStringLiteral("%1 is off by %2, %3 pt")
                                        .arg(word.text)
                                        .arg(offBy.x())
                                        .arg(offBy.y())));
            }
        }
    }

    // Another user's link where --output writes (planted in a sticky folder such as /tmp)
    // is refused with one line before anything is written or printed; the file it names
    // stays as it was.
    void outputRefusesAPlantedLink()
    {
        if (::geteuid() != 0)
            QSKIP("Another user's link can only be made by root (tst_ReplacingFile covers the "
                  "rest).");
        const QString shared = dir_.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        const QString victim = writeFile(dir_, QStringLiteral("thesis.txt"), "thesis\n");
        const QString pdf = shared + QStringLiteral("/checks.pdf");
        QVERIFY(QFile::link(victim, pdf));
        QVERIFY(::lchown(QFile::encodeName(pdf).constData(), 65534, 65534) == 0);
        const QString table = writeFile(dir_, QStringLiteral("link.csv"), "Payee\nAcme Ltd\n");
        int jobRequests = -1;
        const Run run =
            runThroughRelay({QStringLiteral("--print"), table, QStringLiteral("--profile"),
                             profile_, QStringLiteral("--output"), pdf},
                            jobRequests);
        QVERIFY2(run.status != 0, qPrintable(run.err));
        QCOMPARE(jobRequests, 0);
        QVERIFY2(run.err.startsWith(QStringLiteral("brivelo: Cannot write %1: ").arg(pdf)) &&
                     run.err.count(QLatin1Char('\n')) == 1,
                 qPrintable(run.err));
        QCOMPARE(readAll(victim), QByteArray("thesis\n"));
        QVERIFY(QFileInfo(pdf).isSymLink());
    }

    // What keeps the whole run from printing: a destination that is not there (named), a
    // table with a fault (its line and column). Nothing is printed, not even the documents
    // whose destination is there.
    void refusesRunBeforeAnyJob_data()
    {
        QTest::addColumn<QByteArray>("printers");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QByteArray good = "Payee,ReceiverName\nAcme,Bob\n";
        QTest::newRow("envelope printer missing")
            << QByteArray("[Printers]\nEnvelop=brivelo-nowhere\n") << QStringList() << good << 1
            << "The printer \"brivelo-nowhere\" is not a printer";
        QTest::newRow("instance not defined")
            << QByteArray()
            << QStringList{QStringLiteral("--printer"), PrivateCups::RawQueue + "/nothing"} << good
            << 1 << "The printer \"brivelo-raw/nothing\" is not a printer";
        // Passed over, the key would send every envelope to the check's printer and paper.
        QTest::newRow("a typo in [Printers]")
            << QByteArray("[Printers]\nCheck=" + PrivateCups::RawQueue.toUtf8() +
                          "\n\nEnvelope=" + PrivateCups::Pdf300Queue.toUtf8() + "\n")
            << QStringList() << good << 2
            << "refusing.ini:4: unknown key Envelope in [Printers]; did you mean Envelop? Known: "
               "Check, Envelop";
        QTest::newRow("amount in the last row")
            << QByteArray() << QStringList() << QByteArray("Payee,Amount\nAcme,1\nBeta,1.234\n")
            << 2 << "payments.csv: row 3, column 2 (Amount): \"1.234\" has more than two decimals";
        QTest::newRow("separator named, not the header's")
            << QByteArray() << QStringList{QStringLiteral("--csv-separator"), QStringLiteral("tab")}
            << QByteArray("Payee,Amount\nA,1\n") << 2
            << "payments.csv: row 1, column 1: unknown column \"Payee,Amount\"";
        QTest::newRow("header read two ways")
            << QByteArray() << QStringList() << QByteArray("Payee;Memo,ReceiverName\nA;b,c\n") << 2
            << "payments.csv: row 1: the header can be read with more than one separator: comma "
               "(--csv-separator ,) or semicolon (--csv-separator ;)";
        QTest::newRow("ragged row, table named by --csv")
            << QByteArray() << QStringList{QStringLiteral("--csv")} << QByteArray("Payee\nA\nB,C\n")
            << 2 << "payments.txt: row 3, column 2: the row has 2 fields";
    }

    void refusesRunBeforeAnyJob()
    {
        QFETCH(QByteArray, printers);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, table);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QString profile = writeFile(dir_, QStringLiteral("refusing.ini"), printers);
        const QString name = options.contains(QStringLiteral("--csv"))
                                 ? QStringLiteral("payments.txt")
                                 : QStringLiteral("payments.csv");
        writeFile(dir_, name, table);
        QDir::setCurrent(dir_.path());

        int jobRequests = -1;
        const Run run = runThroughRelay(
            QStringList{QStringLiteral("--print"), name, QStringLiteral("--profile"), profile} +
                options,
            jobRequests);

        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        QCOMPARE(jobRequests, 0);
    }

    // With no spooler to ask, --output still writes the run's PDF, which standard error
    // says: the check on the locale's paper (its stock is of no paper format), the
    // envelope on its stock's format, a #10 envelope. The table is a German sheet's export:
    // semicolons, an amount in German, a column skipped, an address cell of two lines.
    void outputWithoutSpooler_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QSizeF>("upright");  // the paper's size in points
        QTest::newRow("C: A4") << "C.UTF-8"
                               << "A4" << QSizeF(595, 842);
        QTest::newRow("en_US: Letter") << "en_US.UTF-8"
                                       << "Letter" << QSizeF(612, 792);
    }

    void outputWithoutSpooler()
    {
        QFETCH(QString, locale);
        QFETCH(QString, paper);
        QFETCH(QSizeF, upright);
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("CUPS_SERVER"), dir_.filePath(QStringLiteral("none.sock")));
        extra.insert(QStringLiteral("LC_ALL"), locale);
        if (locale != QLatin1String("C.UTF-8")) {
            // The locale is made here (localedef exits non-zero for mere warnings).
            const QString locales = dir_.filePath(QStringLiteral("locales"));
            QVERIFY(QDir().mkpath(locales));
            QVERIFY2(QFileInfo::exists(QStringLiteral("/usr/share/i18n/locales/en_US")),
                     "the locale sources are missing: install the Debian package locales "
                     "(scripts/deps.sh test)");
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("en_US"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), locales + QLatin1Char('/') + locale});
            QVERIFY(QFileInfo::exists(locales + QLatin1Char('/') + locale + "/LC_PAPER"));
            extra.insert(QStringLiteral("LOCPATH"), locales);
        }
        const QString profile = writeFile(dir_, QStringLiteral("nospooler.ini"),
                                          PayeeProfile + "[Amount In Words]\nLanguage=de\n");
        const QString table = writeFile(dir_, QStringLiteral("nospooler.csv"),
                                        "Payee;Amount;Supplier;ReceiverName;ReceiverAddress1\r\n"
                                        "Acme;1.234,56;S-17;Acme;\"Hauptstra\xC3\x9F"
                                        "e 5\r\n"
                                        "80331 M\xC3\xBCnchen\"\r\n");
        const QString pdf = dir_.filePath(QStringLiteral("nospooler.pdf"));
        const Run run = runProgram(QStringLiteral(BRIVELO_BINARY),
                                   {QStringLiteral("--print"), table, QStringLiteral("--profile"),
                                    profile, QStringLiteral("--ignore-column"),
                                    QStringLiteral("supplier"), QStringLiteral("--output"), pdf},
                                   PrivateCups::RawQueue, {}, extra);

        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The line said; after it, a sanitizer run reports the suppressions it used.
        const QString said = run.err.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n');
        QVERIFY2(said.startsWith(QStringLiteral("brivelo: warning: The print spooler at ")) &&
                     said.endsWith(QStringLiteral("The pages are laid out without it: the check "
                                                  "on %1 (the locale's paper), the envelope on "
                                                  "Envelope US 10 (the stock's format), whole, "
                                                  "at 600 dpi.\n")
                                       .arg(paper)),
                 qPrintable(run.err));
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"2\tcheck\t\t1\tAcme\t1234.56", "2\tenvelope\t\t2\tAcme\t1234.56"}));
        // Both documents print vertically: the pages lie across the paper.
        const PdfPage check = readPdfPage(pdf, 1);
        QCOMPARE(check.size, upright.transposed());
        QVERIFY2(check.text().contains(QStringLiteral("1.234,56")), qPrintable(check.text()));
        const PdfPage envelope = readPdfPage(pdf, 2);
        QCOMPARE(envelope.size, QSizeF(684, 297));
        QVERIFY(envelope.find(QStringLiteral("Hauptstraße")));
        QVERIFY(envelope.find(QStringLiteral("München")));
    }

    // An INI data file's check without words gets them spelt out, in the profile's
    // language and pattern.
    void spellsOutDataFileAmount()
    {
        const QString profile = writeFile(dir_, QStringLiteral("words.ini"),
                                          "[Amount In Words]\nLanguage=de\n"
                                          "Pattern={words} Euro und {cents} Cent\n");
        const QString data = writeFile(dir_, QStringLiteral("words-data.ini"),
                                       "[Check]\nPayee=Bäckerei\nAmount=21,05 €\n");
        const Run run =
            runBrivelo({QStringLiteral("--print"), data, QStringLiteral("--profile"), profile});
        QVERIFY2(run.status == 0 && run.jobs().size() == 1, qPrintable(run.err));
        QVERIFY2(run.out.endsWith(QStringLiteral("\tBäckerei\t21.05\n")), qPrintable(run.out));
        QString text = readPdfPage(PrivateCups::waitForJob(run.jobs().front())).text();
        QVERIFY2(text.contains(QStringLiteral("Euro und 05 Cent")), qPrintable(text));
        QVERIFY2(text.remove(QChar(0x00AD)).contains(QStringLiteral("Einundzwanzig")),
                 qPrintable(text));
    }

private:
    QString checkData()
    {
        return writeFile(dir_, QStringLiteral("login.ini"), "[Check]\nPayee=Locked\n");
    }

    static StandInSpooler::Behaviour loginSpooler()
    {
        return {StandInSpooler::Mode::Relay, std::chrono::milliseconds(0), false,
                QByteArrayLiteral("brivelo-user:s3cret")};
    }

    static QProcessEnvironment spoolerEnvironment(const StandInSpooler& spooler)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("CUPS_SERVER"), QFile::decodeName(spooler.socket()));
        return env;
    }

    QTemporaryDir dir_;
    QString profile_;
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
