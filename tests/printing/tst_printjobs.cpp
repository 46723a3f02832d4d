// The check and envelope jobs through the real windows, printed by the private CUPS
// scheduler and read back from the PDF the queue received.

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "model/LayoutLabel.h"
#include "platform/Printer.h"
#include "support/PrivateCups.h"
#include "support/Windows.h"
#include "wizard/uBrivelo.h"

#include <memory>

Q_DECLARE_METATYPE(QueueGeometry)

namespace {

// Glyph side bearings and the difference between Qt's and poppler's idea of a font's
// ascent put a word's box up to about a point away from the text cell's corner.
constexpr double TextTolerancePt = 1.0;

enum class Document { Check, Envelope };
enum class Orientation { Vertically, Horizontally, Neither };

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

void chooseOrientation(Document document, Orientation orientation)
{
    QRadioButton* vertically = document == Document::Check ? BriveloForm->Print_the_chk_Vertically
                                                           : BriveloForm->Print_the_env_vertically;
    QRadioButton* horizontally = document == Document::Check
                                     ? BriveloForm->Print_the_chk_horizontally
                                     : BriveloForm->Print_the_env_horizontally;
    // Through the interface one of the pair is always checked; a program can clear both.
    vertically->setAutoExclusive(orientation != Orientation::Neither);
    horizontally->setAutoExclusive(orientation != Orientation::Neither);
    vertically->setChecked(orientation == Orientation::Vertically);
    horizontally->setChecked(orientation == Orientation::Horizontally);
}

// Runs the document's job and returns the PDF the queue received.
QString print(Document document)
{
    if (document == Document::Check)
        BriveloForm->PrintTheCheck();
    else
        BriveloForm->PrintTheEnvelop();
    const QString pdf = PrivateCups::waitForJob(platform::printer().lastJobId());
    if (pdf.isEmpty())
        qWarning("job %d never reached the capture backend", platform::printer().lastJobId());
    return pdf;
}

QString describe(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}

} // namespace

