#include "platform/Printer.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cerrno>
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
constexpr int SpoolerTimeoutMs = 30000;

const char* const NoDefaultPrinter = "There is no default printer currently selected";

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using HttpPtr = std::unique_ptr<http_t, HttpClose>;

DestPtr defaultDestination()
{
    DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest)
        throw PrinterError(NoDefaultPrinter);
    return dest;
}

QString displayName(const cups_dest_t& dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest.instance);
    return name;
}

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDelete>;

// Asks the scheduler for just the defaults a page needs: the resolution and the default
// media with its printable area. (The destination's full description takes several times
// longer to fetch and parse, and nearly all of it would go unused.)
IppPtr destinationDefaults(const cups_dest_t& dest)
{
    static const char* const wanted[] = {"printer-resolution-default", "media-col-default",
                                         "media-default"};
    QByteArray uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (uri.isEmpty())
        uri = "ipp://localhost/printers/" + QByteArray(dest.name);
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    return IppPtr(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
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

LandscapeTurn landscapeTurnOf(const cups_dest_t& dest)
{
    QTemporaryFile ppd;
    if (!ppd.open())
        return LandscapeTurn::Clockwise;
    const QByteArray resource = "/printers/" + QByteArray(dest.name) + ".ppd";
    if (cupsGetFd(CUPS_HTTP_DEFAULT, resource.constData(), ppd.handle()) != HTTP_STATUS_OK)
        return LandscapeTurn::Clockwise;
    ppd.seek(0);
    while (!ppd.atEnd()) {
        const QByteArray line = ppd.readLine().trimmed();
        if (line.startsWith("*LandscapeOrientation:"))
            return line.endsWith("Plus90") ? LandscapeTurn::Anticlockwise : LandscapeTurn::Clockwise;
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
        ipp_t* size = ippGetCollection(
            ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
        const int width = memberOf(size, "x-dimension");
        const int length = memberOf(size, "y-dimension");
        if (width > 0 && length > 0)
            return Media{{pt(width), pt(length)},
                         {pt(memberOf(col, "media-left-margin")), pt(memberOf(col, "media-top-margin")),
                          pt(memberOf(col, "media-right-margin")),
                          pt(memberOf(col, "media-bottom-margin"))}};
    }
    // A queue without a driver reports no media sizes, only perhaps its "media" default.
    if (auto media = mediaNamed(ippGetString(
            ippFindAttribute(defaults, "media-default", IPP_TAG_ZERO), 0, nullptr)))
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

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Hands the finished PDF to the scheduler that named the destination and returns the job's
// id. Every step's answer counts: a refused or broken job raises with the spooler's reason.
int submit(const cups_dest_t& dest, const QString& name, const QByteArray& pdf)
{
    const HttpPtr http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, SpoolerTimeoutMs, nullptr));
    if (!http)
        throw spoolerError(name, QStringLiteral("the print spooler does not answer (%1)")
                                         .arg(QString::fromLocal8Bit(std::strerror(errno))));

    // The destination's own defaults (and the user's lpoptions) go with the job, as lp does.
    const char* queue = dest.name;
    const int jobId = cupsCreateJob(http.get(), queue, "", dest.num_options, dest.options);
    if (jobId == 0)
        throw spoolerError(name, lastCupsError());

    const bool accepted =
        cupsStartDocument(http.get(), queue, jobId, "", CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http.get(), pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(http.get(), queue) <= IPP_STATUS_OK_CONFLICTING;
    if (!accepted) {
        const QString reason = lastCupsError();
        cupsCancelJob2(http.get(), queue, jobId, 0);  // best effort: leave no half job behind
        throw spoolerError(name, reason);
    }
    return jobId;
}

} // namespace

struct Printer::Job {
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

Printer::Printer() : canvas_(*this) {}

Printer::~Printer() = default;

void Printer::setOrientation(PrinterOrientation orientation)
{
    defaultDestination();
    orientation_ = orientation;
}

void Printer::beginDoc()
{
    if (job_)
        throw PrinterError("Printing in progress");
    auto job = std::make_unique<Job>();
    job->dest = defaultDestination();
    job->name = displayName(*job->dest);
    const IppPtr defaults = destinationDefaults(*job->dest);
    const Resolution resolution = resolutionOf(*job->dest, defaults.get());
    const Media media = reportedMedia(defaults.get(), *job->dest).value_or(localePaper());
    const bool landscape = orientation_ == PrinterOrientation::Landscape;
    job->dotsAcross = landscape ? resolution.y : resolution.x;
    job->dotsDown = landscape ? resolution.x : resolution.y;
    // Only a landscape page needs to know which way the queue turns it.
    const LandscapeTurn turn = landscape ? landscapeTurnOf(*job->dest) : LandscapeTurn::Clockwise;

    job->pdf.open(QIODevice::WriteOnly);
    job->writer = std::make_unique<QPdfWriter>(&job->pdf);
    job->writer->setCreator(QStringLiteral("Brivelo"));
    job->writer->setResolution(job->dotsDown);
    if (!job->writer->setPageLayout(pageLayout(media, orientation_, turn)) ||
        !job->painter.begin(job->writer.get()))
        throw PrinterError(
            QStringLiteral("Cannot lay out a page for the printer \"%1\"").arg(job->name).toStdString());
    job_ = std::move(job);
}

void Printer::endDoc()
{
    currentJob();  // raises when not printing
    // Taken first, so printing() is false however the hand-over ends.
    const std::unique_ptr<Job> job = std::move(job_);
    job->painter.end();
    job->writer.reset();
    lastJobId_ = submit(*job->dest, job->name, job->pdf.data());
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

} // namespace platform
