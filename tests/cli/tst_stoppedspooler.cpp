// A scheduler that stops answering in the middle of a run of --print (SIGSTOP: it keeps
// its socket, which accepts connections and answers nothing): the run ends within 31 s of
// the scheduler's last answer, with the spooler's message and status 1, wherever the
// stop finds it. The scheduler is one of the test's own (tests/support/cups/private-cupsd),
// so that stopping it holds up no other test.

#include "support/Windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

namespace {

// The README's bound: a job's 30 s, and the moment libcups takes to give up the request
// under way.
constexpr qint64 BoundMs = 31000;

QString privateCupsd()
{
    return QFileInfo(QStringLiteral(BRIVELO_QUEUE_LIST))
        .dir()
        .filePath(QStringLiteral("private-cupsd"));
}

}  // namespace

class TestStoppedSpooler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("home")));
        started_ = QProcess::execute(privateCupsd(), {QStringLiteral("start"), link()}) == 0;
        QVERIFY2(started_, "the test's own scheduler did not start");
        QFile pid(link() + QStringLiteral("/cupsd.pid"));
        QVERIFY(pid.open(QIODevice::ReadOnly));
        pid_ = pid.readAll().trimmed().toInt();
        QVERIFY(pid_ > 0);
    }

    void cleanupTestCase()
    {
        if (started_) {
            ::kill(pid_, SIGCONT);
            QProcess::execute(privateCupsd(), {QStringLiteral("stop"), link()});
        }
    }

    void cleanup() { ::kill(pid_, SIGCONT); }

    // Stopped before the run, the first thing it meets is the look-up of its destination
    // (the one [Printers] names, the default one); stopped after a job of a table, the next
    // job's check of its destination.
    void endsWithinTheBound_data()
    {
        QTest::addColumn<QString>("printers");  // the profile's [Printers] lines
        QTest::addColumn<bool>("afterFirstJob");
        const QString named = QStringLiteral("Check=brivelo-raw\nEnvelop=brivelo-pdf\n");
        QTest::newRow("look-up of a destination [Printers] names") << named << false;
        QTest::newRow("look-up of the default destination") << QString() << false;
        QTest::newRow("table whose queues [Printers] names, after its first job") << named << true;
        QTest::newRow("table on the default destination, after its first job") << QString() << true;
    }

    void endsWithinTheBound()
    {
        QFETCH(QString, printers);
        QFETCH(bool, afterFirstJob);
        const QString profile = dir_.filePath(QStringLiteral("profile.ini"));
        QFile file(profile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!printers.isEmpty())
            file.write("[Printers]\n" + printers.toUtf8());
        file.close();
        const QString table = dir_.filePath(QStringLiteral("payments.csv"));
        QFile rows(table);
        QVERIFY(rows.open(QIODevice::WriteOnly));
        rows.write("Payee,Amount,ReceiverName\n");
        for (int row = 1; row <= 20; ++row)
            rows.write(QStringLiteral("Payee %1,%1.00,Receiver %1\n").arg(row).toUtf8());
        rows.close();

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("CUPS_SERVER"), link() + QStringLiteral("/cups.sock"));
        env.insert(QStringLiteral("LPDEST"), QStringLiteral("brivelo-raw"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        run.setProcessEnvironment(env);
        const auto stopped = qScopeGuard([&] {
            ::kill(pid_, SIGCONT);
            run.kill();
            run.waitForFinished();
        });
        QElapsedTimer sinceStop;
        if (!afterFirstJob) {
            QCOMPARE(::kill(pid_, SIGSTOP), 0);
            sinceStop.start();
        }
        run.start(QStringLiteral(BRIVELO_BINARY),
                  {QStringLiteral("--profile"), profile, QStringLiteral("--print"), table});
        QVERIFY(run.waitForStarted());
        QByteArray out;
        if (afterFirstJob) {
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             out += run.readAllStandardOutput();
                             return out.contains('\n') || run.state() != QProcess::Running;
                         },
                         30000),
                     "no job was handed over");
            QCOMPARE(::kill(pid_, SIGSTOP), 0);
            sinceStop.start();
        }

        QVERIFY(run.waitForFinished(int(BoundMs) + 30000));
        const qint64 took = sinceStop.elapsed();
        const QString err = QString::fromLocal8Bit(run.readAllStandardError());
        out += run.readAllStandardOutput();
        QVERIFY2(took <= BoundMs, qPrintable(QStringLiteral("%1 ms: %2").arg(took).arg(err)));
        QCOMPARE(run.exitCode(), 1);
        QVERIFY2(err.contains(QLatin1String("does not answer (no answer within 30 seconds)")),
                 qPrintable(err));
        // Before the stop, any jobs; after it, none.
        QVERIFY(afterFirstJob ? out.count('\n') < 40 : out.isEmpty());
    }

private:
    QString link() const { return dir_.filePath(QStringLiteral("cups")); }

    QTemporaryDir dir_;
    bool started_ = false;
    int pid_ = 0;
};

BRIVELO_TEST_MAIN(TestStoppedSpooler)
#include "tst_stoppedspooler.moc"
