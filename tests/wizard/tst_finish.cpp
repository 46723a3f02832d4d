// The ways out of the wizard: Finish with its questions and print jobs, Cancel, and the
// window's close box; every one of them writes the profile.
#include "support/PrivateCups.h"
#include "support/TextPlaces.h"
#include "support/Windows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "printing/Printer.h"
#include "wizard/uBrivelo.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Drives the wizard's windows with mouse clicks and compares what comes out: the message boxes
// shown, the documents found in the jobs' PDFs, and the profile on disk. Each test row starts from
// new windows, an emptied profile folder and a restored printer setup, so rows do not depend on
// each other. Answers are queued in a ScriptedMessages before the click, and a JobsHandedOver
// wrapped around it collects job ids while the boxes come up. Those ids then lead to the PDFs,
// where the two marker names tell a check from an envelope.
const QString CheckQuestion = QStringLiteral("Brivelo will now print the Check, Continue?");
const QString EnvelopeQuestion = QStringLiteral("Brivelo will now print the Envelop, Continue?");
const QString CheckMarker = QStringLiteral("Ottoline");  // the payee
const QString EnvelopeMarker = QStringLiteral("Bartholomew");  // the receiver

// The ids of the jobs this process hands over while it lives. The spooler's ids go on
// across runs and tests, so the jobs of a click are known only by watching: the printer's
// last job id is read at every question (each comes after the previous document went)
// and at the end. Set it up after the ScriptedMessages that answers the questions.
class JobsHandedOver {
public:
    // Setting a null handler is how the handler now installed is fetched; the lambda put in its
    // place notes the job id first and then lets that handler answer. An answer may start the next
    // job, so noting afterwards could miss the one before.
    JobsHandedOver()
        : before_(printing::printer().lastJobId()), answer_(desktop::setMessageHandler(nullptr))
    {
        desktop::setMessageHandler([this](const desktop::MessageRequest& request) {
            note();
            return answer_(request);
        });
    }
    // Locals die in reverse order, so an object set up after the ScriptedMessages gives the
    // handler back while its owner still lives. The installed lambda holds this object's address,
    // which is also why copying is ruled out.
    ~JobsHandedOver() { desktop::setMessageHandler(answer_); }
    JobsHandedOver(const JobsHandedOver&) = delete;
    JobsHandedOver& operator=(const JobsHandedOver&) = delete;

    QList<int> ids()
    {
        // No question follows the last document, so its job is picked up here.
        note();
        return ids_;
    }

private:
    // Only the latest id is visible, so two jobs between two calls would leave just the second.
    // Example: with 7 as the id at the start, the check's question reads 7 and adds nothing, the
    // envelope's question reads 8 and adds it, and the final call reads 9, giving 8, 9. If the
    // envelope is declined, the final call reads 8 again and the list stays at 8.
    void note()
    {
        const int last = printing::printer().lastJobId();
        if (last != before_ && !ids_.contains(last))
            ids_ << last;
    }

    // The last id from before the click; it belongs to an earlier job and is never listed.
    int before_;
    desktop::MessageHandler answer_;
    QList<int> ids_;
};

}  // namespace

class TestFinish : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run, which is why init() has to empty the profile's part of it.
    QTemporaryDir config_;
    std::unique_ptr<BriveloWindows> windows_;

    QString profilePath() const
    {
        return config_.filePath(QStringLiteral("brivelo/briveloprofile.ini"));
    }

    // The test's profile, there before the windows read it.
    void writeProfile(const QByteArray& text) const
    {
        QVERIFY(QDir().mkpath(config_.filePath(QStringLiteral("brivelo"))));
        QFile profile(profilePath());
        QVERIFY(profile.open(QIODevice::WriteOnly));
        QCOMPARE(profile.write(text), text.size());
    }

    // A disabled Next records a failure and leaves the loop, which would otherwise click forever.
    // QVERIFY returns from this helper only, so the calling test still runs on.
    static void goToLastStep()
    {
        while (BriveloForm->currentStep() < 4) {
            QVERIFY(BriveloForm->Next_Btn->isEnabled());
            QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        }
    }

    // The documents printed by jobs `jobIds` (a job that never arrived is "missing").
    static QStringList documentsOf(const QList<int>& jobIds)
    {
        QStringList documents;
        for (int id : jobIds) {
            const QString pdf = PrivateCups::waitForJob(id);
            if (pdf.isEmpty()) {
                documents << QStringLiteral("missing job %1").arg(id);
                continue;
            }
            const PdfPage page = readPdfPage(pdf);
            // The two markers are looked for independently: a check that also carried the
            // receiver's name would add an extra "envelope", and a page with neither name adds
            // nothing. Either way the list no longer matches the expected one.
            if (page.find(CheckMarker))
                documents << QStringLiteral("check");
            if (page.find(EnvelopeMarker))
                documents << QStringLiteral("envelope");
        }
        return documents;
    }

