// The register of the documents handed to the spooler, as a bookkeeper meets it: the real
// program killed at each point of a hand-over and run again, a queue that starts
// rejecting jobs mid-run, two runs at once, void and reprint, a NUL in a table and a
// register that cannot be written. Each case prints to a queue of its own on the private
// scheduler, whose jobs (finished ones included) tell what was printed.

#include "cups/JobHistory.h"

#include "profile/ProfileFiles.h"
#include "support/PrivateCups.h"
#include <cups/ipp.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace {

struct Run {
    int status = -1;  // -1: it did not end by itself (killed)
    QString out;
    QString err;
};

QProcessEnvironment environment(const QProcessEnvironment& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PRINTER", "LPDEST"})
        env.remove(QLatin1String(name));
    env.insert(extra);
    return env;
}

void start(QProcess& process, const QStringList& arguments,
           const QProcessEnvironment& extra = QProcessEnvironment())
{
    process.setProcessEnvironment(environment(extra));
    process.setChildProcessModifier([] { ::setsid(); });
    process.start(QStringLiteral(BRIVELO_BINARY), arguments);
}

Run finish(QProcess& process)
{
    Run run;
    if (!process.waitForFinished(120000))
        process.kill();
    process.waitForFinished();
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Run brivelo(const QStringList& arguments, const QProcessEnvironment& extra = QProcessEnvironment())
{
    QProcess process;
    start(process, arguments, extra);
    return finish(process);
}

QProcessEnvironment variable(const char* name, const QString& value)
{
    QProcessEnvironment env;
    env.insert(QLatin1String(name), value);
    return env;
}

// Whether the process has stopped itself (SIGSTOP): its state in /proc is "T".
bool stopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) == "T";
}

// A table of `rows` payments, each with its check and its envelope; the names carry
// `tag`, so that a case's titles are its own.
QByteArray table(int rows, const QString& tag)
{
    QByteArray text = "Payee,Amount,ReceiverName\n";
    for (int row = 1; row <= rows; ++row)
        text += QStringLiteral("Payee %1 %2,%3.00,Receiver %1 %2\n")
                    .arg(row)
                    .arg(tag)
                    .arg(row)
                    .toUtf8();
    return text;
}

// How many times each document ("Check 3", "Envelope 3") was printed on the queue: its jobs
// that were neither canceled nor aborted.
QMap<QString, int> printedOn(const QString& queue)
{
    QMap<QString, int> printed;
    for (const cups::KnownJob& job : cups::queueJobs(queue)) {
        if (job.state == IPP_JSTATE_CANCELED || job.state == IPP_JSTATE_ABORTED)
            continue;
        printed[job.title.section(QLatin1Char(':'), 0, 0)] += 1;
    }
    return printed;
}

// Each of the table's first `rows` payments printed once; the titles name the sheet's
// rows, whose first payment is row 2 (the header is row 1).
QMap<QString, int> once(int rows, bool checks = true, int fromCheck = 1)
{
    QMap<QString, int> expected;
    for (int payment = 1; payment <= rows; ++payment) {
        if (checks && payment >= fromCheck)
            expected[QStringLiteral("Check %1").arg(payment + 1)] = 1;
        expected[QStringLiteral("Envelope %1").arg(payment + 1)] = 1;
    }
    return expected;
}

// The register's lines, split into fields.
QList<QStringList> listed(const QString& registerFile)
{
    const Run run = brivelo({QStringLiteral("--register"), registerFile});
    QList<QStringList> lines;
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.append(line.split(QLatin1Char('\t')));
    return lines;
}

}  // namespace

