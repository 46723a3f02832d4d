#pragma once
// The printer object: one page at a time on CUPS's default destination.
//
// The printer is whatever CUPS names as the default destination when a job starts (so
// CUPS_SERVER, LPDEST, PRINTER and the user's lpoptions all count). Device units are the
// printer's dots across and down the page as it reads, at the resolution the job is
// printed at: the HWResolution the job's chosen PPD settings set, in the PPD's order
// (Gutenprint's print quality, hpcups's), a driverless queue's printer-resolution of the
// user's or an instance's before its default; else the destination's own options
// (Resolution or printer-resolution), then its default, else 600 dpi; each axis its own.
// They are measured from the top-left corner of the printable area of the job's media
// (the paper setPaper asks for, else the user's choice, else the queue's default; without
// any: the locale's paper). A
// landscape page is laid out for the way the queue turns it onto the sheet, so its
// printable area is the sheet's, turned the same way. A queue that forwards its jobs to
// another CUPS queue is described by that final queue, where it answers in time.
//
// Every job carries the options that keep the page at 100 %, one to a sheet, unmirrored,
// without banners and turned only by the queue (cups/JobOptions).
//
// The page is drawn into a PDF and handed to the spooler with libcups, whose answer is
// checked: a job the spooler refuses is an error, not silent success. Errors are thrown
// as PrinterError with the texts the program shows. A paused printer gets the job, which
// waits in its queue until the printer is resumed: lastJobHeld() says so, as the job's
// check found the printer.
//
// The destination and its paper are looked up once and kept for the process's later
// jobs: each job checks its destination in one small request (setOrientation's, else
// beginDoc's), which also gives the printer's state, and looks it up afresh where the
// queue is gone (its job fails with the usual error), has changed since, or another
// destination is named now (cups/JobDestination.h). The queue's PPD is fetched only when it
// has changed. The spooler is never waited on for long: every request of one job (the
// destination's check, a look-up, endDoc's hand-over) goes over one connection under one
// deadline of 30 s in all. A spooler that does not answer in that
// time, or not at all, is reported as such. Nor does the window wait on it: each of these
// calls talks to the spooler on the spooler's own thread (cups/SpoolerThread.h), while
// the GUI thread goes on painting and answering the window manager, holds the windows and
// drops the user's input (desktop/SpoolerWait.h). One job at a time: a request that comes
// while the printer talks to the spooler (from a timer, say) is refused, as is a new job
// while a document is begun.

#include "cups/Job.h"
#include "cups/PaperSetup.h"
#include "cups/Spooler.h"

#include <QColor>
#include <QFont>
#include <QIODevice>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace cups {
struct JobDestination;
}

namespace printing {

enum class PrinterOrientation { Portrait, Landscape };

// The paper of the user's locale (LC_PAPER: A4 in most of the world, Letter in the US and
// Canada), whole, at cups::FallbackDpi: the page of an output made where no spooler runs.
cups::PaperSetup localePaper();
// The standard paper format of a stock of that size in millimetres, either way round
// (a #10 envelope: "Envelope US 10"), whole, at cups::FallbackDpi; nothing for a stock of
// no such format.
std::optional<cups::PaperSetup> paperOfFormat(QSizeF millimetres);
// "A4", "Letter", or the size in millimetres.
QString paperName(const cups::PaperSetup& paper);
// The page a job on that paper is laid out on, turned to the orientation as the
// destination's filters turn it: its size and the printable area's margins, as it reads.
QPageLayout pageLayout(const cups::Media& media, PrinterOrientation orientation,
                       cups::LandscapeTurn turn);

class Printer;

// The drawing surface of the document being printed.
class PrinterCanvas {
public:
    // The font is carried over in points (whole points, as the designer shows it), so the
    // text prints at that point size whatever the printer's resolution.
    void setFont(const QFont& font, const QColor& color);
    // Draws text literally with its top-left corner at (x, y) device units, transparent:
    // what it overlaps keeps its ink. An empty text draws nothing.
    void textOut(int x, int y, const QString& text);
    // The same at a point in device units that need not be whole. A text whose box lies
    // wholly off the page draws nothing, however far off it is. True when the whole box
    // lies within the printable area (an empty text always does); what lies outside it is
    // cut off.
    bool textOut(QPointF at, const QString& text);
    // The box the text at `at` takes in the current font, in device units.
    QRectF textBox(QPointF at, const QString& text) const;
    // A thin line (a quarter point) in the current colour, for the calibration sheet.
    void line(QPointF from, QPointF to);

    // What the job prints on, known once the document has begun: the device units per
    // inch across and down the page as it reads, the printable area in device units, where
    // its top-left corner lies from the paper's (the page's left and top margins, as the
    // page reads: a landscape page's are the sheet's turned) in device units, and the
    // printer's name.
    QSizeF dotsPerInch() const;
    QSizeF printableSize() const;
    QPointF printableOrigin() const;
    QString printerName() const;

private:
    friend class Printer;
    explicit PrinterCanvas(Printer& printer) : printer_(printer) {}
    Printer& printer_;
};

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Needs a default destination; the orientation stays set for later jobs. The job that
    // begins next carries on with this check's connection and deadline. Refused ("Printing
    // in progress") while busy().
    void setOrientation(PrinterOrientation orientation);

