// The ways out of the wizard: Finish with its questions and print jobs, Cancel, and the
// window's close box; every one of them writes the profile.
#include "support/PrivateCups.h"
#include "support/Windows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "platform/Printer.h"
#include "wizard/uBrivelo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString CheckQuestion = QStringLiteral("Brivelo will now print the Check, Continue?");
const QString EnvelopeQuestion = QStringLiteral("Brivelo will now print the Envelop, Continue?");
const QString CheckMarker = QStringLiteral("Ottoline");     // the payee
const QString EnvelopeMarker = QStringLiteral("Bartholomew");  // the receiver

} // namespace

class TestFinish : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_;
    std::unique_ptr<BriveloWindows> windows_;

    QString profilePath() const { return config_.filePath(QStringLiteral("brivelo/briveloprofile.ini")); }

    static void goToLastStep()
    {
        while (BriveloForm->currentStep() < 4) {
            QVERIFY(BriveloForm->Next_Btn->isEnabled());
            QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        }
    }

    // The documents this process printed among the jobs the spooler accepted since
    // `sinceJob` (other tests print on the same scheduler at the same time).
    static QStringList printedSince(int sinceJob)
    {
        QStringList documents;
        for (int id = sinceJob + 1; id <= platform::printer().lastJobId(); ++id) {
            const QString pdf = PrivateCups::waitForJob(id, 5000);
            if (pdf.isEmpty())
                continue;
            const PdfPage page = readPdfPage(pdf);
            if (page.find(CheckMarker))
                documents << QStringLiteral("check");
            if (page.find(EnvelopeMarker))
                documents << QStringLiteral("envelope");
        }
        return documents;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(PrivateCups::running());
    }

    void init()
    {
        QVERIFY(config_.isValid());
        QDir(config_.filePath(QStringLiteral("brivelo"))).removeRecursively();
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        PrivateCups::restore();
        windows_ = std::make_unique<BriveloWindows>();
        windows_->show();
        BriveloForm->Pay_Order_Of_Edit->setText(CheckMarker);
        BriveloForm->Reciver_Name_Edit->setText(EnvelopeMarker);
    }

    void cleanup()
    {
        windows_.reset();
    }

    void finish_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("envelope");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("printed");

        using B = QMessageBox::StandardButton;
        QTest::newRow("both, Yes then Yes") << true << true << QList<B>{B::Yes, B::Yes}
            << QStringList{CheckQuestion, EnvelopeQuestion} << QStringList{"check", "envelope"};
        QTest::newRow("both, Yes then No") << true << true << QList<B>{B::Yes, B::No}
            << QStringList{CheckQuestion, EnvelopeQuestion} << QStringList{"check"};
        QTest::newRow("both, No then Yes") << true << true << QList<B>{B::No, B::Yes}
            << QStringList{CheckQuestion, EnvelopeQuestion} << QStringList{"envelope"};
        QTest::newRow("both, No then No") << true << true << QList<B>{B::No, B::No}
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

        ScriptedMessages messages;
        for (auto answer : answers)
            messages.answer(answer);
        const int before = platform::printer().lastJobId();
        QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);

        QStringList asked;
        for (const platform::MessageRequest& request : messages.shown()) {
            asked << request.text;
            QCOMPARE(request.caption, QStringLiteral("Information"));
            QCOMPARE(request.kind, platform::MessageKind::Information);
            QCOMPARE(request.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        QCOMPARE(asked, questions);
        QCOMPARE(printedSince(before), printed);
        QVERIFY(BriveloForm->isHidden());
        QVERIFY(QFile::exists(profilePath()));
    }

    void printerErrorKeepsTheWizardOpenAtTheLastStep()
    {
        goToLastStep();
        PrivateCups::useNoDefault();
        ScriptedMessages messages;
        messages.answer(QMessageBox::Yes);
        messages.answer(QMessageBox::Ok);
        QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);

        // The check's question, then the error; the envelope's question is not asked.
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown()[0].text, CheckQuestion);
        QCOMPARE(messages.shown()[1].caption, QStringLiteral("Brivelo"));
        QCOMPARE(messages.shown()[1].kind, platform::MessageKind::Error);
        QCOMPARE(messages.shown()[1].text,
                 QStringLiteral("There is no default printer currently selected."));
        QVERIFY(BriveloForm->isVisible());
        QCOMPARE(BriveloForm->currentStep(), 4);
        QVERIFY(BriveloForm->Finish_Btn->isEnabled());
        QVERIFY(!QFile::exists(profilePath()));

        // Once a printer is the default again, Finish works.
        PrivateCups::restore();
        messages.answer(QMessageBox::Yes);
        messages.answer(QMessageBox::No);
        const int before = platform::printer().lastJobId();
        QTest::mouseClick(BriveloForm->Finish_Btn, Qt::LeftButton);
        QCOMPARE(printedSince(before), QStringList{"check"});
        QVERIFY(BriveloForm->isHidden());
    }

    void everyWayOutWritesTheProfile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel at step 1") << "cancel";
        QTest::newRow("close box at step 1") << "close";
        QTest::newRow("Cancel at the last step") << "cancel-last";
    }

    void everyWayOutWritesTheProfile()
    {
        QFETCH(QString, way);
        Check_Form->Memo_Label->move(-3, 250);
        if (way == QStringLiteral("cancel-last"))
            goToLastStep();
        ScriptedMessages messages;
        if (way == QStringLiteral("close"))
            QVERIFY(BriveloForm->close());
        else
            QTest::mouseClick(BriveloForm->Cancel_Btn, Qt::LeftButton);

        QVERIFY(BriveloForm->isHidden());
        QVERIFY(messages.shown().isEmpty());  // Cancel asks nothing
        QFile file(profilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("Memo_Top=250\r\nMemo_Left=-3\r\n"), text.constData());
    }

    void failedSaveAtCloseIsShownAndTheProgramStillEnds()
    {
        QFile blocker(config_.filePath(QStringLiteral("brivelo")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedMessages messages;
        messages.answer(QMessageBox::Ok);
        QTest::mouseClick(BriveloForm->Cancel_Btn, Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().caption, QStringLiteral("Brivelo"));
        QVERIFY(messages.shown().first().text.startsWith(QStringLiteral("Unable to write to ")));
        QVERIFY(BriveloForm->isHidden());
        QFile::remove(blocker.fileName());
    }
};

BRIVELO_TEST_MAIN(TestFinish)
#include "tst_finish.moc"
