// The check's place on paper whatever the queue's defaults and the user's options say, and
// through a queue that forwards its jobs to another scheduler: printed through the real
// filters and read back from what the capture backend received.

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "printing/Documents.h"
#include "printing/Printer.h"
#include "support/ExistingProfile.h"
#include "support/PrivateCups.h"
#include "support/Windows.h"
#include "wizard/uBrivelo.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>

using namespace printingtests;

namespace {

// What the issue asks of every setup: the payee within 0.5 mm of its place.
constexpr double PlaceTolerancePt = 0.5 * 72.0 / 25.4;
// The same program's text at 100 % has the same box; a scaled page's box differs by points.
constexpr double SizeTolerancePt = 0.2;
const QString OptionsQueue = QStringLiteral("brivelo-options");
// The queue the forwarding queues pass their jobs on to, on the second scheduler.
const QString FinalQueue = PrivateCups::Plus90Queue;

QString systemTool(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(
                                 name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                           : found;
}

// Runs a CUPS tool on the scheduler CUPS_SERVER names; its output on failure.
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(systemTool(tool), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAll());
    return {};
}

QString privateCupsd()
{
    return QFileInfo(QStringLiteral(BRIVELO_QUEUE_LIST))
        .dir()
        .filePath(QStringLiteral("private-cupsd"));
}

// Where the payee lands: its corner as the page reads and its box's size.
struct Placed {
    QPointF corner;
    QSizeF size;
    QSizeF arrived;
};

std::optional<Placed> placedPayee(const QString& pdf, const QueueGeometry& geometry, bool landscape)
{
    const PdfPage page = readPdfPage(pdf);
    const PdfWord* word = page.find(QStringLiteral("Payee"));
    if (!word) {
        qWarning("no payee on the page: \"%s\"", qPrintable(page.text()));
        return std::nullopt;
    }
    return Placed{geometry.readingCorner(*word, page.size, landscape), word->box.size(), page.size};
}

void printPayee(bool vertically)
{
    chooseOrientation(Document::Check,
                      vertically ? Orientation::Vertically : Orientation::Horizontally);
    Check_Form->PayOrderOfLabel->setText(QStringLiteral("Payee"));
}

}  // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
        QVERIFY(dir_.isValid());
        lpoptions_ = QDir::home().filePath(QStringLiteral(".cups/lpoptions"));
        QVERIFY(QDir::home().mkpath(QStringLiteral(".cups")));
    }

    void cleanupTestCase()
    {
        for (const QString& queue : forwardingQueues_)
            runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
        if (finalStarted_)
            QProcess::execute(privateCupsd(), {QStringLiteral("stop"), finalLink()});
    }

    // The printer's scale: a profile that is there, without the true-size key.
    void init()
    {
        writeExistingProfile();
        windows_ = std::make_unique<BriveloWindows>();
    }

    void cleanup()
    {
        windows_.reset();
        QFile::remove(lpoptions_);
        PrivateCups::restore();
        printing::printer().setOrientation(printing::PrinterOrientation::Portrait);
        // The banner default is the queue's own setting, which lpadmin -R cannot remove.
        for (const QString& option : std::exchange(queueDefaults_, {}))
            QVERIFY2(runTool(QStringLiteral("lpadmin"),
                             option == QLatin1String("job-sheets-default")
                                 ? QStringList{QStringLiteral("-p"), OptionsQueue,
                                               QStringLiteral("-o"), option + "=none,none"}
                                 : QStringList{QStringLiteral("-p"), OptionsQueue,
                                               QStringLiteral("-R"), option})
                         .isEmpty(),
                     qPrintable(option));
    }

    // Options of the queue (its defaults) and of the user (lpoptions) that would scale,
    // multiply, mirror, turn, precede or leave out the page: the payee lands where and as
    // large as on a plain job. (A4 on the Letter queue: the same printable area's corner
    // on A4.)
    void options_data()
    {
        QTest::addColumn<bool>("queueDefault");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QSizeF>("paper");
        const QSizeF letter(612, 792);
        const QSizeF a4(595, 842);
        const struct {
            const char* tag;
            bool queueDefault;
            const char* option;
            const char* value;
            QSizeF paper;
        } rows[] = {
            {"queue fit-to-page", true, "fit-to-page-default", "true", letter},
            {"queue print-scaling fit", true, "print-scaling-default", "fit", letter},
            {"user print-scaling fill", false, "print-scaling", "fill", letter},
            {"user fitplot", false, "fitplot", "true", letter},
            {"user number-up 2", false, "number-up", "2", letter},
            {"user mirror", false, "mirror", "true", letter},
            {"queue orientation-requested 6", true, "orientation-requested-default", "6", letter},
            {"user landscape", false, "landscape", "true", letter},
            {"queue landscape", true, "landscape-default", "true", letter},
            {"queue pdfAutoRotate false", true, "pdfAutoRotate-default", "false", letter},
            {"queue page-ranges 2", true, "page-ranges-default", "2", letter},
            {"user page-ranges 2", false, "page-ranges", "2", letter},
            {"queue page-set even", true, "page-set-default", "even", letter},
            {"user page-set even", false, "page-set", "even", letter},
            {"queue job-sheets", true, "job-sheets-default", "standard,standard", letter},
            {"user job-sheets", false, "job-sheets", "standard,standard", letter},
            {"user media A4", false, "media", "A4", a4},
        };
        for (const auto& row : rows)
            for (const bool vertically : {true, false})
                QTest::addRow("%s, %s", row.tag, vertically ? "vertically" : "horizontally")
                    << row.queueDefault << QString::fromLatin1(row.option)
                    << QString::fromLatin1(row.value) << row.paper;
    }

    void options()
    {
        QFETCH(bool, queueDefault);
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QSizeF, paper);
        const bool vertically =
            QString::fromLatin1(QTest::currentDataTag()).endsWith(u"vertically");
        const QueueGeometry geometry = PrivateCups::geometry(OptionsQueue);
        PrivateCups::useDefaultQueue(OptionsQueue);
        const auto plain = plainJob(vertically);
        QVERIFY(plain);

        if (queueDefault) {
            queueDefaults_ << option;
            const QString failed =
                runTool(QStringLiteral("lpadmin"),
                        {QStringLiteral("-p"), OptionsQueue, QStringLiteral("-o"),
                         option + QLatin1Char('=') + value});
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
        } else {
            QFile file(lpoptions_);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("Dest %1 %2=%3\n").arg(OptionsQueue, option, value).toUtf8());
        }
        printPayee(vertically);
        const auto placed = placedPayee(print(Document::Check), geometry, vertically);
        QVERIFY(placed);

        QCOMPARE(placed->arrived, paper);
        QVERIFY2(near(placed->corner, plain->corner, PlaceTolerancePt),
                 qPrintable(describe(placed->corner) + QStringLiteral(", plain ") +
                            describe(plain->corner)));
        QVERIFY2(qAbs(placed->size.width() - plain->size.width()) <= SizeTolerancePt &&
                     qAbs(placed->size.height() - plain->size.height()) <= SizeTolerancePt,
                 qPrintable(QStringLiteral("%1 x %2, plain %3 x %4")
                                .arg(placed->size.width())
                                .arg(placed->size.height())
                                .arg(plain->size.width())
                                .arg(plain->size.height())));
    }

    // The printer scale counts in the dots the job is rasterised at, whichever of the
    // PPD's options sets its HWResolution and in the order the PPD runs them (Gutenprint's
    // print quality after its Resolution), from an instance's options; a choice the PPD
    // lacks is ignored, as CUPS ignores it. The expected resolutions are those CUPS's
    // raster interpreter (cupsRasterInterpretPPD) makes of each PPD with these options.
    void jobResolution_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("options");  // the instance's, as lpoptions writes them
        QTest::addColumn<QSize>("dpi");  // across and along the sheet
        QTest::addColumn<bool>("vertically");
        const QString gutenprint = PrivateCups::GutenprintQueue;
        const QString hpcups = PrivateCups::HpcupsQueue;
        const struct {
            const char* tag;
            QString queue;
            const char* options;
            QSize dpi;
        } rows[] = {
            {"Gutenprint, its defaults", gutenprint, "", {720, 360}},
            {"Gutenprint, StpQuality=High", gutenprint, "StpQuality=High", {720, 720}},
            {"Gutenprint, StpQuality=Draft", gutenprint, "StpQuality=Draft", {360, 360}},
            {"Gutenprint, Resolution=1440x720dpi under Standard quality",
             gutenprint,
             "Resolution=1440x720dpi",
             {720, 360}},
            {"Gutenprint, StpQuality=Bogus", gutenprint, "StpQuality=Bogus", {720, 360}},
            {"hpcups, OutputMode=FastDraft", hpcups, "OutputMode=FastDraft", {300, 300}},
            {"hpcups, OutputMode=Photo", hpcups, "OutputMode=Photo", {1200, 1200}},
            {"hpcups, OutputMode=Draft (no such choice)", hpcups, "OutputMode=Draft", {600, 600}},
            {"generic PPD, Resolution=300dpi", OptionsQueue, "Resolution=300dpi", {300, 300}},
            {"generic PPD, Resolution=450dpi (no such choice)",
             OptionsQueue,
             "Resolution=450dpi",
             {600, 600}},
        };
        for (const auto& row : rows)
            for (const bool vertically : {true, false})
                QTest::addRow("%s, %s", row.tag, vertically ? "vertically" : "horizontally")
                    << row.queue << QString::fromLatin1(row.options) << row.dpi << vertically;
    }

    void jobResolution()
    {
        QFETCH(QString, queue);
        QFETCH(QString, options);
        QFETCH(QSize, dpi);
        QFETCH(bool, vertically);
        if (queue == PrivateCups::GutenprintQueue &&
            !QFile::exists(QStringLiteral("/usr/lib/cups/driver/gutenprint.5.3")))
            QSKIP("Gutenprint's PPDs need Debian package printer-driver-gutenprint");
        if (queue == PrivateCups::HpcupsQueue &&
            !QFile::exists(QStringLiteral("/usr/share/cups/drv/hpcups.drv")))
            QSKIP("HPLIP's hpcups PPDs need Debian package printer-driver-hpcups");
        QueueGeometry geometry = PrivateCups::geometry(queue);
        geometry.dpiX = dpi.width();
        geometry.dpiY = dpi.height();
        const QString instance = queue + QStringLiteral("/resolution");
        QFile file(lpoptions_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("Dest %1 %2\n").arg(instance, options).toUtf8());
        file.close();
        PrivateCups::useDefaultQueue(instance);
        printPayee(vertically);

        const auto placed = placedPayee(print(Document::Check), geometry, vertically);
        QVERIFY(placed);
        const TLayoutLabel* payee = Check_Form->PayOrderOfLabel;
        const QPointF expected = geometry.toPoints(
            QPoint(payee->Left() * 4, payee->Top() * (vertically ? 3 : 4)), vertically);
        VERIFY_NEAR(placed->corner, expected, PlaceTolerancePt);
    }

    // A local queue that passes its jobs on to a queue of another CUPS scheduler, made as
    // a person makes one: driverless (lpadmin -m everywhere), or raw. The page is laid out
    // for the queue that finally prints it (its landscape turn, paper and printable area,
    // resolution) and lands there within 0.5 mm. That queue's paper is its default as it
    // reports it in IPP: a default set over its PPD's (lpadmin -o media-default=...) is the
    // paper it prints a job on that names none, as a raw queue's job does.
    void forwarded_data()
    {
        QTest::addColumn<bool>("driverless");
        QTest::addColumn<bool>("vertically");
        QTest::addColumn<bool>("a4ByIpp");  // the final queue's media-default is A4
        QTest::newRow("driverless, vertically") << true << true << false;
        QTest::newRow("driverless, horizontally") << true << false << false;
        QTest::newRow("raw, vertically") << false << true << false;
        QTest::newRow("raw, horizontally") << false << false << false;
        QTest::newRow("raw, vertically, A4 by IPP") << false << true << true;
        QTest::newRow("raw, horizontally, A4 by IPP") << false << false << true;
    }

    void forwarded()
    {
        QFETCH(bool, driverless);
        QFETCH(bool, vertically);
        QFETCH(bool, a4ByIpp);
        startFinalScheduler();
        QVERIFY(finalStarted_);
        QueueGeometry geometry = PrivateCups::geometry(FinalQueue);
        const auto restore = qScopeGuard([&] {
            if (a4ByIpp)
                runFinalTool({QStringLiteral("-p"), FinalQueue, QStringLiteral("-R"),
                              QStringLiteral("media-default")});
        });
        if (a4ByIpp) {
            const QString failed =
                runFinalTool({QStringLiteral("-p"), FinalQueue, QStringLiteral("-o"),
                              QStringLiteral("media-default=iso_a4_210x297mm")});
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            // The queue's PPD has A4 as it comes in the generic PPD.
            geometry.paper = QSizeF(595, 842);
            geometry.margins = QMarginsF(18, 36, 18, 36);
        }
        const QString queue = driverless ? QStringLiteral("brivelo-forward-everywhere")
                                         : QStringLiteral("brivelo-forward-raw");
        if (!forwardingQueues_.contains(queue)) {
            QStringList arguments{
                QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("ipp://localhost:%1/printers/%2").arg(finalPort_).arg(FinalQueue)};
            if (driverless)
                arguments << QStringLiteral("-m") << QStringLiteral("everywhere");
            const QString failed = runTool(QStringLiteral("lpadmin"), arguments);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            forwardingQueues_ << queue;
        }
        PrivateCups::useDefaultQueue(queue);
        const QStringList before = finalJobs();
        printPayee(vertically);
        BriveloForm->PrintTheCheck();

        QString pdf;
        const auto reached = [&] {
            for (const QString& job : finalJobs())
                if (!before.contains(job))
                    pdf = QDir(finalLink() + QStringLiteral("/jobs")).filePath(job);
            return !pdf.isEmpty();
        };
        QVERIFY2(QTest::qWaitFor(reached, 60000), "the job never reached the final queue");
        const auto placed = placedPayee(pdf, geometry, vertically);
        QVERIFY(placed);
        QCOMPARE(placed->arrived, geometry.arrivedSize(vertically));
        const TLayoutLabel* payee = Check_Form->PayOrderOfLabel;
        const QPointF expected = geometry.toPoints(
            QPoint(payee->Left() * 4, payee->Top() * (vertically ? 3 : 4)), vertically);
        VERIFY_NEAR(placed->corner, expected, PlaceTolerancePt);
    }

