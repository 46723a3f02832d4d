// The printer object against the private CUPS scheduler: which printer it uses, where
// device units land on the page, and that no failure of the spooler goes unreported.

#include "platform/Printer.h"
#include "support/PrivateCups.h"
#include "support/Windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using platform::printer;
using platform::PrinterOrientation;

Q_DECLARE_METATYPE(PrinterOrientation)
Q_DECLARE_METATYPE(QueueGeometry)

namespace {

const QString NoDefaultPrinter = QStringLiteral("There is no default printer currently selected");

// Glyph side bearings and the difference between Qt's and poppler's idea of a font's
// ascent put a word's box up to about a point away from the text cell's corner.
constexpr double TextTolerancePt = 1.0;

template <class Work>
QString errorOf(Work&& work)
{
    try {
        work();
    } catch (const platform::PrinterError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<no error>");
}

// Prints the texts at their device points as one job and returns the page it gave.
PdfPage printPage(const QList<std::pair<QPoint, QString>>& texts,
                  const QFont& font = QFont(QStringLiteral("Liberation Sans"), 12))
{
    printer().beginDoc();
    printer().canvas().setFont(font, Qt::black);
    for (const auto& [at, text] : texts)
        printer().canvas().textOut(at.x(), at.y(), text);
    printer().endDoc();
    const QString pdf = PrivateCups::waitForJob(printer().lastJobId());
    if (pdf.isEmpty())
        qWarning("job %d never reached the capture backend", printer().lastJobId());
    return readPdfPage(pdf);
}

// The user's own printer options (lpoptions -p ...), in the test's own HOME; empty:
// none.
void writeLpoptions(const QString& line)
{
    const QString home = qEnvironmentVariable("HOME");
    // Never the real user's options.
    QVERIFY2(home.startsWith(QStringLiteral(BRIVELO_TEST_HOME "/")), qPrintable(home));
    const QString path = home + QStringLiteral("/.cups/lpoptions");
    QFile::remove(path);
    if (line.isEmpty())
        return;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(line.toUtf8() + '\n');
}

bool near(QPointF actual, QPointF expected)
{
    return qAbs(actual.x() - expected.x()) <= TextTolerancePt &&
           qAbs(actual.y() - expected.y()) <= TextTolerancePt;
}

QString describe(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}

} // namespace

class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
    }

    void cleanup()
    {
        if (printer().printing())
            errorOf([] { printer().endDoc(); });
        PrivateCups::restore();
        writeLpoptions({});
        printer().setOrientation(PrinterOrientation::Portrait);  // it outlives a job
    }

    void noDefaultPrinter_data()
    {
        QTest::addColumn<bool>("schedulerRuns");
        QTest::newRow("no scheduler") << false;
        QTest::newRow("no default destination") << true;
    }

    void noDefaultPrinter()
    {
        QFETCH(bool, schedulerRuns);
        schedulerRuns ? PrivateCups::useNoDefault() : PrivateCups::useNoScheduler();
        const int lastJob = printer().lastJobId();

        QCOMPARE(errorOf([] { printer().setOrientation(PrinterOrientation::Landscape); }),
                 NoDefaultPrinter);
        QCOMPARE(errorOf([] { printer().beginDoc(); }), NoDefaultPrinter);
        QVERIFY(!printer().printing());
        QCOMPARE(printer().lastJobId(), lastJob);
    }

    void theDefaultIsChosenWhenTheJobStarts()
    {
        // The orientation is set while another queue is the default: the job still goes
        // to the queue that is the default when it begins.
        PrivateCups::useDefaultQueue(PrivateCups::PdfQueue);
        printer().setOrientation(PrinterOrientation::Portrait);
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().beginDoc();
        printer().endDoc();
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
        const auto options = PrivateCups::jobOptions(printer().lastJobId());
        QCOMPARE(options.value(QStringLiteral("printer")), PrivateCups::RawQueue);
        QCOMPARE(options.value(QStringLiteral("content-type")), QStringLiteral("application/pdf"));
    }

    void jobStartedWhilePrinting()
    {
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().beginDoc();
        printer().canvas().setFont(QFont(QStringLiteral("Liberation Sans"), 12), Qt::black);
        printer().canvas().textOut(0, 0, QStringLiteral("First"));

        QCOMPARE(errorOf([] { printer().beginDoc(); }), QStringLiteral("Printing in progress"));
        QVERIFY(printer().printing());

        // The refused start leaves the running document whole.
        printer().endDoc();
        QVERIFY(!printer().printing());
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(printer().lastJobId()));
        QCOMPARE(page.text(), QStringLiteral("First"));
    }

    void refusedJob_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("schedulerGoesAway");
        QTest::addColumn<QString>("reason");
        QTest::newRow("queue rejects jobs")
            << PrivateCups::RejectingQueue << false << QStringLiteral("not accepting jobs");
        QTest::newRow("scheduler gone after the job began")
            << PrivateCups::PdfQueue << true << QStringLiteral("does not answer");
    }

    void refusedJob()
    {
        QFETCH(QString, queue);
        QFETCH(bool, schedulerGoesAway);
        QFETCH(QString, reason);
        PrivateCups::useDefaultQueue(queue);
        const int lastJob = printer().lastJobId();

        printer().beginDoc();
        printer().canvas().setFont(QFont(QStringLiteral("Liberation Sans"), 12), Qt::black);
        printer().canvas().textOut(100, 100, QStringLiteral("Lost"));
        if (schedulerGoesAway)
            PrivateCups::useNoScheduler();
        const QString error = errorOf([] { printer().endDoc(); });

        QVERIFY2(error.contains(QLatin1Char('"') + queue + QLatin1Char('"')), qPrintable(error));
        QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
        QVERIFY(!printer().printing());
        QCOMPARE(printer().lastJobId(), lastJob);

        // Nothing is left over: the next job prints.
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().beginDoc();
        printer().endDoc();
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
    }

    // Every listed queue in both orientations: a landscape page turned onto the sheet
    // either way, unequal margins, unequal resolutions, and the user's own resolution.
    void deviceUnits_data()
    {
        QTest::addColumn<QString>("destination");  // LPDEST: a queue, or queue/instance
        QTest::addColumn<QString>("lpoptions");     // the user's ~/.cups/lpoptions
        QTest::addColumn<PrinterOrientation>("orientation");
        QTest::addColumn<QSize>("dpi");  // the job's resolution, x by y; empty: the queue's
        const QString queues[] = {PrivateCups::PdfQueue,      PrivateCups::Pdf300Queue,
                                  PrivateCups::RawQueue,      PrivateCups::Plus90Queue,
                                  PrivateCups::Minus90Queue, PrivateCups::Dpi1200x600Queue};
        for (const QString& queue : queues)
            for (const auto orientation : {PrinterOrientation::Portrait, PrinterOrientation::Landscape})
                QTest::addRow("%s, %s", qPrintable(queue),
                              orientation == PrinterOrientation::Portrait ? "portrait" : "landscape")
                    << queue << QString() << orientation << QSize();
        const QString minus90 = PrivateCups::Minus90Queue;
        for (const auto orientation : {PrinterOrientation::Portrait, PrinterOrientation::Landscape}) {
            const char* o = orientation == PrinterOrientation::Portrait ? "portrait" : "landscape";
            QTest::addRow("user's lpoptions Resolution, %s", o)
                << minus90 << QStringLiteral("Dest %1 Resolution=300dpi").arg(minus90)
                << orientation << QSize(300, 300);
            QTest::addRow("instance with Resolution, %s", o)
                << PrivateCups::Dpi1200x600Queue + QStringLiteral("/checks")
                << QStringLiteral("Dest %1/checks Resolution=300dpi").arg(PrivateCups::Dpi1200x600Queue)
                << orientation << QSize(300, 300);
            QTest::addRow("user's printer-resolution on a queue without PPD, %s", o)
                << PrivateCups::RawQueue
                << QStringLiteral("Dest %1 printer-resolution=1200x600dpi").arg(PrivateCups::RawQueue)
                << orientation << QSize(1200, 600);
        }
    }

    void deviceUnits()
    {
        QFETCH(QString, destination);
        QFETCH(QString, lpoptions);
        QFETCH(PrinterOrientation, orientation);
        QFETCH(QSize, dpi);
        writeLpoptions(lpoptions);
        PrivateCups::useDefaultQueue(destination);
        QueueGeometry queue = PrivateCups::geometry(destination.section(QLatin1Char('/'), 0, 0));
        if (!dpi.isEmpty()) {
            queue.dpiX = dpi.width();
            queue.dpiY = dpi.height();
        }
        printer().setOrientation(orientation);
        const QPoint corner(0, 0);
        const QPoint marker(1200, 900);

        const PdfPage page = printPage({{corner, QStringLiteral("Corner")},
                                        {marker, QStringLiteral("Marker")}});

        const bool landscape = orientation == PrinterOrientation::Landscape;
        QCOMPARE(page.size, queue.arrivedSize(landscape));
        for (const auto& [device, text] : {std::pair{corner, QStringLiteral("Corner")},
                                           std::pair{marker, QStringLiteral("Marker")}}) {
            const PdfWord* word = page.find(text);
            QVERIFY2(word, qPrintable(page.text()));
            const QPointF expected = queue.toPoints(device, landscape);
            const QPointF actual = queue.readingCorner(*word, page.size, landscape);
            QVERIFY2(near(actual, expected),
                     qPrintable(text + QStringLiteral(" at ") + describe(actual) +
                                QStringLiteral(", expected ") + describe(expected)));
        }
    }

    void fontCarriedInPoints_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("points");
        QFont pixels(QStringLiteral("Liberation Mono"));
        pixels.setPixelSize(19);  // designer pixels at 96 per inch: 14.25 pt, shown as 14
        QTest::newRow("points at 600 dpi") << PrivateCups::PdfQueue
                                           << QFont(QStringLiteral("Liberation Serif"), 20)
                                           << QColor(200, 0, 0) << 20.0;
        QTest::newRow("points at 300 dpi") << PrivateCups::Pdf300Queue
                                           << QFont(QStringLiteral("Liberation Serif"), 20)
                                           << QColor(0, 0, 128) << 20.0;
        QTest::newRow("pixels at 600 dpi") << PrivateCups::PdfQueue << pixels << QColor(0, 128, 0)
                                           << 14.0;
        QTest::newRow("points at 1200 x 600 dpi")
            << PrivateCups::Dpi1200x600Queue << QFont(QStringLiteral("Liberation Serif"), 20)
            << QColor(0, 0, 0) << 20.0;
    }

    void fontCarriedInPoints()
    {
        QFETCH(QString, queue);
        printer().setOrientation(PrinterOrientation::Portrait);
        QFETCH(QFont, font);
        QFETCH(QColor, color);
        QFETCH(double, points);
        PrivateCups::useDefaultQueue(queue);

        printer().beginDoc();
        printer().canvas().setFont(font, color);
        printer().canvas().textOut(300, 300, QStringLiteral("Sized"));
        printer().endDoc();

        const QList<PdfTextRun> runs = readPdfFonts(PrivateCups::waitForJob(printer().lastJobId()));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].text, QStringLiteral("Sized"));
        QCOMPARE(runs[0].fontSize, points);
        QVERIFY2(runs[0].fontFamily.contains(font.family().remove(QLatin1Char(' '))),
                 qPrintable(runs[0].fontFamily));
        QCOMPARE(runs[0].color, color.name());
    }

    void laterTextCoversEarlier_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("blank");
        QTest::newRow("blank text over it") << QStringLiteral("          ") << true;
        QTest::newRow("empty text draws nothing") << QString() << false;
    }

    void laterTextCoversEarlier()
    {
        QFETCH(QString, cover);
        QFETCH(bool, blank);
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().setOrientation(PrinterOrientation::Portrait);
        printer().beginDoc();
        printer().canvas().setFont(QFont(QStringLiteral("Liberation Mono"), 12), Qt::black);
        printer().canvas().textOut(600, 600, QStringLiteral("MMMM"));
        printer().canvas().textOut(600, 600, cover);
        printer().endDoc();

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = PrivateCups::waitForJob(printer().lastJobId());
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-png"), QStringLiteral("-gray"),
                                    QStringLiteral("-r"), QStringLiteral("36"),
                                    QStringLiteral("-singlefile"), pdf, dir.filePath("page")}),
                 0);
        const QImage image(dir.filePath("page.png"));
        QVERIFY(!image.isNull());
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        QCOMPARE(darkest > 200, blank);
    }

    void jobHasNoDocumentName()
    {
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        printer().beginDoc();
        printer().endDoc();
        QVERIFY(!PrivateCups::waitForJob(printer().lastJobId()).isEmpty());
        QCOMPARE(PrivateCups::jobOptions(printer().lastJobId()).value(QStringLiteral("job-title")),
                 QString());
    }
};

BRIVELO_TEST_MAIN(TestPrinter)
#include "tst_printer.moc"
