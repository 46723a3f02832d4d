// The layout profile through the program's own load and save, on real files in a
// temporary configuration folder.

#include "ProfileFiles.h"
#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "profile/IniFile.h"
#include "profile/ProfileLocation.h"
#include "support/WindowDefinitions.h"
#include "support/Windows.h"
#include "wizard/uBrivelo.h"

#include <QAbstractButton>
#include <QMap>
#include <QScopeGuard>
#include <climits>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The thirteen layout items as the file names them: each has a "<prefix>_Top" and a
// "<prefix>_Left" key in its designer's section.
struct ProfileItem {
    const char* prefix;
    bool onCheck;
    const char* itemName;
};

const ProfileItem Items[] = {
    {"PayOrderOf", true, "PayOrderOfLabel"},
    {"PayAmount_D", true, "PayAmount_D_Label"},
    {"PayAmount_A", true, "PayAmount_A_Label"},
    {"Memo", true, "Memo_Label"},
    {"Chk_Date", true, "CheckDateLabel"},
    {"Sender_Name", false, "Sender_Name_Label"},
    {"Sender_Addr1", false, "Sender_Addr_Label1"},
    {"Sender_Addr2", false, "Sender_Addr_Label2"},
    {"Sender_Addr3", false, "Sender_Addr_Label3"},
    {"Reciver_Name", false, "Reciver_Name_Label"},
    {"Reciver_Addr1", false, "Reciver_Addr_Label1"},
    {"Reciver_Addr2", false, "Reciver_Addr_Label2"},
    {"Reciver_Addr3", false, "Reciver_Addr_Label3"},
};

using Positions = QMap<QString, int>;  // by key, e.g. "Memo_Top"

TLayoutLabel* itemOf(const ProfileItem& item)
{
    QWidget* designer = item.onCheck ? static_cast<QWidget*>(Check_Form) : Env_Form;
    return designer->findChild<TLayoutLabel*>(QString::fromLatin1(item.itemName));
}

QString keyOf(const ProfileItem& item, const char* coordinate)
{
    return QString::fromLatin1(item.prefix) + QLatin1Char('_') + QLatin1String(coordinate);
}

// One designer's lines "<prefix>_Top=..." and "<prefix>_Left=..." with the items at their
// design-time places (the window definitions'), in the order a first save writes them,
// leaving out the keys in `skip`.
QByteArray designLines(bool check, const QStringList& skip = {})
{
    static const QMap<QString, QPoint> design = designPositions();
    QByteArray lines;
    for (const ProfileItem& item : Items) {
        const QPoint at = design.value(QString::fromLatin1(item.itemName), QPoint(-1, -1));
        for (const auto& [coordinate, value] :
             {std::pair{"Top", at.y()}, std::pair{"Left", at.x()}})
            if (item.onCheck == check && !skip.contains(keyOf(item, coordinate)))
                lines +=
                    keyOf(item, coordinate).toLatin1() + '=' + QByteArray::number(value) + "\r\n";
    }
    return lines;
}

// The file a first save writes with every item at its design-time place, and the key that
// follows them in a file the save creates.
const QByteArray DefaultProfile =
    "[Check Designer]\r\n" + designLines(true) + "[Envelop Designer]\r\n" + designLines(false);
const QByteArray TrueSizeKey = "[Printer Correction]\r\nScale=true-size\r\n";

// Every coordinate of both layouts, read from the items themselves.
Positions currentPositions()
{
    Positions positions;
    for (const ProfileItem& item : Items) {
        const TLayoutLabel* label = itemOf(item);
        positions[keyOf(item, "Top")] = label->Top();
        positions[keyOf(item, "Left")] = label->Left();
    }
    return positions;
}

void setPositions(const Positions& positions)
{
    for (const ProfileItem& item : Items) {
        TLayoutLabel* label = itemOf(item);
        if (positions.contains(keyOf(item, "Top")))
            label->setTop(positions[keyOf(item, "Top")]);
        if (positions.contains(keyOf(item, "Left")))
            label->setLeft(positions[keyOf(item, "Left")]);
    }
}

