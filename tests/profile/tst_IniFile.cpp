// The INI service on real files in a temporary configuration folder.

#include "ProfileFiles.h"
#include "profile/IniFile.h"
#include "support/SlowCases.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using ini::IniValue;
using profile::IniFile;
using profile::IniWriteError;

namespace {

const QString Check = QStringLiteral("Check Designer");
const QString Envelop = QStringLiteral("Envelop Designer");
const QString ProfileName = QStringLiteral("briveloprofile.ini");
const QString MemoTop = QStringLiteral("Memo_Top");
// A null array differs from QByteArray(""), which means a file of no bytes. Rows use both, and
// putProfile() tells them apart with isNull(), so isEmpty() would not do in its place.
const QByteArray NoFile;  // a null content stands for "there is no file"

// A literal's bytes, NULs included.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // The size comes from the array type, less the closing NUL. The QByteArray constructor without
    // a length stops at the first NUL: "\x00\x01" has N = 3 and must give two bytes, not none.
    return QByteArray(text, N - 1);
}

// What a link says, or a null array for anything that is no link.
QByteArray linkText(const QString& path)
{
    char text[4096];
    // readlink() adds no terminating NUL, so the bytes are usable only together with the returned
    // length.
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return length < 0 ? QByteArray() : QByteArray(text, length);
}

}  // namespace

// Cases share one course: init() makes a fresh configuration, the case puts a file or something
// odd at the profile's path, an IniFile reads or writes there, and the result is checked. Writes
// are compared as raw bytes through readAll(), so a fault shared by the service's reader and
// writer cannot hide itself. Several cases also list the folder to catch files left behind.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just around each test function,
    // so no row sees another's files.
    void init();
    void cleanup();

    void pathIsTakenAsItIs();
    void readsText_data();
    void readsText();
    void readsInteger_data();
    void readsInteger();
    void writes_data();
    void writes();
    void keepsModeOfExistingFile_data();
    void keepsModeOfExistingFile();
    void leavesFileThatSaysItAll();
    void writesThroughLinks_data();
    void writesThroughLinks();
    void oddFileReadsAsMissing_data();
    void oddFileReadsAsMissing();
    void savesKilledPartWay_data();
    void savesKilledPartWay();
    void failedWriteLeavesFile_data();
    void failedWriteLeavesFile();

private:
    QString profilePath() const { return config_->profile(); }
    // Builds a new object on each call. Cases that must read through the same object that wrote
    // keep it in a local variable.
    IniFile profile() const { return IniFile(profilePath()); }
    void putProfile(const QByteArray& content);

    // Set only between init() and cleanup(); the helpers above dereference it unchecked, so they
    // may not be used outside a running case.
    std::unique_ptr<TemporaryConfig> config_;
};

void TestIniFile::init()
{
    config_ = std::make_unique<TemporaryConfig>();
    // A failed check here makes Qt Test skip the test function, so no case runs on an unusable
    // folder.
    QVERIFY(config_->isValid());
}

void TestIniFile::cleanup()
{
    config_.reset();
}

void TestIniFile::putProfile(const QByteArray& content)
{
    // An empty but non-null content does create a file, of zero bytes. For a null one nothing is
    // touched, and the path stays as init() left it.
    if (!content.isNull())
        writeAll(profilePath(), content);
}

void TestIniFile::pathIsTakenAsItIs()
{
    // The generic layer puts nothing in between: no folder of the program's own.
    const QString path = config_->path(QStringLiteral("some/place.ini"));
    IniFile ini(path);
    QCOMPARE(ini.fileName(), path);
    ini.writeInteger(Check, MemoTop, 7);
    QCOMPARE(readAll(path), QByteArray("[Check Designer]\r\nMemo_Top=7\r\n"));

    // A relative path is taken from the current folder.
    const QString here = QDir::currentPath();
    // The folder has to exist for this to succeed, and place.ini in it is the file written above,
    // which the relative reads below rely on.
    QVERIFY(QDir::setCurrent(config_->path(QStringLiteral("some"))));
    // The current folder belongs to the whole process. QCOMPARE returns early on failure, so only
    // a guard puts it back on every way out; otherwise later cases would start inside this case's
    // folder.
    const auto back = qScopeGuard([&] { QDir::setCurrent(here); });
    // The full path is expected back, so a relative name is completed with the current folder and
    // not returned as given.
    QCOMPARE(IniFile(QStringLiteral("place.ini")).fileName(), path);
    QCOMPARE(IniFile(QStringLiteral("place.ini")).readInteger(Check, MemoTop, 0), 7);
}