    // Starts the document and its one page. Refused ("Printing in progress") while busy().
    void beginDoc();
    // Ends the page and hands the document to the spooler: returns once the spooler has
    // accepted the whole document. A job the spooler has already stopped by then is an
    // error; one that waits in a paused printer's queue is not (lastJobHeld()). Always
    // leaves isPrinting() false, also when the spooler refuses or stops the job.
    void endDoc();
    bool isPrinting() const;
    // Whether a job is under way: the printer talks to the spooler, or a document has begun.
    // What would start a job does nothing meanwhile.
    bool busy() const;
    PrinterCanvas& canvas();

    // The spooler's id of the last job handed over, 0 before the first.
    int lastJobId() const;
    // Where the last job handed over waits, when its printer is paused: the queue and the
    // spooler's reason (heldJobNotice() words it for the user). Nothing when it went to a
    // printer that was not paused, and from the moment the next document begins.
    std::optional<cups::HeldJob> lastJobHeld() const;

    // The options of the destination's jobs (the user's, an instance's) that the queue does
    // not offer, one line each naming its choices ("InputSlot=Manual is not a choice of LJ:
    // Auto, Tray1, Tray2, Tray1_Man"); each line is given once per run. Looks the
    // destination and its paper up now, as a job would, and leaves the talk open for the
    // job that follows; throws as setOrientation does.
    QStringList unsupportedChoices();
    // The same for the last job begun, without asking the spooler.
    QStringList unsaidChoices();

    // Where the jobs that follow go: "queue" or "queue/instance"; empty (as at first):
    // CUPS's default destination. A destination the spooler does not have is an error
    // of setOrientation and beginDoc, naming it.
    void setDestination(const QString& name);
    // The paper the jobs that follow ask the destination for, in millimetres either way
    // round (a stock format's sheet): each is laid out on that media with the queue's
    // printable area of it and carries it as its "media". Nothing (as at first): the paper
    // the destination gives (the user's choice, else the queue's default). An output made
    // without a spooler keeps its own paper.
    void setPaper(std::optional<QSizeF> millimetres);
    // The name of the jobs that follow in the queue ("Check 3: Harbour Street Bakery");
    // empty (as at first): none.
    void setJobTitle(const QString& title);
    // Called as each job is about to be handed over (never for the output's pages), with
    // its destination as the user names it; gives the job's title, over setJobTitle's.
    // The register writes its row here, before the job exists. Empty (as at first): none.
    using BeforeHandOver = std::function<QString(const QString& destination)>;
    void setBeforeHandOver(BeforeHandOver hook);
    // The destination of the last job handed over (or page of the output), as the user
    // names it.
    QString lastPrinterName() const;

    // From here the documents become the pages of one PDF written to `device`, each laid
    // out as its job would be on its destination, and nothing is handed to the spooler;
    // endOutput ends the PDF and goes back to printing jobs. With `paper`, every page is
    // laid out on it instead and the spooler is never asked (none answers).
    void beginOutput(QIODevice* device, std::optional<cups::PaperSetup> paper = std::nullopt);
    // The paper of the pages that follow, in an output begun with a paper of its own.
    void setOutputPaper(const cups::PaperSetup& paper);
    void endOutput();
    int outputPages() const;  // the pages the PDF has so far

    // The deadline of one job's talk with the spooler: 30 s, and never more. (Tests
    // shorten it so that a stalled spooler need not hold them for the whole time.)
    static constexpr std::chrono::milliseconds SpoolerTimeout{30000};
    void setSpoolerTimeout(std::chrono::milliseconds timeout);

private:
    friend class PrinterCanvas;
    struct Job;
    struct Spooler;
    Job& currentJob();
    std::unique_ptr<Spooler> takeSpooler(std::unique_ptr<cups::JobDestination>& checked);
    void refuseWhileBusy() const;
    QStringList unsaid(const QStringList& lines);

    struct Output;

    std::unique_ptr<Job> job_;
    QString destination_;
    QString jobTitle_;
    std::optional<QSizeF> paperMm_;
    BeforeHandOver beforeHandOver_;
    QString lastPrinterName_;
    std::unique_ptr<Output> output_;
    std::unique_ptr<Spooler> spooler_;  // opened by setOrientation for the job that follows
    std::unique_ptr<cups::JobDestination> checked_;  // and its check of the destination
    std::chrono::milliseconds spoolerTimeout_ = SpoolerTimeout;
    PrinterOrientation orientation_ = PrinterOrientation::Portrait;
    PrinterCanvas canvas_;
    int lastJobId_ = 0;
    std::optional<cups::HeldJob> lastJobHeld_;
    QStringList lastJobUnsupported_;
    QStringList saidChoices_;
    bool talking_ = false;  // a wait for the spooler is under way
};

// The program's one printer object.
Printer& printer();

}  // namespace printing
