#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QXmlStreamReader>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

QSizeF QueueGeometry::pageSize(bool landscape) const
{
    return landscape ? paper.transposed() : paper;
}

// Only an unturned landscape page arrives wide: on 612 x 792 paper it is 792 x 612, while a turned
// one is 612 x 792 like a portrait page.
QSizeF QueueGeometry::arrivedSize(bool landscape) const
{
    return landscapeTurn == LandscapeTurn::None ? pageSize(landscape) : paper;
}

// Dots become points at 72 to the inch, then the margin is added, since device units count from
// the printable area's corner. At 600 dpi with a left margin of 18, x = 400 lands at 18 + 48 = 66.
QPointF QueueGeometry::toPoints(QPoint device, bool landscape) const
{
    if (!landscape)
        return {margins.left() + device.x() * 72.0 / dpiX,
                margins.top() + device.y() * 72.0 / dpiY};
    // Across a landscape page runs the sheet's long edge, so its dots are the y ones. The
    // page's margins are the sheet's, turned: anticlockwise the page's left is the sheet's
    // bottom and its top the sheet's left; clockwise its left is the sheet's top and its
    // top the sheet's right. Unturned, the page keeps the margins as given (none).
    QPointF corner(margins.left(), margins.top());
    if (landscapeTurn == LandscapeTurn::Anticlockwise)
        corner = {margins.bottom(), margins.left()};
    else if (landscapeTurn == LandscapeTurn::Clockwise)
        corner = {margins.top(), margins.right()};
    // The resolutions swap with the axes: at 1200 x 600 dpi, device point (600, 600) lies 72
    // points across and 36 down from the corner.
    return corner + QPointF(device.x() * 72.0 / dpiY, device.y() * 72.0 / dpiX);
}

// Undoes the queue's turn for one word, so that its corner can be compared with the result of
// toPoints(). On a 612 x 792 sheet turned anticlockwise, a box with left 100 and bottom 700 starts
// at (792 - 700, 100) = (92, 100).
QPointF QueueGeometry::readingCorner(const PdfWord& word, QSizeF arrived, bool landscape) const
{
    const QRectF& box = word.box;
    if (!landscape || landscapeTurn == LandscapeTurn::None)
        return box.topLeft();
    // Turned anticlockwise the text runs up the sheet, its top towards the sheet's left;
    // clockwise it runs down, its top towards the sheet's right.
    if (landscapeTurn == LandscapeTurn::Anticlockwise)
        return {arrived.height() - box.bottom(), box.left()};
    // Clockwise on the same sheet, a box with top 50 and right 500 gives (50, 612 - 500) = (50,
    // 112).
    return {box.top(), arrived.width() - box.right()};
}

namespace PrivateCups {
namespace {

// BRIVELO_CUPS_DIR is the link of fixed name that private-cupsd points at the scheduler's
// folder, new on every start; paths below it reach whichever scheduler runs now.
const QByteArray SchedulerSocket = QByteArrayLiteral(BRIVELO_CUPS_DIR "/cups.sock");
const QString JobsDir = QStringLiteral(BRIVELO_CUPS_DIR "/jobs");
const QByteArray NoSuchQueue = QByteArrayLiteral("brivelo-no-such-queue");

// An unknown word aborts the test program, since a guessed turn would make every landscape
// position of that queue wrong.
LandscapeTurn turnNamed(const QString& name)
{
    if (name == QLatin1String("anticlockwise"))
        return LandscapeTurn::Anticlockwise;
    if (name == QLatin1String("clockwise"))
        return LandscapeTurn::Clockwise;
    if (name != QLatin1String("none"))
        qFatal("queue list: unknown landscape turn \"%s\"", qPrintable(name));
    return LandscapeTurn::None;
}

// The scheduler's queue list: one queue a line, columns as its header says.
QList<QueueGeometry> readQueueList()
{
    QFile file(QStringLiteral(BRIVELO_QUEUE_LIST));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read the queue list %s", BRIVELO_QUEUE_LIST);
    QList<QueueGeometry> queues;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Fields 1 and 3 are not used here, but they count towards the eleven, so a column added
        // to the list needs a change here as well.
        if (f.size() != 11)
            qFatal("queue list: bad line \"%s\"", qPrintable(line));
        // "1200x600" gives 1200 and 600; a lone "600" is both first and last, and so serves both
        // axes.
        const QStringList dpi = f[2].split(QLatin1Char('x'));
        QueueGeometry q;
        q.name = f[0];
        q.dpiX = dpi.first().toInt();
        q.dpiY = dpi.last().toInt();
        q.paper = {f[4].toDouble(), f[5].toDouble()};
        // QMarginsF takes left, top, right, bottom, so columns 6 to 9 must stand in that order.
        q.margins = {f[6].toDouble(), f[7].toDouble(), f[8].toDouble(), f[9].toDouble()};
        q.landscapeTurn = turnNamed(f[10]);
        queues.append(q);
    }
    return queues;
}

// libcups keeps the server and its connection per thread once asked; make it read the
// environment again.
void setEnvironment(const QByteArray& server, const QByteArray& lpdest)
{
    qputenv("CUPS_SERVER", server);
    // An empty name removes the variable, which leaves the choice to the scheduler's own default
    // queue.
    if (lpdest.isEmpty())
        qunsetenv("LPDEST");
    else
        qputenv("LPDEST", lpdest);
    // libcups falls back on PRINTER when LPDEST is unset, so a value from the user's shell would
    // otherwise choose the queue.
    qunsetenv("PRINTER");
    // Must come after the variables are set, and affects the calling thread only.
    cupsSetServer(nullptr);
}

// Job 17 has its document in 17.pdf and its options in 17.options.
QString jobFile(int jobId, const char* suffix)
{
    return QStringLiteral("%1/%2.%3").arg(JobsDir).arg(jobId).arg(QLatin1String(suffix));
}

}  // namespace

