// Texts out of the ordinary: a field takes a pasted text of any length and the job prints
// all of it; emoji print as outlines. A long text runs far off the page, where no PDF
// reader extracts it, so the test counts the glyphs the job's own PDF draws.

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "printing/Documents.h"
#include "printing/Printer.h"
#include "support/PrivateCups.h"
#include "support/Windows.h"
#include "wizard/uBrivelo.h"

#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace printingtests;

namespace {

// Longer than the 32,767 characters an edit box keeps by default.
constexpr int LongLength = 100000;

struct Feed {
    QLineEdit* (*field)();
    TLayoutLabel* (*item)();
};

// A text whose every character is a letter, so the page shows one long word.
QString longText(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(static_cast<char>('a' + i % 26));
    return text;
}

// The glyph codes the PDF's page content draws for text, in order. Qt draws each glyph
// with a "<code> Tj" of its own, in compressed content streams; the second stroke of a
// synthetic bold is marked as carrying no text, and is left out.
QList<QByteArray> drawnGlyphs(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    static const QRegularExpression glyph(QStringLiteral("<([0-9A-Fa-f]+)> Tj"));
    static const QRegularExpression noText(QStringLiteral("/Span << /ActualText <> >> BDC.*?EMC"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QList<QByteArray> glyphs;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0)
            break;
        // qUncompress wants the expected size in front; it grows past a low guess.
        QByteArray zlib = QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(at, end - at);
        const QString content = QString::fromLatin1(qUncompress(zlib)).remove(noText);
        for (const auto& match : glyph.globalMatch(content))
            glyphs << match.captured(1).toLatin1();
        at = end;
    }
    return glyphs;
}

}  // namespace

Q_DECLARE_METATYPE(Feed)

class TestLongText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(PrivateCups::running(), "the private CUPS scheduler does not answer");
    }

    void init()
    {
        windows_ = std::make_unique<BriveloWindows>();
        // The raw queue keeps the program's own PDF as it was made.
        PrivateCups::useDefaultQueue(PrivateCups::RawQueue);
    }

    void cleanup()
    {
        windows_.reset();
        PrivateCups::restore();
    }

    void pastedTextPrintsWhole_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<Feed>("feed");
        QTest::newRow("payee") << Document::Check
                               << Feed{[] { return BriveloForm->Pay_Order_Of_Edit; },
                                       [] { return Check_Form->PayOrderOfLabel; }};
        QTest::newRow("receiver address line 3")
            << Document::Envelope
            << Feed{[] { return BriveloForm->Reciver_Addr_Edit3; },
                    [] { return Env_Form->Reciver_Addr_Label3; }};
    }

    void pastedTextPrintsWhole()
    {
        QFETCH(Document, document);
        QFETCH(Feed, feed);
        const QString text = longText(LongLength);
        QGuiApplication::clipboard()->setText(text);
        feed.field()->clear();
        feed.field()->paste();
        QCOMPARE(feed.field()->text().size(), LongLength);
        BriveloForm->UpdateAllBrivelo();
        QCOMPARE(feed.item()->text(), text);

        const QString pdf = print(document);
        QVERIFY2(!pdf.isEmpty(), "the job never reached the capture backend");

        // What fits on the page (some hundred letters) reads as the text's beginning...
        const PdfPage page = readPdfPage(pdf);
        QVERIFY2(page.text().size() >= 50 && text.startsWith(page.text()),
                 qPrintable(QStringLiteral("the page reads: ") + page.text().left(200)));
        // ...and the rest, off the page, is drawn glyph by glyph: every character, in
        // order (the glyph codes repeat as the letters do).
        const QList<QByteArray> glyphs = drawnGlyphs(pdf);
        QCOMPARE(glyphs.size(), LongLength);
        for (int i = 26; i < LongLength; ++i)
            if (glyphs[i] != glyphs[i % 26])
                QFAIL(qPrintable(QStringLiteral("glyph %1 is not the letter it should be").arg(i)));
    }

    // Emoji print in black outlines from a font that has them (Symbola, DejaVu Sans),
    // not from a colour bitmap font, whose glyphs a PDF page does not show.
    void emojiPrintInOutline_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("font");
        QTest::newRow("grinning face") << QString::fromUtf8("Smile \U0001F600") << QByteArray();
        QTest::newRow("unicorn") << QString::fromUtf8("Unicorn \U0001F984")
                                 << QByteArray("/BaseFont /Symbola");
    }

    void emojiPrintInOutline()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, font);
        BriveloForm->Pay_Order_Of_Edit->setText(text);
        BriveloForm->UpdateAllBrivelo();
        const QString pdf = print(Document::Check);
        QVERIFY2(!pdf.isEmpty(), "the job never reached the capture backend");
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(!bytes.contains("ColorEmoji"), "a colour emoji font was used");
        if (!font.isEmpty())
            QVERIFY2(bytes.contains(font), font.constData());
        // One drawn glyph per character, the emoji included.
        QCOMPARE(drawnGlyphs(pdf).size(), text.toUcs4().size());
    }

private:
    std::unique_ptr<BriveloWindows> windows_;
};

BRIVELO_TEST_MAIN(TestLongText)
#include "tst_longtext.moc"
