// A profile grown to 50 MiB (a section of notes the program does not read, kept by every
// save) is opened and saved as the wizard does, each in a store of its own: within 5 s,
// and with the process's peak of resident memory growing by at most twice the file's size.

#include "ProfileFiles.h"
#include "profile/IniFile.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using ini::IniValue;
using profile::IniFile;

namespace {

constexpr qsizetype Size = qsizetype(50) << 20;
constexpr qint64 TimeLimitMs = 5000;

// The 26 values, thirteen in each of the program's sections; `base` sets them apart.
std::vector<IniValue> layout(int base)
{
    std::vector<IniValue> values;
    for (const char* section : {"Check Designer", "Envelop Designer"})
        for (int item = 0; item < 13; ++item)
            values.push_back({QLatin1String(section),
                              QStringLiteral("Item%1_%2")
                                  .arg(item / 2)
                                  .arg(QLatin1String(item % 2 ? "Top" : "Left")),
                              base + item * 7});
    return values;
}

// The program's sections with these values, before or after notes that bring the file
// to 50 MiB.
QByteArray profileText(const std::vector<IniValue>& values, bool ownSectionsFirst)
{
    QByteArray own;
    QString section;
    for (const IniValue& v : values) {
        if (v.section != section)
            own += '[' + v.section.toUtf8() + "]\r\n";
        section = v.section;
        own += v.key.toUtf8() + '=' + QByteArray::number(v.value) + "\r\n";
    }
    QByteArray notes("[Notes]\r\n");
    notes.reserve(Size);
    for (int i = 0; notes.size() + 1024 < Size; ++i)
        notes +=
            "note" + QByteArray::number(i) + "=a note the program does not read, kept as it is\r\n";
    return ownSectionsFirst ? own + notes : notes + own;
}

// A figure of /proc/self/status, in bytes ("VmRSS:", "VmHWM:"); -1 when missing.
qint64 statusBytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            std::sscanf(line + std::strlen(field), "%lld", &kib);
    std::fclose(status);
    return kib < 0 ? -1 : kib * 1024;
}

struct Measured {
    bool readBack = false;  // the load read the values the file held
    bool saved = false;  // the save threw no error
    qint64 milliseconds = -1;
    qint64 peakGrowth = -1;  // bytes
};

// The load and the save, in a child process: its peak of resident memory starts at what
// it holds when forked, so the growth is this work's alone.
Measured openAndSave(const QString& path, const std::vector<IniValue>& held,
                     const std::vector<IniValue>& next)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        Measured m;
        const qint64 resident = statusBytes("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        std::vector<IniValue> read = next;  // defaults that the file's values must replace
        try {
            IniFile(path).readIntegers(read);
            IniFile(path).writeIntegers(next);
            m.saved = true;
        } catch (const std::exception&) {
        }
        m.milliseconds = timer.elapsed();
        m.peakGrowth = statusBytes("VmHWM:") - resident;
        m.readBack =
            std::equal(read.begin(), read.end(), held.begin(), held.end(),
                       [](const IniValue& a, const IniValue& b) { return a.value == b.value; });
        const bool sent = ::write(channel[1], &m, sizeof m) == ssize_t(sizeof m);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    Measured m;
    const bool received = child > 0 && ::read(channel[0], &m, sizeof m) == ssize_t(sizeof m);
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return received ? m : Measured{};
}

}  // namespace

class TestLargeProfile : public QObject {
    Q_OBJECT

private slots:
    void opensAndSavesWithinBounds_data()
    {
        QTest::addColumn<bool>("ownSectionsFirst");
        QTest::newRow("the program's sections after the notes") << false;
        // Every changed line then moves the 50 MiB after it.
        QTest::newRow("the program's sections before the notes") << true;
    }

    void opensAndSavesWithinBounds()
    {
        QFETCH(bool, ownSectionsFirst);
        const TemporaryConfig config;
        QVERIFY(config.isValid());
        const std::vector<IniValue> held = layout(100);
        const std::vector<IniValue> next = layout(-1000000);  // every line longer
        writeAll(config.profile(), profileText(held, ownSectionsFirst));

        const Measured m = openAndSave(config.profile(), held, next);

        QVERIFY2(m.milliseconds >= 0, "the child process reported nothing");
        QVERIFY(m.readBack);
        QVERIFY(m.saved);
        // Every note kept byte for byte, every value in its line.
        QVERIFY(readAll(config.profile()) == profileText(next, ownSectionsFirst));
        qInfo("open and save: %lld ms, peak resident memory +%.1f MiB for a %lld MiB file",
              m.milliseconds, m.peakGrowth / 1048576.0, qint64(Size >> 20));
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("Under AddressSanitizer the bounds are not the program's: every access is "
              "checked, and freed memory is kept in quarantine beside the shadow memory.");
#endif
        QVERIFY2(m.milliseconds <= TimeLimitMs, qPrintable(QString::number(m.milliseconds)));
        QVERIFY2(m.peakGrowth >= 0, "no VmRSS or VmHWM in /proc/self/status");
        QVERIFY2(m.peakGrowth <= 2 * Size, qPrintable(QString::number(m.peakGrowth)));
    }
};

QTEST_GUILESS_MAIN(TestLargeProfile)
#include "tst_LargeProfile.moc"
