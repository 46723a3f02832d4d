// The [Printer Correction] section as the jobs read it from a real profile file: each
// value that can be read counts, each one that cannot counts as absent.

#include "ProfileFiles.h"
#include "profile/IniFile.h"
#include "profile/PrinterCorrection.h"

using printing::Correction;
using printing::Scale;

Q_DECLARE_METATYPE(Correction)

class TestPrinterCorrection : public QObject {
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("section");  // the lines under [Printer Correction]
        QTest::addColumn<Correction>("check");
        QTest::addColumn<Correction>("envelope");
        const Correction none;
        const Correction trueSize{Scale::TrueSize, {}};
        // clang-format off
        QTest::newRow("no section")               << QByteArray() << none << none;
        QTest::newRow("every key")                << QByteArray("Check_Offset_X=1.5\nCheck_Offset_Y=-2\nEnvelop_Offset_X=+0.25\nEnvelop_Offset_Y=-.5\nScale=printer\n")
                                                  << Correction{Scale::Printer, {1.5, -2}} << Correction{Scale::Printer, {0.25, -0.5}};
        QTest::newRow("blanks, quotes, any case") << QByteArray("  check_offset_x = \"3.\" \nSCALE = True-Size\n")
                                                  << Correction{Scale::TrueSize, {3, 0}} << trueSize;
        QTest::newRow("a comma")                  << QByteArray("Check_Offset_X=1,5\n") << none << none;
        QTest::newRow("a unit")                   << QByteArray("Check_Offset_Y=2mm\n") << none << none;
        QTest::newRow("an exponent")              << QByteArray("Envelop_Offset_X=1e3\n") << none << none;
        QTest::newRow("a blank inside")           << QByteArray("Envelop_Offset_Y=- 1\n") << none << none;
        QTest::newRow("empty, a point alone")     << QByteArray("Check_Offset_X=\nCheck_Offset_Y=.\n") << none << none;
        QTest::newRow("not a number")             << QByteArray("Check_Offset_X=nan\nCheck_Offset_Y=inf\n") << none << none;
        QTest::newRow("an unknown scale")         << QByteArray("Scale=true size\n") << none << none;
        QTest::newRow("the first of two keys")    << QByteArray("Check_Offset_X=1\nCheck_Offset_X=2\n")
                                                  << Correction{Scale::Printer, {1, 0}} << none;
        // clang-format on
    }

    void read()
    {
        QFETCH(QByteArray, section);
        QFETCH(Correction, check);
        QFETCH(Correction, envelope);
        TemporaryConfig config;
        writeAll(config.profile(),
                 "[Check Designer]\nMemo_Top=1\n[Printer Correction]\n" + section);

        const profile::PrinterCorrection read =
            profile::readPrinterCorrection(platform::IniFile(config.profile()));

        QCOMPARE(read.check, check);
        QCOMPARE(read.envelope, envelope);
    }
};

QTEST_GUILESS_MAIN(TestPrinterCorrection)
#include "tst_PrinterCorrection.moc"
