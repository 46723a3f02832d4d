#include "platform/Printer.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryFile>
#include <QThread>

#include <cups/cups.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

// QPdfWriter rather than QPrinter: QPrinter on Linux loads Qt's CUPS plugin, which
// enumerates every destination on construction and would submit the job itself without
// looking at the spooler's answer. We only need the page rendered; CUPS is ours to talk to.

namespace platform {
namespace {

constexpr int FallbackDpi = 600;
constexpr double DesignDpi = 96.0;
constexpr double PointsPerInch = 72.0;
constexpr double PointsPerHundredthMm = 72.0 / 2540.0;
// libcups waits this long at a time for the spooler, then asks whether to go on waiting.
constexpr double SpoolerWaitSeconds = 0.25;
// How long a job is watched after the hand-over, at most, and how often it is asked after.
constexpr int JobWatchMs = 3000;
// A job usually ends within a fraction of a second: ask soon, then less and less often.
constexpr int FirstJobPollMs = 10;
constexpr int JobPollMs = 100;

const char* const NoDefaultPrinter = "There is no default printer currently selected";
const char* const ListPrinters = "\"lpstat -p\" lists the printers";

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using HttpPtr = std::unique_ptr<http_t, HttpClose>;
using IppPtr = std::unique_ptr<ipp_t, IppDelete>;

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// One job's talk with the spooler: one connection, and one deadline that all the job's
// requests share. libcups waits a quarter of a second at a time and then asks stillWaiting
// whether to go on; past the deadline the request fails, whichever step it is in.
class SpoolerSession {
public:
    explicit SpoolerSession(std::chrono::milliseconds timeout)
        : server_(cupsServer()), timeout_(timeout), deadline_(timeout)
    {
        http_.reset(httpConnect2(server_.constData(), ippPort(), nullptr, AF_UNSPEC,
                                 cupsEncryption(), 1, std::max<int>(1, remainingMs()), nullptr));
        if (!http_)
            throw PrinterError(notAnsweringError(connectFailure()));
        httpSetTimeout(http_.get(), SpoolerWaitSeconds, &SpoolerSession::stillWaiting, this);
    }
    SpoolerSession(const SpoolerSession&) = delete;
    SpoolerSession& operator=(const SpoolerSession&) = delete;

    http_t* http() const { return http_.get(); }
    const QByteArray& server() const { return server_; }
    bool expired() const { return deadline_.hasExpired(); }
    int remainingMs() const { return int(deadline_.remainingTime()); }

    // The spooler as the user would look for it: its socket, or its host and port.
    QString serverName() const
    {
        const QString server = QString::fromLocal8Bit(server_);
        return server.startsWith(QLatin1Char('/'))
                   ? server
                   : QStringLiteral("%1:%2").arg(server).arg(ippPort());
    }

    // Why the last request came back empty-handed when the spooler itself failed (no
    // answer in time, a broken connection, an HTTP error); nothing when it did answer, so
    // that its own IPP status is the reason.
    std::optional<QString> failure() const
    {
        if (expired())
            return notAnswering(QStringLiteral("no answer within %1 seconds")
                                    .arg(std::chrono::duration<double>(timeout_).count()));
        const http_status_t status = httpGetStatus(http_.get());
        if (status == HTTP_STATUS_ERROR || status == HTTP_STATUS_NONE)
            return notAnswering(connectionFailure());
        if (status >= HTTP_STATUS_BAD_REQUEST)
            return QStringLiteral("the print spooler at %1 answered with an error (%2)")
                .arg(serverName(), QString::fromUtf8(httpStatus(status)));
        return std::nullopt;
    }

    // Raises the spooler's failure, if the last request failed because of it.
    void raiseFailure() const
    {
        if (const auto why = failure())
            throw PrinterError(capitalized(*why).toStdString());
    }

    // Called before each request: once the time is up, no request starts. (libcups may
    // finish one begun just before the deadline, waiting a second or so beyond it.)
    void raiseIfExpired() const
    {
        if (expired())
            raiseFailure();
    }

private:
    static int stillWaiting(http_t*, void* session)
    {
        return !static_cast<SpoolerSession*>(session)->expired();
    }

    QString notAnswering(const QString& reason) const
    {
        return QStringLiteral("the print spooler at %1 does not answer (%2)")
            .arg(serverName(), reason);
    }

    std::string notAnsweringError(const QString& reason) const
    {
        return (capitalized(notAnswering(reason)) +
                QStringLiteral(
                    ". Printing needs a running CUPS scheduler (Debian package \"cups\")"))
            .toStdString();
    }