void TestIniFile::readsText_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString memo = QStringLiteral("Memo_Top");
    // 2046 blanks plus "7" make 2047 characters, the longest value kept. The two rows that use
    // this put the value in quotes, because bare leading blanks would be trimmed before the length
    // mattered. The quotes do not count: the text between them is what is cut.
    const QByteArray longBlanks(2046, ' ');
    QTest::newRow("no file") << NoFile << Check << memo << "";
    QTest::newRow("empty file") << QByteArray("") << Check << memo << "";
    QTest::newRow("no section") << QByteArray("[Envelop Designer]\r\nMemo_Top=1\r\n") << Check
                                << memo << "";
    QTest::newRow("no key") << QByteArray("[Check Designer]\r\nMemo_Left=1\r\n") << Check << memo
                            << "";
    QTest::newRow("text after first =")
        << QByteArray("[Check Designer]\r\nMemo_Top=a=b\r\n") << Check << memo << "a=b";
    QTest::newRow("blanks trimmed")
        << QByteArray("[Check Designer]\r\nMemo_Top= \t 1 2 \t\r\n") << Check << memo << "1 2";
    // Trimming happens outside the quotes only: the blanks around 12 survive because the pair
    // encloses them.
    QTest::newRow("double quotes")
        << QByteArray("[Check Designer]\r\nMemo_Top=\" 12 \"\r\n") << Check << memo << " 12 ";
    QTest::newRow("single quotes")
        << QByteArray("[Check Designer]\r\nMemo_Top='12'\r\n") << Check << memo << "12";
    // Only the outermost pair goes, so ''12'' gives '12' and not 12.
    QTest::newRow("one pair only")
        << QByteArray("[Check Designer]\r\nMemo_Top=''12''\r\n") << Check << memo << "'12'";
    QTest::newRow("unmatched quotes")
        << QByteArray("[Check Designer]\r\nMemo_Top=\"12'\r\n") << Check << memo << "\"12'";
    // A single quote character is both the first and the last of the value, yet it is no pair.
    // Stripping it as one would take two characters from a text of one.
    QTest::newRow("lone quote") << QByteArray("[Check Designer]\r\nMemo_Top=\"\r\n") << Check
                                << memo << "\"";
    QTest::newRow("2047 characters kept")
        << QByteArray("[Check Designer]\r\nMemo_Top=\"" + longBlanks + "7\"\r\n") << Check << memo
        << QString::fromLatin1(longBlanks + "7");
    QTest::newRow("2048th character dropped")
        << QByteArray("[Check Designer]\r\nMemo_Top=\"" + longBlanks + "78\"\r\n") << Check << memo
        << QString::fromLatin1(longBlanks + "7");
    // The file's bytes C3 A9 are one character in UTF-8, so five bytes are read as three
    // characters.
    QTest::newRow("UTF-8 value") << QByteArray("[Check Designer]\r\nMemo_Top=\xc3\xa9t\xc3\xa9\r\n")
                                 << Check << memo << QStringLiteral("\u00e9t\u00e9");
    QTest::newRow("empty value") << QByteArray("[Check Designer]\r\nMemo_Top=\r\n") << Check << memo
                                 << "";
}

void TestIniFile::readsText()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    putProfile(content);
    // A null QString equals an empty one in this comparison, so the rows that expect "" do not
    // tell a missing key from an empty value.
    QCOMPARE(profile().readString(section, key), expected);
}

