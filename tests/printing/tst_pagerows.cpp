// What the check and envelope pages hold, read from the rows the jobs draw, without a
// printer: which items print under which options, where (the fixed factors) and in what
// font. Where the rows land on real paper is tst_printjobs' business.

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "printing/Documents.h"
#include "printing/Layout.h"
#include "support/Windows.h"
#include "wizard/PrintJobs.h"
#include "wizard/uBrivelo.h"

#include <climits>
#include <memory>
#include <span>

using printing::PrinterOrientation;
using printing::PrintPage;

// rows_data keeps this type in a test column, and Qt Test needs a metatype for that. The macro
// specialises a Qt template, so it stands at global scope and ahead of the first use.
Q_DECLARE_METATYPE(std::optional<PrinterOrientation>)

using namespace printingtests;

namespace {

// An item, the text it is given and the designer position it is moved to (anywhere but
// its place in the window definition, so the rows show that the position counts).
struct Item {
    // The object name findChild looks for in the designer window, so its spelling has to match the
    // window's exactly.
    const char* name;
    const char* text;
    // Multiplied by the page's factors to give the expected device point: 4 across, and 4 or 3
    // down.
    QPoint at;
};

// Listed in print order. The expected rows below derive from these positions, so a change here
// means recomputing them: PayOrderOfLabel at {60, 50} lands at {240, 200} in portrait and at {240,
// 150} in landscape. rowsCarryTheItemsFonts also takes the expected number of rows from this
// array.
const Item CheckItems[] = {
    {"PayOrderOfLabel", "Payee", {60, 50}},   {"CheckDateLabel", "Date", {290, 30}},
    {"PayAmount_A_Label", "Words", {50, 90}}, {"PayAmount_D_Label", "Digits", {340, 70}},
    {"Memo_Label", "Memo", {45, 130}},
};

// The four sender items come first and the four receiver items after them; the expected lists
// below are cut at index 4 on that account. "Reciver" is the spelling of the object names and has
// to stay.
const Item EnvelopeItems[] = {
    {"Sender_Name_Label", "SenderName", {12, 6}},
    {"Sender_Addr_Label1", "SenderStreet", {12, 22}},
    {"Sender_Addr_Label2", "SenderTown", {12, 38}},
    {"Sender_Addr_Label3", "SenderCountry", {12, 54}},
    {"Reciver_Name_Label", "ReciverName", {250, 110}},
    {"Reciver_Addr_Label1", "ReciverStreet", {250, 140}},
    {"Reciver_Addr_Label2", "ReciverTown", {250, 160}},
    {"Reciver_Addr_Label3", "ReciverCountry", {250, 180}},
};

// The span points into arrays that live as long as the program, so a caller may keep it.
std::span<const Item> itemsOf(Document document)
{
    if (document == Document::Check)
        return CheckItems;
    return EnvelopeItems;
}

// Has to make the same choice as itemsOf: the names listed there are looked up under the window
// returned here.
QWidget* designerOf(Document document)
{
    if (document == Document::Check)
        return Check_Form;
    return Env_Form;
}

// A row as the test states it: text and device point.
using Placed = std::pair<QString, QPoint>;

// Where the row lands with the fixed factors, which do not depend on the resolution.
QPointF devicePoint(const PrintPage& page, const printing::PrintRow& row)
{
    // The vertical factor comes from the page: a top of 50 gives 150 on a landscape page, and 200
    // on a portrait one or one that leaves the orientation alone.
    return printing::devicePoint(page, QPointF(row.left, row.top), QSizeF(600, 600));
}

}  // namespace

