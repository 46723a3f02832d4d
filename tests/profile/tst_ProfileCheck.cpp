// The profile's sections that Brivelo reads, checked on a real file before any job: an
// unknown key or language is refused with the file, its line and the keys the section
// knows; everything else in the file is the user's own.

#include "ProfileFiles.h"
#include "profile/IniFile.h"
#include "profile/ProfileCheck.h"

class TestProfileCheck : public QObject {
    Q_OBJECT
private slots:
    void refuses_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");  // after "PATH:"
        // clang-format off
        QTest::newRow("a typo in [Printers]")        << QByteArray("[Check Designer]\nPayee_Left=5\n\n[Printers]\nCheck=LJ\nEnvelope=LJ/envelope\n")
                                                     << "6: unknown key Envelope in [Printers]; did you mean Envelop? Known: Check, Envelop";
        QTest::newRow("any case, blanks around")     << QByteArray("[printers]\n  envelop = LJ\n  CHEKC=LJ\n")
                                                     << "3: unknown key CHEKC in [Printers]; did you mean Check? Known: Check, Envelop";
        QTest::newRow("no key near it")              << QByteArray("[Printers]\nTray=Manual\n")
                                                     << "2: unknown key Tray in [Printers]. Known: Check, Envelop";
        QTest::newRow("[Stock]")                     << QByteArray("[Stock]\nCheck_Width=152.4\nCheck_Hieght=70\n")
                                                     << "3: unknown key Check_Hieght in [Stock]; did you mean Check_Height?";
        QTest::newRow("[Printer Correction]")        << QByteArray("[Printer Correction]\r\nScale=true-size\r\nEnvelope_Offset_X=1\r\n")
                                                     << "3: unknown key Envelope_Offset_X in [Printer Correction]; did you mean Envelop_Offset_X?";
        QTest::newRow("[Amount In Words]")           << QByteArray("[Amount In Words]\nLanguge=de\n")
                                                     << "2: unknown key Languge in [Amount In Words]; did you mean Language? Known: Language, Pattern";
        QTest::newRow("a language with no spell-out") << QByteArray("[Amount In Words]\nPattern={words}\nLanguage=xx\n")
                                                     << "3: [Amount In Words] Language=xx: there is no spell-out of amounts for the language \"xx\"";
        // clang-format on
    }

    void refuses()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        TemporaryConfig config;
        writeAll(config.profile(), content);
        const profile::IniFile file(config.profile());
        try {
            profile::checkProfileSections(file);
            QFAIL("the profile was taken");
        } catch (const profile::ProfileError& refused) {
            const QString text = QString::fromUtf8(refused.what());
            QVERIFY2(text.startsWith(file.fileName() + QLatin1Char(':') + error), qPrintable(text));
        }
    }

    void takes_data()
    {
        QTest::addColumn<QByteArray>("content");
        // clang-format off
        QTest::newRow("no file")                       << QByteArray();
        QTest::newRow("every key Brivelo reads")       << QByteArray("[Printers]\nCheck=LJ\nEnvelop=LJ/e\n[Stock]\nCheck_Width=1\nCheck_Height=1\nEnvelop_Width=1\nEnvelop_Height=1\n"
                                                                     "[Printer Correction]\nCheck_Offset_X=1\nCheck_Offset_Y=1\nEnvelop_Offset_X=1\nEnvelop_Offset_Y=1\nScale=printer\n"
                                                                     "[Amount In Words]\nLanguage=de_CH\nPattern={words}\n");
        QTest::newRow("other sections and keys stay the user's") << QByteArray("[Check Designer]\nAnything=1\n[My Notes]\nEnvelope=kept\n; Envelope=comment\n");
        QTest::newRow("a language ICU speaks")         << QByteArray("[Amount In Words]\nLanguage=en_IN\n");
        QTest::newRow("an empty language: the default") << QByteArray("[Amount In Words]\nLanguage=\n");
        // clang-format on
    }

    void takes()
    {
        QFETCH(QByteArray, content);
        TemporaryConfig config;
        if (!content.isEmpty())
            writeAll(config.profile(), content);
        profile::checkProfileSections(profile::IniFile(config.profile()));
    }
};

QTEST_GUILESS_MAIN(TestProfileCheck)
#include "tst_ProfileCheck.moc"