void TestIniFile::readsInteger_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");

    const QString memo = QStringLiteral("Memo_Top");
    // Must stay equal to the literal 138 that readsInteger() passes as default, or every row
    // expecting the default fails. No row holds 138 as a real value, so getting it back means the
    // text was refused.
    const int keep = 138;  // the default handed to the read
    // Puts the text under test in the middle of a section. The Memo_Left line after it is what the
    // last row, "other key", reads.
    const auto value = [](const char* text) {
        return QByteArray("[Check Designer]\r\nMemo_Top=") + text + "\r\nMemo_Left=9\r\n";
    };
    struct Conversion {
        const char* text;
        int expected;
    };
    // Both 0x and $ mark hexadecimal, but a sign may stand only before $: -$20 is -32 while -0x20
    // gives the default. Decimal numbers must fit an int, so 2147483648 is refused. Hexadecimal
    // ones may fill 32 bits and are taken as two's complement: $FFFFFFFF is -1, and -$FFFFFFFF
    // negates that to 1. A ninth significant digit, as in $100000000, is too much. Inside quotes a
    // leading blank is accepted and a trailing one is not.
    const Conversion conversions[] = {
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"0x20", 32},
        {"0X20", 32},
        {"$20", 32},
        {"-$20", -32},
        {"$ff", 255},
        {"abc", keep},
        {"12abc", keep},
        {"0x", keep},
        {"0x1g", keep},
        {"x20", keep},
        {"-0x20", keep},
        {"$", keep},
        {"-", keep},
        {"4 2", keep},
        {"- 5", keep},
        {"$-20", keep},
        {"0x$20", keep},
        {"\" 42\"", 42},
        {"\"42 \"", keep},
        {"'0x20'", 32},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", keep},
        {"-2147483649", keep},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"$FFFFFFFF", -1},
        {"0xFFFFFFFE", -2},
        {"$100000000", keep},
        {"-$FFFFFFFF", 1},
        {"00000000000000000042", 42},
        {"\xd9\xa4\xd9\xa2", keep},  // Arabic-Indic digits are not digits here
    };
    // The text goes in through %s, not as the format itself, so a percent sign in a future row
    // could not be taken for a conversion.
    for (const Conversion& c : conversions)
        QTest::addRow("value %s", c.text) << value(c.text) << memo << c.expected;

    QTest::newRow("no file") << NoFile << memo << keep;
    QTest::newRow("names in any case, with blanks")
        << QByteArray("[ \tcHECK designer ]\r\n  mEMO_tOP \t=  7  \r\n") << memo << 7;
    QTest::newRow("comment") << QByteArray("[Check Designer]\r\n;Memo_Top=7\r\n  ; Memo_Top=8\r\n")
                             << memo << keep;
    QTest::newRow("line without =")
        << QByteArray("[Check Designer]\r\nMemo_Top 7\r\n") << memo << keep;
    QTest::newRow("key before any section")
        << QByteArray("Memo_Top=7\r\n[Check Designer]\r\n") << memo << keep;
    QTest::newRow("key in another section")
        << QByteArray("[Envelop Designer]\r\nMemo_Top=7\r\n[Check Designer]\r\nMemo_Left=1\r\n")
        << memo << keep;
    QTest::newRow("first key wins")
        << QByteArray("[Check Designer]\r\nMemo_Top=7\r\nMEMO_TOP=8\r\n") << memo << 7;
    // The search ends with the first section of that name, even though it lacks the key. The 7 in
    // the second one is not found, and the default comes back.
    QTest::newRow("first section wins")
        << QByteArray("[Check Designer]\r\nMemo_Left=1\r\n[Envelop Designer]\r\n[check "
                      "designer]\r\nMemo_Top=7\r\n")
        << memo << keep;
    QTest::newRow("LF") << QByteArray("[Check Designer]\nMemo_Left=1\nMemo_Top=7\n") << memo << 7;
    QTest::newRow("CR") << QByteArray("[Check Designer]\rMemo_Left=1\rMemo_Top=7\r") << memo << 7;
    // Holds CR LF, a lone CR, a lone LF and a CR LF again, which leaves two blank lines. The last
    // line has no end at all and must still count.
    QTest::newRow("mixed ends, no final one")
        << QByteArray("[Check Designer]\r\n\rMemo_Left=1\n\r\nMemo_Top=7") << memo << 7;
    // If the mark were left on the first line, that line would not begin with [ and the section
    // would be missed.
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF[Check Designer]\r\nMemo_Top=7\r\n") << memo << 7;
    QTest::newRow("byte order mark, key not first")
        << QByteArray("\xEF\xBB\xBF[Check Designer]\r\nMemo_Left=1\r\nMemo_Top=7\r\n") << memo << 7;
    // Bytes that do not decode may spoil only their own lines; the section and key after them are
    // still found.
    QTest::newRow("invalid UTF-8 elsewhere")
        << QByteArray("\xff\xfe[x]\r\n[Check Designer]\r\n\xc3=\xff\r\nMemo_Top=7\r\n") << memo
        << 7;
    // Without its ] the second line opens no section, so Memo_Top still belongs to Check Designer
    // and 7 is read.
    QTest::newRow("section without ]")
        << QByteArray("[Check Designer]\r\n[Envelop Designer\r\nMemo_Top=7\r\n") << memo << 7;
    QTest::newRow("other key") << value("5") << QStringLiteral("Memo_Left") << 9;
}

void TestIniFile::readsInteger()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(int, expected);

    putProfile(content);
    QCOMPARE(profile().readInteger(Check, key, 138), expected);
}