class TestPrintJobs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
    }

    // Tests set the wizard's options first and the items' texts after them, since an
    // option's click handling copies the (empty) entered fields into the items.
    void init()
    {
        windows_ = std::make_unique<BriveloWindows>();
    }

    void cleanup()
    {
        windows_.reset();
        PrivateCups::restore();
        platform::printer().setOrientation(platform::PrinterOrientation::Portrait);
    }

    void itemPosition_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QueueGeometry>("geometry");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QPoint>("device");
        // The PPD queue turns landscape pages onto the portrait sheet, so landscape
        // positions are read on the queue that keeps the program's own PDF.
        const QString raw = PrivateCups::RawQueue;
        const QString pdf = PrivateCups::PdfQueue;
        const QueueGeometry rawGeometry = PrivateCups::RawQueueGeometry;
        const QueueGeometry pdfGeometry = PrivateCups::PdfQueueGeometry;
        QTest::newRow("check vertically") << Document::Check << Orientation::Vertically << raw
                                          << rawGeometry << true << QPoint(400, 150);
        QTest::newRow("check horizontally") << Document::Check << Orientation::Horizontally << raw
                                            << rawGeometry << false << QPoint(400, 200);
        QTest::newRow("check horizontally, printer margins")
            << Document::Check << Orientation::Horizontally << pdf << pdfGeometry << false
            << QPoint(400, 200);
        QTest::newRow("envelope vertically") << Document::Envelope << Orientation::Vertically
                                             << raw << rawGeometry << true << QPoint(400, 150);
        QTest::newRow("envelope horizontally") << Document::Envelope << Orientation::Horizontally
                                               << raw << rawGeometry << false << QPoint(400, 200);
        // Neither button checked: the orientation of the last job stays, the Y factor is 4.
        QTest::newRow("check, neither button") << Document::Check << Orientation::Neither << raw
                                               << rawGeometry << true << QPoint(400, 200);
    }

    void itemPosition()
    {
        QFETCH(Document, document);
        QFETCH(Orientation, orientation);
        QFETCH(QString, queue);
        QFETCH(QueueGeometry, geometry);
        QFETCH(bool, landscape);
        QFETCH(QPoint, device);
        PrivateCups::useDefaultQueue(queue);
        platform::printer().setOrientation(landscape ? platform::PrinterOrientation::Landscape
                                                     : platform::PrinterOrientation::Portrait);
        TLayoutLabel* item = document == Document::Check ? Check_Form->PayOrderOfLabel
                                                         : Env_Form->Reciver_Name_Label;
        chooseOrientation(document, orientation);
        fillItems(document);
        item->setText(QStringLiteral("Placed"));
        item->move(100, 50);

        const PdfPage page = readPdfPage(print(document));

        QCOMPARE(page.size, landscape ? geometry.page.transposed() : geometry.page);
        const PdfWord* word = page.find(QStringLiteral("Placed"));
        QVERIFY2(word, qPrintable(page.text()));
        const QPointF expected =
            landscape ? geometry.toPointsLandscape(device) : geometry.toPoints(device);
        const QPointF actual = word->box.topLeft();
        QVERIFY2(qAbs(actual.x() - expected.x()) <= TextTolerancePt &&
                     qAbs(actual.y() - expected.y()) <= TextTolerancePt,
                 qPrintable(describe(actual) + QStringLiteral(", expected ") + describe(expected)));
    }

    void sectionConditions_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<QStringList>("optionsOff");
        QTest::addColumn<QStringList>("printed");
        const QString date = QStringLiteral("12/31/2024");
        QTest::newRow("check, all sections")
            << Document::Check << QStringList{}
            << QStringList{"Payee", date, "Words", "160.00", "Memo"};
        QTest::newRow("check, no payee")
            << Document::Check << QStringList{"Print_PayOrderOf_Section"}
            << QStringList{date, "Words", "160.00", "Memo"};
        QTest::newRow("check, no amounts")
            << Document::Check << QStringList{"Print_PayAmount_Section"}
            << QStringList{"Payee", date, "Memo"};
        QTest::newRow("check, no memo") << Document::Check << QStringList{"Print_Memo_Section"}
                                        << QStringList{"Payee", date, "Words", "160.00"};
        QTest::newRow("check, every section off: the date still prints")
            << Document::Check
            << QStringList{"Print_PayOrderOf_Section", "Print_PayAmount_Section",
                           "Print_Memo_Section"}
            << QStringList{date};
        const QStringList receiver{"ReciverName", "ReciverStreet", "ReciverTown",
                                   "ReciverCountry"};
        const QStringList senderAddress{"SenderStreet", "SenderTown", "SenderCountry"};
        QTest::newRow("envelope, all sections")
            << Document::Envelope << QStringList{}
            << QStringList{"SenderName"} + senderAddress + receiver;
        QTest::newRow("envelope, no sender name")
            << Document::Envelope << QStringList{"Print_PayerName_Section"}
            << senderAddress + receiver;
        QTest::newRow("envelope, no sender address")
            << Document::Envelope << QStringList{"Print_PayerAddress_Section"}
            << QStringList{"SenderName"} + receiver;
        QTest::newRow("envelope, every section off: the receiver still prints")
            << Document::Envelope
            << QStringList{"Print_PayerName_Section", "Print_PayerAddress_Section"} << receiver;
    }

    void sectionConditions()
    {
        QFETCH(Document, document);
        QFETCH(QStringList, optionsOff);
        QFETCH(QStringList, printed);
        chooseOrientation(document, Orientation::Horizontally);
        for (const QString& name : optionsOff) {
            auto* option = BriveloForm->findChild<QAbstractButton*>(name);
            QVERIFY2(option, qPrintable(name));
            option->setChecked(false);
        }
        fillItems(document);  // after the options, whose handling synchronises the items
        // What a designer shows does not decide what prints.
        for (TLayoutLabel* item : {Check_Form->PayOrderOfLabel, Check_Form->PayAmount_A_Label,
                                   Env_Form->Sender_Name_Label})
            item->setVisible(false);

        const PdfPage page = readPdfPage(print(document));

        QStringList words;
        for (const PdfWord& word : page.words)
            words << word.text;
        words.sort();
        printed.sort();
        QCOMPARE(words, printed);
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
        QTest::newRow("payee, designer font") << "PayOrderOfLabel" << QFont() << QColor() << 12.0
                                              << "LiberationSans-Bold" << navy;
        QTest::newRow("amount in words, designer font")
            << "PayAmount_A_Label" << QFont() << QColor() << 14.0 << QString() << navy;
        QTest::newRow("memo, designer font")
            << "Memo_Label" << QFont() << QColor() << 10.0 << QString() << navy;
        QFont chosen(QStringLiteral("Liberation Serif"), 22);
        chosen.setItalic(true);
        chosen.setBold(false);  // a font the dialog gives is complete: nothing inherited
        QTest::newRow("memo, chosen font") << "Memo_Label" << chosen << QColor(192, 0, 0) << 22.0
                                           << "LiberationSerif-Italic" << "#c00000";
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
        QVERIFY(!platform::printer().printing());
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
        const int lastJob = platform::printer().lastJobId();
        QString error;
        try {
            BriveloForm->PrintTheCheck();
        } catch (const platform::PrinterError& e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(error.startsWith(QStringLiteral("There is no default printer currently selected.")),
                 qPrintable(error));
        QVERIFY(!platform::printer().printing());
        QCOMPARE(platform::printer().lastJobId(), lastJob);
    }

private:
    static constexpr qsizetype CheckTextsCount = std::size(CheckTexts);
    std::unique_ptr<BriveloWindows> windows_;
};

BRIVELO_TEST_MAIN(TestPrintJobs)
#include "tst_printjobs.moc"
