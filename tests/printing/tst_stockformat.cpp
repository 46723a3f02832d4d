// Stock formats: the sheet's slots as a format file gives them, the files that are wrong
// refused with their line, the built-in formats, a person's own in place of a built-in
// one, and the documents of a run laid into the slots of sheets.
#include "profile/IniFile.h"
#include "stock/ProfileStock.h"
#include "stock/StockFormat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using printing::SheetFormat;
using printing::SlotPlace;

namespace {

// A three-slot Letter format, the base each bad file changes one line of.
const QByteArray ThreeChecks = R"([Stock Format]
Title=Three business checks per Letter sheet
Document=check
Paper_Width=215.9
Paper_Height=279.4
Document_Width=215.9
Document_Height=88.9
Orientation=horizontal
Slot1=0,0
Slot2=0,88.9
Slot3=0,177.8
)";

QByteArray withLine(const QByteArray& key, const QByteArray& line)
{
    QByteArray content;
    for (const QByteArray& each : ThreeChecks.split('\n'))
        if (!each.isEmpty())
            content += (each.startsWith(key + '=') ? line : each) + '\n';
    return content;
}

QString refusal(const QByteArray& content)
{
    try {
        stock::readStockFormat(content, QStringLiteral("mine"), QStringLiteral("mine.ini"));
    } catch (const stock::StockFormatError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

}  // namespace

class TestStockFormat : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> data_;

private slots:
    void initTestCase()
    {
        // The test's home is its own (CTest gives each test one); the data folder is new.
        QVERIFY(QDir().mkpath(QDir::homePath()));
        data_ =
            std::make_unique<QTemporaryDir>(QDir::home().filePath(QStringLiteral("data-XXXXXX")));
        QVERIFY(data_->isValid());
        qputenv("XDG_DATA_HOME", data_->path().toUtf8());
    }

    void aFormatFileGivesItsSheet()
    {
        const SheetFormat format =
            stock::readStockFormat(ThreeChecks, QStringLiteral("mine"), QStringLiteral("mine.ini"));
        QCOMPARE(format.title, QStringLiteral("Three business checks per Letter sheet"));
        QCOMPARE(format.kind, printing::DocumentKind::Check);
        QCOMPARE(format.paperMm, QSizeF(215.9, 279.4));
        QCOMPARE(format.documentMm, QSizeF(215.9, 88.9));
        QVERIFY(format.horizontally);
        QCOMPARE(format.slotCornersMm, (QList<QPointF>{{0, 0}, {0, 88.9}, {0, 177.8}}));
        QCOMPARE(printing::slotRectMm(format, 3), QRectF(0, 177.8, 215.9, 88.9));
    }

    void aWrongFileIsRefusedWithItsLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("slot off the sheet")
            << withLine("Slot3", "Slot3=0,200")
            << "mine.ini:11: slot 3 leaves the 215.9 x 279.4 mm page";
        QTest::newRow("overlapping slots")
            << withLine("Slot2", "Slot2=0,50") << "mine.ini:10: slots 1 and 2 overlap";
        QTest::newRow("a slot missing between")
            << withLine("Slot2", "Slot4=0,88.9") << "mine.ini:11: Slot3 comes without Slot2";
        QTest::newRow("a slot twice")
            << withLine("Slot2", "Slot1=0,88.9") << "mine.ini:10: Slot1 is given twice";
        QTest::newRow("a corner that is no corner")
            << withLine("Slot2", "Slot2=0;88.9")
            << "mine.ini:10: Slot2: \"0;88.9\" is not a corner (left,top in millimetres)";
        QTest::newRow("a length that is no length")
            << withLine("Paper_Width", "Paper_Width=8.5in")
            << "mine.ini:4: Paper_Width: \"8.5in\" is not a length in millimetres";
        QTest::newRow("a typo'd key") << withLine("Orientation", "Orientaton=horizontal")
                                      << "mine.ini:8: unknown key Orientaton";
        QTest::newRow("an unknown document")
            << withLine("Document", "Document=cheque")
            << "mine.ini:3: Document: \"cheque\" is neither check nor envelope";
        QTest::newRow("an unknown orientation")
            << withLine("Orientation", "Orientation=landscape")
            << "mine.ini:8: Orientation: \"landscape\" is neither horizontal nor vertical";
        QTest::newRow("a key missing")
            << withLine("Title", "; no title") << "mine.ini: Title is missing";
        QTest::newRow("no slot") << QByteArray(ThreeChecks).replace("Slot", "; Slot")
                                 << "mine.ini: it has no slot";
        QTest::newRow("another section")
            << QByteArray("[Stock]\nTitle=x\n")
            << "mine.ini:1: unknown section [Stock]; a format is [Stock Format]";
        QTest::newRow("empty") << QByteArray() << "mine.ini: has no [Stock Format] section";
    }

    void aWrongFileIsRefusedWithItsLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QCOMPARE(refusal(content), message);
    }

    // A vertically printed sheet reads turned: its slots are checked on the turned page.
    void aVerticalSheetIsCheckedTurned()
    {
        SheetFormat envelope{QStringLiteral("e"),
                             {},
                             printing::DocumentKind::Envelope,
                             {104.8, 241.3},
                             {241.3, 104.8},
                             false,
                             {{0, 0}}};
        QVERIFY(!printing::sheetProblem(envelope));
        envelope.horizontally = true;
        QVERIFY(printing::sheetProblem(envelope));
    }

    void theBuiltInFormatsAreThereAndRight()
    {
        const stock::StockFormats all = stock::allStockFormats();
        QVERIFY2(all.problems.isEmpty(), qPrintable(all.problems.join(QLatin1Char('\n'))));
        QStringList names;
        for (const SheetFormat& format : all.formats)
            names << format.name;
        QCOMPARE(names,
                 (QStringList{"business-checks-3-letter", "cheque-a4", "envelope-10", "envelope-c5",
                              "envelope-dl", "personal-check-letter", "voucher-check-bottom-letter",
                              "voucher-check-middle-letter", "voucher-check-top-letter"}));
        const SheetFormat bottom =
            stock::findStockFormat(QStringLiteral("voucher-check-bottom-letter"));
        // The bottom third of the sheet, its lower edge on the paper.
        QVERIFY(printing::slotRectMm(bottom, 1).bottom() <= 279.4);
        QVERIFY(printing::slotRectMm(bottom, 1).top() > 279.4 * 2 / 3 - 1);
    }

    void aPersonsOwnFormatTakesTheBuiltInOnesPlace()
    {
        const QString folder = stock::userStockFolder();
        QVERIFY(QDir().mkpath(folder));
        QFile mine(QDir(folder).filePath(QStringLiteral("cheque-a4.ini")));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write(QByteArray(ThreeChecks).replace("Three business", "My three"));
        mine.close();
        const auto cleanUp = qScopeGuard([&] { mine.remove(); });
        QCOMPARE(stock::findStockFormat(QStringLiteral("cheque-a4")).title,
                 QStringLiteral("My three checks per Letter sheet"));
        QFile broken(QDir(folder).filePath(QStringLiteral("broken.ini")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(withLine("Slot2", "Slot2=0,50"));
        broken.close();
        const auto cleanUpBroken = qScopeGuard([&] { broken.remove(); });
        const stock::StockFormats all = stock::allStockFormats();
        QCOMPARE(all.problems, QStringList{broken.fileName() + ":10: slots 1 and 2 overlap"});
    }

    void aNameNeverReachesOutsideTheFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("a path")
            << "../../profile"
            << "\"../../profile\" is not a stock format's name (letters, digits, - and _)";
        QTest::newRow("absolute")
            << "/etc/passwd"
            << "\"/etc/passwd\" is not a stock format's name (letters, digits, - and _)";
        QTest::newRow("unknown")
            << "three-per-page"
            << "there is no stock format \"three-per-page\" (brivelo --stock-formats lists them)";
    }

    void aNameNeverReachesOutsideTheFolders()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        try {
            stock::findStockFormat(name);
            QFAIL("found");
        } catch (const stock::StockFormatError& error) {
            QCOMPARE(QString::fromStdString(error.what()), message);
        }
    }

    void documentsFillTheSlotsOfSheets_data()
    {
        QTest::addColumn<int>("documents");
        QTest::addColumn<int>("perSheet");
        QTest::addColumn<int>("firstSlot");
        QTest::addColumn<QList<SlotPlace>>("places");
        QTest::newRow("7 on three per sheet")
            << 7 << 3 << 1
            << QList<SlotPlace>{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}, {2, 1}};
        QTest::newRow("4 from the third slot")
            << 4 << 3 << 3 << QList<SlotPlace>{{0, 3}, {1, 1}, {1, 2}, {1, 3}};
        QTest::newRow("one per sheet") << 2 << 1 << 1 << QList<SlotPlace>{{0, 1}, {1, 1}};
        QTest::newRow("none") << 0 << 3 << 2 << QList<SlotPlace>{};
    }

    void documentsFillTheSlotsOfSheets()
    {
        QFETCH(int, documents);
        QFETCH(int, perSheet);
        QFETCH(int, firstSlot);
        QFETCH(QList<SlotPlace>, places);
        QCOMPARE(printing::slotPlaces(documents, perSheet, firstSlot), places);
    }

    // What a profile's [Stock] makes of the check's stock: today's shape (nothing, or the
    // sizes alone) is the document alone at the paper's corner, of the profile's size; a
    // named format brings its slots and size, the size keys over it.
    void theProfileNamesItsStock_data()
    {
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QSizeF>("documentMm");
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("slot");
        QTest::newRow("no [Stock]") << QByteArray() << false << QSizeF(152.4, 69.85) << 1 << 1;
        QTest::newRow("sizes only") << QByteArray("[Stock]\nCheck_Width=150\nCheck_Height=70\n")
                                    << false << QSizeF(150, 70) << 1 << 1;
        QTest::newRow("a format") << QByteArray("[Stock]\nCheck_Format=business-checks-3-letter\n")
                                  << true << QSizeF(215.9, 88.9) << 3 << 1;
        QTest::newRow("a format, its height given, slot 3")
            << QByteArray("[stock]\ncheck_format=business-checks-3-letter\nCheck_Height=85\n"
                          "Check_Slot=3\n")
            << true << QSizeF(215.9, 85) << 3 << 3;
    }

    void theProfileNamesItsStock()
    {
        QFETCH(QByteArray, stock);
        QFETCH(bool, named);
        QFETCH(QSizeF, documentMm);
        QFETCH(int, slotCount);
        QFETCH(int, slot);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("profile.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Check Designer]\nPayOrderOf_Left=100\n" + stock);
        file.close();
        const stock::DocumentStock check = stock::profileStock(profile::IniFile(path)).check;
        QCOMPARE(check.named, named);
        QCOMPARE(check.format.documentMm, documentMm);
        QCOMPARE(check.format.slotCornersMm.size(), slotCount);
        QCOMPARE(check.format.slotCornersMm.front(), QPointF(0, 0));
        QCOMPARE(check.slot, slot);
    }
};

QTEST_GUILESS_MAIN(TestStockFormat)
#include "tst_stockformat.moc"
