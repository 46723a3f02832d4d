// The [Printer Correction] section as the jobs read it from a real profile file: each
// value that can be read counts, each one that cannot counts as absent.

#include "ProfileFiles.h"
#include "profile/IniFile.h"
#include "profile/PrinterCorrection.h"
#include "profile/Stock.h"
#include "profile/StockPicture.h"

using printing::Correction;
using printing::Scale;

// Makes Correction known to Qt's metatype system, through which addColumn and QFETCH pass typed
// values between a data function and its test.
Q_DECLARE_METATYPE(Correction)

class TestPrinterCorrection : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the text under the heading and the two corrections it must yield. Offsets
    // belong to one form each, while the single Scale key counts for both.
    void read_data()
    {
        QTest::addColumn<QByteArray>("section");  // the lines under [Printer Correction]
        QTest::addColumn<Correction>("check");
        QTest::addColumn<Correction>("envelope");
        // The correction when nothing could be read: no offsets and, as the last row shows,
        // Scale::Printer.
        const Correction none;
        const Correction trueSize{Scale::TrueSize, {}};
        // clang-format off
        QTest::newRow("no section")               << QByteArray() << none << none;
        // Signs and a bare leading point are allowed: "+0.25" reads as 0.25 and "-.5" as -0.5.
        QTest::newRow("every key")                << QByteArray("Check_Offset_X=1.5\nCheck_Offset_Y=-2\nEnvelop_Offset_X=+0.25\nEnvelop_Offset_Y=-.5\nScale=printer\n")
                                                  << Correction{Scale::Printer, {1.5, -2}} << Correction{Scale::Printer, {0.25, -0.5}};
        // The quoted "3." reads as 3 and the missing Y stays 0. The envelope has no key of its
        // own, yet takes its scale from the shared one.
        QTest::newRow("blanks, quotes, any case") << QByteArray("  check_offset_x = \"3.\" \nSCALE = True-Size\n")
                                                  << Correction{Scale::TrueSize, {3, 0}} << trueSize;
        // A value is taken whole or not at all: "1,5" must not count as 1, nor "2mm" below as 2.
        QTest::newRow("a comma")                  << QByteArray("Check_Offset_X=1,5\n") << none << none;
        QTest::newRow("a unit")                   << QByteArray("Check_Offset_Y=2mm\n") << none << none;
        // A general number parser would take this as 1000, and "nan" and "inf" below as numbers;
        // the profile's format admits none of them.
        QTest::newRow("an exponent")              << QByteArray("Envelop_Offset_X=1e3\n") << none << none;
        QTest::newRow("a blank inside")           << QByteArray("Envelop_Offset_Y=- 1\n") << none << none;
        QTest::newRow("empty, a point alone")     << QByteArray("Check_Offset_X=\nCheck_Offset_Y=.\n") << none << none;
        QTest::newRow("not a number")             << QByteArray("Check_Offset_X=nan\nCheck_Offset_Y=inf\n") << none << none;
        QTest::newRow("an unknown scale")         << QByteArray("Scale=true size\n") << none << none;
        // Both lines are readable, so this row settles precedence: 1 stays and the later 2 does
        // not replace it.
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
        // Another section comes first, so the reader has to find its own heading. The heading is
        // written for every row, even when the text under it is empty.
        writeAll(config.profile(),
                 "[Check Designer]\nMemo_Top=1\n[Printer Correction]\n" + section);

        const profile::PrinterCorrection read =
            profile::readPrinterCorrection(profile::IniFile(config.profile()));

        QCOMPARE(read.check, check);
        QCOMPARE(read.envelope, envelope);
    }

    // The [Stock] section: each size that can be read and is above nought counts; any
    // other stays at its default (a US personal check, a #10 envelope).
    void readStock_data()
    {
        QTest::addColumn<QByteArray>("section");  // the lines under [Stock]
        QTest::addColumn<QSizeF>("check");
        QTest::addColumn<QSizeF>("envelope");
        // In millimetres: 6 by 2.75 inches, and below 9.5 by about 4.125.
        const QSizeF check(152.4, 69.85);
        const QSizeF envelope(241.3, 104.8);
        // clang-format off
        QTest::newRow("no section")     << QByteArray() << check << envelope;
        QTest::newRow("every key")      << QByteArray("Check_Width=210\nCheck_Height=99\nEnvelop_Width=220\nEnvelop_Height=110.5\n")
                                        << QSizeF(210, 99) << QSizeF(220, 110.5);
        // Width and height fall back separately: the height becomes 76.2 while the width keeps
        // 152.4.
        QTest::newRow("one key")        << QByteArray("check_height = 76.2\n") << QSizeF(152.4, 76.2) << envelope;
        // Both values are readable numbers; they are refused for their size, unlike those in the
        // next row.
        QTest::newRow("nought, below")  << QByteArray("Check_Width=0\nCheck_Height=-5\n") << check << envelope;
        QTest::newRow("unreadable")     << QByteArray("Envelop_Width=9.5in\nEnvelop_Height=1,5\n") << check << envelope;
        // clang-format on
    }

    void readStock()
    {
        QFETCH(QByteArray, section);
        QFETCH(QSizeF, check);
        QFETCH(QSizeF, envelope);
        TemporaryConfig config;
        writeAll(config.profile(), "[Printer Correction]\nScale=true-size\n[Stock]\n" + section);

        const profile::StockSize read = profile::readStock(profile::IniFile(config.profile()));

        QCOMPARE(read.check, check);
        QCOMPARE(read.envelope, envelope);
    }

    // The stock's picture and its corners: what the designer writes it reads back as it
    // went in, whatever the name holds, and the rest of the file stays; a name that cannot
    // be kept in a key is refused with the file as it was.
    void stockPictureRoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("corners");
        QTest::addColumn<bool>("kept");
        // clang-format off
        QTest::newRow("plain")              << "/home/ann/check scan.png" << false << true;
        QTest::newRow("with corners")       << "/home/ann/check.png"      << true  << true;
        QTest::newRow("blanks at the ends") << " scan.png "               << false << true;
        QTest::newRow("quoted name")        << "\"scan.png\""             << true  << true;
        QTest::newRow("semicolon, equals")  << "/a;b=c/ü.png"             << false << true;
        QTest::newRow("none")               << ""                         << false << true;
        QTest::newRow("a line break")       << "/a\nb.png"                << false << false;
        // clang-format on
    }

    void stockPictureRoundTrip()
    {
        QFETCH(QString, path);
        QFETCH(bool, corners);
        QFETCH(bool, kept);
        TemporaryConfig config;
        const QByteArray before =
            "; mine\n[Stock]\nCheck_Width=210\n[Check Designer]\nMemo_Top=3\n";
        writeAll(config.profile(), before);
        profile::StockPicture picture{path, std::nullopt};
        if (corners)
            picture.corners = QRectF(QPointF(118.1, 118.1), QPointF(1918.1, 943.1));
        profile::IniFile file(config.profile());
        if (!kept) {
            QVERIFY_THROWS_EXCEPTION(
                profile::IniWriteError,
                profile::writeStockPicture(file, printing::DocumentKind::Check, picture));
            QCOMPARE(readAll(config.profile()), before);
            return;
        }
        profile::writeStockPicture(file, printing::DocumentKind::Check, picture);
        const profile::IniFile again(config.profile());
        QCOMPARE(profile::readStockPicture(again, printing::DocumentKind::Check), picture);
        QCOMPARE(profile::readStockPicture(again, printing::DocumentKind::Envelope),
                 profile::StockPicture{});
        QCOMPARE(profile::readStock(again).check.width(), 210.0);
        QCOMPARE(again.readInteger(QStringLiteral("Check Designer"), QStringLiteral("Memo_Top"), 0),
                 3);
    }

    // Corners that cannot be read count as none.
    void unreadableCornersAreNone_data()
    {
        QTest::addColumn<QByteArray>("corners");
        QTest::newRow("three numbers") << QByteArray("1 2 3");
        QTest::newRow("reversed") << QByteArray("100 100 10 10");
        QTest::newRow("a comma") << QByteArray("1,5 2 30 40");
        QTest::newRow("words") << QByteArray("top left");
    }

    void unreadableCornersAreNone()
    {
        QFETCH(QByteArray, corners);
        TemporaryConfig config;
        writeAll(config.profile(),
                 "[Stock]\nEnvelop_Picture=e.png\nEnvelop_Picture_Corners=" + corners + "\n");
        const profile::StockPicture read = profile::readStockPicture(
            profile::IniFile(config.profile()), printing::DocumentKind::Envelope);
        QCOMPARE(read.path, QStringLiteral("e.png"));
        QVERIFY(!read.corners);
    }
};

QTEST_GUILESS_MAIN(TestPrinterCorrection)
#include "tst_PrinterCorrection.moc"