private slots:
    void initTestCase() { QVERIFY(PrivateCups::running()); }

    void init()
    {
        QVERIFY(config_.isValid());
        // A profile left by an earlier row would make the checks that the file exists pass for
        // nothing, and the check that it is absent fail.
        QDir(config_.filePath(QStringLiteral("brivelo"))).removeRecursively();
        // Set before the windows are created, so that they never run against the user's own
        // configuration folder.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        PrivateCups::restore();
        windows_ = std::make_unique<BriveloWindows>();
        windows_->show();
        BriveloForm->Pay_Order_Of_Edit->setText(CheckMarker);
        BriveloForm->Reciver_Name_Edit->setText(EnvelopeMarker);
    }

    void cleanup() { windows_.reset(); }

    // A No skips just its own document: the other question still comes, and the wizard still
    // closes and writes the profile, even when nothing is printed.
    void finish_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("envelope");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("printed");

        using B = QMessageBox::StandardButton;
        QTest::newRow("both, Yes then Yes")
            << true << true << QList<B>{B::Yes, B::Yes}
            << QStringList{CheckQuestion, EnvelopeQuestion} << QStringList{"check", "envelope"};
        QTest::newRow("both, Yes then No")
            << true << true << QList<B>{B::Yes, B::No}
            << QStringList{CheckQuestion, EnvelopeQuestion} << QStringList{"check"};
        QTest::newRow("both, No then Yes")
            << true << true << QList<B>{B::No, B::Yes}
            << QStringList{CheckQuestion, EnvelopeQuestion} << QStringList{"envelope"};
        QTest::newRow("both, No then No")
            << true << true << QList<B>{B::No, B::No}
            << QStringList{CheckQuestion, EnvelopeQuestion} << QStringList{};
        QTest::newRow("check only") << true << false << QList<B>{B::Yes}
                                    << QStringList{CheckQuestion} << QStringList{"check"};
        QTest::newRow("envelope only") << false << true << QList<B>{B::Yes}
                                       << QStringList{EnvelopeQuestion} << QStringList{"envelope"};
        QTest::newRow("neither") << false << false << QList<B>{} << QStringList{} << QStringList{};
    }

    void finish()
    {
        QFETCH(bool, check);
        QFETCH(bool, envelope);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, printed);

        BriveloForm->Chk_CheckBox->setChecked(check);
        BriveloForm->Env_CheckBox->setChecked(envelope);
        // With neither document chosen, a synchronisation lets Next on again.
        BriveloForm->UpdateAllBrivelo();
        goToLastStep();

        // Declared before the job watcher, which wraps whichever handler is installed when it is
        // constructed.
        ScriptedMessages messages;
        for (auto answer : answers)
            messages.answer(answer);
        JobsHandedOver jobs;
        QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);

        QStringList asked;
        for (const desktop::MessageRequest& request : messages.shown()) {
            asked << request.text;
            QCOMPARE(request.caption, QStringLiteral("Information"));
            QCOMPARE(request.kind, desktop::MessageKind::Information);
            QCOMPARE(request.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        // Comparing the whole list catches a missing, extra or misplaced question, and does so
        // before any time is spent waiting for jobs.
        QCOMPARE(asked, questions);
        QCOMPARE(documentsOf(jobs.ids()), printed);
        QVERIFY(BriveloForm->isHidden());
        QVERIFY(QFile::exists(profilePath()));
    }

    // A text that leaves the printable area is said after its document's hand-over, in one
    // information box for the document, in either scale: a profile that is there prints at
    // the printer's scale, no profile at true size.
    void textsLeavingThePageAreToldOncePerDocument_data()
    {
        QTest::addColumn<bool>("existingProfile");
        QTest::addColumn<bool>("testPage");  // the check designer's, else Finish
        QTest::newRow("Finish, printer scale") << true << false;
        QTest::newRow("Finish, true size") << false << false;
        QTest::newRow("test page, printer scale") << true << true;
        QTest::newRow("test page, true size") << false << true;
    }

    void textsLeavingThePageAreToldOncePerDocument()
    {
        QFETCH(bool, existingProfile);
        QFETCH(bool, testPage);
        if (existingProfile) {
            writeProfile({});
        }
        const QString payee(100, QLatin1Char('W'));
        const QString memo = QStringLiteral("M").repeated(100);
        const QString receiver(100, QLatin1Char('R'));
        BriveloForm->Pay_Order_Of_Edit->setText(payee);
        BriveloForm->Memo_Edit->setText(memo);
        BriveloForm->Reciver_Name_Edit->setText(receiver);
        goToLastStep();

        const auto leaves = [](const QString& document, const QString& text) {
            return QStringLiteral("%1: \"%2\" leaves the printable area and is printed only in "
                                  "part.")
                .arg(document, text);
        };
        const QString checkBox = leaves(QStringLiteral("Check"), payee) + QLatin1Char('\n') +
                                 leaves(QStringLiteral("Check"), memo);
        ScriptedMessages messages;
        QStringList expected;
        if (testPage) {
            messages.answer(QMessageBox::Ok);
            expected = QStringList{checkBox};
            Check_Form->show();
            QVERIFY(QTest::qWaitForWindowExposed(Check_Form));
            QTest::mouseClick(Check_Form->Print_Test_Page_Button, Qt::LeftButton);
            Check_Form->reject();
        } else {
            for (auto answer :
                 {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok})
                messages.answer(answer);
            expected = QStringList{CheckQuestion, checkBox, EnvelopeQuestion,
                                   leaves(QStringLiteral("Envelope"), receiver)};
            QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);
        }

        QStringList shown;
        for (const desktop::MessageRequest& request : messages.shown())
            shown << request.text;
        QCOMPARE(shown, expected);
        QCOMPARE(messages.shown()[testPage ? 0 : 1].buttons, QMessageBox::Ok);
    }

    // An instance's option that its queue does not offer is said in an information box after
    // the hand-over, with the queue's choices, and only the first time in the run.
    void unsupportedOptionSaidOnce()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/cups/drv/hpcups.drv")))
            QSKIP("HPLIP's hpcups PPDs need Debian package printer-driver-hpcups");
        QVERIFY(QDir::home().mkpath(QStringLiteral(".cups")));
        const QString lpoptions = QDir::home().filePath(QStringLiteral(".cups/lpoptions"));
        QFile file(lpoptions);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dest " + PrivateCups::HpcupsQueue.toUtf8() + "/tray InputSlot=Tray9\n");
        file.close();
        const auto removed = qScopeGuard([&] { QFile::remove(lpoptions); });
        PrivateCups::useDefaultQueue(PrivateCups::HpcupsQueue + QStringLiteral("/tray"));
        BriveloForm->Chk_CheckBox->setChecked(true);
        BriveloForm->Env_CheckBox->setChecked(false);
        goToLastStep();
        const QString said =
            QStringLiteral("InputSlot=Tray9 is not a choice of brivelo-hpcups: Main");

        {
            ScriptedMessages messages;
            messages.answer(QMessageBox::Yes);
            messages.answer(QMessageBox::Ok);
            JobsHandedOver jobs;
            QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);
            QCOMPARE(jobs.ids().size(), 1);
            QCOMPARE(messages.shown().size(), 2);
            QCOMPARE(messages.shown()[0].text, CheckQuestion);
            QCOMPARE(messages.shown()[1].text, said);
            QCOMPARE(messages.shown()[1].kind, desktop::MessageKind::Information);
        }
        // A test page to the same destination later in the run: nothing more is said.
        ScriptedMessages none;
        JobsHandedOver jobs;
        BriveloForm->PrintTheCheck();
        tellWhereTheJobWaits(QStringLiteral("test page"));
        QCOMPARE(jobs.ids().size(), 1);
    }

    // Whatever the printer error, before the job or when the spooler refuses it, the wizard
    // shows it through the default error report and stays open at its last step.
    void printerErrorKeepsTheWizardOpenAtTheLastStep_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("errorStart");
        QTest::addColumn<QString>("errorEnd");
        QTest::newRow("no default printer")
            << "no default" << QStringLiteral("There is no default printer currently selected.\n\n")
            << QStringLiteral("lists the printers).");
        QTest::newRow("no spooler") << "no spooler" << QStringLiteral("The print spooler at ")
                                    << QStringLiteral("(Debian package \"cups\").");
        QTest::newRow("the spooler refuses the job")
            << "rejecting queue"
            << QStringLiteral("The printer \"brivelo-reject\" did not accept the job: ")
            << QStringLiteral("is not accepting jobs.");
    }

    void printerErrorKeepsTheWizardOpenAtTheLastStep()
    {
        QFETCH(QString, fault);
        QFETCH(QString, errorStart);
        QFETCH(QString, errorEnd);
        // The steps are walked while the printer still works, so the fault is first met by the
        // click on Finish.
        goToLastStep();
        if (fault == QLatin1String("no default"))
            PrivateCups::useNoDefault();
        else if (fault == QLatin1String("no spooler"))
            PrivateCups::useNoScheduler();
        else
            PrivateCups::useDefaultQueue(PrivateCups::RejectingQueue);
        // Yes accepts the check's question and Ok dismisses the error. The same object stays in
        // use for the second attempt below, where two more answers are added.
        ScriptedMessages messages;
        messages.answer(QMessageBox::Yes);
        messages.answer(QMessageBox::Ok);
        const int jobsBefore = printing::printer().lastJobId();
        QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);

        // The check's question, then the error; the envelope's question is not asked.
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown()[0].text, CheckQuestion);
        QCOMPARE(messages.shown()[1].caption, QStringLiteral("Brivelo"));
        QCOMPARE(messages.shown()[1].kind, desktop::MessageKind::Error);
        const QString error = messages.shown()[1].text;
        // Only the beginning and the end are compared; the text between them is left open.
        QVERIFY2(error.startsWith(errorStart) && error.endsWith(errorEnd), qPrintable(error));
        QCOMPARE(printing::printer().lastJobId(), jobsBefore);
        QVERIFY(!printing::printer().isPrinting());
        QVERIFY(BriveloForm->isVisible());
        QCOMPARE(BriveloForm->currentStep(), 4);
        QVERIFY(BriveloForm->Finish_Btn->isEnabled());
        // Finish stopped before the profile was written. This relies on init() having emptied the
        // folder.
        QVERIFY(!QFile::exists(profilePath()));

        // Once a printer is the default again, Finish works.
        PrivateCups::restore();
        messages.answer(QMessageBox::Yes);
        messages.answer(QMessageBox::No);
        // Created only now, so its starting id is the one left after the failed attempt. Yes then
        // No must therefore yield exactly one new job, the check.
        JobsHandedOver jobs;
        QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);
        QCOMPARE(documentsOf(jobs.ids()), QStringList{"check"});
        QVERIFY(BriveloForm->isHidden());
    }

    // A mistyped key in a section of the profile that Brivelo reads is shown in the error
    // box before the job, naming the file and its line; nothing prints, the wizard stays.
    void profileTypoRefusedBeforeTheJob()
    {
        goToLastStep();
        writeProfile("[Printers]\nEnvelope=" + PrivateCups::RawQueue.toUtf8() + "\n");
        ScriptedMessages messages;
        messages.answer(QMessageBox::Yes);
        messages.answer(QMessageBox::Ok);
        const int jobsBefore = printing::printer().lastJobId();
        QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown()[1].kind, desktop::MessageKind::Error);
        QCOMPARE(messages.shown()[1].text,
                 profilePath() + ":2: unknown key Envelope in [Printers]; did you mean Envelop? "
                                 "Known: Check, Envelop.");
        QCOMPARE(printing::printer().lastJobId(), jobsBefore);
        QVERIFY(BriveloForm->isVisible());
        QCOMPARE(BriveloForm->currentStep(), 4);
    }

    // Finish prints the check into the slot of its stock that [Stock] gives the windows:
    // the voucher check at the top, middle or bottom of its sheet, or a slot of three. Its
    // texts move by the slot's corner and nothing else: against the same check printed
    // with no [Stock], every word lies that far down the sheet.
    void checkPrintsIntoItsSlot_data()
    {
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<double>("downMm");
        QTest::newRow("voucher at the top")
            << QByteArray("Check_Format=voucher-check-top-letter\n") << 0.0;
        QTest::newRow("voucher in the middle")
            << QByteArray("Check_Format=voucher-check-middle-letter\n") << 93.13;
        QTest::newRow("voucher at the bottom")
            << QByteArray("Check_Format=voucher-check-bottom-letter\n") << 186.27;
        QTest::newRow("the second of three")
            << QByteArray("Check_Format=business-checks-3-letter\nCheck_Slot=2\n") << 88.9;
    }

    void checkPrintsIntoItsSlot()
    {
        QFETCH(QByteArray, stock);
        QFETCH(double, downMm);
        QVERIFY(QDir().mkpath(config_.filePath(QStringLiteral("brivelo"))));
        const QByteArray common = "[Printer Correction]\nScale=true-size\n";
        QList<PdfPage> pages;
        for (const QByteArray& profileText : {common, common + "[Stock]\n" + stock}) {
            windows_.reset();
            writeProfile(profileText);
            windows_ = std::make_unique<BriveloWindows>();
            windows_->show();
            // A queue without margins: the whole check prints in either place.
            PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
            BriveloForm->Pay_Order_Of_Edit->setText(CheckMarker);
            BriveloForm->Pay_Amount_d_Edit->setText(QStringLiteral("12.00"));
            BriveloForm->Env_CheckBox->setChecked(false);
            goToLastStep();
            BriveloForm->Print_the_chk_horizontally->setChecked(true);
            ScriptedMessages messages;
            messages.answer(QMessageBox::Yes);
            JobsHandedOver jobs;
            QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);
            const QList<int> ids = jobs.ids();
            QCOMPARE(ids.size(), 1);
            pages << readPdfPage(PrivateCups::waitForJob(ids.front()));
        }
        const QueueGeometry geometry = PrivateCups::geometry(PrivateCups::RawQueue);
        for (const QString& text : {CheckMarker, QStringLiteral("12.00")}) {
            const PdfWord* alone = pages[0].find(text);
            const PdfWord* inSlot = pages[1].find(text);
            QVERIFY2(alone && inSlot, qPrintable(pages[1].text()));
            VERIFY_NEAR(geometry.readingCorner(*inSlot, pages[1].size, false),
                        geometry.readingCorner(*alone, pages[0].size, false) +
                            QPointF(0, downMm * 72 / 25.4),
                        0.3 * 72 / 25.4);
        }
    }

    // The orientation buttons start at the way the profile's stock is fed; without
    // [Stock], or with only its sizes, at the window definition's (vertically).
    void startsAtTheStockOrientation_data()
    {
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<bool>("checkHorizontally");
        QTest::addColumn<bool>("envelopeHorizontally");
        QTest::newRow("no [Stock]") << QByteArray() << false << false;
        QTest::newRow("sizes only") << QByteArray("[Stock]\nCheck_Width=150\n") << false << false;
        QTest::newRow("three-per-page checks")
            << QByteArray("[Stock]\nCheck_Format=business-checks-3-letter\n") << true << false;
        QTest::newRow("a vertical envelope and a horizontal check")
            << QByteArray("[Stock]\nCheck_Format=cheque-a4\nEnvelop_Format=envelope-dl\n") << true
            << false;
        QTest::newRow("an envelope of the user's own, fed upright")
            << QByteArray("[Stock]\nEnvelop_Format=upright-envelope\n") << false << true;
        QTest::newRow("an unknown format: Finish will say")
            << QByteArray("[Stock]\nCheck_Format=no-such\n") << false << false;
    }

    void startsAtTheStockOrientation()
    {
        QFETCH(QByteArray, stock);
        QFETCH(bool, checkHorizontally);
        QFETCH(bool, envelopeHorizontally);
        windows_.reset();
        // A format of the user's own, in the test's own data folder.
        const QString formats =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/brivelo/stock");
        QVERIFY(QDir().mkpath(formats));
        QFile format(formats + QStringLiteral("/upright-envelope.ini"));
        QVERIFY(format.open(QIODevice::WriteOnly));
        format.write("[Stock Format]\nTitle=An envelope fed upright\nDocument=envelope\n"
                     "Paper_Width=104.8\nPaper_Height=241.3\nDocument_Width=104.8\n"
                     "Document_Height=241.3\nOrientation=horizontal\nSlot1=0,0\n");
        format.close();
        writeProfile(stock);
        windows_ = std::make_unique<BriveloWindows>();
        windows_->show();
        QCOMPARE(BriveloForm->Print_the_chk_horizontally->isChecked(), checkHorizontally);
        QCOMPARE(BriveloForm->Print_the_chk_Vertically->isChecked(), !checkHorizontally);
        QCOMPARE(BriveloForm->Print_the_env_horizontally->isChecked(), envelopeHorizontally);
        QCOMPARE(BriveloForm->Print_the_env_vertically->isChecked(), !envelopeHorizontally);
    }

    // A slot the format has not, or a format that is not there: the error box names the
    // file, the line and the key before any job; the wizard stays.
    void badStockRefusedBeforeTheJob_data()
    {
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<QString>("says");
        QTest::newRow("slot beyond")
            << QByteArray("[Stock]\nCheck_Format=voucher-check-top-letter\nCheck_Slot=2\n")
            << QStringLiteral(
                   ":3: [Stock] Check_Slot=2: the format voucher-check-top-letter has 1 slot(s)");
        QTest::newRow("unknown format")
            << QByteArray("[Stock]\nCheck_Format=no-such\n")
            << QStringLiteral(":2: [Stock] Check_Format=no-such: there is no stock format");
    }

    void badStockRefusedBeforeTheJob()
    {
        QFETCH(QByteArray, stock);
        QFETCH(QString, says);
        BriveloForm->Env_CheckBox->setChecked(false);
        goToLastStep();
        writeProfile(stock);
        ScriptedMessages messages;
        messages.answer(QMessageBox::Yes);
        messages.answer(QMessageBox::Ok);
        const int jobsBefore = printing::printer().lastJobId();
        QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown()[1].kind, desktop::MessageKind::Error);
        QVERIFY2(messages.shown()[1].text.startsWith(profilePath() + says),
                 qPrintable(messages.shown()[1].text));
        QCOMPARE(printing::printer().lastJobId(), jobsBefore);
        QVERIFY(BriveloForm->isVisible());
    }

    void everyWayOutWritesTheProfile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel at step 1") << "cancel";
        QTest::newRow("close box at step 1") << "close";
        QTest::newRow("Cancel at the last step") << "cancel-last";
        QTest::newRow("Escape at step 1") << "escape";
        QTest::newRow("Escape at the last step") << "escape-last";
        QTest::newRow("Alt+C at step 1") << "alt-c";
        QTest::newRow("Alt+C at the last step") << "alt-c-last";
    }

    void everyWayOutWritesTheProfile()
    {
        QFETCH(QString, way);
        Check_Form->Memo_Label->move(-3, 250);
        if (way.endsWith(QStringLiteral("-last")))
            goToLastStep();
        ScriptedMessages messages;
        // The keys go where a person's would: to the control with the focus.
        if (way != QStringLiteral("close") && !way.startsWith(QStringLiteral("cancel")))
            QVERIFY(QTest::qWaitForWindowActive(BriveloForm));
        QWidget* focus = QApplication::focusWidget();
        if (way == QStringLiteral("close"))
            QVERIFY(BriveloForm->close());
        else if (way.startsWith(QStringLiteral("escape")))
            QTest::keyClick(focus ? focus : BriveloForm, Qt::Key_Escape);
        else if (way.startsWith(QStringLiteral("alt-c")))
            QTest::keyClick(focus ? focus : BriveloForm, Qt::Key_C, Qt::AltModifier);
        else
            QTest::mouseClick(BriveloForm->Cancel_Btn, Qt::LeftButton);

        QVERIFY(BriveloForm->isHidden());
        QVERIFY(messages.shown().isEmpty());  // Cancel asks nothing
        QFile file(profilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("Memo_Top=250\r\nMemo_Left=-3\r\n"), text.constData());
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file
// rather than a header.
BRIVELO_TEST_MAIN(TestFinish)
#include "tst_finish.moc"
