// The windows while a job waits for the spooler: nothing a person, a screen reader or a
// timer does starts a second job; a quit or a close lets the job end first; and a job
// that waits in a paused printer's queue is told, document by document.
#include "support/PrivateCups.h"
#include "support/StandInSpooler.h"
#include "support/Windows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "printing/Printer.h"
#include "wizard/uBrivelo.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(StandInSpooler::Behaviour)
Q_DECLARE_METATYPE(std::chrono::milliseconds)

namespace {

const QString CheckQuestion = QStringLiteral("Brivelo will now print the Check, Continue?");
const QString EnvelopeQuestion = QStringLiteral("Brivelo will now print the Envelop, Continue?");
const QString Payee = QStringLiteral("Ottoline");

void goToLastStep()
{
    while (BriveloForm->currentStep() < 4) {
        QVERIFY(BriveloForm->Next_Btn->isEnabled());
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
    }
}

// A screen reader's "press" on a button: Qt's accessibility clicks it at once.
void pressAsScreenReader(QAbstractButton* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The window manager's close box: a close event from outside the program.
void closeBox(QWidget* window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

QString heldNotice(const QString& document, const QString& queue, const QString& reason)
{
    return QStringLiteral("The %1 waits in the queue of \"%2\", which is paused: %3. It prints "
                          "when the printer is resumed (\"cupsenable %2\").")
        .arg(document, queue, reason);
}

}  // namespace

class TestSpoolerWait : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_;
    std::unique_ptr<BriveloWindows> windows_;

    QString profilePath() const
    {
        return config_.filePath(QStringLiteral("brivelo/briveloprofile.ini"));
    }

    // The check alone, at the last step, with the check designer open beside the wizard.
    static void openCheckDesigner()
    {
        BriveloForm->Env_CheckBox->setChecked(false);
        BriveloForm->UpdateAllBrivelo();
        goToLastStep();
        Check_Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Check_Form));
    }