bool running()
{
    // Any other server, such as the machine's own, counts as not running, so that a test relying
    // on this check does not print there.
    if (qgetenv("CUPS_SERVER") != SchedulerSocket)
        return false;
    cupsSetServer(nullptr);
    // Blocks until connected, for at most 5 seconds. The server name begins with a slash, so
    // libcups opens it as a local socket.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER,
                                1, 5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

// The list is read on the first call and kept for the life of the process; later changes to the
// file go unseen.
QueueGeometry geometry(const QString& queue)
{
    static const QList<QueueGeometry> queues = readQueueList();
    for (const QueueGeometry& q : queues)
        if (q.name == queue)
            return q;
    qFatal("the queue list names no queue %s", qPrintable(queue));
}

void useDefaultQueue(const QString& queue)
{
    setEnvironment(SchedulerSocket, queue.toUtf8());
}

// Names a queue that does not exist instead of clearing LPDEST, because without LPDEST the
// scheduler's own default would step in.
void useNoDefault()
{
    setEnvironment(SchedulerSocket, NoSuchQueue);
}

void useNoScheduler()
{
    setEnvironment(QByteArrayLiteral(BRIVELO_CUPS_DIR "/nobody-listens.sock"), {});
}

void restore()
{
    setEnvironment(SchedulerSocket, {});
}

void useServer(const QByteArray& socket, const QString& queue)
{
    setEnvironment(socket, queue.toUtf8());
}

QByteArray schedulerSocket()
{
    return SchedulerSocket;
}

namespace {

// Runs one of CUPS's administration commands against the private scheduler.
bool cupsCommand(const QString& command, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the command alone, so it reaches the private scheduler even after useNoScheduler()
    // or useServer().
    environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromUtf8(SchedulerSocket));
    process.setProcessEnvironment(environment);
    // The command's messages go straight to the test's output, where they explain a false result.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // cupsdisable and cupsenable live in /usr/sbin, which an ordinary user's PATH lacks.
    QString program = QStandardPaths::findExecutable(command);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(
            command, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    process.start(program, arguments);
    // Success takes all three: finished within 30 seconds, no crash, and exit code 0. A command
    // that was not found fails at the wait.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace

bool lpadmin(const QStringList& arguments)
{
    return cupsCommand(QStringLiteral("lpadmin"), arguments);
}

// Resolves the link to the folder of the scheduler now running, so the address holds for this run
// only and should not be kept beyond it.
QString captureUri()
{
    return QStringLiteral("capture:") + QFileInfo(JobsDir).canonicalFilePath();
}

bool pause(const QString& queue, const QString& reason)
{
    QStringList arguments;
    if (!reason.isEmpty())
        arguments << QStringLiteral("-r") << reason;
    // The queue goes last, after the option and its reason.
    return cupsCommand(QStringLiteral("cupsdisable"), arguments << queue);
}

bool reject(const QString& queue, const QString& reason)
{
    return cupsCommand(QStringLiteral("cupsreject"), {QStringLiteral("-r"), reason, queue});
}

bool accept(const QString& queue)
{
    return cupsCommand(QStringLiteral("cupsaccept"), {queue});
}

bool resume(const QString& queue)
{
    return cupsCommand(QStringLiteral("cupsenable"), {queue});
}

// Counts the jobs of all users, and returns -1 when no connection could be made, so that failure
// differs from an empty queue.
int jobCount(const QString& queue)
{
    http_t* http = httpConnect2(SchedulerSocket.constData(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http)
        return -1;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return count;
}

int jobState(int jobId)
{
    // A scheduler slow under a loaded machine (the sanitizer run) is asked again: only its
    // answer says that it has no such job.
    QDeadlineTimer deadline(30000);
    do {
        http_t* http = httpConnect2(SchedulerSocket.constData(), ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
        if (!http)
            continue;
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        int state = 0;
        for (int i = 0; i < count; ++i)
            if (jobs[i].id == jobId)
                state = jobs[i].state;
        cupsFreeJobs(count, jobs);
        httpClose(http);
        if (count >= 0 || cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
            return state;
    } while (!deadline.hasExpired());
    return 0;
}

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The port is still 0 in the zeroed address, which asks the kernel to pick a free one;
    // getsockname() then tells which. The socket is closed before returning, so the port is not
    // reserved for the caller.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

QString waitForJob(int jobId, int timeoutMs)
{
    const QString path = jobFile(jobId, "pdf");
    const QDeadlineTimer deadline(timeoutMs);
    // The file is looked for before the deadline, so a job already kept is found even with a
    // timeout of 0. An id of 0 or less, as from a print that failed, gives up at once instead of
    // waiting out the time.
    while (!QFileInfo::exists(path)) {
        if (jobId <= 0 || deadline.hasExpired())
            return {};
        QThread::msleep(50);
    }
    return path;
}

QMap<QString, QString> jobOptions(int jobId)
{
    QMap<QString, QString> options;
    QFile file(jobFile(jobId, "options"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return options;
    while (!file.atEnd()) {
        // Cuts only the line end, so blanks that close a value survive; this relies on each line
        // ending in a newline.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign: "options=a=b" gives the key "options" and the value
        // "a=b". Lines without a key are skipped, and a repeated key keeps its last value.
        if (equals > 0)
            options.insert(line.left(equals), line.mid(equals + 1));
    }
    return options;
}

}  // namespace PrivateCups

namespace {

// Returns the program's standard output, or nothing after a warning when it cannot start, takes
// over 30 seconds or reports an error. The readers below then end their loops with no words or
// runs.
QByteArray runPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

// A missing or unreadable attribute gives 0.
double number(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toDouble();
}

}  // namespace

// Matches one whole word exactly, so a phrase with blanks has to be looked up word by word. The
// pointer goes into this page's list and is valid only while the page lives and its words are
// unchanged.
const PdfWord* PdfPage::find(const QString& wanted) const
{
    for (const PdfWord& word : words)
        if (word.text == wanted)
            return &word;
    return nullptr;
}

QString PdfPage::text() const
{
    QStringList texts;
    for (const PdfWord& word : words)
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

PdfPage readPdfPage(const QString& pdfPath, int pageNumber)
{
    const QString pageText = QString::number(pageNumber);
    // <page width= height=><word xMin= yMin= xMax= yMax=>text</word>...</page>
    QXmlStreamReader xml(
        runPoppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-bbox"), QStringLiteral("-f"), pageText, QStringLiteral("-l"),
                    pageText, pdfPath, QStringLiteral("-")}));
    PdfPage page;
    // atEnd() also turns true on an XML error, so broken or empty output ends the loop with what
    // was read so far.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Taken before readElementText(), which moves the reader on to the element's end.
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            page.size = {number(a, "width"), number(a, "height")};
        } else if (xml.name() == QLatin1String("word")) {
            const QPointF topLeft(number(a, "xMin"), number(a, "yMin"));
            const QPointF bottomRight(number(a, "xMax"), number(a, "yMax"));
            page.words.append({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return page;
}

QList<PdfTextRun> readPdfFonts(const QString& pdfPath)
{
    // <fontspec id= size= family= color=/> ... <text font=id>run</text>, at zoom 1 so that
    // sizes are in points.
    QXmlStreamReader xml(
        runPoppler(QStringLiteral("pdftohtml"),
                   {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                    QStringLiteral("-zoom"), QStringLiteral("1"), QStringLiteral("-q"),
                    QStringLiteral("-fontfullname"), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), pdfPath}));
    // Font descriptions by id, each held as a run without text. They come before the runs that
    // name them, so one pass is enough.
    QMap<QString, PdfTextRun> fonts;
    QList<PdfTextRun> runs;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("fontspec")) {
            // The values follow the field order of PdfTextRun: text, size, family, color.
            fonts.insert(a.value(QLatin1String("id")).toString(),
                         {{},
                          number(a, "size"),
                          a.value(QLatin1String("family")).toString(),
                          a.value(QLatin1String("color")).toString()});
        } else if (xml.name() == QLatin1String("text")) {
            // A copy, so the stored description stays free of text for the next run. An id not
            // seen before gives size 0 and empty names.
            PdfTextRun run = fonts.value(a.value(QLatin1String("font")).toString());
            // Bold or italic text comes wrapped in child elements; without this option the first
            // of them would raise an error and end the reading.
            run.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            runs.append(run);
        }
    }
    return runs;
}