// The design-time places, as the default file gives them.
Positions defaultPositions()
{
    Positions positions;
    for (const QByteArray& line : DefaultProfile.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            positions[QString::fromLatin1(line.first(equals))] =
                line.sliced(equals + 1).trimmed().toInt();
    }
    return positions;
}

Positions withChanges(Positions positions, const Positions& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        positions[it.key()] = it.value();
    return positions;
}

}  // namespace

class TestBriveloProfile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultsMatchTheDefaultFile();
    void closingAtStepOneWritesProfile();
    void saveOfAFileThatIsThereAddsNoScale_data();
    void saveOfAFileThatIsThereAddsNoScale();
    void showingLoadsProfile_data();
    void showingLoadsProfile();
    void saveKeepsEverythingElse_data();
    void saveKeepsEverythingElse();
    void positionsSurviveARestart();
    void failedSaveIsShownAtEveryWayOut_data();
    void failedSaveIsShownAtEveryWayOut();
    void saveThatDoesNotFitLeavesTheFileWhole();
    void oddProfileLeavesWizardUsable_data();
    void oddProfileLeavesWizardUsable();
    void pathFollowsXdgRules_data();
    void pathFollowsXdgRules();
    void configFolderNotInUtf8IsThatFolder();
    void chosenProfileIsReadAndWritten();

private:
    std::unique_ptr<TemporaryConfig> config_;
};

void TestBriveloProfile::init()
{
    config_ = std::make_unique<TemporaryConfig>();
    QVERIFY(config_->isValid());
}

void TestBriveloProfile::cleanup()
{
    config_.reset();
}

void TestBriveloProfile::defaultsMatchTheDefaultFile()
{
    // Guards the other cases, which state their expectations against these places.
    BriveloWindows windows;
    QCOMPARE(currentPositions(), defaultPositions());
    QCOMPARE(defaultPositions().size(), 26);
}

void TestBriveloProfile::closingAtStepOneWritesProfile()
{
    BriveloWindows windows;
    windows.show();
    QCOMPARE(BriveloForm->currentStep(), 1);
    QVERIFY(!QFileInfo::exists(config_->folder()));

    ScriptedMessages messages;
    // What the close box does: a close request to the window.
    QVERIFY(BriveloForm->close());
    // The file it creates says the scale the run printed at: true size, after the layouts.
    QCOMPARE(readAll(config_->profile()), DefaultProfile + TrueSizeKey);
    QCOMPARE(entriesOf(config_->folder()), QStringList{QStringLiteral("briveloprofile.ini")});
    QCOMPARE(messages.shown().size(), 0);
}

// A profile that is there, whatever it holds, keeps the scale it has: a save adds no key.
void TestBriveloProfile::saveOfAFileThatIsThereAddsNoScale_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("printers only") << QByteArray("[Printers]\r\nCheck=LJ\r\n");
    QTest::newRow("the layouts") << DefaultProfile;
}

void TestBriveloProfile::saveOfAFileThatIsThereAddsNoScale()
{
    QFETCH(QByteArray, before);
    writeAll(config_->profile(), before);
    BriveloWindows windows;
    windows.show();
    ScriptedMessages messages;
    QVERIFY(BriveloForm->close());
    const QByteArray after = readAll(config_->profile());
    QVERIFY2(!after.contains("Scale"), after.constData());
    QVERIFY2(after.contains(DefaultProfile), after.constData());
}

