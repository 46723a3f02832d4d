#include "printing/Printer.h"

#include "cups/JobDestination.h"
#include "cups/SpoolerThread.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>

#include <langinfo.h>

// QPdfWriter rather than QPrinter: QPrinter on Linux loads Qt's CUPS plugin, which
// enumerates every destination on construction and would submit the job itself without
// looking at the spooler's answer. We only need the page rendered; CUPS is ours to talk to.

namespace printing {

QPageLayout pageLayout(const cups::Media& media, PrinterOrientation orientation,
                       cups::LandscapeTurn turn)
{
    const QPageSize size(media.size, QPageSize::Point);
    if (orientation == PrinterOrientation::Portrait)
        return QPageLayout(size, QPageLayout::Portrait, media.margins, QPageLayout::Point);
    // The landscape page's margins are the sheet's, turned with it. Anticlockwise the page's
    // top runs along the sheet's left edge and its left along the sheet's bottom;
    // clockwise its top runs along the sheet's right edge and its left along the top.
    const QMarginsF& m = media.margins;
    const QMarginsF turned = turn == cups::LandscapeTurn::Anticlockwise
                                 ? QMarginsF(m.bottom(), m.left(), m.top(), m.right())
                                 : QMarginsF(m.top(), m.right(), m.bottom(), m.left());
    return QPageLayout(size, QPageLayout::Landscape, turned, QPageLayout::Point);
}

namespace {

constexpr double DesignDpi = 96.0;
constexpr double PointsPerInch = 72.0;

// Runs `work` on the spooler's thread (cups/SpoolerThread.h), with `talking` set meanwhile.
template <class Work>
auto talkWhile(bool& talking, Work&& work)
{
    talking = true;
    const auto done = qScopeGuard([&talking] { talking = false; });
    return cups::whileSpoolerTalks(std::forward<Work>(work));
}

// The designer shows whole points; a font given in pixels is at 96 pixels per inch.
int wholePoints(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return qRound(font.pointSizeF());
    return qRound(font.pixelSize() * PointsPerInch / DesignDpi);
}
}  // namespace

struct Printer::Spooler : cups::SpoolerSession {
    using cups::SpoolerSession::SpoolerSession;
};

namespace {

// The destination as one job asks it for a paper of its own: a copy of it whose "media"
// names that size (PWG's name of it) and no PageSize, so that both the page's layout and
// the job the spooler gets are for that paper, with the queue's printable area of it.
class DestinationWithMedia {
public:
    DestinationWithMedia(const cups_dest_t& dest, const QByteArray& media)
    {
        count_ = cupsCopyDest(const_cast<cups_dest_t*>(&dest), 0, &dests_);
        if (count_ < 1)
            return;
        cups_dest_t& copy = dests_[0];
        copy.num_options = cupsRemoveOption("PageSize", copy.num_options, &copy.options);
        copy.num_options = cupsRemoveOption("media", copy.num_options, &copy.options);
        copy.num_options =
            cupsAddOption("media", media.constData(), copy.num_options, &copy.options);
    }
    ~DestinationWithMedia() { cupsFreeDests(count_, dests_); }
    DestinationWithMedia(const DestinationWithMedia&) = delete;
    DestinationWithMedia& operator=(const DestinationWithMedia&) = delete;

