// The check and envelope jobs through the real windows, printed by the private CUPS
// scheduler and read back from the PDF the queue received: what only a real queue shows
// (where the page lands, its orientation, the fonts in the PDF). What each page holds is
// checked without a printer in tst_pagerows.

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "ledger/Register.h"
#include "printing/Documents.h"
#include "printing/Printer.h"
#include "support/ExistingProfile.h"
#include "support/PrivateCups.h"
#include "support/Windows.h"
#include "wizard/uBrivelo.h"

#include <memory>

using namespace printingtests;

namespace {

// Each item gets a one-word text of its own, so the page says which items printed.
struct ItemText {
    TLayoutLabel* (*item)();
    const char* text;
};

const ItemText CheckTexts[] = {
    {[] { return Check_Form->PayOrderOfLabel; }, "Payee"},
    {[] { return Check_Form->CheckDateLabel; }, "12/31/2024"},
    {[] { return Check_Form->PayAmount_A_Label; }, "Words"},
    {[] { return Check_Form->PayAmount_D_Label; }, "160.00"},
    {[] { return Check_Form->Memo_Label; }, "Memo"},
};

const ItemText EnvelopeTexts[] = {
    {[] { return Env_Form->Sender_Name_Label; }, "SenderName"},
    {[] { return Env_Form->Sender_Addr_Label1; }, "SenderStreet"},
    {[] { return Env_Form->Sender_Addr_Label2; }, "SenderTown"},
    {[] { return Env_Form->Sender_Addr_Label3; }, "SenderCountry"},
    {[] { return Env_Form->Reciver_Name_Label; }, "ReciverName"},
    {[] { return Env_Form->Reciver_Addr_Label1; }, "ReciverStreet"},
    {[] { return Env_Form->Reciver_Addr_Label2; }, "ReciverTown"},
    {[] { return Env_Form->Reciver_Addr_Label3; }, "ReciverCountry"},
};

void fillItems(Document document)
{
    if (document == Document::Check)
        for (const ItemText& row : CheckTexts)
            row.item()->setText(QString::fromLatin1(row.text));
    else
        for (const ItemText& row : EnvelopeTexts)
            row.item()->setText(QString::fromLatin1(row.text));
}

}  // namespace

