// Links planted to make a write land where another user chose: --output's file (every
// link must be the user's, in the user's folder) and the profile (the same in a sticky
// folder open to all, such as /tmp). Each row is written by the user the suite runs as
// and, when that is root, again by an ordinary user (nobody) for whom root is the other
// user; the writer runs in a child of its own then (setpriv).

#include "ProfileFiles.h"
#include "profile/IniFile.h"
#include "profile/ReplacingFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr uid_t Nobody = 65534;

enum class Owner { Self, Other };
enum class Folder { Own, StickyOfSelf, StickyOfOther };
enum class Target { File, Dangling };

// The write a run does: --output's or the profile's, as the program does it.
QString write(const QString& kind, const QString& path)
{
    if (kind == QLatin1String("profile")) {
        try {
            profile::IniFile(path).writeInteger(QStringLiteral("Check Designer"),
                                                QStringLiteral("Payee_Left"), 7);
            return {};
        } catch (const profile::IniWriteError& e) {
            return QString::fromStdString(e.what());
        }
    }
    const profile::WriteTarget target = profile::writeTarget(path, profile::LinkRule::OwnOnly);
    if (target.path.isEmpty())
        return target.reason;
    profile::ReplacingFile file(target.path);
    if (!file.open())
        return file.errorString();
    file.device().write("new\n");
    return file.commit() ? QString() : file.errorString();
}

bool own(const QString& path, uid_t user)
{
    return ::lchown(QFile::encodeName(path).constData(), user, user) == 0;
}

}  // namespace

Q_DECLARE_METATYPE(Owner)
Q_DECLARE_METATYPE(Folder)
Q_DECLARE_METATYPE(Target)

class TestReplacingFile : public QObject {
    Q_OBJECT

    // The row's files for a writer `self` and another user `other`; the link's path.
    QString plant(const QString& base, uid_t self, uid_t other)
    {
        QFETCH(Owner, linkOwner);
        QFETCH(Folder, folder);
        QFETCH(Target, target);
        QDir(base).mkdir(QStringLiteral("victim"));
        QDir(base).mkdir(QStringLiteral("links"));
        const QString victim = base + QStringLiteral("/victim/thesis.txt");
        const QString links = base + QStringLiteral("/links");
        if (target == Target::File)
            writeAll(victim, "thesis\n");
        ::chmod(QFile::encodeName(victim).constData(), 0600);
        ::chmod(QFile::encodeName(base + QStringLiteral("/victim")).constData(), 0700);
        ::chmod(QFile::encodeName(links).constData(), folder == Folder::Own ? 0700 : 01777);
        const QString link = links + QStringLiteral("/checks.pdf");
        if (!QFile::link(victim, link))
            return {};
        if (self != ::geteuid() || other != ::geteuid()) {
            const bool owned = (target == Target::Dangling || own(victim, self)) &&
                               own(base + QStringLiteral("/victim"), self) &&
                               own(links, folder == Folder::StickyOfOther ? other : self) &&
                               own(link, linkOwner == Owner::Self ? self : other);
            if (!owned)
                return {};
        }
        return link;
    }

    void check(const QString& base, const QString& kind, const QString& failure)
    {
        QFETCH(Target, target);
        QFETCH(bool, followedByOutput);
        QFETCH(bool, followedByProfile);
        const bool followed =
            kind == QLatin1String("output") ? followedByOutput : followedByProfile;
        const QString victim = base + QStringLiteral("/victim/thesis.txt");
        QVERIFY2(followed == failure.isEmpty(), qPrintable(kind + QStringLiteral(": ") + failure));
        QVERIFY(QFileInfo(base + QStringLiteral("/links/checks.pdf")).isSymLink());
        if (followed) {
            QVERIFY(readAll(victim) != QByteArray("thesis\n"));
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(victim).constData(), &status), 0);
            if (target == Target::File)
                QCOMPARE(status.st_mode & 07777, 0600u);  // its mode kept
        } else {
            QVERIFY2(failure.contains(QStringLiteral("another user")), qPrintable(failure));
            QCOMPARE(QFileInfo::exists(victim), target == Target::File);
            if (target == Target::File)
                QCOMPARE(readAll(victim), QByteArray("thesis\n"));
        }
    }