private slots:
    void initTestCase() { QVERIFY(PrivateCups::running()); }

    void init()
    {
        QVERIFY(config_.isValid());
        QFile::remove(profilePath());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        PrivateCups::restore();
        windows_ = std::make_unique<BriveloWindows>();
        windows_->show();
        BriveloForm->Pay_Order_Of_Edit->setText(Payee);
    }

    void cleanup()
    {
        windows_.reset();
        printing::printer().setSpoolerTimeout(printing::Printer::SpoolerTimeout);
        PrivateCups::restore();
    }

    // While one job waits for a slow spooler, a screen reader presses Finish and "Print
    // test page", and a timer clicks both: the windows are held, so none of them starts
    // anything. Afterwards the windows take input again, the focus where it was.
    void nothingStartsASecondJob_data()
    {
        QTest::addColumn<bool>("byFinish");  // else by the check designer's test page
        QTest::newRow("the wizard's Finish") << true;
        QTest::newRow("the designer's test page") << false;
    }

    void nothingStartsASecondJob()
    {
        QFETCH(bool, byFinish);
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), {StandInSpooler::Mode::Relay, 300ms});
        QVERIFY(spooler.listening());
        PrivateCups::useServer(spooler.socket(), PrivateCups::RawQueue);
        openCheckDesigner();
        ScriptedMessages messages;
        if (byFinish)
            messages.answer(QMessageBox::Yes);
        const int before = printing::printer().lastJobId();

        QStringList done;  // what was done, and whether a job was under way then
        QObject timers;
        const auto at = [&](int ms, const QString& what, std::function<void()> act) {
            QTimer::singleShot(ms, &timers, [&done, what, act] {
                done << what + (printing::printer().busy() ? QString()
                                                           : QStringLiteral(" after the job"));
                act();
            });
        };
        at(100, QStringLiteral("screen reader: Finish"),
           [] { pressAsScreenReader(BriveloForm->Finish_Btn); });
        at(200, QStringLiteral("screen reader: Print test page"),
           [] { pressAsScreenReader(Check_Form->Print_Test_Page_Button); });
        at(300, QStringLiteral("timer: Finish"), [] { BriveloForm->Finish_Btn->click(); });
        at(400, QStringLiteral("timer: Print test page"),
           [] { Check_Form->Print_Test_Page_Button->click(); });
        QTest::mouseClick(byFinish ? static_cast<QAbstractButton*>(BriveloForm->Finish_Btn)
                                   : Check_Form->Print_Test_Page_Button,
                          Qt::LeftButton);

        QCOMPARE(done, (QStringList{QStringLiteral("screen reader: Finish"),
                                    QStringLiteral("screen reader: Print test page"),
                                    QStringLiteral("timer: Finish"),
                                    QStringLiteral("timer: Print test page")}));
        QCOMPARE(messages.shown().size(), byFinish ? 1 : 0);
        int jobsCreated = 0;
        for (const StandInSpooler::IppRequest& request : spooler.ippRequests())
            jobsCreated += request.operation == IPP_OP_CREATE_JOB;
        QCOMPARE(jobsCreated, 1);
        QVERIFY(printing::printer().lastJobId() != before);
        const PdfPage page = readPdfPage(PrivateCups::waitForJob(printing::printer().lastJobId()));
        QVERIFY2(page.find(Payee), qPrintable(page.text()));
        QVERIFY(Check_Form->isEnabled());
        QVERIFY(BriveloForm->isEnabled());
        if (!byFinish)
            QCOMPARE(Check_Form->focusWidget(), Check_Form->Print_Test_Page_Button);
    }

    // The program is asked to quit (a session that ends) as soon as Finish's job talks to
    // the spooler: the job still ends, by its deadline at the latest, and only then does
    // the program; a login the spooler asks for afterwards is still asked.
    void quitWhileAJobWaits_data()
    {
        QTest::addColumn<StandInSpooler::Behaviour>("behaviour");
        QTest::addColumn<std::chrono::milliseconds>("timeout");
        QTest::addColumn<bool>("prints");
        QTest::newRow("a stalled spooler")
            << StandInSpooler::Behaviour{StandInSpooler::Mode::Silent} << 2000ms << false;
        QTest::newRow("a login asked after the quit")
            << StandInSpooler::Behaviour{StandInSpooler::Mode::Relay, 0ms, false,
                                         QByteArrayLiteral("brivelo-user:s3cret")}
            << 10000ms << true;
    }

    void quitWhileAJobWaits()
    {
        QFETCH(StandInSpooler::Behaviour, behaviour);
        QFETCH(std::chrono::milliseconds, timeout);
        QFETCH(bool, prints);
        QTemporaryDir dir;
        StandInSpooler spooler(dir.path(), behaviour);
        QVERIFY(spooler.listening());
        PrivateCups::useServer(spooler.socket(), PrivateCups::RawQueue);
        printing::printer().setSpoolerTimeout(timeout);
        BriveloForm->Env_CheckBox->setChecked(false);
        BriveloForm->UpdateAllBrivelo();
        goToLastStep();
        ScriptedMessages messages;
        messages.answer(QMessageBox::Yes);
        if (!prints)
            messages.answer(QMessageBox::Ok);  // the spooler's silence reported
        ScriptedLogins logins;
        if (prints)
            logins.give(QStringLiteral("brivelo-user"), QStringLiteral("s3cret"));
        const int before = printing::printer().lastJobId();

        // The quit comes in the job's first wait; the program's event loop runs as it does
        // when the program runs.
        bool quitDuringTheJob = false;
        QObject timers;
        QTimer::singleShot(0, &timers,
                           [] { QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton); });
        QTimer::singleShot(0, &timers, [&quitDuringTheJob] {
            quitDuringTheJob = printing::printer().busy();
            QCoreApplication::quit();
        });
        QElapsedTimer elapsed;
        elapsed.start();
        QCoreApplication::exec();
        const auto took = std::chrono::milliseconds(elapsed.elapsed());

        QVERIFY(quitDuringTheJob);
        QVERIFY2(took <= timeout + 1000ms,
                 qPrintable(QStringLiteral("the program ended after %1 ms").arg(took.count())));
        QVERIFY(!printing::printer().busy());
        if (prints) {
            QCOMPARE(logins.asked().size(), 1);
            QVERIFY(!PrivateCups::waitForJob(printing::printer().lastJobId()).isEmpty());
            QVERIFY(BriveloForm->isHidden());  // Finish went on to its end
        } else {
            QVERIFY2(took >= timeout - 100ms,
                     qPrintable(QStringLiteral("the job ended after %1 ms").arg(took.count())));
            QVERIFY2(messages.shown().last().text.contains(QStringLiteral("does not answer")),
                     qPrintable(messages.shown().last().text));
            QCOMPARE(printing::printer().lastJobId(), before);
        }
    }

    // A window closed while a test page waits for the spooler stays until the job has
    // ended, then closes as asked (the wizard writing the profile as it does).
    void closeWhileAJobWaits_data()
    {
        QTest::addColumn<bool>("wizard");  // else the designer
        QTest::addColumn<bool>("byCloseBox");  // else by the program
        QTest::addColumn<bool>("duringLogin");  // else while the spooler is slow
        QTest::newRow("the wizard's close box") << true << true << false;
        QTest::newRow("the wizard closed by the program") << true << false << false;
        QTest::newRow("the designer's close box") << false << true << false;
        QTest::newRow("the wizard's close box, the login asked") << true << true << true;
    }

    void closeWhileAJobWaits()
    {
        QFETCH(bool, wizard);
        QFETCH(bool, byCloseBox);
        QFETCH(bool, duringLogin);
        QTemporaryDir dir;
        StandInSpooler::Behaviour behaviour{StandInSpooler::Mode::Relay, 300ms};
        if (duringLogin)
            behaviour = {StandInSpooler::Mode::Relay, 0ms, false,
                         QByteArrayLiteral("brivelo-user:s3cret")};
        StandInSpooler spooler(dir.path(), behaviour);
        QVERIFY(spooler.listening());
        PrivateCups::useServer(spooler.socket(), PrivateCups::RawQueue);
        openCheckDesigner();
        QWidget* window = wizard ? static_cast<QWidget*>(BriveloForm) : Check_Form;

        bool openDuringTheJob = false;
        const auto closeNow = [&] {
            QVERIFY(printing::printer().busy());
            if (byCloseBox)
                closeBox(window);
            else
                window->close();
            openDuringTheJob = window->isVisible();
        };
        ScriptedLogins logins;
        QObject timers;
        if (duringLogin) {
            logins.give(QStringLiteral("brivelo-user"), QStringLiteral("s3cret"));
            logins.whileAsked(closeNow);
        } else {
            QTimer::singleShot(200, &timers, closeNow);
        }
        QTest::mouseClick(Check_Form->Print_Test_Page_Button, Qt::LeftButton);

        QVERIFY(openDuringTheJob);
        QVERIFY(!PrivateCups::waitForJob(printing::printer().lastJobId()).isEmpty());
        QTRY_VERIFY(window->isHidden());
        if (wizard)
            QVERIFY(QFile::exists(profilePath()));
    }

    // A paused printer holds the job, and the user is told where it waits, for each
    // document by its name; resumed, the printer prints it.
    void pausedPrinterIsTold_data()
    {
        QTest::addColumn<QString>("printedBy");  // Finish, or a designer
        QTest::addColumn<QStringList>("shown");  // every box, in order
        const QString queue = PrivateCups::PausableWindowsQueue;
        const QString reason = QStringLiteral("Loading check stock");
        QTest::newRow("Finish, check and envelope")
            << QStringLiteral("Finish")
            << QStringList{CheckQuestion, heldNotice(QStringLiteral("Check"), queue, reason),
                           EnvelopeQuestion, heldNotice(QStringLiteral("Envelope"), queue, reason)};
        QTest::newRow("the check designer's test page")
            << QStringLiteral("check designer")
            << QStringList{heldNotice(QStringLiteral("test page"), queue, reason)};
        QTest::newRow("the envelope designer's test page")
            << QStringLiteral("envelope designer")
            << QStringList{heldNotice(QStringLiteral("test page"), queue, reason)};
    }

    void pausedPrinterIsTold()
    {
        QFETCH(QString, printedBy);
        QFETCH(QStringList, shown);
        const QString queue = PrivateCups::PausableWindowsQueue;
        QVERIFY(PrivateCups::pause(queue, QStringLiteral("Loading check stock.")));
        auto resume = qScopeGuard([&queue] { PrivateCups::resume(queue); });
        PrivateCups::useDefaultQueue(queue);
        goToLastStep();
        ScriptedMessages messages;
        for (const QString& text : shown)
            messages.answer(text.endsWith(u'?') ? QMessageBox::Yes : QMessageBox::Ok);
        const int before = printing::printer().lastJobId();

        if (printedBy == QLatin1String("Finish")) {
            QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);
        } else {
            QDialog* designer = printedBy == QLatin1String("check designer")
                                    ? static_cast<QDialog*>(Check_Form)
                                    : Env_Form;
            designer->show();
            QVERIFY(QTest::qWaitForWindowExposed(designer));
            QTest::mouseClick(
                designer->findChild<QPushButton*>(QStringLiteral("Print_Test_Page_Button")),
                Qt::LeftButton);
        }

        QStringList texts;
        for (const desktop::MessageRequest& request : messages.shown()) {
            texts << request.text;
            QCOMPARE(request.caption, QStringLiteral("Information"));
            QCOMPARE(request.kind, desktop::MessageKind::Information);
            if (!request.text.endsWith(u'?'))
                QCOMPARE(request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCOMPARE(texts, shown);
        const int held = printing::printer().lastJobId();
        QVERIFY(held != before);
        QCOMPARE(PrivateCups::jobState(held), int(IPP_JSTATE_PENDING));
        resume.dismiss();
        QVERIFY(PrivateCups::resume(queue));
        QVERIFY(!PrivateCups::waitForJob(held).isEmpty());
    }
};

BRIVELO_TEST_MAIN(TestSpoolerWait)
#include "tst_spoolerwait.moc"
