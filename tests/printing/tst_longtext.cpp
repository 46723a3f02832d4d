// Very long entered texts: a field takes a pasted text of any length and the job prints
// all of it. The text runs far off the page, where no PDF reader extracts it, so the
// test counts the glyphs the job's own PDF draws.

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "model/LayoutLabel.h"
#include "platform/Printer.h"
#include "support/PrivateCups.h"
#include "support/Windows.h"
#include "wizard/uBrivelo.h"

#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// Longer than the 32,767 characters an edit box keeps by default.
constexpr int LongLength = 100000;

enum class Document { Check, Envelope };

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

// The glyph codes the PDF's page content draws, in order. Qt draws each glyph with a
// "<code> Tj" of its own, in compressed content streams.
QList<QByteArray> drawnGlyphs(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    static const QRegularExpression glyph(QStringLiteral("<([0-9A-Fa-f]+)> Tj"));
    QList<QByteArray> glyphs;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0)
            break;
        // qUncompress wants the expected size in front; it grows past a low guess.
        QByteArray zlib = QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(at, end - at);
        const QString content = QString::fromLatin1(qUncompress(zlib));
        for (const auto& match : glyph.globalMatch(content))
            glyphs << match.captured(1).toLatin1();
        at = end;
    }
    return glyphs;
}

QString print(Document document)
{
    if (document == Document::Check)
        BriveloForm->PrintTheCheck();
    else
        BriveloForm->PrintTheEnvelop();
    return PrivateCups::waitForJob(platform::printer().lastJobId());
}

} // namespace

Q_DECLARE_METATYPE(Document)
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
        QTest::newRow("receiver address line 3") << Document::Envelope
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

private:
    std::unique_ptr<BriveloWindows> windows_;
};

BRIVELO_TEST_MAIN(TestLongText)
#include "tst_longtext.moc"