void TestIniFile::writes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("after");

    const QString memo = QStringLiteral("Memo_Top");
    // With no line end to copy, the new file gets CR LF. The same holds for an empty file and for
    // one whose only line has no end.
    QTest::newRow("new file") << NoFile << Check << memo << -32
                              << QByteArray("[Check Designer]\r\nMemo_Top=-32\r\n");
    QTest::newRow("empty file") << QByteArray("") << Check << memo << 5
                                << QByteArray("[Check Designer]\r\nMemo_Top=5\r\n");
    // Only the digits change. The replaced line ends in a lone CR and keeps it, though the lines
    // around it end in LF and CR LF.
    QTest::newRow("replaced where it stands, its line end kept")
        << QByteArray("[Check Designer]\nMemo_Left=1\r\nMemo_Top=1\rB=2\n") << Check << memo << 32
        << QByteArray("[Check Designer]\nMemo_Left=1\r\nMemo_Top=32\rB=2\n");
    // The key's line is written anew with the caller's spelling and no blanks, while the section
    // line keeps the user's own.
    QTest::newRow("names in any case, with blanks")
        << QByteArray("[ check DESIGNER ]\r\n  memo_top = 1 \r\n") << Check << memo << 32
        << QByteArray("[ check DESIGNER ]\r\nMemo_Top=32\r\n");
    QTest::newRow("comments, unknown keys and other sections kept")
        << QByteArray("; tuned for the blue stock\r\n[Check Designer]\r\nColour=blue\r\n; memo\r\n"
                      "Memo_Top=1\r\nOdd line\r\n\r\n[Mine]\r\nx = \"y\"\r\n")
        << Check << memo << 140
        << QByteArray("; tuned for the blue stock\r\n[Check Designer]\r\nColour=blue\r\n; memo\r\n"
                      "Memo_Top=140\r\nOdd line\r\n\r\n[Mine]\r\nx = \"y\"\r\n");
    // The new line goes right after A=1, not just before the next section, so the blank line and
    // the comment stay with the section they introduce.
    QTest::newRow("missing key at the end of its section")
        << QByteArray("[Check Designer]\r\nA=1\r\n\r\n; envelope\r\n[Envelop Designer]\r\nB=2\r\n")
        << Check << memo << 7
        << QByteArray("[Check Designer]\r\nA=1\r\nMemo_Top=7\r\n\r\n; envelope\r\n[Envelop "
                      "Designer]\r\nB=2\r\n");
    QTest::newRow("missing key in an empty section")
        << QByteArray("[Check Designer]\r\n[Envelop Designer]\r\n") << Check << memo << 7
        << QByteArray("[Check Designer]\r\nMemo_Top=7\r\n[Envelop Designer]\r\n");
    // The last line must first be given an end, or the new key would run on as A=1Memo_Top=7.
    QTest::newRow("missing key, section without final line end")
        << QByteArray("[Check Designer]\r\nA=1") << Check << memo << 7
        << QByteArray("[Check Designer]\r\nA=1\r\nMemo_Top=7\r\n");
    QTest::newRow("missing section at the end")
        << QByteArray("[Check Designer]\r\nA=1\r\n\r\n") << Envelop << QStringLiteral("B") << 2
        << QByteArray("[Check Designer]\r\nA=1\r\n\r\n[Envelop Designer]\r\nB=2\r\n");
    QTest::newRow("missing section, no final line end")
        << QByteArray("; x") << Envelop << QStringLiteral("B") << 2
        << QByteArray("; x\r\n[Envelop Designer]\r\nB=2\r\n");
    QTest::newRow("LF file gets LF lines")
        << QByteArray("[Check Designer]\nA=1\n") << Envelop << QStringLiteral("B") << 2
        << QByteArray("[Check Designer]\nA=1\n[Envelop Designer]\nB=2\n");
    QTest::newRow("CR file gets CR lines")
        << QByteArray("[Check Designer]\rA=1\r") << Check << memo << 2
        << QByteArray("[Check Designer]\rA=1\rMemo_Top=2\r");
    // The file's first line end is a lone CR, but using it here would put CR directly before the
    // LF of the blank line. The two would then read as one CR LF and the blank line would be gone.
    // So the inserted line ends in CR LF.
    QTest::newRow("lone CR first, blank LF line kept")
        << QByteArray("[Check Designer]\rA=1\r\n\n; B\r\n") << Check << memo << 2
        << QByteArray("[Check Designer]\rA=1\r\nMemo_Top=2\r\n\n; B\r\n");
    // The same trap with the blank line as the last thing in the file, so nothing after it could
    // hide the loss.
    QTest::newRow("lone CR file, inserted before a LF blank line")
        << QByteArray("[Check Designer]\rA=1\r\n\n") << Check << memo << 2
        << QByteArray("[Check Designer]\rA=1\r\nMemo_Top=2\r\n\n");
    QTest::newRow("byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[Check Designer]\r\nMemo_Top=1\r\n") << Check << memo << 2
        << QByteArray("\xEF\xBB\xBF[Check Designer]\r\nMemo_Top=2\r\n");
    // The three bytes of the mark are no line of text: the section follows them directly, with no
    // line end between.
    QTest::newRow("byte order mark alone")
        << QByteArray("\xEF\xBB\xBF") << Check << memo << 2
        << QByteArray("\xEF\xBB\xBF[Check Designer]\r\nMemo_Top=2\r\n");
    // A read takes the first of two equal keys, so the write has to change that one; changing the
    // second would leave the old value in force.
    QTest::newRow("first of a duplicate key")
        << QByteArray("[Check Designer]\r\nMemo_Top=1\r\nMemo_Top=2\r\n") << Check << memo << 3
        << QByteArray("[Check Designer]\r\nMemo_Top=3\r\nMemo_Top=2\r\n");
    QTest::newRow("first of a duplicate section")
        << QByteArray("[Check Designer]\r\nA=1\r\n[Check Designer]\r\nMemo_Top=2\r\n") << Check
        << memo << 3
        << QByteArray(
               "[Check Designer]\r\nA=1\r\nMemo_Top=3\r\n[Check Designer]\r\nMemo_Top=2\r\n");
    // The comment names the key but is no key, so a new line is added, and it goes before the
    // comment.
    QTest::newRow("commented key is not the key")
        << QByteArray("[Check Designer]\r\nA=1\r\n;Memo_Top=1\r\n") << Check << memo << 3
        << QByteArray("[Check Designer]\r\nA=1\r\nMemo_Top=3\r\n;Memo_Top=1\r\n");
    // Needs bytes() because of the NUL near the end. INT_MIN is also the longest text an int can
    // give, at eleven characters.
    QTest::newRow("other bytes kept, even invalid UTF-8")
        << bytes("\xff\xfe\t[x]\r\n[Check Designer]\r\n\xc3=\xff\r\nMemo_Top=1\r\n\x00\x01\r\n")
        << Check << memo << INT_MIN
        << bytes("\xff\xfe\t[x]\r\n[Check "
                 "Designer]\r\n\xc3=\xff\r\nMemo_Top=-2147483648\r\n\x00\x01\r\n");
}