void TestBriveloProfile::showingLoadsProfile_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<Positions>("changes");  // against the design-time places

    QTest::newRow("no file") << QByteArray() << Positions{};
    QTest::newRow("only PayOrderOf_Left")
        << QByteArray("[Check Designer]\r\nPayOrderOf_Left=300\r\n")
        << Positions{{"PayOrderOf_Left", 300}};
    QTest::newRow("Memo_Top as 0x20")
        << QByteArray("[Check Designer]\r\nMemo_Top=0x20\r\n") << Positions{{"Memo_Top", 32}};
    QTest::newRow("Memo_Top as $20")
        << QByteArray("[Check Designer]\r\nMemo_Top=$20\r\n") << Positions{{"Memo_Top", 32}};
    QTest::newRow("Memo_Top as abc")
        << QByteArray("[Check Designer]\r\nMemo_Top=abc\r\n") << Positions{};
    QTest::newRow("negative and extreme places")
        << QByteArray("[Check Designer]\r\nMemo_Top=-5\r\n[Envelop "
                      "Designer]\r\nReciver_Addr3_Left=-2147483648\r\n"
                      "Sender_Name_Top=$FFFFFFFF\r\n")
        << Positions{{"Memo_Top", -5}, {"Reciver_Addr3_Left", INT_MIN}, {"Sender_Name_Top", -1}};
    QTest::newRow("names in any case, with blanks")
        << QByteArray("[  check DESIGNER ]\r\n  memo_TOP \t= 12 \r\n[envelop "
                      "designer]\r\nSENDER_NAME_LEFT=3\r\n")
        << Positions{{"Memo_Top", 12}, {"Sender_Name_Left", 3}};
    QTest::newRow("LF with a byte order mark")
        << QByteArray("\xEF\xBB\xBF[Check Designer]\nChk_Date_Top=1\nChk_Date_Left=2\n")
        << Positions{{"Chk_Date_Top", 1}, {"Chk_Date_Left", 2}};
    QTest::newRow("CR") << QByteArray("[Envelop Designer]\rReciver_Name_Top=1\rReciver_Name_Left=2")
                        << Positions{{"Reciver_Name_Top", 1}, {"Reciver_Name_Left", 2}};
    QTest::newRow("duplicate key")
        << QByteArray("[Check Designer]\r\nMemo_Left=1\r\nMemo_Left=2\r\n")
        << Positions{{"Memo_Left", 1}};
    QTest::newRow("keys in the wrong section")
        << QByteArray(
               "[Envelop Designer]\r\nMemo_Top=1\r\n[Check Designer]\r\nSender_Name_Top=2\r\n")
        << Positions{};

    // Every key with its own value: each lands on its own item and coordinate.
    QByteArray all;
    Positions distinct;
    int value = 1000;
    for (bool check : {true, false}) {
        all += check ? "[Check Designer]\r\n" : "[Envelop Designer]\r\n";
        for (const ProfileItem& item : Items) {
            if (item.onCheck != check)
                continue;
            for (const char* coordinate : {"Left", "Top"}) {
                distinct[keyOf(item, coordinate)] = ++value;
                all +=
                    keyOf(item, coordinate).toLatin1() + '=' + QByteArray::number(value) + "\r\n";
            }
        }
    }
    QTest::newRow("every key") << all << distinct;
}

void TestBriveloProfile::showingLoadsProfile()
{
    QFETCH(QByteArray, profile);
    QFETCH(Positions, changes);

    if (!profile.isNull())
        writeAll(config_->profile(), profile);
    BriveloWindows windows;
    windows.show();
    QCOMPARE(currentPositions(), withChanges(defaultPositions(), changes));
    // The date is filled in after the load, whatever the file says.
    QVERIFY(!BriveloForm->Check_Date_Edit->text().isEmpty());
}

