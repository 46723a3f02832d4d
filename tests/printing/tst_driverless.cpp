// A whole check and envelope through a driverless IPP Everywhere printer that nobody here
// wrote: CUPS's own ippeveprinter, started by the test on a loopback port of its own with
// its spool in the test's folder, and added to the private scheduler the way a person
// adds such a printer (lpadmin -m everywhere, CUPS making its PPD from what the printer
// says). The document the printer received is read back.

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "printing/Documents.h"
#include "printing/Printer.h"
#include "support/ExistingProfile.h"
#include "support/PrivateCups.h"
#include "support/Windows.h"
#include "wizard/uBrivelo.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

// CUPS's administration tools live in /usr/sbin, which an ordinary user's PATH lacks.
QString systemTool(const QString& name)
{
    // The PATH is searched first, so a tool found there wins over one in the two sbin folders.
    // When neither search finds it the result is an empty string, and the failure shows only where
    // a caller tries to start the process.
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

// The same name goes to lpadmin, into the PPD's path on the scheduler and to useDefaultQueue, and
// is what cleanupTestCase removes, so all of them must keep using this constant.
const QString Queue = QStringLiteral("brivelo-everywhere");

// Probes the port by opening a connection and closing it again without sending anything.
// initTestCase polls it until the printer listens.
bool answers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The queue's geometry as the PPD that CUPS made for the printer states it.
QueueGeometry geometryFromPpd(const QByteArray& ppd)
{
    const QString text = QString::fromUtf8(ppd);
    // Gives the pattern's first capture, or an empty string when nothing matches. The multiline
    // option lets ^ match at the start of each PPD line rather than only at the start of the text.
    const auto value = [&](const QString& pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption)
            .match(text)
            .captured(1);
    };
    // The default page size names the paper whose dimension and printable area are looked up next.
    const QString paper = value(QStringLiteral(R"re(^\*DefaultPageSize: (\S+))re"));
    // The optional group skips a readable name after the slash: *PaperDimension Letter/US Letter:
    // "612 792" gives 612 and 792. A missing entry splits into one empty string, which the size
    // check below turns away.
    const QStringList size =
        value(QStringLiteral(R"re(^\*PaperDimension %1(?:/[^:]*)?: "([^"]+)")re").arg(paper))
            .split(' ');
    const QStringList area =
        value(QStringLiteral(R"re(^\*ImageableArea %1(?:/[^:]*)?: "([^"]+)")re").arg(paper))
            .split(' ');
    // A resolution of 600dpi leaves one element, so first and last both give 600; 600x1200dpi
    // gives 600 across and 1200 down. With no match both become 0, which initTestCase rejects.
    const QStringList dpi =
        value(QStringLiteral(R"re(^\*DefaultResolution: (\d+(?:x\d+)?)dpi)re")).split('x');
    QueueGeometry q;
    q.name = Queue;
    q.dpiX = dpi.first().toInt();
    q.dpiY = dpi.last().toInt();
    if (size.size() == 2 && area.size() == 4) {
        // The PPD measures upwards from the bottom edge, so the top and right margins are
        // differences. On a 612 by 792 sheet the area "18 36 600 780" gives left 18, top 792 - 780
        // = 12, right 612 - 600 = 12 and bottom 36.
        q.paper = {size[0].toDouble(), size[1].toDouble()};
        // ImageableArea: left bottom right top, from the sheet's bottom-left corner.
        q.margins = {area[0].toDouble(), q.paper.height() - area[3].toDouble(),
                     q.paper.width() - area[2].toDouble(), area[1].toDouble()};
    }
    // Only Plus90 selects the anticlockwise turn; any other value, or no such line, counts as
    // clockwise.
    q.landscapeTurn = value(QStringLiteral(R"re(^\*LandscapeOrientation: (\S+))re")) == "Plus90"
                          ? LandscapeTurn::Anticlockwise
                          : LandscapeTurn::Clockwise;
    return q;
}

}  // namespace

class TestDriverless : public QObject {
    Q_OBJECT
private slots:
    // The order matters: the bus precedes the printer, whose environment names the bus's socket;
    // the printer must answer before lpadmin adds it; and the PPD can be fetched only once the
    // queue exists.
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("spool")));
        // ippeveprinter insists on talking to Avahi; a bus of its own, which no Avahi
        // serves, keeps it from advertising the test printer on the machine's network.
        const QString busConfig = dir_.filePath(QStringLiteral("bus.conf"));
        QFile config(busConfig);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(
            QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                           "Configuration 1.0//EN\" "
                           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                           "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                           "<policy context=\"default\"><allow send_destination=\"*\"/><allow "
                           "receive_sender=\"*\"/><allow own=\"*\"/>"
                           "</policy></busconfig>")
                .arg(dir_.filePath(QStringLiteral("bus.sock")))
                .toUtf8());
        // Closing writes out what is still buffered, so the daemon started next reads the whole
        // configuration.
        config.close();
        // Without --nofork the daemon could detach, and bus_ would no longer be the process that
        // cleanupTestCase has to stop.
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + busConfig, QStringLiteral("--nofork")});
        QVERIFY2(bus_.waitForStarted(), "dbus-daemon is missing (Debian package dbus-daemon)");

        // A port may be taken between finding it free and binding it: try a few.
        for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
            const int port = PrivateCups::freeLoopbackPort();
            QVERIFY(port > 0);
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + dir_.filePath(QStringLiteral("bus.sock")));
            printer_.setProcessEnvironment(env);
            printer_.setStandardOutputFile(dir_.filePath(QStringLiteral("ippeveprinter.log")));
            // Both streams share one log, so the error stream appends rather than truncating what
            // standard output has written.
            printer_.setStandardErrorFile(dir_.filePath(QStringLiteral("ippeveprinter.log")),
                                          QIODevice::Append);
            // -r off: no DNS-SD registration; -k: keep what it receives.
            printer_.start(
                systemTool(QStringLiteral("ippeveprinter")),
                {QStringLiteral("-r"), QStringLiteral("off"), QStringLiteral("-n"),
                 QStringLiteral("localhost"), QStringLiteral("-p"), QString::number(port),
                 QStringLiteral("-d"), dir_.filePath(QStringLiteral("spool")), QStringLiteral("-k"),
                 QStringLiteral("-f"), QStringLiteral("application/pdf,image/pwg-raster"),
                 QStringLiteral("Brivelo Everywhere")});
            QVERIFY2(printer_.waitForStarted(),
                     "ippeveprinter is missing (Debian package cups-ipp-utils)");
            // Up, or gone: which of them is asked just below.
            (void)QTest::qWaitFor(
                [&] { return answers(port) || printer_.state() != QProcess::Running; }, 10000);
            // An answer alone is not enough: if another program took the port first, that program
            // answers while ours has exited. Only when ours is still running as well is the port
            // accepted, which also ends the loop.
            if (answers(port) && printer_.state() == QProcess::Running)
                port_ = port;
            else if (printer_.state() == QProcess::Running)
                printer_.kill();
            // After a failed attempt this lets the process end, since a QProcess that is still
            // running cannot be started again. After a success the zero timeout returns at once.
            printer_.waitForFinished(port_ ? 0 : 5000);
        }
        QVERIFY2(port_ > 0, "ippeveprinter did not come up");

        QProcess lpadmin;
        lpadmin.setProcessChannelMode(QProcess::ForwardedChannels);
        // -E has to follow -p: there it enables the queue and lets it accept jobs, while placed
        // first it would ask for an encrypted connection.
        lpadmin.start(systemTool(QStringLiteral("lpadmin")),
                      {QStringLiteral("-p"), Queue, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("ipp://localhost:%1/ipp/print").arg(port_),
                       QStringLiteral("-m"), QStringLiteral("everywhere")});
        QVERIFY(lpadmin.waitForFinished(60000));
        QCOMPARE(lpadmin.exitCode(), 0);

        // What CUPS made of the printer: the geometry its filters and the program go by.
        // The scheduler makes it from the printer's answers after lpadmin returns.
        QTemporaryFile ppd;
        QVERIFY(ppd.open());
        const QByteArray resource = "/printers/" + Queue.toUtf8() + ".ppd";
        // Run repeatedly until the scheduler has the PPD. The file is emptied and its descriptor
        // rewound each time, because cupsGetFd writes at the descriptor's current position and an
        // earlier try may have moved it.
        const auto fetched = [&] {
            ppd.resize(0);
            ::lseek(ppd.handle(), 0, SEEK_SET);
            return cupsGetFd(CUPS_HTTP_DEFAULT, resource.constData(), ppd.handle()) ==
                   HTTP_STATUS_OK;
        };
        QVERIFY2(QTest::qWaitFor(fetched, 30000), "the scheduler made no PPD for the printer");
        // The download went through the bare descriptor, so the file object's own position is set
        // to the start before reading.
        ppd.seek(0);
        geometry_ = geometryFromPpd(ppd.readAll());
        QVERIFY2(geometry_.dpiX > 0 && !geometry_.paper.isEmpty(), "unreadable PPD");
    }

    void cleanupTestCase()
    {
        // port_ is nonzero only once the printer has come up, so a setup that failed earlier does
        // not try to remove a queue it never added.
        if (port_)
            QProcess::execute(systemTool(QStringLiteral("lpadmin")), {QStringLiteral("-x"), Queue});
        // The printer is stopped before the bus it was given. Each gets 5 s to end by itself
        // before it is killed, and the last wait collects a killed process.
        for (QProcess* process : {&printer_, &bus_}) {
            if (process->state() == QProcess::Running) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    void init()
    {
        writeExistingProfile();  // the printer's scale
        windows_ = std::make_unique<BriveloWindows>();
        PrivateCups::useDefaultQueue(Queue);
    }

    void cleanup()
    {
        windows_.reset();
        PrivateCups::restore();
        // The orientation is set on the shared printer object, so it is put back lest one row's
        // choice carry over into the next.
        printing::printer().setOrientation(printing::PrinterOrientation::Portrait);
    }

    void wholeDocument_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("vertically");
        QTest::newRow("check vertically") << true << true;
        QTest::newRow("check horizontally") << true << false;
        QTest::newRow("envelope vertically") << false << true;
        QTest::newRow("envelope horizontally") << false << false;
    }

    void wholeDocument()
    {
        QFETCH(bool, check);
        QFETCH(bool, vertically);
        (check ? BriveloForm->Print_the_chk_Vertically : BriveloForm->Print_the_env_vertically)
            ->setChecked(vertically);
        (check ? BriveloForm->Print_the_chk_horizontally : BriveloForm->Print_the_env_horizontally)
            ->setChecked(!vertically);
        // The first entry of each list is the item whose position is measured further down, so the
        // payee and the sender's name must stay in front.
        const QList<TLayoutLabel*> items =
            check ? QList<TLayoutLabel*>{Check_Form->PayOrderOfLabel, Check_Form->CheckDateLabel,
                                         Check_Form->PayAmount_A_Label,
                                         Check_Form->PayAmount_D_Label, Check_Form->Memo_Label}
                  : QList<TLayoutLabel*>{
                        Env_Form->Sender_Name_Label,   Env_Form->Sender_Addr_Label1,
                        Env_Form->Sender_Addr_Label2,  Env_Form->Sender_Addr_Label3,
                        Env_Form->Reciver_Name_Label,  Env_Form->Reciver_Addr_Label1,
                        Env_Form->Reciver_Addr_Label2, Env_Form->Reciver_Addr_Label3};
        QStringList texts;
        // The running number keeps texts apart where names share a prefix: an object named
        // Sender_Addr_Label1 in second place gets TextSender1. No text contains a space, so each
        // should read back as one word, which the word count below relies on.
        for (TLayoutLabel* item : items) {
            texts << QStringLiteral("Text") + item->objectName().section(QLatin1Char('_'), 0, 0) +
                         QString::number(texts.size());
            item->setText(texts.last());
        }
        const QStringList before = arrived();

        check ? BriveloForm->PrintTheCheck() : BriveloForm->PrintTheEnvelop();

        // The job is complete when the printer's copy holds every text.
        PdfPage page;
        // Polled until the spool holds more documents than before and the newest has as many words
        // as there are texts; a file still being written fails the count and is read again. The
        // last reading stays in page for the checks that follow.
        const auto complete = [&] {
            const QStringList now = arrived();
            if (now.size() <= before.size())
                return false;
            lastArrived_ = now.last();
            page = readPdfPage(lastArrived_);
            return page.words.size() == texts.size();
        };
        QVERIFY2(QTest::qWaitFor(complete, 60000), "the job never arrived complete at the printer");
        QCOMPARE(page.size, geometry_.arrivedSize(vertically));
        QStringList words;
        for (const PdfWord& word : page.words)
            words << word.text;
        // Words may come back in a different order from the labels, so both lists are sorted. From
        // here texts no longer runs parallel to items, which is why the search below takes the
        // label's own text.
        words.sort();
        texts.sort();
        QCOMPARE(words, texts);

        // The first item (payee, sender) where the factors put it.
        TLayoutLabel* first = items.first();
        const PdfWord* word = page.find(first->text());
        QVERIFY(word);
        // A label at Left 100 and Top 50 is expected at device position 400, 150 when printed
        // vertically and 400, 200 when printed horizontally.
        const QPoint device(first->Left() * 4, first->Top() * (vertically ? 3 : 4));
        const QPointF expected = geometry_.toPoints(device, vertically);
        const QPointF actual = geometry_.readingCorner(*word, page.size, vertically);
        VERIFY_NEAR(actual, expected);
        // The variable names a folder for keeping the pages; the row "check vertically" becomes
        // check-vertically.pdf. QFile::copy does not overwrite, so a page already there stays.
        if (qEnvironmentVariableIsSet("BRIVELO_KEEP_PAGES"))
            QFile::copy(lastArrived_,
                        qEnvironmentVariable("BRIVELO_KEEP_PAGES") + QLatin1Char('/') +
                            QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') +
                            QStringLiteral(".pdf"));
    }

    // The README's recipe for a layout made for 300 dpi: an instance of the driverless
    // queue with printer-resolution=300dpi prints at 300 dpi, whatever resolution its
    // PPD's default print quality sets; the payee lands in those dots.
    void instanceResolution()
    {
        const QString lpoptions = QDir::home().filePath(QStringLiteral(".cups/lpoptions"));
        QVERIFY(QDir::home().mkpath(QStringLiteral(".cups")));
        QFile file(lpoptions);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dest " + Queue.toUtf8() + "/checks printer-resolution=300dpi\n");
        file.close();
        const auto removed = qScopeGuard([&] { QFile::remove(lpoptions); });
        PrivateCups::useDefaultQueue(Queue + QStringLiteral("/checks"));
        BriveloForm->Print_the_chk_horizontally->setChecked(true);
        BriveloForm->Print_the_chk_Vertically->setChecked(false);
        Check_Form->PayOrderOfLabel->setText(QStringLiteral("Payee300"));
        const QStringList before = arrived();

        BriveloForm->PrintTheCheck();

        PdfPage page;
        const auto came = [&] {
            const QStringList now = arrived();
            if (now.size() <= before.size())
                return false;
            page = readPdfPage(now.last());
            return page.find(QStringLiteral("Payee300")) != nullptr;
        };
        QVERIFY2(QTest::qWaitFor(came, 60000), "the job never arrived at the printer");
        QueueGeometry geometry = geometry_;
        geometry.dpiX = geometry.dpiY = 300;
        const TLayoutLabel* payee = Check_Form->PayOrderOfLabel;
        const QPointF expected =
            geometry.toPoints(QPoint(payee->Left() * 4, payee->Top() * 4), false);
        const QPointF actual =
            geometry.readingCorner(*page.find(QStringLiteral("Payee300")), page.size, false);
        VERIFY_NEAR(actual, expected, 0.5 * 72.0 / 25.4);
    }

private:
    // The documents the printer has kept, oldest first.
    QStringList arrived() const
    {
        QStringList files;
        QDirIterator it(dir_.filePath(QStringLiteral("spool")), {QStringLiteral("*.pdf")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // The iterator promises no order, and wholeDocument takes the last entry as the newest
        // document.
        std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
            return QFileInfo(a).lastModified() < QFileInfo(b).lastModified();
        });
        return files;
    }

    // Declared ahead of the processes and so destroyed after them: the folder holds their bus
    // socket, log and spool.
    QTemporaryDir dir_;
    QProcess bus_;
    QProcess printer_;
    // Zero means that no printer has come up yet; the start loop and cleanupTestCase both go by
    // it.
    int port_ = 0;
    QueueGeometry geometry_;
    QString lastArrived_;
    std::unique_ptr<BriveloWindows> windows_;
};

BRIVELO_TEST_MAIN(TestDriverless)
#include "tst_driverless.moc"