void TestIniFile::writes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QByteArray, after);

    putProfile(before);
    IniFile ini = profile();
    // The same object writes and then reads, so the read below must see the new value and nothing
    // remembered from before.
    ini.writeInteger(section, key, value);
    QCOMPARE(readAll(profilePath()), after);
    // The default differs from the value, so a key that cannot be found does not pass. A row with
    // INT_MAX would overflow here.
    QCOMPARE(ini.readInteger(section, key, value + 1), value);
    // Nothing is left beside the file.
    QCOMPARE(entriesOf(QFileInfo(profilePath()).path()), QStringList{ProfileName});
}

// A save keeps the file's mode exactly, also where the writer may write what the mode
// forbids (root, on a read-only profile).
void TestIniFile::keepsModeOfExistingFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0604") << 0604 << false;
    QTest::newRow("0600") << 0600 << false;
    QTest::newRow("0444, saved by root") << 0444 << true;
    QTest::newRow("0400, saved by root") << 0400 << true;
}

void TestIniFile::keepsModeOfExistingFile()
{
    QFETCH(int, mode);
    QFETCH(bool, readOnly);
    // A read-only file can be saved only by a user whom permissions do not hold back, so elsewhere
    // these rows have nothing to check.
    if (readOnly && permissionsBind())
        QSKIP(
            "only root saves a read-only profile (anyone else is refused: failedWriteLeavesFile)");
    // The key is absent, so the write has to change the file. A value that already stood there
    // would leave the file alone and prove nothing about the mode.
    putProfile("[Check Designer]\r\n");
    const QByteArray path = QFile::encodeName(profilePath());
    // chmod() sets the mode exactly, while a mode given at creation would be narrowed by the
    // umask.
    QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
    profile().writeInteger(Check, MemoTop, 1);
    QCOMPARE(readAll(profilePath()), QByteArray("[Check Designer]\r\nMemo_Top=1\r\n"));
    struct stat saved {};
    QCOMPARE(::stat(path.constData(), &saved), 0);
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky:
    // 0100640 becomes 0640.
    QCOMPARE(int(saved.st_mode & 07777), mode);
}

void TestIniFile::leavesFileThatSaysItAll()
{
    putProfile("[Check Designer]\nMemo_Top = 1\nMemo_Left=2\n");
    // A save puts a new file in the old one's place, so a changed inode number shows that a save
    // took place, even where the content alone could not.
    const auto inode = [&] {
        struct stat status {};
        return ::stat(QFile::encodeName(profilePath()).constData(), &status) == 0 ? status.st_ino
                                                                                  : 0;
    };
    const ino_t before = inode();
    // Listed in the opposite order to the file, which must keep its own order of lines.
    const IniValue same[] = {{Check, QStringLiteral("Memo_Left"), 2}, {Check, MemoTop, 1}};
    profile().writeIntegers(same);
    QCOMPARE(readAll(profilePath()), QByteArray("[Check Designer]\nMemo_Top=1\nMemo_Left=2\n"));
    QVERIFY(inode() != before);  // " = " became "=": a change, so the file was replaced

    const ino_t written = inode();
    profile().writeIntegers(same);
    // Now each line already reads exactly as it would be written, so no new file may be made: the
    // inode stays.
    QCOMPARE(inode(), written);
    QCOMPARE(readAll(profilePath()), QByteArray("[Check Designer]\nMemo_Top=1\nMemo_Left=2\n"));
}

// How the profile's path reaches the file the user keeps.
enum class Links { Chain, RelativeChain, Dangling, HardLink };
// Qt Test carries column values in QVariant, which needs the enum declared as a metatype before
// the first addColumn() or QFETCH that uses it.
Q_DECLARE_METATYPE(Links)

void TestIniFile::writesThroughLinks_data()
{
    QTest::addColumn<Links>("links");
    QTest::newRow("link to a link to the file") << Links::Chain;
    QTest::newRow("relative links") << Links::RelativeChain;
    QTest::newRow("link to a file not made yet") << Links::Dangling;
    QTest::newRow("hard link") << Links::HardLink;
}