void TestBriveloProfile::saveKeepsEverythingElse_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("comments, unknown keys and a third section")
        << QByteArray("; tuned for the blue check stock\r\n"
                      "[Check Designer]\r\n"
                      "  memo_top = 140 \r\n"
                      "Colour=blue\r\n"
                      "\r\n"
                      "[Printer]\r\n"
                      "Tray=2\r\n")
        << QByteArray("; tuned for the blue check stock\r\n"
                      "[Check Designer]\r\n"
                      "Memo_Top=140\r\n"
                      "Colour=blue\r\n" +
                      designLines(true, {QStringLiteral("Memo_Top")}) +
                      "\r\n"
                      "[Printer]\r\n"
                      "Tray=2\r\n"
                      "[Envelop Designer]\r\n" +
                      designLines(false));
    // The printer correction is the user's to write; a save leaves it as it stands, even
    // between the two sections the save adds lines to.
    const QByteArray correction = "[Printer Correction]\r\n"
                                  "Check_Offset_X = +1.50 \r\n"
                                  "; measured on the blue stock\n"
                                  "check_offset_y=\"-0.5\"\r\n"
                                  "Envelop_Offset_X=abc\r\n"
                                  "Scale=true-size\r\n"
                                  "\r\n";
    QTest::newRow("the printer correction, byte for byte")
        << QByteArray("[Check Designer]\r\nMemo_Top=140\r\n" + correction +
                      "[Envelop Designer]\r\n")
        << QByteArray("[Check Designer]\r\nMemo_Top=140\r\n" +
                      designLines(true, {QStringLiteral("Memo_Top")}) + correction +
                      "[Envelop Designer]\r\n" + designLines(false));
    QTest::newRow("a full LF file with a byte order mark and a duplicate key")
        << QByteArray("\xEF\xBB\xBF" + QByteArray(DefaultProfile).replace("\r\n", "\n") +
                      "[Check Designer]\nMemo_Top=1\n")
        << QByteArray("\xEF\xBB\xBF" + QByteArray(DefaultProfile).replace("\r\n", "\n") +
                      "[Check Designer]\nMemo_Top=1\n");
}

void TestBriveloProfile::saveKeepsEverythingElse()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    writeAll(config_->profile(), before);
    BriveloWindows windows;
    windows.show();
    BriveloForm->CreateBriveloProfile();
    QCOMPARE(readAll(config_->profile()), after);
}

void TestBriveloProfile::positionsSurviveARestart()
{
    const Positions moved{{"PayOrderOf_Top", -40},
                          {"PayOrderOf_Left", -7},
                          {"Chk_Date_Left", 2000},
                          {"Reciver_Addr3_Top", -1}};
    {
        BriveloWindows firstRun;
        firstRun.show();
        setPositions(moved);
        QVERIFY(BriveloForm->close());
    }
    BriveloWindows secondRun;
    QCOMPARE(currentPositions(), defaultPositions());
    secondRun.show();
    QCOMPARE(currentPositions(), withChanges(defaultPositions(), moved));
}

// Each row makes the save at the wizard's close really fail.
// Why a save fails and that it leaves the file as it was is tst_IniFile's table; here, one
// row per way out of the windows that saves the profile: the error reaches the box, and the
// window that saved goes on as it should. The profile's folder is taken by a plain file,
// which stops root as well.
void TestBriveloProfile::failedSaveIsShownAtEveryWayOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("wizardCloses");
    QTest::newRow("close box") << "close" << true;
    QTest::newRow("Cancel at step 1") << "cancel" << true;
    QTest::newRow("Cancel at the last step") << "cancel-last" << true;
    QTest::newRow("OK in the check designer") << "check OK" << false;
    QTest::newRow("OK in the envelope designer") << "envelope OK" << false;
}

void TestBriveloProfile::failedSaveIsShownAtEveryWayOut()
{
    QFETCH(QString, way);
    QFETCH(bool, wizardCloses);
    const QByteArray before("[Check Designer]\r\nMemo_Top=1\r\n");
    writeAll(config_->folder(), before);

    BriveloWindows windows;
    windows.show();
    QDialog* designer = way == QLatin1String("check OK")      ? static_cast<QDialog*>(Check_Form)
                        : way == QLatin1String("envelope OK") ? Env_Form
                                                              : nullptr;
    if (way == QLatin1String("cancel-last"))
        while (BriveloForm->currentStep() < 4)
            QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
    if (designer)
        designer->show();  // as its button shows it, without the modal loop
    ScriptedMessages messages;
    messages.answer(QMessageBox::Ok);
    if (way == QLatin1String("close"))
        BriveloForm->close();
    else if (designer)
        QTest::mouseClick(designer->findChild<QAbstractButton*>(QStringLiteral("OK_Button")),
                          Qt::LeftButton);
    else
        QTest::mouseClick(BriveloForm->Cancel_Btn, Qt::LeftButton);

    QCOMPARE(messages.shown().size(), 1);
    const desktop::MessageRequest& shown = messages.shown().front();
    // The file on the first line; the system's reason follows on the second.
    QVERIFY2(shown.text.startsWith(QStringLiteral("Unable to write to ") + config_->profile() +
                                   QStringLiteral(".\n")),
             qPrintable(shown.text));
    QCOMPARE(shown.caption, QStringLiteral("Brivelo"));
    QCOMPARE(shown.kind, desktop::MessageKind::Error);
    QCOMPARE(BriveloForm->isVisible(), !wizardCloses);
    if (designer)
        QVERIFY(designer->isVisible());  // the layout is still there to save again
    QCOMPARE(readAll(config_->folder()), before);
}