private slots:
    void plantedLinks_data()
    {
        QTest::addColumn<Owner>("linkOwner");
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<Target>("target");
        QTest::addColumn<bool>("followedByOutput");
        QTest::addColumn<bool>("followedByProfile");
        // clang-format off
        QTest::newRow("another's link, another's sticky folder")  << Owner::Other << Folder::StickyOfOther << Target::File     << false << false;
        QTest::newRow("another's link, the user's sticky folder") << Owner::Other << Folder::StickyOfSelf  << Target::File     << false << false;
        QTest::newRow("another's dangling link, sticky folder")   << Owner::Other << Folder::StickyOfSelf  << Target::Dangling << false << false;
        QTest::newRow("the user's link, another's sticky folder") << Owner::Self  << Folder::StickyOfOther << Target::File     << false << false;
        QTest::newRow("the user's link, the user's sticky folder")<< Owner::Self  << Folder::StickyOfSelf  << Target::File     << true  << true;
        QTest::newRow("the user's link, the user's folder")       << Owner::Self  << Folder::Own           << Target::File     << true  << true;
        QTest::newRow("the user's dangling link, own folder")     << Owner::Self  << Folder::Own           << Target::Dangling << true  << true;
        QTest::newRow("another's link, the user's folder")        << Owner::Other << Folder::Own           << Target::File     << false << true;
        // clang-format on
    }
    void plantedLinks()
    {
        QFETCH(Owner, linkOwner);
        QFETCH(Folder, folder);
        const bool root = ::geteuid() == 0;
        if (!root && (linkOwner == Owner::Other || folder == Folder::StickyOfOther))
            QSKIP("Another user's link or folder can only be made by root.");
        if (root && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("As root this case needs setpriv (util-linux) to write as nobody.");
        for (const QString& kind : {QStringLiteral("output"), QStringLiteral("profile")}) {
            // The user the suite runs as, then (as root) nobody, for whom root is the other.
            for (const bool asNobody : {false, true}) {
                if (asNobody && !root)
                    continue;
                QTemporaryDir base;
                QVERIFY(base.isValid());
                ::chmod(QFile::encodeName(base.path()).constData(), 0755);
                const uid_t self = asNobody ? Nobody : ::geteuid();
                const uid_t other = asNobody ? 0 : (root ? Nobody : ::geteuid());
                const QString link = plant(base.path(), self, other);
                QVERIFY(!link.isEmpty());
                const QString failure = asNobody ? writeAsNobody(kind, link) : write(kind, link);
                if (QTest::currentTestFailed())
                    return;
                check(base.path(), kind, failure);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // A link put in the name's place after the target was found is replaced, never
    // written through: the race in a sticky folder.
    void linkPlantedAfterTheCheck()
    {
        QTemporaryDir base;
        const QString victim = base.filePath(QStringLiteral("thesis.txt"));
        const QString name = base.filePath(QStringLiteral("checks.pdf"));
        writeAll(victim, "thesis\n");
        const profile::WriteTarget target = profile::writeTarget(name, profile::LinkRule::OwnOnly);
        QCOMPARE(target.path, name);
        profile::ReplacingFile file(target.path);
        QVERIFY(file.open());
        QVERIFY(QFile::link(victim, name));
        QCOMPARE(file.device().write("new\n"), 4);
        QVERIFY(file.commit());
        QCOMPARE(readAll(victim), QByteArray("thesis\n"));
        QVERIFY(!QFileInfo(name).isSymLink());
        QCOMPARE(readAll(name), QByteArray("new\n"));
        QCOMPARE(entriesOf(base.path()).size(), 2);
    }

private:
    QString writeAsNobody(const QString& kind, const QString& link)
    {
        QProcess child;
        child.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                    {QStringLiteral("--reuid=%1").arg(Nobody),
                     QStringLiteral("--regid=%1").arg(Nobody), QStringLiteral("--clear-groups"),
                     QStringLiteral("--inh-caps=-all"), QStringLiteral("--"),
                     QCoreApplication::applicationFilePath(), QStringLiteral("--write"), kind,
                     link});
        [&] {
            QVERIFY2(child.waitForFinished(30000), "the writer did not end");
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     child.readAllStandardError().constData());
        }();
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    }
};

// `--write output|profile PATH`: the writer of a case run as another user; prints why the
// write was refused, nothing when it was done.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--write") == 0) {
        std::fputs(qPrintable(write(QString::fromLocal8Bit(argv[2]), QFile::decodeName(argv[3]))),
                   stdout);
        return 0;
    }
    TestReplacingFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ReplacingFile.moc"