void TestIniFile::writesThroughLinks()
{
    QFETCH(Links, links);

    // The user's real file, in a dotfiles folder; the links are checked to stay as they are.
    const QString kept = config_->path(QStringLiteral("dotfiles/profile.ini"));
    const QString middle = config_->path(QStringLiteral("middle.ini"));
    // symlink() and link() do not create parent folders, and in the link cases nothing else has
    // made this one yet.
    QVERIFY(QDir().mkpath(config_->folder()));
    QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
    // The lines end in LF, so the added key must too. The text expected below depends on that.
    const QByteArray before("; mine\n[Check Designer]\n");
    QMap<QString, QByteArray> linkTargets;  // link -> what it says
    // QCOMPARE leaves only this lambda when it fails; the case is marked as failed but runs on.
    // The map records each link's text for the check after the save.
    const auto link = [&](const QByteArray& target, const QString& at) {
        QCOMPARE(::symlink(target.constData(), QFile::encodeName(at).constData()), 0);
        linkTargets[at] = target;
    };
    switch (links) {
    case Links::Chain:
        writeAll(kept, before);
        link(QFile::encodeName(kept), middle);
        link(QFile::encodeName(middle), profilePath());
        break;
    case Links::RelativeChain:
        // A relative link counts from the folder it lies in, not from the current one. middle.ini
        // is one level above the profile, hence the "..", while dotfiles lies beside middle.ini.
        writeAll(kept, before);
        link("dotfiles/profile.ini", middle);
        link("../middle.ini", profilePath());
        break;
    case Links::Dangling:
        // The target's folder exists but the file does not, so the save must create it at the far
        // end and leave the link a link.
        link("../dotfiles/profile.ini", profilePath());
        break;
    case Links::HardLink:
        writeAll(kept, before);
        // Set to 0604, an uncommon mode, so that a save falling back to a usual default would
        // show. Both names share one file, so the mode holds for both.
        QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                QFile::WriteUser | QFile::ReadOther));
        QCOMPARE(::link(QFile::encodeName(kept).constData(),
                        QFile::encodeName(profilePath()).constData()),
                 0);
        break;
    }
    // Read before the save as the reference for later. The dangling case has no file yet, which is
    // why it is left out of that comparison.
    const auto permissions = QFile::permissions(kept);

    IniFile ini = profile();
    ini.writeInteger(Check, MemoTop, 1);

    const QByteArray after = links == Links::Dangling
                                 ? QByteArray("[Check Designer]\r\nMemo_Top=1\r\n")
                                 : QByteArray(before + "Memo_Top=1\n");
    // A hard-linked profile is replaced like any other: the save splits it from its other
    // name, which keeps what it held.
    QCOMPARE(readAll(links == Links::HardLink ? profilePath() : kept), after);
    if (links == Links::HardLink)
        QCOMPARE(readAll(kept), before);
    QCOMPARE(ini.readInteger(Check, MemoTop, 0), 1);
    // Replacing a link with a plain file would still give the right content, so each link is read
    // back. linkText() gives a null array for a plain file, which matches no target.
    for (auto it = linkTargets.cbegin(); it != linkTargets.cend(); ++it)
        QCOMPARE(linkText(it.key()), it.value());
    if (links != Links::Dangling)
        QCOMPARE(QFile::permissions(links == Links::HardLink ? profilePath() : kept), permissions);
    // No temporary file is left anywhere on the way.
    QCOMPARE(entriesOf(QFileInfo(kept).path()), QStringList{QStringLiteral("profile.ini")});
    QCOMPARE(entriesOf(config_->folder()), QStringList{ProfileName});
}

// Things at the profile's path that are no file to read: each reads as if there were no
// file, at once, and a write is refused without touching it.
enum class OddFile { Fifo, LinkToDevZero, Folder, TooLarge, LargestRead };
Q_DECLARE_METATYPE(OddFile)

void TestIniFile::oddFileReadsAsMissing_data()
{
    QTest::addColumn<OddFile>("odd");
    QTest::newRow("FIFO") << OddFile::Fifo;
    QTest::newRow("link to /dev/zero") << OddFile::LinkToDevZero;
    QTest::newRow("folder") << OddFile::Folder;
    QTest::newRow("larger than the limit") << OddFile::TooLarge;
    QTest::newRow("as large as the limit, still read") << OddFile::LargestRead;
}

void TestIniFile::oddFileReadsAsMissing()
{
    QFETCH(OddFile, odd);

    const QByteArray path = QFile::encodeName(profilePath());
    const QByteArray head("[Check Designer]\r\nMemo_Top=1\r\n");
    QVERIFY(QDir().mkpath(config_->folder()));
    switch (odd) {
    case OddFile::Fifo:
        // Opening a FIFO for reading blocks until someone opens it for writing, which no one does
        // here.
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        break;
    case OddFile::LinkToDevZero:
        // This device never reports an end, so a read up to the end of file would go on forever.
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        break;
    case OddFile::Folder:
        QVERIFY(QDir().mkpath(profilePath()));
        break;
    case OddFile::TooLarge:
    case OddFile::LargestRead: {
        // Sparse: the size without the disk space.
        writeAll(profilePath(), head);
        QFile file(profilePath());
        // The limit itself is still allowed and one byte more is not. The added bytes are zeros
        // after the last line end, so they leave the Memo_Top line whole.
        QVERIFY(file.resize(ini::MaxFileSize + (odd == OddFile::TooLarge ? 1 : 0)));
        break;
    }
    }
    struct stat before {};
    // lstat() looks at the link itself. With stat() the comparison after the write would be about
    // /dev/zero and miss a replaced link.
    QCOMPARE(::lstat(path.constData(), &before), 0);

    const HangGuard guard(20);  // a blocking open would otherwise hold the run
    QElapsedTimer timer;
    timer.start();
    IniFile ini = profile();
    // 138 is the default and means nothing was read; 1 can only come from the file's own text.
    QCOMPARE(ini.readInteger(Check, MemoTop, 138), odd == OddFile::LargestRead ? 1 : 138);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    if (odd == OddFile::LargestRead)
        return;

    // Stays empty if the write does not throw. Splitting an empty text gives one line, so the size
    // check below then fails.
    QString error;
    try {
        ini.writeInteger(Check, MemoTop, 2);
    } catch (const IniWriteError& e) {
        error = QString::fromStdString(e.what());
    }
    // The file on the first line, as always; why on the second.
    const QStringList lines = error.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Unable to write to ") + profilePath() + QLatin1Char('.'));
    QVERIFY(!lines[1].trimmed().isEmpty());
    struct stat after {};
    QCOMPARE(::lstat(path.constData(), &after), 0);
    // The same inode, type, mode and size mean the entry was neither replaced nor written to.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(entriesOf(config_->folder()), QStringList{ProfileName});
}

