#pragma once
// Helpers for the profile tests: a private configuration folder per test, and file faults
// that make a write really fail.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

// A temporary folder that stands for the user's configuration folder while it lives.
class TemporaryConfig {
public:
    TemporaryConfig() : saved_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }
    ~TemporaryConfig()
    {
        qputenv("XDG_CONFIG_HOME", saved_);
        // A folder made read-only by a test must be writable again to be removed.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TemporaryConfig(const TemporaryConfig&) = delete;
    TemporaryConfig& operator=(const TemporaryConfig&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Where the program keeps its profile.
    QString folder() const { return dir_.filePath(QStringLiteral("brivelo")); }
    QString profile() const { return folder() + QStringLiteral("/briveloprofile.ini"); }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

inline QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// While alive, no file of this process may grow beyond the given size: a full disk that
// stops root as well as anyone else.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// While alive, a test that hangs (an open that waits for a FIFO's writer) is ended by
// SIGALRM after the given time instead of holding up the run.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// Whether permissions bind this process: false for root, whose CAP_DAC_OVERRIDE lets it
// write to read-only files and folders.
inline bool permissionsBind()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return geteuid() != 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("CapEff:")) {
            constexpr quint64 DacOverride = quint64(1) << 1;
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & DacOverride) == 0;
        }
    }
    return geteuid() != 0;
}

// Runs the current case (this test function with this data row) again in a child process
// of this test program without the capabilities that let root ignore permissions, and
// fails the case if the child's run of it fails or is skipped.
inline void runCaseWherePermissionsBind()
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("As root this case needs setpriv (util-linux) to drop CAP_DAC_OVERRIDE.");
    QString testCase = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        testCase += QLatin1Char(':') + QString::fromLatin1(QTest::currentDataTag());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv, {QStringLiteral("--inh-caps=-all"),
                          QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
                          QStringLiteral("--"), QCoreApplication::applicationFilePath(), testCase});
    QVERIFY2(child.waitForFinished(60000), "the case without CAP_DAC_OVERRIDE did not end");
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
    const QByteArray passed = "::" + QByteArray(QTest::currentTestFunction()) + '(' +
                              QByteArray(QTest::currentDataTag()) + ')';
    QVERIFY2(output.contains(" 0 failed, 0 skipped") && output.contains("PASS   : ") &&
                 output.contains(passed),
             output.constData());
}