void TestBriveloProfile::saveThatDoesNotFitLeavesTheFileWhole()
{
    // The disk fills up part way through the new file: the save fails with one error and
    // the old file stays exactly as it was, none of the new values in it and no temporary
    // file left beside it.
    QByteArray before = DefaultProfile;
    writeAll(config_->profile(), before);

    BriveloWindows windows;
    windows.show();
    Check_Form->PayOrderOfLabel->setTop(3);  // before the failing point, shorter
    Env_Form->Sender_Name_Label->setTop(-1000000);  // makes the new file longer than the old
    ScriptedMessages messages;
    messages.answer(QMessageBox::Ok);
    {
        const FileSizeLimit diskFull(before.size());
        BriveloForm->close();
    }

    QCOMPARE(messages.shown().size(), 1);
    // The file on the first line; the system's reason follows on the second.
    QVERIFY(messages.shown().front().text.startsWith(QStringLiteral("Unable to write to ") +
                                                     config_->profile() + QStringLiteral(".\n")));
    QCOMPARE(readAll(config_->profile()), before);
    QCOMPARE(entriesOf(config_->folder()), QStringList{QStringLiteral("briveloprofile.ini")});
}

// Something at the profile's path that is no file to read: the wizard opens at once with
// every item at its place, works, and its save at the close is refused with the message.
enum class OddProfile { Fifo, LinkToDevZero };
Q_DECLARE_METATYPE(OddProfile)

void TestBriveloProfile::oddProfileLeavesWizardUsable_data()
{
    QTest::addColumn<OddProfile>("odd");
    QTest::newRow("FIFO") << OddProfile::Fifo;
    QTest::newRow("link to /dev/zero") << OddProfile::LinkToDevZero;
}

void TestBriveloProfile::oddProfileLeavesWizardUsable()
{
    QFETCH(OddProfile, odd);

    const QByteArray path = QFile::encodeName(config_->profile());
    QVERIFY(QDir().mkpath(config_->folder()));
    if (odd == OddProfile::Fifo)
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
    struct stat before {};
    QCOMPARE(::lstat(path.constData(), &before), 0);

    const HangGuard guard(30);  // a blocking open would otherwise hold the run
    BriveloWindows windows;
    windows.show();
    QCOMPARE(currentPositions(), defaultPositions());
    BriveloForm->Next_Btn->click();
    QCOMPARE(BriveloForm->currentStep(), 2);

    ScriptedMessages messages;
    messages.answer(QMessageBox::Ok);
    BriveloForm->close();
    QCOMPARE(messages.shown().size(), 1);
    // The file on the first line; the system's reason follows on the second.
    QVERIFY(messages.shown().front().text.startsWith(QStringLiteral("Unable to write to ") +
                                                     config_->profile() + QStringLiteral(".\n")));
    struct stat after {};
    QCOMPARE(::lstat(path.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
}

// Environment values for the XDG cases; a null array stands for a variable that is not set.
void TestBriveloProfile::pathFollowsXdgRules_data()
{
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QByteArray>("expected");

    const passwd* user = ::getpwuid(::getuid());
    QVERIFY(user && user->pw_dir);
    const QByteArray userHome(user->pw_dir);
    const QByteArray unset;
    const QByteArray home("/h/me");
    const QByteArray file("/brivelo/briveloprofile.ini");

    QTest::newRow("configuration folder")
        << home << QByteArray("/c/fg") << QByteArray("/c/fg" + file);
    QTest::newRow("with a final slash")
        << home << QByteArray("/c/fg/") << QByteArray("/c/fg" + file);
    QTest::newRow("no configuration folder")
        << home << unset << QByteArray(home + "/.config" + file);
    QTest::newRow("empty configuration folder")
        << home << QByteArray("") << QByteArray(home + "/.config" + file);
    QTest::newRow("relative configuration folder ignored")
        << home << QByteArray("cfg") << QByteArray(home + "/.config" + file);
    QTest::newRow("HOME not set: the user's home from the password database")
        << unset << unset << QByteArray(userHome + "/.config" + file);
    QTest::newRow("HOME empty") << QByteArray("") << QByteArray("./cfg")
                                << QByteArray(userHome + "/.config" + file);
    QTest::newRow("HOME not set, configuration folder set")
        << unset << QByteArray("/c/fg") << QByteArray("/c/fg" + file);
    QTest::newRow("not UTF-8") << home << QByteArray("/c/f\xe9g\xff")
                               << QByteArray("/c/f\xe9g\xff" + file);
}

void TestBriveloProfile::pathFollowsXdgRules()
{
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, expected);

    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    });
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("HOME", home);
    set("XDG_CONFIG_HOME", configHome);
    QCOMPARE(briveloProfilePath(), expected);
}

