#pragma once
// Printing through the private CUPS scheduler of the test run, and reading back what it
// printed.
//
// The scheduler (tests/support/cups/private-cupsd, started by CTest for every test
// registered with NEEDS_CUPS) listens on the socket that CUPS_SERVER names and never
// touches the machine's own printers. Every queue prints into a capture backend that
// keeps each job's document as a PDF, named by its job id. Typical use:
//
//     PrivateCups::useDefaultQueue(PrivateCups::PdfQueue);
//     BriveloForm->PrintTheCheck();
//     const QString pdf = PrivateCups::waitForJob(printing::printer().lastJobId());
//     const PdfPage page = readPdfPage(pdf);
//     const PdfWord* word = page.find(QStringLiteral("Acme"));
//     const QueueGeometry queue = PrivateCups::geometry(PrivateCups::PdfQueue);
//     QVERIFY(near(queue.readingCorner(*word, page.size, false),
//                  queue.toPoints(QPoint(400, 200), false)));
//
// Tests run in parallel on the one scheduler, so a test picks its default queue for its
// own process only (LPDEST) and finds its jobs by id, never by "the newest job".

#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

struct PdfWord;

// How a queue lays a landscape page on the portrait sheet: as its PPD says
// (anticlockwise for "*LandscapeOrientation: Plus90", else clockwise), or not at all (no
// PPD, so no filter: the landscape page arrives as the program made it).
enum class LandscapeTurn { None, Anticlockwise, Clockwise };

// A queue of the private scheduler and where its device units land on the page, as the
// scheduler's queue list (tests/support/cups/queues) describes it, independently of the
// program's own reading of the queue.
struct QueueGeometry {
    QString name;
    int dpiX = 0;  // dots per inch along the sheet's short edge
    int dpiY = 0;  // and along its long edge
    QSizeF paper;  // points, portrait
    QMarginsF margins;  // points, portrait: the printable area's distance from each edge
    LandscapeTurn landscapeTurn = LandscapeTurn::None;

    // The page as it reads: the paper, turned for landscape.
    QSizeF pageSize(bool landscape) const;
    // The page as the queue's capture backend keeps it: a turned page lies on the sheet.
    QSizeF arrivedSize(bool landscape) const;
    // Where device point `device` (the printer's dots across and down the page as it
    // reads, from the printable area's corner) lands, in points from the top-left corner
    // of the page as it reads.
    QPointF toPoints(QPoint device, bool landscape) const;
    // The top-left corner, as the page reads, of a word pdftotext found on the arrived
    // sheet of size `arrived` (for a turned page: the corner of its turned box).
    QPointF readingCorner(const PdfWord& word, QSizeF arrived, bool landscape) const;
};

