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
//     const QString pdf = PrivateCups::waitForJob(platform::printer().lastJobId());
//     const PdfPage page = readPdfPage(pdf);
//     const PdfWord* word = page.find(QStringLiteral("Acme"));
//     const QPointF at = PrivateCups::PdfQueueGeometry.toPoints(QPoint(400, 200));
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

// Where a queue's device units land on its PDF page, as its driver describes the queue
// (independently of the program's own reading of it).
struct QueueGeometry {
    int dpi;            // device units per inch
    QSizeF page;        // points, portrait
    QMarginsF margins;  // points, portrait: the printable area's distance from each edge

    // The PDF position, in points from the page's top-left corner, of device point
    // `device` (measured from the printable area's corner) on a portrait page.
    QPointF toPoints(QPoint device) const;
    // The same on a landscape page (the page turned a quarter anticlockwise on the sheet).
    QPointF toPointsLandscape(QPoint device) const;
};

namespace PrivateCups {

// The queues the scheduler offers.
inline const QString PdfQueue = QStringLiteral("brivelo-pdf");  // the scheduler's default
inline const QString Pdf300Queue = QStringLiteral("brivelo-pdf300");
inline const QString RawQueue = QStringLiteral("brivelo-raw");
inline const QString RejectingQueue = QStringLiteral("brivelo-reject");
// Like brivelo-raw, but its backend fails, so the scheduler aborts every job.
inline const QString FailingQueue = QStringLiteral("brivelo-fail");

// brivelo-pdf: Debian's generic PDF printer PPD, 600 dpi, Letter, margins 18 pt left and
// right, 36 pt top and bottom. Its filter turns a landscape page onto the portrait sheet,
// so read landscape positions on brivelo-raw instead.
inline const QueueGeometry PdfQueueGeometry{600, {612, 792}, {18, 36, 18, 36}};
// brivelo-pdf300: the same PPD set to 300 dpi and A4.
inline const QueueGeometry Pdf300QueueGeometry{300, {595, 842}, {18, 36, 18, 36}};
// brivelo-raw: no driver, so the program's PDF arrives as it was made; the queue reports
// no resolution (the program's fallback is 600 dpi) and no margins, and Letter media.
inline const QueueGeometry RawQueueGeometry{600, {612, 792}, {0, 0, 0, 0}};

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

// Waits (polling, for at most timeoutMs) until the capture backend has kept job `jobId`,
// and returns its PDF's path; an empty string if it never came.
QString waitForJob(int jobId, int timeoutMs = 30000);
// What came with a kept job: printer, job-title, copies, content-type, options.
QMap<QString, QString> jobOptions(int jobId);

} // namespace PrivateCups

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

// Reads the first page; a page of size 0 x 0 when the file cannot be read.
PdfPage readPdfPage(const QString& pdfPath);

// A run of text as `pdftohtml -xml` reads it, with its font.
struct PdfTextRun {
    QString text;
    double fontSize;  // points, as the PDF sets them (whole points)
    QString fontFamily;  // the embedded font's full name, e.g. "LiberationSans-Bold"
    QString color;    // "#rrggbb"
};

// The first page's text runs with their fonts.
QList<PdfTextRun> readPdfFonts(const QString& pdfPath);