// Entries beside the profile as a killed save (or anyone else) may leave them.
void TestIniFile::savesKilledPartWay_data()
{
    QTest::addColumn<bool>("hardLinked");
    QTest::newRow("plain file") << false;
    QTest::newRow("hard-linked file") << true;
}

void TestIniFile::savesKilledPartWay()
{
    // Saves of a file large enough to take a while, killed at random moments: the file is
    // always whole, old or new. QSaveFile puts the new file in place in two steps (a link
    // under a temporary name, then a rename over the file); a kill between them leaves
    // that name beside the file, holding the whole new file, and nothing else may be left.
    SLOW_CASE();
    QFETCH(bool, hardLinked);
    // About four megabytes in one comment line, so each save takes long enough for a kill to land
    // inside it.
    const QByteArray padding = "; " + QByteArray(4 << 20, 'x') + "\r\n";
    const QByteArray before = padding + "[Check Designer]\r\nMemo_Top=0\r\n";
    putProfile(before);
    const QString other = config_->folder() + QStringLiteral("/other-name.ini");
    // A fixed seed repeats the same delays on each run, though where a kill lands still depends on
    // the machine.
    std::srand(12345);
    for (int round = 1; round <= 30; ++round) {
        if (hardLinked) {
            // Any finished save splits the profile from its other name, so the link is made afresh
            // for each round. Without this, only the first round would surely start hard-linked.
            QFile::remove(other);
            QCOMPARE(::link(QFile::encodeName(profilePath()).constData(),
                            QFile::encodeName(other).constData()),
                     0);
        }
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child never leaves this loop by itself. The value rises because writing the same
            // one again would leave the file alone. Rounds start at 1000, 2000 and so on, so the
            // first save of a round is a real change as well.
            for (int value = round * 1000;; ++value)
                IniFile(profilePath()).writeInteger(Check, MemoTop, value);
        }
        ::usleep(useconds_t(2000 + std::rand() % 40000));
        // The wait before this is from 2 to just under 42 milliseconds. SIGKILL cannot be caught,
        // so the child gets no chance to tidy up.
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        // Only after the child has been waited for is it certain that it no longer changes the
        // folder, and that no zombie is left.
        QCOMPARE(::waitpid(child, &status, 0), child);

        const QByteArray now = readAll(profilePath());
        // Start, end and a single key together show a whole file: a cut one would lack the final
        // CR LF, and a mixed one could hold the key twice.
        QVERIFY(now.startsWith(padding + "[Check Designer]\r\nMemo_Top="));
        QVERIFY(now.endsWith("\r\n"));
        QCOMPARE(now.count("Memo_Top="), 1);
        QVERIFY(IniFile(profilePath()).readInteger(Check, MemoTop, -1) >= 0);
        QStringList expected{ProfileName};
        if (hardLinked)
            expected.append(QStringLiteral("other-name.ini"));
        // Matches the profile's name, a dot and exactly six letters or digits, such as
        // briveloprofile.ini.aB3xY9. The name is escaped so that its own dot matches only a dot.
        const QRegularExpression inPlacing(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(ProfileName) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
        for (const QString& name : entriesOf(config_->folder())) {
            if (!inPlacing.match(name).hasMatch())
                continue;
            const QString left = config_->folder() + QLatin1Char('/') + name;
            const QByteArray copy = readAll(left);
            QVERIFY2(copy.startsWith(padding + "[Check Designer]\r\nMemo_Top=") &&
                         copy.endsWith("\r\n") && copy.count("Memo_Top=") == 1,
                     qPrintable(name + QStringLiteral(" is not a whole profile")));
            // Removed so that the listing below can be compared exactly, and so that leftovers do
            // not pile up over the rounds.
            QVERIFY(QFile::remove(left));
        }
        // With the permitted leftovers gone, any other name fails here, a half-written temporary
        // file included.
        QCOMPARE(entriesOf(config_->folder()), expected);
    }
    // After all the kills an ordinary save must still work, with nothing stale in its way.
    profile().writeInteger(Check, MemoTop, 7);
    QCOMPARE(readAll(profilePath()), padding + "[Check Designer]\r\nMemo_Top=7\r\n");
}

