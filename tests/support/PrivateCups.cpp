#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QXmlStreamReader>

#include <cups/cups.h>

#include <cstdlib>

QPointF QueueGeometry::toPoints(QPoint device) const
{
    return {margins.left() + device.x() * 72.0 / dpi, margins.top() + device.y() * 72.0 / dpi};
}

QPointF QueueGeometry::toPointsLandscape(QPoint device) const
{
    // The landscape page's top margin is the sheet's left one, its left the sheet's bottom.
    return {margins.bottom() + device.x() * 72.0 / dpi, margins.left() + device.y() * 72.0 / dpi};
}

namespace PrivateCups {
namespace {

// BRIVELO_CUPS_DIR is the link of fixed name that private-cupsd points at the scheduler's
// folder, new on every start; paths below it reach whichever scheduler runs now.
const QByteArray SchedulerSocket = QByteArrayLiteral(BRIVELO_CUPS_DIR "/cups.sock");
const QString JobsDir = QStringLiteral(BRIVELO_CUPS_DIR "/jobs");
const QByteArray NoSuchQueue = QByteArrayLiteral("brivelo-no-such-queue");

// libcups keeps the server and its connection per thread once asked; make it read the
// environment again.
void setEnvironment(const QByteArray& server, const QByteArray& lpdest)
{
    qputenv("CUPS_SERVER", server);
    if (lpdest.isEmpty())
        qunsetenv("LPDEST");
    else
        qputenv("LPDEST", lpdest);
    qunsetenv("PRINTER");
    cupsSetServer(nullptr);
}

QString jobFile(int jobId, const char* suffix)
{
    return QStringLiteral("%1/%2.%3").arg(JobsDir).arg(jobId).arg(QLatin1String(suffix));
}

} // namespace

bool running()
{
    if (qgetenv("CUPS_SERVER") != SchedulerSocket)
        return false;
    cupsSetServer(nullptr);
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

void useDefaultQueue(const QString& queue)
{
    setEnvironment(SchedulerSocket, queue.toUtf8());
}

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

QString waitForJob(int jobId, int timeoutMs)
{
    const QString path = jobFile(jobId, "pdf");
    const QDeadlineTimer deadline(timeoutMs);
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
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            options.insert(line.left(equals), line.mid(equals + 1));
    }
    return options;
}

} // namespace PrivateCups

namespace {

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

double number(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toDouble();
}

} // namespace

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

PdfPage readPdfPage(const QString& pdfPath)
{
    // <page width= height=><word xMin= yMin= xMax= yMax=>text</word>...</page>
    QXmlStreamReader xml(runPoppler(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     pdfPath, QStringLiteral("-")}));
    PdfPage page;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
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
    QXmlStreamReader xml(runPoppler(
        QStringLiteral("pdftohtml"),
        {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
         QStringLiteral("-zoom"), QStringLiteral("1"), QStringLiteral("-q"), QStringLiteral("-fontfullname"),
         QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdfPath}));
    QMap<QString, PdfTextRun> fonts;
    QList<PdfTextRun> runs;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("fontspec")) {
            fonts.insert(a.value(QLatin1String("id")).toString(),
                         {{}, number(a, "size"), a.value(QLatin1String("family")).toString(),
                          a.value(QLatin1String("color")).toString()});
        } else if (xml.name() == QLatin1String("text")) {
            PdfTextRun run = fonts.value(a.value(QLatin1String("font")).toString());
            run.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            runs.append(run);
        }
    }
    return runs;
}
