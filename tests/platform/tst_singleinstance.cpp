// The one-copy guard: a second start hands over to the running copy, which comes to the
// front; anything else that reaches its socket is hung up on without raising anything or
// holding up later starts. (e2e_second_start drives the same with real processes.)
#include "support/SlowCases.h"
#include "support/Windows.h"

#include "desktop/SingleInstance.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs `work` on a thread of its own while this thread's event loop runs (the running
// copy answers from it), and returns what `work` returned.
template <class Work>
auto whileRunning(Work work)
{
    std::atomic<bool> done = false;
    decltype(work()) result{};
    std::thread side([&] {
        result = work();
        done = true;
    });
    // A real event loop, as the program runs, not one that naps between passes.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool finished = done;
    side.join();
    [&] { QVERIFY2(finished, "the other side never finished"); }();
    return result;
}

int connectTo(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends `bytes`, stops sending if asked to, and waits (at most 10 s) for the other end to
// hang up. Returns whether it did; closes `fd`.
bool sendAndAwaitHangUp(int fd, const QByteArray& bytes, bool stopSending = false)
{
    const timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (!bytes.isEmpty() && ::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL) < 0)
        return false;
    if (stopSending)
        ::shutdown(fd, SHUT_WR);
    char answer;
    const ssize_t got = ::recv(fd, &answer, 1, 0);
    // A hang-up with some of what we sent unread arrives as a reset.
    const bool hungUp = got == 0 || (got < 0 && errno == ECONNRESET);
    ::close(fd);
    return hungUp;
}

// The name the guard gives a profile's lock and socket.
QString guardName(const QString& profile)
{
    const QByteArray key = QDir::cleanPath(QFileInfo(profile).absoluteFilePath()).toUtf8();
    return QStringLiteral("brivelo-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
}

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

// Gives the folder to another user (nobody), as if that user had made it.
bool giveToAnotherUser(const QString& path)
{
    return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// What the guard has in the folder (its files are named brivelo-...).
QStringList guardFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("brivelo-*")},
                                  QDir::AllEntries | QDir::System | QDir::Hidden |
                                      QDir::NoDotAndDotDot | QDir::CaseSensitive);
}

}  // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QTemporaryDir profiles_;
    std::unique_ptr<desktop::SingleInstance> running_;
    std::unique_ptr<QWidget> wizard_;

    // The running copy: holds the lock, listens, and raises a minimised window on request.
    void startRunningCopy()
    {
        running_ = std::make_unique<desktop::SingleInstance>(profiles_.path());
        QVERIFY(!running_->handedOverToRunningCopy());
        wizard_ = std::make_unique<QWidget>();
        wizard_->showMinimized();
        QVERIFY(wizard_->isMinimized());
        // Until the platform has minimised it too, its word could undo a raise that came
        // first (seen on a busy machine).
        QTRY_COMPARE(wizard_->windowHandle()->windowState(), Qt::WindowMinimized);
        QCoreApplication::processEvents();
        running_->raiseOnRequest(wizard_.get());
    }

    // A copy of this program that takes the guard's decision for `profile` with these
    // variables (see runAsCopyIfAsked).
    static std::unique_ptr<QProcess> startCopy(QProcessEnvironment environment,
                                               const QString& profile)
    {
        environment.insert(QStringLiteral("BRIVELO_GUARD_COPY"), profile);
        auto copy = std::make_unique<QProcess>();
        copy->setProcessEnvironment(environment);
        copy->setStandardOutputFile(QProcess::nullDevice());
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(QCoreApplication::applicationFilePath(), {});
        return copy;
    }

    // Two starts, one after the other, of copies of their own: the first runs and listens
    // in `folder` within a few seconds, the second hands over to it and ends, and the
    // first is raised. A copy that hangs is killed and fails the test.
    static void guardWorksIn(const QProcessEnvironment& environment, const QString& profile,
                             const QString& folder)
    {
        const QString socket = QDir(folder).filePath(guardName(profile) + ".socket");
        QFile::remove(socket);  // left by a copy that ended without cleaning up
        QElapsedTimer started;
        started.start();
        const std::unique_ptr<QProcess> first = startCopy(environment, profile);
        const auto killed = qScopeGuard([&] {
            first->kill();
            first->waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(socket).exists() || first->state() == QProcess::NotRunning, 8000);
        QVERIFY2(QFileInfo(socket).exists(), qPrintable("no socket at " + socket));
        QVERIFY2(started.elapsed() < 5000, qPrintable(QString::number(started.elapsed())));
        const std::unique_ptr<QProcess> second = startCopy(environment, profile);
        QVERIFY(second->waitForFinished(8000));
        QCOMPARE(second->exitCode(), 3);  // handed over
        QVERIFY(first->waitForFinished(8000));
        QCOMPARE(first->exitCode(), 0);  // raised
    }

    bool secondStart()
    {
        return whileRunning(
            [&] { return desktop::SingleInstance(profiles_.path()).handedOverToRunningCopy(); });
    }

    // A copy of its own process, which only takes the guard's decision: exits 3 when it
    // handed over, else serves as the running copy until it is asked to come to the front
    // (exit 0) or 10 s pass (exit 1).
    static void runAsCopyIfAsked()
    {
        const QString profile = qEnvironmentVariable("BRIVELO_GUARD_COPY");
        if (profile.isEmpty())
            return;
        desktop::SingleInstance guard(profile);
        if (guard.handedOverToRunningCopy())
            std::exit(3);
        QWidget wizard;
        guard.raiseOnRequest(&wizard);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (wizard.isVisible())
                std::exit(0);
        });
        poll.start(5);
        QTimer::singleShot(10000, [] { std::exit(1); });
        QCoreApplication::exec();
    }

