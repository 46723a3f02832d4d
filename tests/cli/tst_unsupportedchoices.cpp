// An option of an instance (lpoptions) that its queue does not offer is said before the
// first job of --print, on standard error, with the queue's own choices, and the run goes
// on: by the queue's PPD where it has one, else by its IPP description. An option it does
// offer, and the options the program sets on every job, say nothing.

#include "support/PrivateCups.h"
#include "support/Windows.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

class TestUnsupportedChoices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
        QVERIFY(QDir::home().mkpath(QStringLiteral(".cups")));
    }

    void cleanup() { QFile::remove(lpoptions()); }

    void said_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("options");  // the instance's, as lpoptions writes them
        QTest::addColumn<QStringList>("said");  // each line's beginning
        const QString hpcups = PrivateCups::HpcupsQueue;
        QTest::newRow("PPD without the tray; its paper")
            << hpcups << "InputSlot=Manual media=Env10"
            << QStringList{"brivelo: warning: InputSlot=Manual is not a choice of brivelo-hpcups: "
                           "Main"};
        QTest::newRow("PPD with the tray") << hpcups << "InputSlot=Main" << QStringList{};
        QTest::newRow("PPD, option names in another case")
            << hpcups << "inputslot=main" << QStringList{};
        QTest::newRow("PPD without the paper")
            << PrivateCups::Pdf300Queue << "media=Bogus"
            << QStringList{"brivelo: warning: media=Bogus is not a choice of brivelo-pdf300: "
                           "Letter, Letter.Fullbleed, A4, A4.Fullbleed, "};
        QTest::newRow("PPD without the resolution")
            << PrivateCups::Pdf300Queue << "Resolution=450dpi"
            << QStringList{"brivelo: warning: Resolution=450dpi is not a choice of "
                           "brivelo-pdf300: 300dpi, 600dpi, 1200dpi"};
        QTest::newRow("options set on every job")
            << hpcups << "number-up=2 landscape=true" << QStringList{};
        QTest::newRow("IPP option, a choice the queue does not list")
            << hpcups << "sides=two-sided-long-edge"
            << QStringList{"brivelo: warning: sides=two-sided-long-edge is not a choice of "
                           "brivelo-hpcups: one-sided"};
        QTest::newRow("IPP option, a choice the queue lists")
            << hpcups << "sides=one-sided" << QStringList{};
    }

    void said()
    {
        QFETCH(QString, queue);
        QFETCH(QString, options);
        QFETCH(QStringList, said);
        if (queue == PrivateCups::HpcupsQueue &&
            !QFile::exists(QStringLiteral("/usr/share/cups/drv/hpcups.drv")))
            QSKIP("HPLIP's hpcups PPDs need Debian package printer-driver-hpcups");
        QFile file(lpoptions());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("Dest %1/stock %2\n").arg(queue, options).toUtf8());
        file.close();
        const QString profile = QDir::home().filePath(QStringLiteral("profile.ini"));
        QFile written(profile);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(QStringLiteral("[Printers]\nCheck=%1/stock\n").arg(queue).toUtf8());
        written.close();
        const QString data = QDir::home().filePath(QStringLiteral("check.ini"));
        QFile check(data);
        QVERIFY(check.open(QIODevice::WriteOnly));
        check.write("[Check]\nPayee=Harbour Street Bakery\nAmount=1.00\n");
        check.close();

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(BRIVELO_BINARY),
                  {QStringLiteral("--profile"), profile, QStringLiteral("--print"), data});
        QVERIFY(run.waitForFinished(60000));
        const QString err = QString::fromUtf8(run.readAllStandardError());
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), said.size());
        for (qsizetype i = 0; i < said.size(); ++i)
            QVERIFY2(lines[i].startsWith(said[i]), qPrintable(lines[i]));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(run.readAllStandardOutput().startsWith("1\tcheck\t"));
    }

private:
    static QString lpoptions() { return QDir::home().filePath(QStringLiteral(".cups/lpoptions")); }
};

BRIVELO_TEST_MAIN(TestUnsupportedChoices)
#include "tst_unsupportedchoices.moc"