void TestBriveloProfile::configFolderNotInUtf8IsThatFolder()
{
    // A name that does not survive a trip through UTF-8: it must be used byte for byte.
    const QByteArray folder = QFile::encodeName(config_->path(QStringLiteral("conf"))) + "\xe9";
    const QByteArray profile = folder + "/brivelo/briveloprofile.ini";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder);
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", saved); });
    // Qt's own removal of the temporary folder goes by QString names, which miss this one.
    const auto removed = qScopeGuard([&] {
        ::unlink(profile.constData());
        ::rmdir((folder + "/brivelo").constData());
        ::rmdir(folder.constData());
    });

    {
        BriveloWindows firstRun;
        firstRun.show();
        Check_Form->Memo_Label->setTop(-12);
        QVERIFY(BriveloForm->close());
    }
    struct stat status {};
    QCOMPARE(::stat(profile.constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    // Nothing was made under the name the folder has after a trip through UTF-8.
    const QByteArray mangled = QFile::encodeName(QFile::decodeName(folder));
    QVERIFY(mangled != folder);
    QVERIFY(::access(mangled.constData(), F_OK) != 0);

    BriveloWindows secondRun;
    secondRun.show();
    QCOMPARE(Check_Form->Memo_Label->Top(), -12);
}

// --profile: the wizard loads from and saves to the file named, and the usual profile is
// neither read nor made.
void TestBriveloProfile::chosenProfileIsReadAndWritten()
{
    const QString chosen = config_->path(QStringLiteral("stock/blue.ini"));
    writeAll(chosen, "[Check Designer]\r\nMemo_Top=77\r\n");
    writeAll(config_->profile(), "[Check Designer]\r\nMemo_Top=11\r\n");
    useBriveloProfile(QFile::encodeName(chosen));
    const auto usual = qScopeGuard([] { useBriveloProfile({}); });
    {
        BriveloWindows windows;
        windows.show();
        QCOMPARE(Check_Form->Memo_Label->Top(), 77);
        Check_Form->Memo_Label->setTop(78);
        ScriptedMessages messages;
        QVERIFY(BriveloForm->close());
    }
    QCOMPARE(profile::IniFile(chosen).readInteger(QStringLiteral("Check Designer"),
                                                  QStringLiteral("Memo_Top"), 0),
             78);
    QCOMPARE(readAll(config_->profile()), QByteArray("[Check Designer]\r\nMemo_Top=11\r\n"));
}

BRIVELO_TEST_MAIN(TestBriveloProfile)
#include "tst_BriveloProfile.moc"