// Each row makes the write really fail and checks that the error names the file and that
// the folder is exactly as it was.
enum class Fault {
    ReadOnlyFile,
    ReadOnlyFolder,
    FileIsFolder,
    FolderIsFile,
    DiskFull,
    HardLinkDiskFull
};
Q_DECLARE_METATYPE(Fault)

void TestIniFile::failedWriteLeavesFile_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("read-only file") << Fault::ReadOnlyFile;
    QTest::newRow("read-only folder") << Fault::ReadOnlyFolder;
    QTest::newRow("file name taken by a folder") << Fault::FileIsFolder;
    QTest::newRow("folder name taken by a file") << Fault::FolderIsFile;
    QTest::newRow("disk full") << Fault::DiskFull;
    QTest::newRow("disk full, hard-linked file") << Fault::HardLinkDiskFull;
}

void TestIniFile::failedWriteLeavesFile()
{
    QFETCH(Fault, fault);

    // Root writes where permissions forbid it: as root, the case runs in a child without
    // that power.
    const bool permissionFault = fault == Fault::ReadOnlyFile || fault == Fault::ReadOnlyFolder;
    if (permissionFault && !permissionsBind())
        return runCaseWherePermissionsBind();

    const QByteArray content("; mine\r\n[Check Designer]\r\nMemo_Top=1\r\n");
    const QString folder = config_->folder();
    // Two of the faults put the content elsewhere and change this path. The check after the write
    // reads this file and lists the folder around it.
    QString watched = profilePath();  // what must stay as it was
    switch (fault) {
    case Fault::ReadOnlyFile:
        putProfile(content);
        // Renaming a new file over this one needs rights on the folder only, so the refusal has to
        // come from looking at the file's own mode.
        QVERIFY(QFile::setPermissions(profilePath(), QFile::ReadOwner | QFile::ReadUser));
        break;
    case Fault::ReadOnlyFolder:
        putProfile(content);
        // The folder can be listed and entered, but no entry can be made in it. The file itself
        // stays writable, so an attempt to write it in place would show up as changed content.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        break;
    case Fault::FileIsFolder:
        QVERIFY(QDir().mkpath(profilePath()));
        writeAll(profilePath() + QStringLiteral("/inside"), content);
        watched = profilePath() + QStringLiteral("/inside");
        break;
    case Fault::FolderIsFile:
        // The configuration folder's own path becomes a plain file, so the profile's folder can
        // neither be entered nor created.
        writeAll(folder, content);
        watched = folder;
        break;
    case Fault::DiskFull:
        putProfile(content);
        break;
    case Fault::HardLinkDiskFull:
        putProfile(content);
        // The second name lies outside the profile's folder, so it does not appear in the listing
        // taken below and is checked separately at the end.
        QCOMPARE(::link(QFile::encodeName(profilePath()).constData(),
                        QFile::encodeName(config_->path(QStringLiteral("hard.ini"))).constData()),
                 0);
        break;
    }
    const QStringList entries = entriesOf(QFileInfo(watched).path());

    IniFile ini = profile();
    // One value, and several in one replacement as the wizard saves its layout: each fails
    // alike and leaves everything as it was.
    const IniValue several[] = {{Check, QStringLiteral("Memo_Left"), 12345}, {Check, MemoTop, 2}};
    // Both ways use the same object in turn, so a failed first write must not affect the second.
    for (const bool one : {true, false}) {
        QString error;
        try {
            // The new key makes the file longer than the limit lets it grow.
            std::optional<FileSizeLimit> limit;
            // The content is 38 bytes, so the limit is 42. The line Memo_Left=12345 with its CR LF
            // adds 17, for 55 in all, and the write must fail. The limit lives inside the try
            // block and is gone before the checks below use files themselves.
            if (fault == Fault::DiskFull || fault == Fault::HardLinkDiskFull)
                limit.emplace(content.size() + 4);
            if (one)
                ini.writeInteger(Check, QStringLiteral("Memo_Left"), 12345);
            else
                ini.writeIntegers(several);
        } catch (const IniWriteError& e) {
            error = QString::fromStdString(e.what());
        }
        // The file on the first line, as always; why on the second.
        const QStringList lines = error.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0],
                 QStringLiteral("Unable to write to ") + profilePath() + QLatin1Char('.'));
        // The reason depends on the fault and the system, so it only has to be there.
        QVERIFY(!lines[1].trimmed().isEmpty());
        QCOMPARE(readAll(watched), content);
        QCOMPARE(entriesOf(QFileInfo(watched).path()), entries);
    }
    if (fault == Fault::HardLinkDiskFull)
        QCOMPARE(readAll(config_->path(QStringLiteral("hard.ini"))), content);
    // In the two folder cases there is no profile to read. Elsewhere the old 1 must still be
    // found, not the 2 from the failed batch.
    if (fault != Fault::FolderIsFile && fault != Fault::FileIsFolder)
        QCOMPARE(ini.readInteger(Check, MemoTop, 0), 1);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_IniFile.moc"