class TestPrintJobs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
    }

    // Tests set the wizard's options first and the items' texts after them, since an
    // option's click handling copies the (empty) entered fields into the items.
    // The printer's scale: a profile that is there, without the true-size key.
    void init()
    {
        writeExistingProfile();
        windows_ = std::make_unique<BriveloWindows>();
    }

    void cleanup()
    {
        windows_.reset();
        PrivateCups::restore();
        printing::printer().setOrientation(printing::PrinterOrientation::Portrait);
    }

    // The payee of the check and the receiver of the envelope at their designer
    // positions, on queues that turn a landscape page each way and on one that turns
    // nothing, with unequal margins: each within a printer dot and the glyph's bearing of
    // (Left x 4, Top x Y factor) from the printable area's corner as the page reads.
    void itemPosition_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("yFactor");
        for (const QString& queue :
             {PrivateCups::Plus90Queue, PrivateCups::Minus90Queue, PrivateCups::RawQueue}) {
            for (const Document document : {Document::Check, Document::Envelope}) {
                const char* name = document == Document::Check ? "check" : "envelope";
                QTest::addRow("%s vertically, %s", name, qPrintable(queue))
                    << document << Orientation::Vertically << queue << true << 3;
                QTest::addRow("%s horizontally, %s", name, qPrintable(queue))
                    << document << Orientation::Horizontally << queue << false << 4;
            }
        }
        // Debian's hpcups PPD has no Resolution option and CUPS reports 300 dpi; its print
        // quality's HWResolution makes the driver's dots 600 dpi, and the page counts in those.
        QTest::newRow("check vertically, hpcups")
            << Document::Check << Orientation::Vertically << PrivateCups::HpcupsQueue << true << 3;
        // Neither button checked: the orientation of the last job stays, the Y factor is 4.
        QTest::newRow("check, neither button")
            << Document::Check << Orientation::Neither << PrivateCups::Minus90Queue << true << 4;
    }

    void itemPosition()
    {
        QFETCH(Document, document);
        QFETCH(Orientation, orientation);
        QFETCH(QString, queue);
        QFETCH(bool, landscape);
        QFETCH(int, yFactor);
        PrivateCups::useDefaultQueue(queue);
        const QueueGeometry geometry = PrivateCups::geometry(queue);
        printing::printer().setOrientation(landscape ? printing::PrinterOrientation::Landscape
                                                     : printing::PrinterOrientation::Portrait);
        TLayoutLabel* item = document == Document::Check ? Check_Form->PayOrderOfLabel
                                                         : Env_Form->Reciver_Name_Label;
        chooseOrientation(document, orientation);
        fillItems(document);
        item->setText(QStringLiteral("Placed"));
        const QPoint device(item->Left() * 4, item->Top() * yFactor);

        const PdfPage page = readPdfPage(print(document));

        QCOMPARE(page.size, geometry.arrivedSize(landscape));
        const PdfWord* word = page.find(QStringLiteral("Placed"));
        QVERIFY2(word, qPrintable(page.text()));
        const QPointF expected = geometry.toPoints(device, landscape);
        const QPointF actual = geometry.readingCorner(*word, page.size, landscape);
        VERIFY_NEAR(actual, expected);
    }

    void itemFont_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QFont>("chosenFont");  // none: the designer's own
        QTest::addColumn<QColor>("chosenColor");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("family");  // as the PDF names it; empty: any
        QTest::addColumn<QString>("color");
        const QString navy = QStringLiteral("#000080");
        QTest::newRow("payee, designer font")
            << "PayOrderOfLabel" << QFont() << QColor() << 12.0 << "LiberationSans-Bold" << navy;
        QTest::newRow("amount in words, designer font")
            << "PayAmount_A_Label" << QFont() << QColor() << 14.0 << QString() << navy;
        QTest::newRow("memo, designer font")
            << "Memo_Label" << QFont() << QColor() << 10.0 << QString() << navy;
        QFont chosen(QStringLiteral("Liberation Serif"), 22);
        chosen.setItalic(true);
        chosen.setBold(false);  // a font the dialog gives is complete: nothing inherited
        QTest::newRow("memo, chosen font")
            << "Memo_Label" << chosen << QColor(192, 0, 0) << 22.0 << "LiberationSerif-Italic"
            << "#c00000";
    }

    void itemFont()
    {
        QFETCH(QString, itemName);
        QFETCH(QFont, chosenFont);
        QFETCH(QColor, chosenColor);
        QFETCH(double, points);
        QFETCH(QString, family);
        QFETCH(QString, color);
        auto* item = Check_Form->findChild<TLayoutLabel*>(itemName);
        QVERIFY(item);
        if (chosenColor.isValid()) {  // as the font dialog leaves it
            item->setFont(chosenFont);
            item->setFontColor(chosenColor);
        }
        chooseOrientation(Document::Check, Orientation::Horizontally);
        fillItems(Document::Check);
        item->setText(QStringLiteral("Styled"));

        const QList<PdfTextRun> runs = readPdfFonts(print(Document::Check));

        const auto run = std::find_if(runs.begin(), runs.end(), [](const PdfTextRun& r) {
            return r.text == QLatin1String("Styled");
        });
        QVERIFY(run != runs.end());
        QCOMPARE(run->fontSize, points);
        if (!family.isEmpty())
            QCOMPARE(run->fontFamily, family);
        QCOMPARE(run->color, color);
    }

    void typedMarkupPrintsLiterally()
    {
        chooseOrientation(Document::Check, Orientation::Horizontally);
        const QStringList typed{"<b>x</b>", "<img src=logo.png>", "&amp;", "<i>memo</i>"};
        Check_Form->PayOrderOfLabel->setText(typed[0]);
        Check_Form->PayAmount_A_Label->setText(typed[1]);
        Check_Form->PayAmount_D_Label->setText(typed[2]);
        Check_Form->Memo_Label->setText(typed[3]);

        const PdfPage page = readPdfPage(print(Document::Check));

        for (const QString& text : {typed[0], typed[2], typed[3]})
            QVERIFY2(page.find(text), qPrintable(text + QStringLiteral(" not in: ") + page.text()));
        QVERIFY2(page.find(QStringLiteral("<img")) && page.find(QStringLiteral("src=logo.png>")),
                 qPrintable(page.text()));
    }

    void printingTwiceGivesTheSamePage()
    {
        chooseOrientation(Document::Check, Orientation::Vertically);
        fillItems(Document::Check);
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);

        const PdfPage first = readPdfPage(print(Document::Check));
        QVERIFY(!printing::printer().isPrinting());
        const PdfPage second = readPdfPage(print(Document::Check));

        QCOMPARE(second.size, first.size);
        QCOMPARE(second.words.size(), CheckTextsCount);
        QCOMPARE(second.words.size(), first.words.size());
        for (qsizetype i = 0; i < first.words.size(); ++i) {
            QCOMPARE(second.words[i].text, first.words[i].text);
            QCOMPARE(second.words[i].box, first.words[i].box);
        }
    }

    void envelopeAfterCheckUsesItsOwnOrientation()
    {
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        chooseOrientation(Document::Check, Orientation::Vertically);
        chooseOrientation(Document::Envelope, Orientation::Horizontally);
        fillItems(Document::Check);
        fillItems(Document::Envelope);

        const PdfPage check = readPdfPage(print(Document::Check));
        const PdfPage envelope = readPdfPage(print(Document::Envelope));

        QCOMPARE(check.size, QSizeF(792, 612));
        QCOMPARE(envelope.size, QSizeF(612, 792));
    }

    void noDefaultPrinterStopsTheJobBeforeItBegins()
    {
        PrivateCups::useNoDefault();
        const int lastJob = printing::printer().lastJobId();
        QString error;
        try {
            BriveloForm->PrintTheCheck();
        } catch (const cups::PrinterError& e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(
            error.startsWith(QStringLiteral("There is no default printer currently selected.")),
            qPrintable(error));
        QVERIFY(!printing::printer().isPrinting());
        QCOMPARE(printing::printer().lastJobId(), lastJob);
    }

    // The wizard's document and a designer's test page are written in the register, the
    // test page marked as such, and each job is named after its row.
    void jobsAreRecorded_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<bool>("testPage");
        QTest::addColumn<QString>("title");  // before " [rN]"
        QTest::newRow("check") << Document::Check << false << QStringLiteral("Check: Payee");
        QTest::newRow("check test page")
            << Document::Check << true << QStringLiteral("Test page: Check");
        QTest::newRow("envelope") << Document::Envelope << false
                                  << QStringLiteral("Envelope: ReciverName");
        QTest::newRow("envelope test page")
            << Document::Envelope << true << QStringLiteral("Test page: Envelope");
    }

    void jobsAreRecorded()
    {
        QFETCH(Document, document);
        QFETCH(bool, testPage);
        QFETCH(QString, title);
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
        fillItems(document);
        if (document == Document::Check)
            BriveloForm->PrintTheCheck(testPage);
        else
            BriveloForm->PrintTheEnvelop(testPage);
        const int job = printing::printer().lastJobId();
        QVERIFY(!PrivateCups::waitForJob(job).isEmpty());

        const QString named = PrivateCups::jobOptions(job).value(QStringLiteral("job-title"));
        const qint64 row = ledger::idInTitle(named);
        QVERIFY2(row > 0 && named == ledger::jobTitle(title, {}, row), qPrintable(named));
        const ledger::Register book(ledger::registerPath());
        const std::optional<ledger::Entry> entry = book.entry(row);
        QVERIFY(entry);
        QCOMPARE(entry->state, ledger::State::HandedOver);
        QCOMPARE(entry->jobId, job);
        QCOMPARE(entry->testPage, testPage);
        QCOMPARE(entry->destination, PrivateCups::RawQueue);
        QCOMPARE(document == Document::Check ? entry->payee : entry->receiver,
                 QString::fromLatin1(document == Document::Check ? "Payee" : "ReciverName"));
        QCOMPARE(entry->title, named);
    }

private:
    static constexpr qsizetype CheckTextsCount = std::size(CheckTexts);
    std::unique_ptr<BriveloWindows> windows_;
};

BRIVELO_TEST_MAIN(TestPrintJobs)
#include "tst_printjobs.moc"
