// The check's date is today's date in the system's short date format, as the C library's
// locale writes it: the same text that `date +%x` prints under the same locale. The
// locales are made by the test (localedef into its own folder, found through LOCPATH), so
// the machine's own locale settings play no part.
//
// The wizard runs in a child process of this program, since the locale is the process's.

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "support/Windows.h"
#include "wizard/uBrivelo.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Set in the child: the file to write the wizard's date field to.
const char* const ShowDateTo = "BRIVELO_SHOW_DATE_TO";

int showDate(int argc, char** argv, const QString& out)
{
    QApplication app(argc, argv);
    briveloTestSetUp();
    BriveloWindows windows;
    windows.show();
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(BriveloForm->Check_Date_Edit->text().toUtf8() + '\n' +
               Check_Form->CheckDateLabel->text().toUtf8());
    return 0;
}

QProcessEnvironment localeEnvironment(const QString& locpath, const QString& locale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LOCPATH"), locpath);
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    return env;
}

}  // namespace

class TestShortDate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(locales_.isValid());
        for (const char* name : {"de_DE", "en_US", "ja_JP"}) {
            const QString source = QStringLiteral("/usr/share/i18n/locales/") + QLatin1String(name);
            QVERIFY2(QFileInfo::exists(source),
                     "the locale sources are missing: install the Debian package locales "
                     "(scripts/deps.sh test)");
            // localedef exits non-zero for mere warnings; the locale made is what counts.
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QLatin1String(name), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"),
                               locales_.filePath(QLatin1String(name) + QStringLiteral(".UTF-8"))});
            QVERIFY2(QFileInfo::exists(
                         locales_.filePath(QLatin1String(name) + QStringLiteral(".UTF-8/LC_TIME"))),
                     name);
        }
    }

    void dateAsTheSystemWritesIt_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");  // the form the locale gives, four-digit year
        QTest::newRow("de_DE") << "de_DE.UTF-8"
                               << R"(^\d\d\.\d\d\.\d{4}$)";
        QTest::newRow("en_US") << "en_US.UTF-8"
                               << R"(^\d\d/\d\d/\d{4}$)";
        QTest::newRow("ja_JP") << "ja_JP.UTF-8"
                               << R"(^\d{4}年\d\d月\d\d日$)";
    }

    void dateAsTheSystemWritesIt()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        const QProcessEnvironment env = localeEnvironment(locales_.path(), locale);
        const QString out = locales_.filePath(QStringLiteral("date-") + locale);

        QProcess wizard;
        QProcessEnvironment childEnv = env;
        childEnv.insert(QLatin1String(ShowDateTo), out);
        wizard.setProcessEnvironment(childEnv);
        wizard.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(wizard.waitForFinished(60000));
        QCOMPARE(wizard.exitCode(), 0);
        QProcess date;
        date.setProcessEnvironment(env);
        date.start(QStringLiteral("date"), {QStringLiteral("+%x")});
        QVERIFY(date.waitForFinished(10000));
        const QString expected = QString::fromUtf8(date.readAllStandardOutput()).trimmed();

        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList shown = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], expected);  // the field
        QCOMPARE(shown[1], expected);  // and the check layout, by the first synchronisation
        QVERIFY2(QRegularExpression(pattern).match(shown[0]).hasMatch(), qPrintable(shown[0]));
    }

private:
    QTemporaryDir locales_;
};

int main(int argc, char** argv)
{
    const QString out = qEnvironmentVariable(ShowDateTo);
    if (!out.isEmpty())
        return showDate(argc, argv, out);
    QApplication app(argc, argv);
    briveloTestSetUp();
    TestShortDate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shortdate.moc"