namespace PrivateCups {

// The queues the scheduler offers (their geometry: geometry()).
inline const QString PdfQueue = QStringLiteral("brivelo-pdf");  // the scheduler's default
inline const QString Pdf300Queue = QStringLiteral("brivelo-pdf300");
inline const QString RawQueue = QStringLiteral("brivelo-raw");
inline const QString Plus90Queue = QStringLiteral("brivelo-plus90");
inline const QString Minus90Queue = QStringLiteral("brivelo-minus90");
inline const QString Dpi1200x600Queue = QStringLiteral("brivelo-1200x600");
// A laser printer's margins: 12 pt (4.2 mm) all round.
inline const QString LaserQueue = QStringLiteral("brivelo-laser");
// Debian's HPLIP hpcups PPD: no Resolution option, 600 dpi set by its print quality.
inline const QString HpcupsQueue = QStringLiteral("brivelo-hpcups");
// Gutenprint's Epson Stylus C88 PPD: its print quality sets the resolution, after the
// Resolution option (whose default CUPS reports as 361x360 dpi).
inline const QString GutenprintQueue = QStringLiteral("brivelo-gutenprint");
inline const QString RejectingQueue = QStringLiteral("brivelo-reject");
// Like brivelo-raw, but its backend fails, so the scheduler aborts every job.
inline const QString FailingQueue = QStringLiteral("brivelo-fail");
// Like brivelo-raw, but each job takes 20 s in its backend.
inline const QString SlowQueue = QStringLiteral("brivelo-slow");
// Like brivelo-raw; only the printer object's test that pauses a queue uses it.
inline const QString PausableQueue = QStringLiteral("brivelo-pause");
// The same for the windows' test that pauses a queue (the tests may run at once).
inline const QString PausableWindowsQueue = QStringLiteral("brivelo-pause-windows");
// And for the command line's.
inline const QString PausableCommandLineQueue = QStringLiteral("brivelo-pause-cli");

// A listed queue's geometry; the test aborts if the list has no such queue.
QueueGeometry geometry(const QString& queue);

// Whether the private scheduler answers on CUPS_SERVER. Use in initTestCase().
bool running();

// Makes `queue` the default destination of this process (LPDEST) on the private scheduler.
void useDefaultQueue(const QString& queue);
// The scheduler answers but names no default destination for this process.
void useNoDefault();
// No scheduler at all: CUPS_SERVER names a socket nobody listens on.
void useNoScheduler();
// Back to the private scheduler and its own default queue (brivelo-pdf).
void restore();
// The scheduler is whatever listens on `socket` (a stand-in of the test's own), with
// `queue` as the default destination named by LPDEST (none when empty).
void useServer(const QByteArray& socket, const QString& queue);
// The private scheduler's socket, for a stand-in that passes requests on to it.
QByteArray schedulerSocket();
// A TCP port nobody listens on just now, on the loopback address (0 if none was found).
int freeLoopbackPort();

// Runs lpadmin on the private scheduler (for a queue of a test's own); false when it
// failed.
bool lpadmin(const QStringList& arguments);
// The device of the scheduler's queues, the capture backend: a queue of a test's own
// that prints there has its jobs found by waitForJob.
QString captureUri();

// Stops a queue as "cupsdisable -r REASON" does (no reason: as plain cupsdisable), or
// starts it again; false when the command failed.
bool pause(const QString& queue, const QString& reason);
bool resume(const QString& queue);
// Makes a queue refuse new jobs as "cupsreject -r REASON" does, or take them again.
bool reject(const QString& queue, const QString& reason);
bool accept(const QString& queue);
// How many jobs the scheduler has for the queue, finished or not.
int jobCount(const QString& queue);
// The state the scheduler gives job `jobId` (IPP's job-state: 3 pending, 9 completed, ...);
// 0 when it has no such job.
int jobState(int jobId);

// Waits (polling, for at most timeoutMs) until the capture backend has kept job `jobId`,
// and returns its PDF's path; an empty string if it never came.
QString waitForJob(int jobId, int timeoutMs = 30000);
// What came with a kept job: printer, job-title, copies, content-type, options.
QMap<QString, QString> jobOptions(int jobId);

}  // namespace PrivateCups

// A word as pdftotext places it, in points from the page's top-left corner. The box's
// left is the pen position where the word starts and its top the font's ascent above the
// baseline, as the PDF's font describes it.
struct PdfWord {
    QString text;
    QRectF box;
};

// The first page of a PDF as `pdftotext -bbox` reads it.
struct PdfPage {
    QSizeF size;  // points
    QList<PdfWord> words;

    // The first word with this text, or nullptr.
    const PdfWord* find(const QString& text) const;
    // All words' texts in reading order, joined by spaces (for failure messages).
    QString text() const;
};

// Reads the page (the first unless told); a page of size 0 x 0 when the file cannot be
// read.
PdfPage readPdfPage(const QString& pdfPath, int pageNumber = 1);

// A run of text as `pdftohtml -xml` reads it, with its font.
struct PdfTextRun {
    QString text;
    double fontSize;  // points, as the PDF sets them (whole points)
    QString fontFamily;  // the embedded font's full name, e.g. "LiberationSans-Bold"
    QString color;  // "#rrggbb"
};

// The first page's text runs with their fonts.
QList<PdfTextRun> readPdfFonts(const QString& pdfPath);