class TestRegister : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private scheduler is not running");
        QVERIFY(dir_.isValid());
        // As on any machine that has printed before, the scheduler's history reaches back
        // before every case: a job from an earlier second. So a row whose job it does not
        // list was never handed over, even a run's first.
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), PrivateCups::RawQueue,
                                        QStringLiteral("-t"), QStringLiteral("history")});
        QVERIFY(lp.waitForStarted());
        lp.write("%!PS\nshowpage\n");
        lp.closeWriteChannel();
        QVERIFY(lp.waitForFinished() && lp.exitCode() == 0);
        const qint64 printed = QDateTime::currentSecsSinceEpoch();
        QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() > printed);
    }

    void cleanup()
    {
        for (const QString& queue : std::as_const(queues_))
            PrivateCups::lpadmin({QStringLiteral("-x"), queue});
        queues_.clear();
    }

    // Killed at each point of a hand-over, the next run settles the register with what the
    // spooler holds and prints the rest: every document printed exactly once, every
    // printed check in the register with its number.
    void killedAtEachPoint_data()
    {
        QTest::addColumn<QString>("point");
        for (const char* point :
             {"before-sending", "after-sending", "after-create-job", "after-hand-over"})
            QTest::newRow(point) << QString::fromLatin1(point);
    }

    void killedAtEachPoint()
    {
        QFETCH(QString, point);
        const auto [queue, book, file, print] = newCase(3);
        QVERIFY(checksFrom(book, 100));

        const Run killed = brivelo(print, variable("BRIVELO_TEST_KILL_AT", point + ":3"));
        QCOMPARE(killed.status, -1);
        const Run again = brivelo(print);
        QVERIFY2(again.status == 0, qPrintable(again.err));

        QCOMPARE(printedOn(queue), once(3));
        QSet<QString> numbers;
        for (const QStringList& fields : listed(book)) {
            QCOMPARE(fields.size(), 9);
            QVERIFY2(fields[7] != QLatin1String("sending"), qPrintable(fields.join(u' ')));
            if (fields[1] == QLatin1String("check") && fields[7] != QLatin1String("not printed")) {
                QVERIFY2(!fields[6].isEmpty(), qPrintable(fields.join(u' ')));
                QVERIFY2(!numbers.contains(fields[6]), "a check number was used twice");
                numbers.insert(fields[6]);
            }
        }
        QCOMPARE(numbers.size(), 3);
    }

    // The same on three-per-page stock, where one job holds a sheet of checks: every check
    // of the sheet is written ahead before the job exists and carries its title, so the
    // next run finds that one job for each of them (or none for all, and prints the sheet
    // again). Killed between two rows of a sheet, after its job, or between its rows'
    // records: no check printed twice, none lost. 4 checks: a sheet of 3 (the job titled by
    // its first, row 2) and one of 1 (row 5).
    void killedOnASheetAtEachPoint_data()
    {
        QTest::addColumn<QString>("point");
        for (const char* point : {"before-sending:2", "after-sending:3", "after-create-job:1",
                                  "after-hand-over:1", "after-record:2"})
            QTest::newRow(point) << QString::fromLatin1(point);
    }

    void killedOnASheetAtEachPoint()
    {
        QFETCH(QString, point);
        const Case sheet = newCase(4);
        const QString& queue = sheet.queue;
        const QString& book = sheet.book;
        const QString profile = write(queue + QStringLiteral(".ini"),
                                      "[Stock]\nCheck_Format=business-checks-3-letter\n");
        const QStringList print = sheet.print + QStringList{QStringLiteral("--profile"), profile};
        QVERIFY(checksFrom(book, 100));

        const Run killed = brivelo(print, variable("BRIVELO_TEST_KILL_AT", point));
        QCOMPARE(killed.status, -1);
        const Run again = brivelo(print);
        QVERIFY2(again.status == 0, qPrintable(again.err));

        QMap<QString, int> expected{{QStringLiteral("Check 2"), 1}, {QStringLiteral("Check 5"), 1}};
        for (int row = 2; row <= 5; ++row)
            expected[QStringLiteral("Envelope %1").arg(row)] = 1;
        QCOMPARE(printedOn(queue), expected);
        // Each check handed over once, in the register with its own number.
        QMap<QString, int> checks;
        QSet<QString> numbers;
        QMap<QString, QString> jobOfRow;
        for (const QStringList& fields : listed(book)) {
            QVERIFY2(fields[7] != QLatin1String("sending"), qPrintable(fields.join(u' ')));
            if (fields[1] != QLatin1String("check") || fields[7] == QLatin1String("not printed"))
                continue;
            ++checks[fields[0]];
            jobOfRow[fields[0]] = fields[3];
            QVERIFY2(!numbers.contains(fields[6]), "a check number was used twice");
            numbers.insert(fields[6]);
        }
        QCOMPARE(checks, (QMap<QString, int>{{"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}}));
        // The sheet's checks name its one job.
        QCOMPARE(jobOfRow["3"], jobOfRow["2"]);
        QCOMPARE(jobOfRow["4"], jobOfRow["2"]);
        QVERIFY(jobOfRow["5"] != jobOfRow["2"]);
    }

    // The queue starts rejecting jobs after the tenth check of 25: the run names the
    // document that failed, what was and was not handed over and how to print the rest;
    // run again, it prints checks 11-25 and every envelope, once each.
    void resumeAfterRejectingQueue()
    {
        const auto [queue, book, file, print] = newCase(25, QStringLiteral("suppliers.csv"));
        QVERIFY(checksFrom(book, 1043));

        // --again, harmless on an empty register, must not be in the command for the rest.
        QProcess first;
        start(first, print + QStringList{QStringLiteral("--again")},
              variable("BRIVELO_TEST_STOP_AT", QStringLiteral("after-record:10")));
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(stopped(first.processId()), 60000);
        QVERIFY(PrivateCups::reject(queue, QStringLiteral("Out of check stock")));
        ::kill(pid_t(first.processId()), SIGCONT);
        const Run failed = finish(first);
        QCOMPARE(failed.status, 1);
        QVERIFY2(failed.err.contains(QStringLiteral("The check of row 12 (Payee 11 %1) was not "
                                                    "printed; documents of the run handed over: "
                                                    "10 of 50, not handed over: 40. To print the "
                                                    "rest: "
                                                    "brivelo --print %2 --printer %1 "
                                                    "--register %3\n")
                                         .arg(queue, file, book)),
                 qPrintable(failed.err));

        QVERIFY(PrivateCups::accept(queue));
        const Run rest = brivelo(print);
        QVERIFY2(rest.status == 0, qPrintable(rest.err));
        QVERIFY2(QRegularExpression(QStringLiteral("^brivelo: rows 2-11 of suppliers.csv were "
                                                   "handed over on \\d{4}-\\d\\d-\\d\\d \\(checks "
                                                   "1043-1052\\); printing rows 2-26\\.$"),
                                    QRegularExpression::MultilineOption)
                     .match(rest.err)
                     .hasMatch(),
                 qPrintable(rest.err));
        QCOMPARE(rest.out.count(QLatin1Char('\n')), 40);
        QCOMPARE(printedOn(queue), once(25));
    }

    // Two runs of the same table at once: the second waits for the first and then finds
    // every row handed over; nothing is printed twice.
    void twoRunsAtOnce()
    {
        const auto [queue, book, file, print] = newCase(3);
        QProcess first, second;
        start(first, print);
        start(second, print);
        const Run one = finish(first);
        const Run two = finish(second);
        QVERIFY2(one.status == 0 && two.status == 0, qPrintable(one.err + two.err));
        QCOMPARE(one.out.count(QLatin1Char('\n')) + two.out.count(QLatin1Char('\n')), 6);
        QCOMPARE(printedOn(queue), once(3));
    }

    // A run that holds the register keeps another waiting 5 s at most; then the other
    // names the process.
    void lockedRegisterNamesItsHolder()
    {
        const auto [queue, book, file, print] = newCase(1);
        QProcess holder;
        start(holder, print, variable("BRIVELO_TEST_STOP_AT", QStringLiteral("after-record")));
        QVERIFY(holder.waitForStarted());
        const qint64 pid = holder.processId();
        QTRY_VERIFY_WITH_TIMEOUT(stopped(pid), 60000);
        QElapsedTimer took;
        took.start();
        const Run waiting = brivelo({QStringLiteral("--register"), book});
        const qint64 waited = took.elapsed();
        ::kill(pid_t(pid), SIGCONT);
        QCOMPARE(finish(holder).status, 0);
        QCOMPARE(waiting.status, 1);
        QVERIFY2(waited >= 4500 && waited < 20000, qPrintable(QString::number(waited)));
        QVERIFY2(
            waiting.err.contains(QStringLiteral("it is in use by process %1 (brivelo)").arg(pid)),
            qPrintable(waiting.err));
    }

    // A check voided is marked, never printed again; a reprint takes the next number and
    // voids the one it replaces; positive pay lists all three.
    void voidAndReprint()
    {
        const QString queue = ownQueue();
        const QString book = dir_.filePath(queue + QStringLiteral(".sqlite"));
        const QString file =
            write(queue + QStringLiteral(".csv"),
                  "Payee,Amount\nHarbour Street Bakery,\"1,234.56\"\nMill Lane,60\n");
        const QStringList inBook{QStringLiteral("--register"), book};
        QCOMPARE(brivelo(QStringList{QStringLiteral("--next-check"), QStringLiteral("7")} + inBook)
                     .status,
                 0);
        QCOMPARE(brivelo(QStringList{QStringLiteral("--print"), file, QStringLiteral("--printer"),
                                     queue} +
                         inBook)
                     .status,
                 0);
        QCOMPARE(brivelo(QStringList{QStringLiteral("--void"), QStringLiteral("7"),
                                     QStringLiteral("--reason"), QStringLiteral("jammed")} +
                         inBook)
                     .status,
                 0);
        const Run reprinted = brivelo(QStringList{QStringLiteral("--reprint"), QStringLiteral("8"),
                                                  QStringLiteral("--printer"), queue} +
                                      inBook);
        QVERIFY2(reprinted.status == 0, qPrintable(reprinted.err));
        const Run refused = brivelo(QStringList{QStringLiteral("--reprint"), QStringLiteral("7"),
                                                QStringLiteral("--printer"), queue} +
                                    inBook);
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("check 7 is void (jammed)")),
                 qPrintable(refused.err));
        // The refusal is a sentence for a person, in the language of LANG; the reason typed
        // stays as it was typed.
        QProcessEnvironment french;
        french.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
        french.insert(QStringLiteral("LC_ALL"), QString());
        french.insert(QStringLiteral("LANGUAGE"), QString());
        const Run refusedInFrench =
            brivelo(QStringList{QStringLiteral("--reprint"), QStringLiteral("7"),
                                QStringLiteral("--printer"), queue} +
                        inBook,
                    french);
        QCOMPARE(refusedInFrench.status, 2);
        QCOMPARE(refusedInFrench.err,
                 QStringLiteral("brivelo: le chèque 7 est annulé (jammed) ; il n'est pas imprimé "
                                "de nouveau.\n"));

        // A void check keeps the reason it was voided for: voiding it again is refused.
        const Run again = brivelo(QStringList{QStringLiteral("--void"), QStringLiteral("8"),
                                              QStringLiteral("--reason"), QStringLiteral("lost")} +
                                  inBook);
        QCOMPARE(again.status, 2);
        QCOMPARE(again.err, QStringLiteral("brivelo: check 8 is already void (reprinted as 9).\n"));

        QMap<QString, QString> states;  // check number: state
        for (const QStringList& fields : listed(book))
            states[fields.value(6)] = fields.value(7);
        QCOMPARE(states.value(QStringLiteral("7")), QStringLiteral("void: jammed"));
        QCOMPARE(states.value(QStringLiteral("8")), QStringLiteral("void: reprinted as 9"));
        QVERIFY2(!states.value(QStringLiteral("9")).startsWith(QLatin1String("void")),
                 qPrintable(states.value(QStringLiteral("9"))));

        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const Run pay = brivelo(QStringList{QStringLiteral("--register"), book,
                                            QStringLiteral("--positive-pay"),
                                            today + QStringLiteral("..") + today});
        QVERIFY2(pay.status == 0, qPrintable(pay.err));
        QCOMPARE(pay.out, QStringLiteral("CheckNumber,IssueDate,Amount,Payee,Void\n"
                                         "7,%1,1234.56,Harbour Street Bakery,void\n"
                                         "8,%1,60.00,Mill Lane,void\n"
                                         "9,%1,60.00,Mill Lane,\n")
                              .arg(today));

        // The register's lines and the positive pay file are data: the same in any language.
        const QStringList positivePay{QStringLiteral("--register"), book,
                                      QStringLiteral("--positive-pay"),
                                      today + QStringLiteral("..") + today};
        const Run listedInC = brivelo(inBook);
        const Run listedInFrench = brivelo(inBook, french);
        QCOMPARE(listedInFrench.status, 0);
        QVERIFY(!listedInC.out.isEmpty());
        QCOMPARE(listedInFrench.out, listedInC.out);
        QCOMPARE(brivelo(positivePay, french).out, pay.out);
    }

    // A reprint killed after its hand-over, before it voids the check it replaces: run
    // again, it voids that check and prints nothing more.
    void killedReprintIsFinished()
    {
        const auto [queue, book, file, print] = newCase(2);
        QVERIFY(checksFrom(book, 7));
        QCOMPARE(brivelo(print).status, 0);
        const QStringList reprint{QStringLiteral("--reprint"),  QStringLiteral("8"),
                                  QStringLiteral("--printer"),  queue,
                                  QStringLiteral("--register"), book};
        QCOMPARE(brivelo(reprint, variable("BRIVELO_TEST_KILL_AT", QStringLiteral("after-record")))
                     .status,
                 -1);
        const Run again = brivelo(reprint);
        QVERIFY2(again.status == 0, qPrintable(again.err));
        QMap<QString, int> expected = once(2);
        expected[QStringLiteral("Check 3")] = 2;  // the check and its one reprint
        QCOMPARE(printedOn(queue), expected);
        QMap<QString, QString> states;  // check number: state
        for (const QStringList& fields : listed(book))
            states[fields.value(6)] = fields.value(7);
        QCOMPARE(states.value(QStringLiteral("8")), QStringLiteral("void: reprinted as 9"));
        QVERIFY(!states.contains(QStringLiteral("10")));
    }

    // A NUL in a table's text is refused at the check, with its row and column; a tab or
    // backslash in a printed text is escaped in the document's line. (A line break cannot
    // reach a name: the table refuses it there.)
    void nulAndTabs()
    {
        const QString queue = ownQueue();
        const QString book = dir_.filePath(queue + QStringLiteral(".sqlite"));
        const QString nul = write(queue + QStringLiteral("-nul.csv"),
                                  QByteArray("Payee,Amount\nGood,1\nBad\0Name,2\n", 31));
        const Run refused = brivelo({QStringLiteral("--print"), nul, QStringLiteral("--printer"),
                                     queue, QStringLiteral("--register"), book});
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains(QStringLiteral(": row 3, column 1 (Payee): a NUL character")),
                 qPrintable(refused.err));
        QVERIFY(refused.out.isEmpty());

        const QString tabs = write(queue + QStringLiteral("-tabs.csv"),
                                   "Payee,Amount\n\"Tab\there\\and there\",1\n");
        const Run printed = brivelo({QStringLiteral("--print"), tabs, QStringLiteral("--printer"),
                                     queue, QStringLiteral("--register"), book});
        QVERIFY2(printed.status == 0, qPrintable(printed.err));
        QCOMPARE(printed.out.count(QLatin1Char('\n')), 1);
        QVERIFY2(printed.out.contains(QStringLiteral("\tTab\\there\\\\and there\t1.00\n")),
                 qPrintable(printed.out));
    }

    // A register that cannot be written (a read-only file), or that is no SQLite file,
    // stops the run before its first job.
    void unusableRegister_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only") << QByteArray() << true << QStringLiteral("readonly");
        QTest::newRow("not SQLite") << QByteArray("not a database at all, only words\n") << false
                                    << QStringLiteral("not a database");
    }

    void unusableRegister()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        if (readOnly && !permissionsBind()) {
            runCaseWherePermissionsBind();  // root writes a read-only file all the same
            return;
        }
        const QString queue = ownQueue();
        QTemporaryDir folder;
        const QString book = folder.filePath(QStringLiteral("register.sqlite"));
        if (readOnly) {
            QCOMPARE(brivelo({QStringLiteral("--register"), book}).status, 0);
            QVERIFY(QFile::setPermissions(book, QFile::ReadOwner));
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QFile file(book);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        const QString file = write(queue + QStringLiteral(".csv"), table(1, queue));
        const Run run = brivelo({QStringLiteral("--print"), file, QStringLiteral("--printer"),
                                 queue, QStringLiteral("--register"), book});
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.startsWith(
                     QStringLiteral("brivelo: The register %1 cannot be used: ").arg(book)) &&
                     run.err.contains(reason, Qt::CaseInsensitive),
                 qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(PrivateCups::jobCount(queue), 0);
    }

    // The register's disk fills in the middle of a run (a small tmpfs, mounted in a user
    // and mount namespace of the run's own, so that no root is needed): the run stops
    // with the register's reason; every document the spooler got is in the register,
    // found at the next start with room again, and that run prints the rest: every
    // document once.
    void fullDisk_data()
    {
        // Sizes at which the disk fills at a row's "sending" commit, and at its record
        // after the hand-over (which one depends on the pages SQLite writes).
        QTest::addColumn<int>("kibibytes");
        for (const int size : {200, 256, 320, 384, 448})
            QTest::addRow("%d KiB", size) << size;
    }

    void fullDisk()
    {
        QFETCH(int, kibibytes);
        if (QProcess::execute(QStringLiteral("unshare"),
                              {QStringLiteral("-rm"), QStringLiteral("true")}) != 0)
            QSKIP("a disk of the test's own to fill needs user and mount namespaces "
                  "(unshare -rm), which this system refuses");
        const QString queue = ownQueue();
        const QString disk = dir_.filePath(queue + QStringLiteral("-disk"));
        const QString kept = dir_.filePath(queue + QStringLiteral("-kept"));
        QVERIFY(QDir().mkpath(disk) && QDir().mkpath(kept));
        const QString file = write(queue + QStringLiteral(".csv"), table(100, queue));
        // The disk goes with the namespace: the register is copied out before it ends.
        const QString script =
            QStringLiteral(
                "mount -t tmpfs -o size=%1k brivelo-full \"$1\" || exit 99\n"
                "\"$2\" --print \"$3\" --printer \"$4\" --register \"$1/register.sqlite\"\n"
                "status=$?\n"
                "cp \"$1\"/register.sqlite* \"$5\"/ || exit 98\n"
                "exit $status\n")
                .arg(kibibytes);
        QProcess full;
        // In the namespace the run is root to itself: it names the test's own user to the
        // scheduler, whose jobs' titles only their owner may read.
        full.setProcessEnvironment(environment(
            variable("CUPS_USER", QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name))));
        full.start(QStringLiteral("unshare"),
                   {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                    QStringLiteral("sh"), disk, QStringLiteral(BRIVELO_BINARY), file, queue, kept});
        const Run filled = finish(full);
        QCOMPARE(filled.status, 1);
        QVERIFY2(filled.err.contains(QStringLiteral("full")), qPrintable(filled.err));

        const QMap<QString, int> printed = printedOn(queue);
        QVERIFY2(!printed.isEmpty() && printed.size() < 200,
                 "the disk did not fill in the middle of the run");
        // Whatever the spooler got is said to be handed over, in a line of its own and in
        // the counts: a job whose record failed too.
        QCOMPARE(filled.out.count(QLatin1Char('\n')), printed.size());
        QVERIFY2(filled.err.contains(QStringLiteral("handed over: %1 of 200, not handed over: %2.")
                                         .arg(printed.size())
                                         .arg(200 - printed.size())),
                 qPrintable(filled.err));
        const QString book = kept + QStringLiteral("/register.sqlite");
        QMap<QString, int> recorded;
        for (const QStringList& fields : listed(book)) {
            const QString state = fields.value(7);
            if (state == QLatin1String("not printed"))
                continue;
            QVERIFY2(state != QLatin1String("sending") &&
                         state != QLatin1String("unknown to the spooler") &&
                         fields.value(3).toInt() > 0,
                     qPrintable(fields.join(u' ')));
            const QString kind = fields.value(1) == QLatin1String("check")
                                     ? QStringLiteral("Check")
                                     : QStringLiteral("Envelope");
            recorded[kind + QLatin1Char(' ') + fields.value(0)] += 1;
        }
        QCOMPARE(recorded, printed);

        const Run rest = brivelo({QStringLiteral("--print"), file, QStringLiteral("--printer"),
                                  queue, QStringLiteral("--register"), book});
        QVERIFY2(rest.status == 0, qPrintable(rest.err));
        QCOMPARE(printedOn(queue), once(100));
    }

    // The scheduler killed after the jobs were handed over, and started again without its
    // history (as after a crash that lost its spool): the register shows those rows as
    // unknown to the spooler, never as printed.
    void killedSchedulerLosesItsJobs()
    {
        QTemporaryDir own;
        const QString link = own.filePath(QStringLiteral("cups"));
        const QString script =
            QStringLiteral(BRIVELO_SOURCE_DIR "/tests/support/cups/private-cupsd");
        const auto scheduler = [&](const char* action) {
            return QProcess::execute(script, {QLatin1String(action), link}) == 0;
        };
        // Stopped whatever the start did: a start that failed midway may have made its folder.
        const auto stop = qScopeGuard([&] { scheduler("stop"); });
        QVERIFY(scheduler("start"));
        const QProcessEnvironment there =
            variable("CUPS_SERVER", link + QStringLiteral("/cups.sock"));
        const QString book = own.filePath(QStringLiteral("register.sqlite"));
        const QString file =
            write(QStringLiteral("lost.csv"), "Payee,Amount\nLost One,1\nLost Two,2\n");
        const Run printed = brivelo({QStringLiteral("--print"), file, QStringLiteral("--printer"),
                                     PrivateCups::RawQueue, QStringLiteral("--register"), book},
                                    there);
        QVERIFY2(printed.status == 0, qPrintable(printed.err));

        QFile pidFile(link + QStringLiteral("/cupsd.pid"));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        QVERIFY(::kill(pid_t(pidFile.readAll().trimmed().toLongLong()), SIGKILL) == 0);
        QVERIFY(scheduler("start"));  // a new spool: no job history

        const Run listing = brivelo({QStringLiteral("--register"), book}, there);
        QVERIFY2(listing.status == 0, qPrintable(listing.err));
        const QStringList lines = listing.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        for (const QString& line : lines)
            QCOMPARE(line.split(QLatin1Char('\t')).value(7),
                     QStringLiteral("unknown to the spooler"));
    }

    // A scheduler that keeps no job history forgets a job once it has printed: a run
    // killed after a hand-over and before its record leaves a row whose job nothing lists
    // any more. The next run cannot tell it from one never handed over; it shows the row
    // as unknown to the spooler and does not print that check again.
    void schedulerWithoutHistory()
    {
        QTemporaryDir own;
        const QString link = own.filePath(QStringLiteral("cups"));
        const QString script =
            QStringLiteral(BRIVELO_SOURCE_DIR "/tests/support/cups/private-cupsd");
        const auto scheduler = [&](const char* action) {
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PRIVATE_CUPSD_JOB_HISTORY"), QStringLiteral("No"));
            run.setProcessEnvironment(env);
            run.start(script, {QLatin1String(action), link});
            return run.waitForFinished(60000) && run.exitCode() == 0;
        };
        // Stopped whatever the start did: a start that failed midway may have made its folder.
        const auto stop = qScopeGuard([&] { scheduler("stop"); });
        QVERIFY(scheduler("start"));
        const QProcessEnvironment there =
            variable("CUPS_SERVER", link + QStringLiteral("/cups.sock"));
        const QString book = own.filePath(QStringLiteral("register.sqlite"));
        const QString file =
            write(QStringLiteral("forgotten.csv"), "Payee,Amount\nOne,1\nTwo,2\nThree,3\n");
        const QStringList print{QStringLiteral("--print"),    file,
                                QStringLiteral("--printer"),  PrivateCups::RawQueue,
                                QStringLiteral("--register"), book};
        QCOMPARE(brivelo(print,
                         [&] {
                             QProcessEnvironment env = there;
                             env.insert(QStringLiteral("BRIVELO_TEST_KILL_AT"),
                                        QStringLiteral("after-hand-over:3"));
                             return env;
                         }())
                     .status,
                 -1);
        // The three jobs printed, and the scheduler lists none of them.
        const auto printedTitles = [&] {
            QStringList titles;
            for (const QFileInfo& kept : QDir(link + QStringLiteral("/jobs"))
                                             .entryInfoList({QStringLiteral("*.options")})) {
                QFile options(kept.filePath());
                if (options.open(QIODevice::ReadOnly))
                    for (const QByteArray& line : options.readAll().split('\n'))
                        if (line.startsWith("job-title="))
                            titles << QString::fromUtf8(line.mid(10)).section(u':', 0, 0);
            }
            titles.sort();
            return titles;
        };
        QTRY_COMPARE_WITH_TIMEOUT(printedTitles().size(), 3, 30000);
        const auto listedJobs = [&] {
            QProcess lpstat;
            lpstat.setProcessEnvironment(environment(there));
            lpstat.start(QStringLiteral("lpstat"),
                         {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
            lpstat.waitForFinished();
            return lpstat.readAllStandardOutput().trimmed();
        };
        QTRY_VERIFY_WITH_TIMEOUT(listedJobs().isEmpty(), 30000);

        const Run again = brivelo(print, there);
        QVERIFY2(again.status == 0, qPrintable(again.err));
        QVERIFY2(again.err.contains(QStringLiteral(
                     "brivelo: the spooler cannot tell whether row 4 printed: it is not printed "
                     "again; look at what the printer gave (brivelo --register lists it as "
                     "unknown to the spooler).\n")),
                 qPrintable(again.err));
        QCOMPARE(printedTitles(), (QStringList{QStringLiteral("Check 2"), QStringLiteral("Check 3"),
                                               QStringLiteral("Check 4")}));
        const Run listing = brivelo({QStringLiteral("--register"), book}, there);
        QCOMPARE(listing.out.split(u'\n', Qt::SkipEmptyParts).value(2).section(u'\t', 7, 7),
                 QStringLiteral("unknown to the spooler"));
    }

private:
    // A case's queue and register of its own, a table of `rows` payments in the case's
    // folder (named after the queue, or `name`), and the command that prints it there.
    struct Case {
        QString queue;
        QString book;
        QString file;
        QStringList print;
    };

    Case newCase(int rows, const QString& name = {})
    {
        Case made;
        made.queue = ownQueue();
        made.book = dir_.filePath(made.queue + QStringLiteral(".sqlite"));
        made.file = write(name.isEmpty() ? made.queue + QStringLiteral(".csv") : name,
                          table(rows, made.queue));
        made.print = {QStringLiteral("--print"),    made.file,
                      QStringLiteral("--printer"),  made.queue,
                      QStringLiteral("--register"), made.book};
        return made;
    }

    // The number pre-printed on the first check in the printer, told to the register.
    static bool checksFrom(const QString& book, qint64 number)
    {
        return brivelo({QStringLiteral("--next-check"), QString::number(number),
                        QStringLiteral("--register"), book})
                   .status == 0;
    }

    // A queue of the case's own, printing into the capture backend; removed after the case.
    QString ownQueue()
    {
        const QString queue = QStringLiteral("brivelo-register-%1-%2").arg(::getpid()).arg(++made_);
        if (!PrivateCups::lpadmin({QStringLiteral("-p"), queue, QStringLiteral("-E"),
                                   QStringLiteral("-v"), PrivateCups::captureUri()}))
            qFatal("cannot add the queue %s", qPrintable(queue));
        queues_ << queue;
        return queue;
    }

    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QTemporaryDir dir_;
    QStringList queues_;
    int made_ = 0;
};

QTEST_MAIN(TestRegister)
#include "tst_register.moc"