    QString connectFailure() const { return localSocketFailure().value_or(lastCupsError()); }

    QString connectionFailure() const
    {
        if (const auto local = localSocketFailure())
            return *local;
        if (const int error = httpError(http_.get()))
            return QString::fromLocal8Bit(std::strerror(error));
        return QStringLiteral("the connection broke off");
    }

    // libcups reports every failure to reach a local socket as "Host is down". What a
    // connection attempt of our own says is the real reason: no such file, nobody
    // listening, no permission. (Without blocking: a stalled scheduler's full backlog
    // answers "try again".) Nothing when it connects, or the spooler is not local.
    std::optional<QString> localSocketFailure() const
    {
        sockaddr_un address{};
        if (!server_.startsWith('/') || size_t(server_.size()) >= sizeof(address.sun_path))
            return std::nullopt;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, server_.constData(), size_t(server_.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return std::nullopt;
        const bool connected =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        const int error = errno;
        ::close(fd);
        if (connected)
            return std::nullopt;
        return QString::fromLocal8Bit(std::strerror(error));
    }

    QByteArray server_;
    std::chrono::milliseconds timeout_;
    QDeadlineTimer deadline_;
    HttpPtr http_;
};

// Where a default destination named on this machine comes from, in libcups's order.
struct NamedDefault {
    QString name;
    QString source;  // "the environment variable LPDEST", or an lpoptions file
    bool inFile;
};

// The "Default" line of an lpoptions file, as libcups reads it.
std::optional<QString> lpoptionsDefault(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    while (!file.atEnd()) {
        const QList<QByteArray> words = file.readLine().simplified().split(' ');
        if (words.size() >= 2 && words[0].compare("Default", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(words[1]);
    }
    return std::nullopt;
}

std::optional<NamedDefault> namedDefault()
{
    if (qEnvironmentVariableIsSet("LPDEST"))
        return NamedDefault{qEnvironmentVariable("LPDEST"),
                            QStringLiteral("the environment variable LPDEST"), false};
    const QString printerVariable = qEnvironmentVariable("PRINTER");
    if (qEnvironmentVariableIsSet("PRINTER") && printerVariable != QLatin1String("lp"))
        return NamedDefault{printerVariable, QStringLiteral("the environment variable PRINTER"),
                            false};
    QStringList files;
    if (qEnvironmentVariableIsSet("HOME"))
        files << qEnvironmentVariable("HOME") + QStringLiteral("/.cups/lpoptions");
    files << qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups")) +
                 QStringLiteral("/lpoptions");
    for (const QString& file : files)
        if (const auto name = lpoptionsDefault(file))
            return NamedDefault{*name, file, true};
    return std::nullopt;
}

// The error for a spooler that answers but has no default destination for us, with what
// the user can do about it.
PrinterError noDefaultPrinter(const SpoolerSession& spooler)
{
    QString help;
    if (const auto named = namedDefault()) {
        help = QStringLiteral("The default printer \"%1\" named by %2 is not a printer of the "
                              "print spooler at %3: ")
                   .arg(named->name, named->source, spooler.serverName());
        help += named->inFile
                    ? QStringLiteral("choose an existing one with \"lpoptions -d NAME\" (%1)")
                          .arg(QLatin1String(ListPrinters))
                    : QStringLiteral("set %1 to an existing one or unset it (%2)")
                          .arg(named->source.section(QLatin1Char(' '), -1),
                               QLatin1String(ListPrinters));
    } else {
        help = QStringLiteral("No default printer is set: choose one with \"lpoptions -d NAME\" "
                              "(for yourself) or \"lpadmin -d NAME\" (for everyone); %1")
                   .arg(QLatin1String(ListPrinters));
    }
    return PrinterError(
        (QLatin1String(NoDefaultPrinter) + QStringLiteral(".\n\n") + help).toStdString());
}

// The destination libcups names as the default (LPDEST, PRINTER, lpoptions, the
// scheduler's own), asked over the job's connection.
DestPtr defaultDestination(const SpoolerSession& spooler)
{
    spooler.raiseIfExpired();
    DestPtr dest(cupsGetNamedDest(spooler.http(), nullptr, nullptr));
    if (dest)
        return dest;
    // libcups says "no default destination" also when the spooler never answered.
    spooler.raiseFailure();
    throw noDefaultPrinter(spooler);
}

QString displayName(const cups_dest_t& dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}

// A request for just the named attributes of the printer or job at `uri`.
template <std::size_t N>
ipp_t* attributesRequest(ipp_op_t operation, const char* uriAttribute, const QByteArray& uri,
                         const char* const (&wanted)[N])
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriAttribute, nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(N),
                  nullptr, wanted);
    return request;
}

// Asks the scheduler for just the defaults a page needs: the resolution and the default
// media with its printable area. (The destination's full description takes several times
// longer to fetch and parse, and nearly all of it would go unused.)
IppPtr destinationDefaults(const cups_dest_t& dest, const SpoolerSession& spooler)
{
    static const char* const wanted[] = {"printer-resolution-default", "media-col-default",
                                         "media-default"};
    spooler.raiseIfExpired();
    QByteArray uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (uri.isEmpty())
        uri = "ipp://localhost/printers/" + QByteArray(dest.name);
    IppPtr defaults(cupsDoRequest(
        spooler.http(),
        attributesRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", uri, wanted), "/"));
    if (!defaults)
        spooler.raiseFailure();
    return defaults;
}

// Dots per inch of the sheet's two axes, as the printer makes them.
struct Resolution {
    int x = FallbackDpi;  // along the sheet's short edge
    int y = FallbackDpi;  // along its long edge, the way the paper moves
};

int perInch(int dots, ipp_res_t units)
{
    return units == IPP_RES_PER_CM ? qRound(dots * 2.54) : dots;
}

// "600dpi", "1200x600dpi", "236dpcm": the spelling of both the PPD option Resolution and
// the IPP option printer-resolution.
std::optional<Resolution> parseResolution(const char* text)
{
    if (!text)
        return std::nullopt;
    int x = 0;
    int y = 0;
    char units[8] = {};
    if (std::sscanf(text, "%dx%d%7s", &x, &y, units) != 3) {
        if (std::sscanf(text, "%d%7s", &x, units) != 2)
            return std::nullopt;
        y = x;
    }
    // Some drivers name their choices "600dpi_hq" and the like: the figure is what counts.
    const bool perCm = std::strncmp(units, "dpcm", 4) == 0;
    if ((!perCm && std::strncmp(units, "dpi", 3) != 0) || x <= 0 || y <= 0)
        return std::nullopt;
    const ipp_res_t u = perCm ? IPP_RES_PER_CM : IPP_RES_PER_INCH;
    return Resolution{perInch(x, u), perInch(y, u)};
}

// The resolution the job is printed at: the destination's options (the user's lpoptions
// and instance go with the job, so they decide), else the queue's default, else 600 dpi.
Resolution resolutionOf(const cups_dest_t& dest, ipp_t* defaults)
{
    for (const char* option : {"Resolution", "printer-resolution"})
        if (auto chosen = parseResolution(cupsGetOption(option, dest.num_options, dest.options)))
            return *chosen;
    ipp_attribute_t* attr =
        ippFindAttribute(defaults, "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (!attr)
        return {};
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(attr, 0, &y, &units);
    if (x <= 0 || y <= 0)
        return {};
    return {perInch(x, units), perInch(y, units)};
}

// Which way the queue's filters lay a landscape page on the portrait sheet. CUPS turns it
// anticlockwise only where the PPD says "*LandscapeOrientation: Plus90"; otherwise (also
// in the PPDs made for driverless printers) clockwise. A queue without a PPD turns
// nothing: the printer gets the landscape page, and its margins are none anyway.
enum class LandscapeTurn { Anticlockwise, Clockwise };

LandscapeTurn landscapeTurnOf(const cups_dest_t& dest, const SpoolerSession& spooler)
{
    QTemporaryFile ppd;
    if (!ppd.open())
        return LandscapeTurn::Clockwise;
    const QByteArray resource = "/printers/" + QByteArray(dest.name) + ".ppd";
    if (cupsGetFd(spooler.http(), resource.constData(), ppd.handle()) != HTTP_STATUS_OK)
        return LandscapeTurn::Clockwise;
    ppd.seek(0);
    while (!ppd.atEnd()) {
        const QByteArray line = ppd.readLine().trimmed();
        if (line.startsWith("*LandscapeOrientation:"))
            return line.endsWith("Plus90") ? LandscapeTurn::Anticlockwise
                                           : LandscapeTurn::Clockwise;
    }
    return LandscapeTurn::Clockwise;
}

// The default media, upright, in points.
struct Media {
    QSizeF size;
    QMarginsF margins;  // of the printable area
};

int memberOf(ipp_t* collection, const char* name)
{
    return ippGetInteger(ippFindAttribute(collection, name, IPP_TAG_INTEGER), 0);
}

std::optional<Media> mediaNamed(const char* name)
{
    pwg_media_t* pwg = name ? pwgMediaForPWG(name) : nullptr;
    if (!pwg && name)
        pwg = pwgMediaForLegacy(name);
    if (!pwg)
        return std::nullopt;
    return Media{{pwg->width * PointsPerHundredthMm, pwg->length * PointsPerHundredthMm}, {}};
}

std::optional<Media> reportedMedia(ipp_t* defaults, const cups_dest_t& dest)
{
    const auto pt = [](int hundredthsMm) { return hundredthsMm * PointsPerHundredthMm; };
    if (ipp_t* col = ippGetCollection(
            ippFindAttribute(defaults, "media-col-default", IPP_TAG_BEGIN_COLLECTION), 0)) {
        ipp_t* size =
            ippGetCollection(ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
        const int width = memberOf(size, "x-dimension");
        const int length = memberOf(size, "y-dimension");
        if (width > 0 && length > 0)
            return Media{{pt(width), pt(length)},
                         {pt(memberOf(col, "media-left-margin")),
                          pt(memberOf(col, "media-top-margin")),
                          pt(memberOf(col, "media-right-margin")),
                          pt(memberOf(col, "media-bottom-margin"))}};
    }
    // A queue without a driver reports no media sizes, only perhaps its "media" default.
    if (auto media = mediaNamed(
            ippGetString(ippFindAttribute(defaults, "media-default", IPP_TAG_ZERO), 0, nullptr)))
        return media;
    return mediaNamed(cupsGetOption("media", dest.num_options, dest.options));
}

Media localePaper()
{
    const bool usPaper = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return {QPageSize(usPaper ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point), {}};
}

QPageLayout pageLayout(const Media& media, PrinterOrientation orientation, LandscapeTurn turn)
{
    const QPageSize size(media.size, QPageSize::Point);
    if (orientation == PrinterOrientation::Portrait)
        return QPageLayout(size, QPageLayout::Portrait, media.margins, QPageLayout::Point);
    // The landscape page's margins are the sheet's, turned with it. Anticlockwise the page's
    // top runs along the sheet's left edge and its left along the sheet's bottom;
    // clockwise its top runs along the sheet's right edge and its left along the top.
    const QMarginsF& m = media.margins;
    const QMarginsF turned = turn == LandscapeTurn::Anticlockwise
                                 ? QMarginsF(m.bottom(), m.left(), m.top(), m.right())
                                 : QMarginsF(m.top(), m.right(), m.bottom(), m.left());
    return QPageLayout(size, QPageLayout::Landscape, turned, QPageLayout::Point);
}

// The designer shows whole points; a font given in pixels is at 96 pixels per inch.
int wholePoints(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return qRound(font.pointSizeF());
    return qRound(font.pixelSize() * PointsPerInch / DesignDpi);
}

PrinterError spoolerError(const QString& printer, const QString& reason)
{
    return PrinterError(QStringLiteral("The printer \"%1\" did not accept the job: %2")
                            .arg(printer, reason)
                            .toStdString());
}

// Why a request of the hand-over failed: the spooler's own failure, else its IPP status.
QString refusal(const SpoolerSession& spooler)
{
    if (const auto why = spooler.failure())
        return *why;
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)  // failed, yet libcups kept no status
        return QStringLiteral("the print spooler at %1 gave no answer").arg(spooler.serverName());
    return lastCupsError();
}

// Creates the job with the destination's options (the user's lpoptions among them), as
// cupsCreateJob does, less its first step: before every job, cupsCreateJob fetches the
// queue's whole description, which libcups reads in thousands of small pieces (15 to 35 ms
// of each hand-over), only to learn the queue's address that the destination already
// gives. A destination that is not yet a queue of the spooler's (a printer only seen on
// the network) has no such address; libcups sets a queue up for it. `resource`: the
// queue's path on the spooler, where the job's requests go.
int createJob(http_t* http, const cups_dest_t& dest, const QByteArray& resource)
{
    const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (!uri)
        return cupsCreateJob(http, dest.name, "", dest.num_options, dest.options);
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "");
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cupsEncodeOptions2(request, dest.num_options, dest.options, group);
    const IppPtr answer(cupsDoRequest(http, request, resource.constData()));
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING)
        return 0;
    return ippGetInteger(ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER), 0);
}

// Hands the finished PDF to the scheduler that named the destination and returns the job's
// id. Every step's answer counts: a refused or broken job raises with the spooler's reason.
int submit(const SpoolerSession& spooler, const cups_dest_t& dest, const QString& name,
           const QByteArray& pdf)
{
    http_t* http = spooler.http();
    // The destination's own defaults (and the user's lpoptions) go with the job, as lp does.
    const char* queue = dest.name;
    const QByteArray resource = "/printers/" + QByteArray(queue);
    const int jobId = spooler.expired() ? 0 : createJob(http, dest, resource);
    if (jobId == 0)
        throw spoolerError(name, refusal(spooler));

    // The answer itself decides, not libcups's last status: a request that got no answer
    // at all leaves the status of the one before it (cupsFinishDocument would say "ok").
    const auto answered = [&] {
        const IppPtr answer(cupsGetResponse(http, resource.constData()));
        return answer && ippGetStatusCode(answer.get()) <= IPP_STATUS_OK_CONFLICTING;
    };
    const bool accepted =
        !spooler.expired() &&
        cupsStartDocument(http, queue, jobId, "", CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE &&
        answered();
    if (!accepted) {
        const QString reason = refusal(spooler);
        if (!spooler.expired())
            cupsCancelJob2(http, queue, jobId, 0);  // best effort: leave no half job behind
        throw spoolerError(name, reason);
    }
    return jobId;
}

// The spooler's own words for a job it stopped: its message about the job, else what the
// printer said then (a failing backend's error), else the job's state reasons.
QString stopReason(ipp_t* job, ipp_jstate_t state)
{
    for (const char* attribute : {"job-state-message", "job-printer-state-message"}) {
        const char* text = ippGetString(ippFindAttribute(job, attribute, IPP_TAG_ZERO), 0, nullptr);
        if (text && *text)
            return QString::fromUtf8(text);
    }
    QStringList reasons;
    ipp_attribute_t* attr = ippFindAttribute(job, "job-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(attr); ++i) {
        const QString reason = QString::fromUtf8(ippGetString(attr, i, nullptr));
        if (reason != QLatin1String("none") && reason != QLatin1String("processing-to-stop-point"))
            reasons << reason;
    }
    if (!reasons.isEmpty())
        return reasons.join(QStringLiteral(", "));
    return state == IPP_JSTATE_CANCELED ? QStringLiteral("the job was canceled")
                                        : QStringLiteral("the job was aborted");
}

// Watches a job just handed over, for a few seconds at most and never past the deadline:
// a job the spooler aborts or cancels in that time raises with the spooler's reason. A job
// still pending or printing when the time is up is the spooler's, as is one it cannot be
// asked about any more.
void watchJob(const SpoolerSession& spooler, const QString& name, int jobId)
{
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-state-message",
                                         "job-printer-state-message"};
    const QDeadlineTimer watch(std::min(JobWatchMs, spooler.remainingMs()));
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
    int pollMs = FirstJobPollMs;
    while (!spooler.expired()) {
        const IppPtr job(cupsDoRequest(
            spooler.http(), attributesRequest(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri, wanted),
            "/"));
        if (!job || ippGetStatusCode(job.get()) > IPP_STATUS_OK_CONFLICTING)
            return;
        const auto state =
            ipp_jstate_t(ippGetInteger(ippFindAttribute(job.get(), "job-state", IPP_TAG_ENUM), 0));
        if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED)
            throw PrinterError(QStringLiteral("The printer \"%1\" stopped job %2: %3")
                                   .arg(name)
                                   .arg(jobId)
                                   .arg(stopReason(job.get(), state))
                                   .toStdString());
        if (state == IPP_JSTATE_COMPLETED || watch.hasExpired())
            return;
        QThread::msleep(std::min<qint64>(pollMs, watch.remainingTime()));
        pollMs = std::min(2 * pollMs, JobPollMs);
    }
}

}  // namespace

struct Printer::Spooler : SpoolerSession {
    using SpoolerSession::SpoolerSession;
};

struct Printer::Job {
    std::unique_ptr<Spooler> spooler;
    DestPtr dest;
    QString name;
    // Device units: the printer's dots across and down the page as it reads. A landscape
    // page runs across the sheet's long edge, so its dots across are the sheet's y dots.
    int dotsAcross = FallbackDpi;
    int dotsDown = FallbackDpi;  // also the writer's resolution
    QBuffer pdf;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;  // declared after the writer: ends before the writer goes
    QColor color = Qt::black;
};

Printer::Printer() : canvas_(*this)
{
}

Printer::~Printer() = default;

void Printer::setOrientation(PrinterOrientation orientation)
{
    spooler_.reset();
    auto spooler = std::make_unique<Spooler>(spoolerTimeout_);
    defaultDestination(*spooler);
    orientation_ = orientation;
    spooler_ = std::move(spooler);
}

void Printer::setSpoolerTimeout(std::chrono::milliseconds timeout)
{
    spoolerTimeout_ = std::clamp(timeout, std::chrono::milliseconds(1), SpoolerTimeout);
}

// The job goes on with the connection and deadline of the orientation's check, if that
// came just before it (same spooler, time left); otherwise its talk starts here.
std::unique_ptr<Printer::Spooler> Printer::takeSpooler()
{
    std::unique_ptr<Spooler> spooler = std::move(spooler_);
    if (spooler && !spooler->expired() && spooler->server() == cupsServer())
        return spooler;
    return std::make_unique<Spooler>(spoolerTimeout_);
}

void Printer::beginDoc()
{
    if (job_)
        throw PrinterError("Printing in progress");
    auto job = std::make_unique<Job>();
    job->spooler = takeSpooler();
    job->dest = defaultDestination(*job->spooler);
    job->name = displayName(*job->dest);
    const IppPtr defaults = destinationDefaults(*job->dest, *job->spooler);
    const Resolution resolution = resolutionOf(*job->dest, defaults.get());
    const Media media = reportedMedia(defaults.get(), *job->dest).value_or(localePaper());
    const bool landscape = orientation_ == PrinterOrientation::Landscape;
    job->dotsAcross = landscape ? resolution.y : resolution.x;
    job->dotsDown = landscape ? resolution.x : resolution.y;
    // Only a landscape page needs to know which way the queue turns it.
    const LandscapeTurn turn =
        landscape ? landscapeTurnOf(*job->dest, *job->spooler) : LandscapeTurn::Clockwise;

    job->pdf.open(QIODevice::WriteOnly);
    job->writer = std::make_unique<QPdfWriter>(&job->pdf);
    job->writer->setCreator(QStringLiteral("Brivelo"));
    job->writer->setResolution(job->dotsDown);
    if (!job->writer->setPageLayout(pageLayout(media, orientation_, turn)) ||
        !job->painter.begin(job->writer.get()))
        throw PrinterError(QStringLiteral("Cannot lay out a page for the printer \"%1\"")
                               .arg(job->name)
                               .toStdString());
    job_ = std::move(job);
}

void Printer::endDoc()
{
    currentJob();  // raises when not printing
    // Taken first, so printing() is false however the hand-over ends.
    const std::unique_ptr<Job> job = std::move(job_);
    job->painter.end();
    job->writer.reset();
    lastJobId_ = submit(*job->spooler, *job->dest, job->name, job->pdf.data());
    watchJob(*job->spooler, job->name, lastJobId_);
}

bool Printer::printing() const
{
    return job_ != nullptr;
}

PrinterCanvas& Printer::canvas()
{
    return canvas_;
}

int Printer::lastJobId() const
{
    return lastJobId_;
}

Printer::Job& Printer::currentJob()
{
    if (!job_)
        throw PrinterError("Printer is not currently printing");
    return *job_;
}

void PrinterCanvas::setFont(const QFont& font, const QColor& color)
{
    Printer::Job& job = printer_.currentJob();
    QFont deviceFont(font);
    deviceFont.setPixelSize(std::max(1, qRound(wholePoints(font) * job.dotsDown / PointsPerInch)));
    job.painter.setFont(deviceFont);
    job.color = color;
}

void PrinterCanvas::textOut(int x, int y, const QString& text)
{
    Printer::Job& job = printer_.currentJob();
    if (text.isEmpty())
        return;
    // The writer counts in dots down; a dot across may be smaller (1200 x 600 dpi).
    const QPointF at(x * qreal(job.dotsDown) / job.dotsAcross, y);
    const QFontMetricsF metrics(job.painter.font(), job.writer.get());
    job.painter.fillRect(QRectF(at, QSizeF(metrics.horizontalAdvance(text), metrics.height())),
                         Qt::white);
    job.painter.setPen(job.color);
    // Drawing at a point takes the baseline; the cell's top is one ascent above it.
    job.painter.drawText(at + QPointF(0, metrics.ascent()), text);
}

Printer& printer()
{
    static Printer thePrinter;
    return thePrinter;
}

}  // namespace platform