private:
    // The payee of a job with no options of the queue's or the user's, once per orientation.
    std::optional<Placed> plainJob(bool vertically)
    {
        std::optional<Placed>& plain = plain_[vertically];
        if (!plain) {
            printPayee(vertically);
            plain = placedPayee(print(Document::Check), PrivateCups::geometry(OptionsQueue),
                                vertically);
        }
        return plain;
    }

    QString finalLink() const { return dir_.filePath(QStringLiteral("final")); }

    // Runs lpadmin on the second scheduler; its output on failure.
    QString runFinalTool(const QStringList& arguments) const
    {
        const QByteArray server = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(finalLink() + QStringLiteral("/cups.sock")));
        const QString failed = runTool(QStringLiteral("lpadmin"), arguments);
        qputenv("CUPS_SERVER", server);
        return failed;
    }

    // The second scheduler, with the same queues, listening on a loopback port.
    void startFinalScheduler()
    {
        for (int attempt = 0; attempt < 5 && !finalStarted_; ++attempt) {
            finalPort_ = PrivateCups::freeLoopbackPort();
            finalStarted_ = QProcess::execute(privateCupsd(), {QStringLiteral("start"), finalLink(),
                                                               QString::number(finalPort_)}) == 0;
        }
    }

    QStringList finalJobs() const
    {
        return QDir(finalLink() + QStringLiteral("/jobs"))
            .entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    QTemporaryDir dir_;
    QString lpoptions_;
    QStringList queueDefaults_;
    QStringList forwardingQueues_;
    bool finalStarted_ = false;
    int finalPort_ = 0;
    std::optional<Placed> plain_[2];
    std::unique_ptr<BriveloWindows> windows_;
};

BRIVELO_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