// The tests set up the real windows, ask wizard for the page and compare its rows, so nothing is
// sent to a printer. They switch options off, move labels and change fonts freely, because the
// windows are built anew for each test and each data row.
class TestPageRows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row as well, so an option switched off by one row is
    // back at its initial state for the next.
    void init() { windows_ = std::make_unique<BriveloWindows>(); }
    // Runs after a failed test too, so the old windows are gone before init builds new ones.
    void cleanup() { windows_.reset(); }

    void rows_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<Orientation>("orientation");
        // Object names of the buttons to uncheck; an empty list leaves the options as the new
        // windows have them.
        QTest::addColumn<QStringList>("optionsOff");
        // An empty optional means that the page asks for no orientation.
        QTest::addColumn<std::optional<PrinterOrientation>>("pageOrientation");
        QTest::addColumn<QList<Placed>>("rows");  // in drawing order
        const auto landscape = std::optional(PrinterOrientation::Landscape);
        const auto portrait = std::optional(PrinterOrientation::Portrait);
        const std::optional<PrinterOrientation> unchanged;
        // Both factors are 4 here: Digits at {340, 70} gives {1360, 280}.
        const QList<Placed> checkPortrait{{"Payee", {240, 200}},
                                          {"Date", {1160, 120}},
                                          {"Words", {200, 360}},
                                          {"Digits", {1360, 280}},
                                          {"Memo", {180, 520}}};
        // Across the factor stays 4, down it is 3: Digits at {340, 70} gives {1360, 210}.
        const QList<Placed> checkLandscape{{"Payee", {240, 150}},
                                           {"Date", {1160, 90}},
                                           {"Words", {200, 270}},
                                           {"Digits", {1360, 210}},
                                           {"Memo", {180, 390}}};
        // The names cross over: Vertically gives a landscape page and Horizontally a portrait one.
        QTest::newRow("check vertically") << Document::Check << Orientation::Vertically
                                          << QStringList{} << landscape << checkLandscape;
        QTest::newRow("check horizontally") << Document::Check << Orientation::Horizontally
                                            << QStringList{} << portrait << checkPortrait;
        QTest::newRow("check, neither button: Y factor 4, orientation left alone")
            << Document::Check << Orientation::Neither << QStringList{} << unchanged
            << checkPortrait;
        QTest::newRow("check, no payee")
            << Document::Check << Orientation::Horizontally
            << QStringList{"Print_PayOrderOf_Section"} << portrait << checkPortrait.mid(1);
        // One option governs both amounts, the words and the digits, so indices 2 and 3 go
        // together.
        QTest::newRow("check, no amounts")
            << Document::Check << Orientation::Horizontally
            << QStringList{"Print_PayAmount_Section"} << portrait
            << QList<Placed>{checkPortrait[0], checkPortrait[1], checkPortrait[4]};
        QTest::newRow("check, no memo")
            << Document::Check << Orientation::Horizontally << QStringList{"Print_Memo_Section"}
            << portrait << checkPortrait.first(4);
        // Index 1 is the date, which none of the three options covers.
        QTest::newRow("check, every section off: the date still prints")
            << Document::Check << Orientation::Vertically
            << QStringList{"Print_PayOrderOf_Section", "Print_PayAmount_Section",
                           "Print_Memo_Section"}
            << landscape << QList<Placed>{checkLandscape[1]};

        const QList<Placed> envelopePortrait{
            {"SenderName", {48, 24}},     {"SenderStreet", {48, 88}},
            {"SenderTown", {48, 152}},    {"SenderCountry", {48, 216}},
            {"ReciverName", {1000, 440}}, {"ReciverStreet", {1000, 560}},
            {"ReciverTown", {1000, 640}}, {"ReciverCountry", {1000, 720}}};
        // As for the check, the factor down is 3: Reciver_Name_Label at {250, 110} gives {1000,
        // 330}, against {1000, 440} in portrait.
        const QList<Placed> envelopeLandscape{
            {"SenderName", {48, 18}},     {"SenderStreet", {48, 66}},
            {"SenderTown", {48, 114}},    {"SenderCountry", {48, 162}},
            {"ReciverName", {1000, 330}}, {"ReciverStreet", {1000, 420}},
            {"ReciverTown", {1000, 480}}, {"ReciverCountry", {1000, 540}}};
        QTest::newRow("envelope vertically") << Document::Envelope << Orientation::Vertically
                                             << QStringList{} << landscape << envelopeLandscape;
        QTest::newRow("envelope horizontally") << Document::Envelope << Orientation::Horizontally
                                               << QStringList{} << portrait << envelopePortrait;
        QTest::newRow("envelope, no sender name")
            << Document::Envelope << Orientation::Horizontally
            << QStringList{"Print_PayerName_Section"} << portrait << envelopePortrait.mid(1);
        // Drops indices 1 to 3, the three sender address lines, and keeps the name, which has an
        // option of its own.
        QTest::newRow("envelope, no sender address: the name may still print")
            << Document::Envelope << Orientation::Horizontally
            << QStringList{"Print_PayerAddress_Section"} << portrait
            << QList<Placed>{envelopePortrait[0]} + envelopePortrait.mid(4);
        QTest::newRow("envelope, every section off: the receiver still prints")
            << Document::Envelope << Orientation::Vertically
            << QStringList{"Print_PayerName_Section", "Print_PayerAddress_Section"} << landscape
            << envelopeLandscape.mid(4);
    }

    // The order counts: orientation and options first, then the items' texts and places, and the
    // page last, since it is to show all of them.
    void rows()
    {
        QFETCH(Document, document);
        QFETCH(Orientation, orientation);
        QFETCH(QStringList, optionsOff);
        QFETCH(std::optional<PrinterOrientation>, pageOrientation);
        QFETCH(QList<Placed>, rows);
        chooseOrientation(document, orientation);
        for (const QString& name : optionsOff) {
            // findChild gives null for an unknown name, so the check has to come before the
            // pointer is used; it also puts the name in the failure message.
            auto* option = BriveloForm->findChild<QAbstractButton*>(name);
            QVERIFY2(option, qPrintable(name));
            option->setChecked(false);
        }
        // After the options, whose handling copies the (empty) entered fields into the items.
        for (const Item& item : itemsOf(document)) {
            auto* label = designerOf(document)->findChild<TLayoutLabel*>(item.name);
            QVERIFY2(label, item.name);
            label->setText(QString::fromLatin1(item.text));
            label->move(item.at);
            // What a designer shows does not decide what prints.
            label->setVisible(false);
        }

        const PrintPage page =
            document == Document::Check ? wizard::checkPage() : wizard::envelopePage();

        QCOMPARE(page.orientation, pageOrientation);
        QList<Placed> placed;
        // The factors and positions are whole numbers, so toPoint loses nothing here.
        for (const printing::PrintRow& row : page.rows)
            placed.append({row.text, devicePoint(page, row).toPoint()});
        // Compares the number of rows, their order, texts and places at once, so a row too many
        // fails as surely as one missing.
        QCOMPARE(placed, rows);
    }

    // The factors cannot overflow: every 32-bit position gives its true place, which lies
    // far off the page rather than wrapped round onto it.
    void extremePositionsKeepTheirPlace_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // 536870912 is 2^29; times 4 it is 2^31, one more than an int holds. The top of 10
        // becoming 40 shows that the factor down is 4 on this page.
        QTest::newRow("Left x 4 past 2^31") << 536870912 << 10 << 2147483648.0 << 40.0;
        // The 4.0 makes this a product of doubles: 8589934588, which a double holds exactly. With
        // a plain 4 the expectation itself would overflow.
        QTest::newRow("largest") << INT_MAX << INT_MAX << 4.0 * INT_MAX << 4.0 * INT_MAX;
        QTest::newRow("smallest") << INT_MIN << INT_MIN << 4.0 * INT_MIN << 4.0 * INT_MIN;
    }

    void extremePositionsKeepTheirPlace()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(double, x);
        QFETCH(double, y);
        // Built by hand, without a designer, so the extreme numbers reach the page code directly.
        const printing::PageItem item{QStringLiteral("Far"), QFont(), Qt::black, left, top};
        const PrintPage page = printing::pageOf({false, true}, {&item, 1});
        const QPointF at = devicePoint(page, page.rows.front());
        // QCOMPARE allows doubles a tiny relative difference, far less than the 2^32 by which a
        // wrapped product would be off.
        QCOMPARE(at.x(), x);
        QCOMPARE(at.y(), y);
    }

    // The command line prints from the core's default layouts: they are the designers'
    // own design-time places, fonts and colours, item for item in print order.
    void defaultLayoutsAreTheDesigners()
    {
        // Relies on the fresh windows from init: a label moved or given another font beforehand
        // would make the layouts differ.
        QCOMPARE(Check_Form->layout(), printing::defaultLayout(printing::DocumentKind::Check));
        QCOMPARE(Env_Form->layout(), printing::defaultLayout(printing::DocumentKind::Envelope));
    }

    // Gives the memo a font and colour of its own and leaves the other items as they are, then
    // checks that each row carries those of its own item.
    void rowsCarryTheItemsFonts()
    {
        QFont chosen(QStringLiteral("Liberation Serif"), 22);
        chosen.setItalic(true);
        chosen.setBold(false);  // a font the dialog gives is complete: nothing inherited
        Check_Form->Memo_Label->setFont(chosen);
        Check_Form->Memo_Label->setFontColor(QColor(192, 0, 0));
        chooseOrientation(Document::Check, Orientation::Horizontally);

        const PrintPage page = wizard::checkPage();

        // Has to come before the loop, which uses the row number as an index into items: a sixth
        // row would read past the end of the array.
        QCOMPARE(page.rows.size(), std::size(CheckItems));
        // In drawing order, because row i is compared with items[i].
        const TLayoutLabel* const items[] = {
            Check_Form->PayOrderOfLabel, Check_Form->CheckDateLabel, Check_Form->PayAmount_A_Label,
            Check_Form->PayAmount_D_Label, Check_Form->Memo_Label};
        for (qsizetype i = 0; i < page.rows.size(); ++i) {
            QCOMPARE(page.rows[i].font, items[i]->font());
            QCOMPARE(page.rows[i].color, items[i]->fontColor());
        }
        // Compares with the values set above and not with what the label returns, so a label that
        // dropped the new font or colour would fail here. The memo is the last row drawn.
        QCOMPARE(page.rows.last().font, chosen);
        QCOMPARE(page.rows.last().color, QColor(192, 0, 0));
    }

private:
    // Held by pointer so that init and cleanup can build and destroy the windows around each test.
    std::unique_ptr<BriveloWindows> windows_;
};

BRIVELO_TEST_MAIN(TestPageRows)
#include "tst_pagerows.moc"