    // The copy, or nothing where it could not be made.
    const cups_dest_t* dest() const { return count_ > 0 ? &dests_[0] : nullptr; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

// PWG's name of a paper of that size, either way round ("na_letter_8.5x11in"); a size of
// no standard name gets PWG's custom one.
QByteArray pwgMediaName(QSizeF millimetres)
{
    const int shorter = qRound(std::min(millimetres.width(), millimetres.height()) * 100);
    const int longer = qRound(std::max(millimetres.width(), millimetres.height()) * 100);
    if (const pwg_media_t* media = pwgMediaForSize(shorter, longer))
        return media->pwg;
    char name[64] = {};
    pwgFormatSizeName(name, sizeof name, "custom", nullptr, shorter, longer, nullptr);
    return name;
}

}  // namespace

struct Printer::Job {
    std::unique_ptr<Spooler> spooler;
    cups::JobDestination destination;
    QString name;
    // Device units: the printer's dots across and down the page as it reads. A landscape
    // page runs across the sheet's long edge, so its dots across are the sheet's y dots.
    int dotsAcross = cups::FallbackDpi;
    int dotsDown = cups::FallbackDpi;  // also the writer's resolution
    QPointF origin;  // the printable area's corner on the paper, device units
    std::unique_ptr<DestinationWithMedia> withMedia;  // where the job asks a paper of its own
    // What the job goes to: the destination, with the paper it asks for where it does.
    const cups_dest_t& dest() const
    {
        const cups_dest_t* own = withMedia ? withMedia->dest() : nullptr;
        return own ? *own : destination.dest();
    }
    QBuffer pdf;
    std::unique_ptr<QPdfWriter> ownWriter;
    QPainter ownPainter;  // declared after the writer: ends before the writer goes
    // The job's own, or the output's when its page goes into the run's PDF.
    QPdfWriter* writer = nullptr;
    QPainter* painter = nullptr;
    QColor color = Qt::black;
};

// The PDF the documents go to instead of the spooler, one page each.
struct Printer::Output {
    std::optional<cups::PaperSetup> paper;  // the spooler's, when this is not given
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    int pages = 0;
};

Printer::Printer() : canvas_(*this)
{
}

Printer::~Printer() = default;

// A request that comes while the printer waits for the spooler comes from inside that
// wait (a timer, a queued call, a screen reader's action): it would start a second job on
// the first one's connection. Nor does a new job start while a document is begun.
void Printer::refuseWhileBusy() const
{
    if (busy())
        throw cups::PrinterError(
            QCoreApplication::translate("printing", "Printing in progress").toStdString());
}

void Printer::setDestination(const QString& name)
{
    // The same destination again: the talk a check opened for the next job stays (and
    // with it a login the spooler asked for there).
    if (name == destination_)
        return;
    destination_ = name;
    spooler_.reset();
    checked_.reset();
}

void Printer::setPaper(std::optional<QSizeF> millimetres)
{
    paperMm_ = millimetres;
}

void Printer::setJobTitle(const QString& title)
{
    jobTitle_ = title;
}

void Printer::setBeforeHandOver(BeforeHandOver hook)
{
    beforeHandOver_ = std::move(hook);
}

QString Printer::lastPrinterName() const
{
    return lastPrinterName_;
}

cups::PaperSetup localePaper()
{
    // glibc's own answer, as the locale's LC_PAPER gives it, in millimetres: a word item,
    // read from its answer's first bytes as glibc's locale program reads it.
    const auto millimetres = [](nl_item item) {
        const char* const answer = nl_langinfo(item);
        unsigned int word = 0;
        std::memcpy(&word, &answer, sizeof word);
        return double(word);
    };
    QSizeF size(millimetres(_NL_PAPER_WIDTH), millimetres(_NL_PAPER_HEIGHT));
    if (size.isEmpty())
        size = QSizeF(210, 297);
    cups::PaperSetup paper;
    paper.media.size = QPageSize(size, QPageSize::Millimeter).size(QPageSize::Point);
    return paper;
}

std::optional<cups::PaperSetup> paperOfFormat(QSizeF millimetres)
{
    // Qt knows formats upright, the short edge across.
    if (millimetres.width() > millimetres.height())
        millimetres.transpose();
    const QPageSize size(millimetres, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (!size.isValid() || size.id() == QPageSize::Custom)
        return std::nullopt;
    cups::PaperSetup paper;
    paper.media.size = size.size(QPageSize::Point);
    return paper;
}

QString paperName(const cups::PaperSetup& paper)
{
    const QPageSize size(paper.media.size, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    // Qt's name of Letter is "Letter / ANSI A"; the first name is the one people use.
    if (size.id() != QPageSize::Custom)
        return size.name().section(QStringLiteral(" / "), 0, 0);
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return QStringLiteral("%1 x %2 mm").arg(mm.width()).arg(mm.height());
}

void Printer::beginOutput(QIODevice* device, std::optional<cups::PaperSetup> paper)
{
    if (job_)
        throw cups::PrinterError(
            QCoreApplication::translate("printing", "Printing in progress").toStdString());
    output_ = std::make_unique<Output>();
    output_->paper = paper;
    output_->writer = std::make_unique<QPdfWriter>(device);
    output_->writer->setCreator(QStringLiteral("Brivelo"));
}

void Printer::setOutputPaper(const cups::PaperSetup& paper)
{
    if (output_ && output_->paper)
        output_->paper = paper;
}

void Printer::endOutput()
{
    if (output_ && output_->painter.isActive())
        output_->painter.end();
    output_.reset();
}

int Printer::outputPages() const
{
    return output_ ? output_->pages : 0;
}

void Printer::setOrientation(PrinterOrientation orientation)
{
    refuseWhileBusy();
    if (output_ && output_->paper) {
        orientation_ = orientation;
        return;
    }
    cups::JobDestination checked;
    // A talk a check opened just before goes on (with a login the spooler asked for there).
    auto spooler = talkWhile(talking_, [this, &checked] {
        std::unique_ptr<cups::JobDestination> before;
        auto session = takeSpooler(before);
        checked = cups::destinationForJob(*session, destination_, before.get());
        return session;
    });
    orientation_ = orientation;
    spooler_ = std::move(spooler);
    checked_ = std::make_unique<cups::JobDestination>(std::move(checked));
}

QStringList Printer::unsupportedChoices()
{
    refuseWhileBusy();
    // An output laid out without a spooler sends no option anywhere.
    if (output_ && output_->paper)
        return {};
    cups::JobDestination destination;
    cups::PaperSetup paper;
    std::unique_ptr<Spooler> spooler;
    talkWhile(talking_, [&] {
        std::unique_ptr<cups::JobDestination> checked;
        spooler = takeSpooler(checked);
        destination = cups::destinationForJob(*spooler, destination_, checked.get());
        paper = cups::paperFor(destination, *spooler);
    });
    spooler_ = std::move(spooler);
    checked_ = std::make_unique<cups::JobDestination>(std::move(destination));
    return unsaid(paper.unsupported);
}

QStringList Printer::unsaidChoices()
{
    return unsaid(lastJobUnsupported_);
}

QStringList Printer::unsaid(const QStringList& lines)
{
    QStringList fresh;
    for (const QString& line : lines)
        if (!saidChoices_.contains(line)) {
            saidChoices_ << line;
            fresh << line;
        }
    return fresh;
}

void Printer::setSpoolerTimeout(std::chrono::milliseconds timeout)
{
    spoolerTimeout_ = std::clamp(timeout, std::chrono::milliseconds(1), SpoolerTimeout);
}

// The job goes on with the connection and deadline of the orientation's check, if that
// came just before it (same spooler, time left); otherwise its talk starts here.
// So does the orientation's check of the destination, where it was made for the same one.
std::unique_ptr<Printer::Spooler> Printer::takeSpooler(
    std::unique_ptr<cups::JobDestination>& checked)
{
    std::unique_ptr<Spooler> spooler = std::move(spooler_);
    checked = std::move(checked_);
    if (spooler && !spooler->expired() &&
        spooler->server() == cups::SpoolerSession::defaultServer())
        return spooler;
    checked.reset();
    return std::make_unique<Spooler>(spoolerTimeout_);
}

void Printer::beginDoc()
{
    refuseWhileBusy();
    lastJobHeld_.reset();
    auto job = std::make_unique<Job>();
    std::optional<cups::PaperSetup> paper;
    if (output_ && output_->paper) {
        // No spooler to ask: the output's own paper, the destination as it is named.
        paper = output_->paper;
        job->name = destination_;
    } else {
        talkWhile(talking_, [&] {
            std::unique_ptr<cups::JobDestination> checked;
            job->spooler = takeSpooler(checked);
            job->destination = cups::destinationForJob(*job->spooler, destination_, checked.get());
            job->name = job->destination.name();
            if (paperMm_)
                job->withMedia = std::make_unique<DestinationWithMedia>(job->destination.dest(),
                                                                        pwgMediaName(*paperMm_));
            paper = job->withMedia && job->withMedia->dest()
                        ? cups::paperSetupOf(job->dest(), *job->spooler)
                        : cups::paperFor(job->destination, *job->spooler);
        });
        lastJobUnsupported_ = paper->unsupported;
    }
    const bool landscape = orientation_ == PrinterOrientation::Landscape;
    job->dotsAcross = landscape ? paper->resolution.y : paper->resolution.x;
    job->dotsDown = landscape ? paper->resolution.x : paper->resolution.y;

    if (output_) {
        job->writer = output_->writer.get();
        job->painter = &output_->painter;
    } else {
        job->pdf.open(QIODevice::WriteOnly);
        job->ownWriter = std::make_unique<QPdfWriter>(&job->pdf);
        job->ownWriter->setCreator(QStringLiteral("Brivelo"));
        job->writer = job->ownWriter.get();
        job->painter = &job->ownPainter;
    }
    // A page after the output's first one is a new page of the same PDF.
    const bool nextPage = output_ && output_->pages > 0;
    job->writer->setResolution(job->dotsDown);
    if (!job->writer->setPageLayout(pageLayout(paper->media, orientation_, paper->turn)) ||
        !(nextPage ? job->writer->newPage() : job->painter->begin(job->writer)))
        throw cups::PrinterError(
            QCoreApplication::translate("printing", "Cannot lay out a page for the printer \"%1\"")
                .arg(job->name)
                .toStdString());
    // The painter counts from the printable area's corner; true size counts from the paper's.
    const QMarginsF margins = job->writer->pageLayout().margins(QPageLayout::Point);
    job->origin = QPointF(margins.left() * job->dotsAcross / PointsPerInch,
                          margins.top() * job->dotsDown / PointsPerInch);
    job_ = std::move(job);
}

void Printer::endDoc()
{
    if (talking_)
        throw cups::PrinterError(
            QCoreApplication::translate("printing", "Printing in progress").toStdString());
    currentJob();  // throws when not printing
    // Taken first, so isPrinting() is false however the hand-over ends.
    const std::unique_ptr<Job> job = std::move(job_);
    if (output_) {
        ++output_->pages;
        lastPrinterName_ = job->name;
        return;
    }
    job->painter->end();
    job->ownWriter.reset();
    const QString title = beforeHandOver_ ? beforeHandOver_(job->name) : jobTitle_;
    const cups::HandedOver handedOver = talkWhile(talking_, [&job, &title] {
        return cups::submit(*job->spooler, job->dest(), job->name, job->destination.state,
                            job->pdf.data(), title);
    });
    lastJobId_ = handedOver.jobId;
    lastJobHeld_ = handedOver.held;
    lastPrinterName_ = job->name;
}

bool Printer::isPrinting() const
{
    return job_ != nullptr;
}

bool Printer::busy() const
{
    return talking_ || isPrinting();
}

PrinterCanvas& Printer::canvas()
{
    return canvas_;
}

int Printer::lastJobId() const
{
    return lastJobId_;
}

std::optional<cups::HeldJob> Printer::lastJobHeld() const
{
    return lastJobHeld_;
}

Printer::Job& Printer::currentJob()
{
    if (!job_)
        throw cups::PrinterError(
            QCoreApplication::translate("printing", "Printer is not currently printing")
                .toStdString());
    return *job_;
}

void PrinterCanvas::setFont(const QFont& font, const QColor& color)
{
    Printer::Job& job = printer_.currentJob();
    QFont deviceFont(font);
    deviceFont.setPixelSize(std::max(1, qRound(wholePoints(font) * job.dotsDown / PointsPerInch)));
    job.painter->setFont(deviceFont);
    job.color = color;
}

void PrinterCanvas::textOut(int x, int y, const QString& text)
{
    textOut(QPointF(x, y), text);
}

bool PrinterCanvas::textOut(QPointF device, const QString& text)
{
    Printer::Job& job = printer_.currentJob();
    if (text.isEmpty())
        return true;
    // The writer counts in dots down; a dot across may be smaller (1200 x 600 dpi).
    const QPointF at(device.x() * qreal(job.dotsDown) / job.dotsAcross, device.y());
    const QFontMetricsF metrics(job.painter->font(), job.writer);
    const QRectF cell(at, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    // Nothing of it would show; and a place far off the page is no place to hand a
    // painter, whose coordinates are not made for it.
    const QRectF area(QPointF(0, 0), QSizeF(job.writer->width(), job.writer->height()));
    if (!cell.intersects(area))
        return false;
    // No ground behind the text: a later text must not erase the ink of an earlier one,
    // as the designer shows them.
    job.painter->setPen(job.color);
    // Drawing at a point takes the baseline; the cell's top is one ascent above it.
    job.painter->drawText(at + QPointF(0, metrics.ascent()), text);
    return area.contains(cell);
}

QRectF PrinterCanvas::textBox(QPointF at, const QString& text) const
{
    const Printer::Job& job = printer_.currentJob();
    const QFontMetricsF metrics(job.painter->font(), job.writer);
    return QRectF(at, QSizeF(metrics.horizontalAdvance(text) * job.dotsAcross / job.dotsDown,
                             metrics.height()));
}

void PrinterCanvas::line(QPointF from, QPointF to)
{
    Printer::Job& job = printer_.currentJob();
    const qreal across = qreal(job.dotsDown) / job.dotsAcross;
    job.painter->setPen(QPen(job.color, job.dotsDown / PointsPerInch / 4));
    job.painter->drawLine(QPointF(from.x() * across, from.y()), QPointF(to.x() * across, to.y()));
}

QSizeF PrinterCanvas::dotsPerInch() const
{
    const Printer::Job& job = printer_.currentJob();
    return QSizeF(job.dotsAcross, job.dotsDown);
}

QSizeF PrinterCanvas::printableSize() const
{
    const Printer::Job& job = printer_.currentJob();
    return QSizeF(job.writer->width() * qreal(job.dotsAcross) / job.dotsDown, job.writer->height());
}

QPointF PrinterCanvas::printableOrigin() const
{
    return printer_.currentJob().origin;
}

QString PrinterCanvas::printerName() const
{
    return printer_.currentJob().name;
}

Printer& printer()
{
    static Printer thePrinter;
    return thePrinter;
}

}  // namespace printing