private slots:
    void initTestCase()
    {
        // A copy ends by std::exit, past this object's destructor: its own folders go now.
        if (qEnvironmentVariableIsSet("BRIVELO_GUARD_COPY")) {
            runtime_.remove();
            profiles_.remove();
        }
        runAsCopyIfAsked();
    }

    void init()
    {
        QVERIFY(runtime_.isValid());
        QVERIFY(profiles_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    }

    void cleanup()
    {
        running_.reset();
        wizard_.reset();
    }

    void secondStartHandsOverAndRaisesTheRunningCopy()
    {
        startRunningCopy();
        QVERIFY(QFileInfo(running_->lockPath()).path() == runtime_.path());
        struct stat socket {};
        QCOMPARE(::stat(QFile::encodeName(running_->socketPath()).constData(), &socket), 0);
        QVERIFY(S_ISSOCK(socket.st_mode));
        // Nobody but the user may connect.
        QCOMPARE(socket.st_mode & 077, mode_t(0));

        QVERIFY(secondStart());
        QTRY_VERIFY(!wizard_->isMinimized());

        // Closing removes the socket; the next start runs and listens in its turn.
        const QString socketPath = running_->socketPath();
        running_.reset();
        QVERIFY(!QFileInfo::exists(socketPath));
        startRunningCopy();
        QVERIFY(secondStart());
    }

    void otherPeersAreHungUpOnWithoutRaising_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("thenStopsSending");
        QTest::newRow("nothing") << QByteArray() << true;
        QTest::newRow("another line") << QByteArray("hello\n") << false;
        QTest::newRow("raise without its line end") << QByteArray("raise") << true;
        QTest::newRow("a long line that is not ours") << QByteArray(200, 'r') << false;
        QTest::newRow("raise, after another line") << QByteArray("hello\nraise\n") << false;
    }

    void otherPeersAreHungUpOnWithoutRaising()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, thenStopsSending);
        startRunningCopy();
        const int fd = connectTo(running_->socketPath());
        QVERIFY(fd >= 0);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(whileRunning([&] { return sendAndAwaitHangUp(fd, bytes, thenStopsSending); }));
        // At once, not after the answer time a silent peer is given.
        QVERIFY2(waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
        // The running copy raises before it answers and hangs up, so any raise has come by
        // now; events it may still have posted are let through before looking.
        QCoreApplication::processEvents();
        QVERIFY(wizard_->isMinimized());
        // The running copy still answers a real second start.
        QVERIFY(secondStart());
        QTRY_VERIFY(!wizard_->isMinimized());
    }

    void aSilentPeerHoldsNothingUp()
    {
        SLOW_CASE();
        startRunningCopy();
        const int silent = connectTo(running_->socketPath());
        QVERIFY(silent >= 0);
        QVERIFY(secondStart());
        QTRY_VERIFY(!wizard_->isMinimized());
        // Dropped after the answer time (3 s).
        QElapsedTimer waited;
        waited.start();
        QVERIFY(whileRunning([silent] { return sendAndAwaitHangUp(silent, {}); }));
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
    }

    void aKilledCopysSocketFileIsTakenOver()
    {
        // What a copy killed with SIGKILL leaves: a socket file nobody listens on (its
        // lock is taken over by the lock file's own staleness rule).
        const QString path = desktop::SingleInstance(profiles_.path()).socketPath();
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, QFile::encodeName(path).constData(),
                    QFile::encodeName(path).size());
        QCOMPARE(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(left);
        QVERIFY(QFileInfo::exists(path));

        startRunningCopy();
        QVERIFY(secondStart());
        QTRY_VERIFY(!wizard_->isMinimized());
    }

    void descriptorsRunningOutDoNotMakeItSpin()
    {
        SLOW_CASE();
        startRunningCopy();
        // Leave this process exactly one free descriptor: the second start's socket takes
        // it, so the running copy cannot accept the connection.
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        int highest = 0;
        for (const QString& fd :
             QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            highest = std::max(highest, fd.toInt());
        rlimit tight = saved;
        tight.rlim_cur = rlim_t(highest) + 2;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        std::vector<int> filler;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            filler.push_back(fd);
        QVERIFY(!filler.empty());
        ::close(filler.back());
        filler.pop_back();

        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        secondStart();
        ::getrusage(RUSAGE_SELF, &after);
        for (int fd : filler)
            ::close(fd);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);

        // Taken or not (that depends on which descriptor the socket library spends where):
        // a start that ended was answered by the running copy after it raised its window
        // (the answer says so; whether a window can be shown with no descriptor to spare
        // is the window system's business), and one that runs waited the answer time.
        const auto cpuMs = [](const rusage& u) {
            return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
                   (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
        };
        // Waiting the 3 s took next to no processor time: the running copy did not spin.
        QVERIFY2(cpuMs(after) - cpuMs(before) < 1000,
                 qPrintable(QString::number(cpuMs(after) - cpuMs(before))));
    }

    void twoCopiesStartedTogetherLeaveOne()
    {
        // The second may find the lock taken before the first listens: it waits for the
        // socket rather than run beside it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRIVELO_GUARD_COPY"), profiles_.filePath("p.ini"));
        for (int round = 0; round < 20; ++round) {
            QProcess copies[2];
            for (QProcess& copy : copies) {
                copy.setProcessEnvironment(environment);
                copy.setStandardOutputFile(QProcess::nullDevice());
                copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            }
            for (QProcess& copy : copies)
                copy.start(QCoreApplication::applicationFilePath(), {});
            QList<int> exits;
            for (QProcess& copy : copies) {
                QVERIFY(copy.waitForFinished(20000));
                exits << copy.exitCode();
            }
            std::sort(exits.begin(), exits.end());
            // One ran and was raised by the other, which handed over.
            QCOMPARE(exits, (QList<int>{0, 3}));
        }
    }

    // The guard lives where no other user can put anything: the runtime folder when it is
    // the user's alone, else ~/.cache/brivelo, made 0700. Never the shared temporary folder,
    // whatever another user has made there first: the FIFOs planted at the names the
    // guard's files would have there would hold a start up for ever.
    void guardLivesInAFolderOfTheUsersOwn_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("standInTaken");
        QTest::addColumn<bool>("deepCache");
        QTest::addColumn<bool>("inRuntime");
        // The last row's socket path is longer than a socket's address can be.
        // clang-format off
        QTest::newRow("the user's runtime folder")                      << "own"            << false << false << true;
        QTest::newRow("no runtime folder")                              << "unset"          << false << false << false;
        QTest::newRow("a runtime folder open to all")                   << "open"           << false << false << false;
        QTest::newRow("a runtime folder that is a link")                << "link"           << false << false << false;
        QTest::newRow("another user's runtime folder")                  << "another user's" << false << false << false;
        QTest::newRow("no runtime folder, Qt's stand-in made by another user") << "unset"   << true  << false << false;
        QTest::newRow("no runtime folder, a deep cache folder")         << "unset"          << false << true  << false;
        // clang-format on
    }

    void guardLivesInAFolderOfTheUsersOwn()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, standInTaken);
        QFETCH(bool, deepCache);
        QFETCH(bool, inRuntime);
        if ((runtime == QStringLiteral("another user's") || standInTaken) && ::geteuid() != 0)
            QSKIP("needs root: only root can make a folder that another user owns");
        QTemporaryDir tmp, cache, folders;
        QVERIFY(tmp.isValid() && cache.isValid() && folders.isValid());
        const QString profile = profiles_.filePath(QStringLiteral("p.ini"));
        const QString name = guardName(profile);

        // The shared temporary folder, with traps at the names anyone can work out.
        QVERIFY(makeFifo(tmp.filePath(name + ".lock")));
        QVERIFY(makeFifo(tmp.filePath(name + ".socket")));
        const QString user = qEnvironmentVariable("USER", QStringLiteral("root"));
        const QString standIn = tmp.filePath(QStringLiteral("runtime-") + user);
        if (standInTaken) {
            QVERIFY(QDir().mkdir(standIn));
            QVERIFY(makeFifo(standIn + "/" + name + ".lock"));
            QVERIFY(giveToAnotherUser(standIn));
        }
        const QStringList planted = guardFilesIn(tmp.path());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), tmp.path());
        const QString cacheHome =
            deepCache ? cache.filePath(QString(120, QLatin1Char('d'))) : cache.path();
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
        const QString folder = folders.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (runtime == QStringLiteral("unset")) {
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        } else if (runtime == QStringLiteral("link")) {
            const QString link = folders.filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(folder, link));
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), link);
        } else {
            if (runtime == QStringLiteral("open")) {
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
                QVERIFY(makeFifo(folder + "/" + name + ".lock"));
            } else if (runtime == QStringLiteral("another user's")) {
                QVERIFY(giveToAnotherUser(folder));
            }
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        }

        const QString expected = inRuntime ? folder : cacheHome + QStringLiteral("/brivelo");
        guardWorksIn(environment, profile, expected);
        if (!inRuntime) {
            struct stat made {};
            QCOMPARE(::lstat(QFile::encodeName(expected).constData(), &made), 0);
            QCOMPARE(made.st_mode & 07777, mode_t(0700));
        }
        // Nothing of the guard was made in the shared temporary folder.
        QCOMPARE(guardFilesIn(tmp.path()), planted);
        if (standInTaken)
            QCOMPARE(guardFilesIn(standIn), QStringList{name + ".lock"});
    }

    // Whatever is found at the lock's name in the guard's own folder that is no regular
    // file (only the user or root can have put it there) is never opened: a FIFO would
    // hold the start up for ever, a link would lead elsewhere. It is taken away, and the
    // guard works.
    void aLockThatIsNoFileIsNeverOpened_data()
    {
        QTest::addColumn<QString>("found");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "link to fifo";
        QTest::newRow("a link to nothing") << "dangling link";
    }

    void aLockThatIsNoFileIsNeverOpened()
    {
        QFETCH(QString, found);
        const QString profile = profiles_.filePath(QStringLiteral("p.ini"));
        const QString lock = runtime_.filePath(guardName(profile) + ".lock");
        QFile::remove(lock);  // left by a copy that ended without cleaning up
        QTemporaryDir elsewhere;
        const QString fifo =
            found == QStringLiteral("fifo") ? lock : elsewhere.filePath(QStringLiteral("fifo"));
        if (found != QStringLiteral("dangling link"))
            QVERIFY(makeFifo(fifo));
        if (found != QStringLiteral("fifo"))
            QVERIFY(QFile::link(fifo, lock));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        guardWorksIn(environment, profile, runtime_.path());
    }

    // What a copy that died left at the lock's name is taken over at once, not after the
    // answer time: a lock file cut off before it named its holder, one that is no lock,
    // one the user cannot read, one whose holder is gone.
    void aDeadCopysLockIsTakenOverAtOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        gone.waitForFinished();
        const QByteArray deadHolder = QByteArray::number(gone.processId()) + "\nbrivelo\n" +
                                      QSysInfo::machineHostName().toUtf8() + "\n";
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("cut off") << QByteArray("12") << true;
        QTest::newRow("no lock") << QByteArray("\x7f"
                                               "ELF garbage\n\n\n\n")
                                 << true;
        QTest::newRow("unreadable") << QByteArray("garbage\n") << false;
        QTest::newRow("its holder gone") << deadHolder << true;
    }

    void aDeadCopysLockIsTakenOverAtOnce()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        const QString lock = desktop::SingleInstance(profiles_.path()).lockPath();
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
        file.close();
        if (!readable)
            QVERIFY(file.setPermissions({}));
        QVERIFY(QFileInfo(lock).lastModified().msecsTo(QDateTime::currentDateTime()) < 2000);
        QElapsedTimer waited;
        waited.start();
        startRunningCopy();
        QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
        QLockFile taken(lock);
        qint64 pid = 0;
        QString host, application;
        QVERIFY(taken.getLockInfo(&pid, &host, &application));
        QCOMPARE(pid, qint64(::getpid()));
        QVERIFY(secondStart());
        QTRY_VERIFY(!wizard_->isMinimized());
    }

    // A ~/.cache/brivelo that is not the user's alone is made so where it is the user's
    // own folder (kept, 0700) and replaced by a fresh folder where it is not (a link,
    // another user's folder, a file); what a link names is left as it was. The guard then
    // works there.
    void cacheFolderIsMadeTheUsersAlone_data()
    {
        QTest::addColumn<QString>("found");
        QTest::newRow("the user's folder, open to all") << "open";
        QTest::newRow("the user's folder, open to the group") << "group";
        QTest::newRow("a link to another folder") << "link";
        QTest::newRow("another user's folder") << "another user's";
        QTest::newRow("a file") << "file";
    }

    void cacheFolderIsMadeTheUsersAlone()
    {
        QFETCH(QString, found);
        if (found == QStringLiteral("another user's") && ::geteuid() != 0)
            QSKIP("needs root: only root can make a folder that another user owns");
        QTemporaryDir cache, elsewhere, tmp;
        QVERIFY(cache.isValid() && elsewhere.isValid() && tmp.isValid());
        const QString folder = cache.filePath(QStringLiteral("brivelo"));
        const QByteArray native = QFile::encodeName(folder);
        if (found == QStringLiteral("link")) {
            QCOMPARE(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0777), 0);
            QVERIFY(QFile::link(elsewhere.path(), folder));
        } else if (found == QStringLiteral("file")) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chmod(native.constData(), found == QStringLiteral("group") ? 0770 : 0777),
                     0);
            if (found == QStringLiteral("another user's")) {
                QFile left(folder + QStringLiteral("/brivelo-0123456789abcdef.lock"));
                QVERIFY(left.open(QIODevice::WriteOnly));
                QVERIFY(giveToAnotherUser(folder));
            }
        }
        struct stat before {};
        QCOMPARE(::lstat(native.constData(), &before), 0);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), tmp.path());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        guardWorksIn(environment, profiles_.filePath(QStringLiteral("p.ini")), folder);

        struct stat after {};
        QCOMPARE(::lstat(native.constData(), &after), 0);
        QVERIFY(S_ISDIR(after.st_mode));
        QCOMPARE(after.st_mode & 07777, mode_t(0700));
        QCOMPARE(after.st_uid, ::geteuid());
        const bool kept = found == QStringLiteral("open") || found == QStringLiteral("group");
        if (kept)
            QCOMPARE(after.st_ino, before.st_ino);
        // A folder with something in it is kept aside, never read nor emptied.
        if (found == QStringLiteral("another user's"))
            QCOMPARE(QDir(cache.path()).entryList({QStringLiteral("brivelo.replaced-*")}).size(),
                     1);
        if (found == QStringLiteral("link")) {
            QCOMPARE(entriesOf(elsewhere.path()), QStringList());
            QCOMPARE(QFileInfo(elsewhere.path()).permissions() & QFile::WriteOther,
                     QFile::WriteOther);
        }
    }

    void unreachableRunningCopyLetsTheStartRun()
    {
        // The lock is held but nobody listens (the holder is frozen before listening, or
        // its socket went away): the start runs on its own rather than end.
        QLockFile held(desktop::SingleInstance(profiles_.path()).lockPath());
        QVERIFY(held.tryLock(0));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!secondStart());
        QVERIFY(waited.elapsed() < 5000);
    }
};

BRIVELO_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
