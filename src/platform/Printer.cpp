#include "platform/Printer.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cups/cups.h>

#include <cerrno>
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
struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoFree>;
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

// The destination's default resolution (its PPD's or IPP's), vertical dots per inch.
int resolutionOf(cups_dest_t* dest, cups_dinfo_t* info)
{
    ipp_attribute_t* attr =
        info ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution") : nullptr;
    if (!attr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION)
        return FallbackDpi;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    ippGetResolution(attr, 0, &yres, &units);
    const int dpi = units == IPP_RES_PER_CM ? qRound(yres * 2.54) : yres;
    return dpi > 0 ? dpi : FallbackDpi;
}

// The default media, upright, in points.
struct Media {
    QSizeF size;
    QMarginsF margins;  // of the printable area
};

std::optional<Media> reportedMedia(cups_dest_t* dest, cups_dinfo_t* info)
{
    cups_size_t size{};
    if (info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) {
        const auto pt = [](int hundredthsMm) { return hundredthsMm * PointsPerHundredthMm; };
        return Media{{pt(size.width), pt(size.length)},
                     {pt(size.left), pt(size.top), pt(size.right), pt(size.bottom)}};
    }
    // A queue without a driver reports no media sizes, only perhaps its "media" default.
    if (const char* name = cupsGetOption("media", dest->num_options, dest->options)) {
        pwg_media_t* pwg = pwgMediaForPWG(name);
        if (!pwg)
            pwg = pwgMediaForLegacy(name);
        if (pwg)
            return Media{{pwg->width * PointsPerHundredthMm, pwg->length * PointsPerHundredthMm},
                         {}};
    }
    return std::nullopt;
}

Media localePaper()
{
    const bool usPaper = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return {QPageSize(usPaper ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point), {}};
}

QPageLayout pageLayout(const Media& media, PrinterOrientation orientation)
{
    const QPageSize size(media.size, QPageSize::Point);
    if (orientation == PrinterOrientation::Portrait)
        return QPageLayout(size, QPageLayout::Portrait, media.margins, QPageLayout::Point);
    // A landscape page lies on the sheet turned a quarter anticlockwise: the page's top runs
    // along the sheet's left edge and its left along the sheet's bottom.
    const QMarginsF& m = media.margins;
    return QPageLayout(size, QPageLayout::Landscape,
                       QMarginsF(m.bottom(), m.left(), m.top(), m.right()), QPageLayout::Point);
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
    int dpi = FallbackDpi;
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

PrinterOrientation Printer::orientation() const
{
    return orientation_;
}

void Printer::beginDoc()
{
    if (job_)
        throw PrinterError("Printing in progress");
    auto job = std::make_unique<Job>();
    job->dest = defaultDestination();
    job->name = displayName(*job->dest);
    const DestInfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, job->dest.get()));
    job->dpi = resolutionOf(job->dest.get(), info.get());
    const Media media = reportedMedia(job->dest.get(), info.get()).value_or(localePaper());

    job->pdf.open(QIODevice::WriteOnly);
    job->writer = std::make_unique<QPdfWriter>(&job->pdf);
    job->writer->setCreator(QStringLiteral("Brivelo"));
    job->writer->setResolution(job->dpi);
    if (!job->writer->setPageLayout(pageLayout(media, orientation_)) ||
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
    deviceFont.setPixelSize(std::max(1, qRound(wholePoints(font) * job.dpi / PointsPerInch)));
    job.painter.setFont(deviceFont);
    job.color = color;
}

void PrinterCanvas::textOut(int x, int y, const QString& text)
{
    Printer::Job& job = printer_.currentJob();
    if (text.isEmpty())
        return;
    const QFontMetrics metrics = job.painter.fontMetrics();
    job.painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Qt::white);
    job.painter.setPen(job.color);
    // Drawing at a point takes the baseline; the cell's top is one ascent above it.
    job.painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

Printer& printer()
{
    static Printer thePrinter;
    return thePrinter;
}

} // namespace platform
