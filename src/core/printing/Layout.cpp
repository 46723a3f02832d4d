#include "printing/Layout.h"

#include <QCoreApplication>

namespace printing {
namespace {

// The printed texts, in print order. Their places, boxes and fonts are the designers'
// design-time values (src/designers/*.ui), which a test holds equal to these. The
// profile's keys are older than the rows: the check's are not named after their texts,
// and the digit amount comes before the word amount (profileOrder).
// Each row: data key, name for people; designer label, wizard edit box, section and its
// option; profile key and its place among the document's, whether the text alone prints
// the document, address line; design-time place, box, font family and points.
// clang-format off
constexpr ItemDefinition CheckItems[] = {
    {"Payee", QT_TRANSLATE_NOOP("printing::Layout", "Payee"),
     "PayOrderOfLabel", "Pay_Order_Of_Edit", Section::PayOrderOf, "Print_PayOrderOf_Section",
     "PayOrderOf", 0, true, 0, {55, 59}, {171, 19}, "Arial", 12},
    {"Date", QT_TRANSLATE_NOOP("printing::Layout", "Date"),
     "CheckDateLabel", "Check_Date_Edit", Section::None, nullptr,
     "Chk_Date", 4, false, 0, {302, 42}, {80, 19}, "Arial", 12},
    {"AmountInWords", QT_TRANSLATE_NOOP("printing::Layout", "Amount in words"),
     "PayAmount_A_Label", "Pay_Amount_A_Edit", Section::PayAmount, "Print_PayAmount_Section",
     "PayAmount_A", 2, true, 0, {54, 79}, {342, 27}, "Comic Sans MS", 14},
    {"Amount", QT_TRANSLATE_NOOP("printing::Layout", "Amount in digits"),
     "PayAmount_D_Label", "Pay_Amount_d_Edit", Section::PayAmount, "Print_PayAmount_Section",
     "PayAmount_D", 1, true, 0, {351, 62}, {80, 23}, "Comic Sans MS", 12},
    {"Memo", QT_TRANSLATE_NOOP("printing::Layout", "Memo"),
     "Memo_Label", "Memo_Edit", Section::Memo, "Print_Memo_Section",
     "Memo", 3, true, 0, {57, 138}, {98, 16}, "MS Sans Serif", 10},
#ifdef BRIVELO_EXTRA_CHECK_ROW
// A build that proves one more row is all a new text needs.
#include BRIVELO_EXTRA_CHECK_ROW
#endif
};

constexpr ItemDefinition EnvelopeItems[] = {
    {"SenderName", QT_TRANSLATE_NOOP("printing::Layout", "Sender name"),
     "Sender_Name_Label", "Sender_Name_Edit", Section::PayerName, "Print_PayerName_Section",
     "Sender_Name", 0, false, 0, {10, 8}, {118, 13}, "MS Sans Serif", 8},
    {"SenderAddress1", QT_TRANSLATE_NOOP("printing::Layout", "Sender address line 1"),
     "Sender_Addr_Label1", "Sender_Addr_Edit1", Section::PayerAddress, "Print_PayerAddress_Section",
     "Sender_Addr1", 1, false, 1, {10, 20}, {119, 13}, "MS Sans Serif", 8},
    {"SenderAddress2", QT_TRANSLATE_NOOP("printing::Layout", "Sender address line 2"),
     "Sender_Addr_Label2", "Sender_Addr_Edit2", Section::PayerAddress, "Print_PayerAddress_Section",
     "Sender_Addr2", 2, false, 2, {10, 32}, {119, 13}, "MS Sans Serif", 8},
    {"SenderAddress3", QT_TRANSLATE_NOOP("printing::Layout", "Sender address line 3"),
     "Sender_Addr_Label3", "Sender_Addr_Edit3", Section::PayerAddress, "Print_PayerAddress_Section",
     "Sender_Addr3", 3, false, 3, {10, 46}, {119, 13}, "MS Sans Serif", 8},
    {"ReceiverName", QT_TRANSLATE_NOOP("printing::Layout", "Receiver name"),
     "Reciver_Name_Label", "Reciver_Name_Edit", Section::None, nullptr,
     "Reciver_Name", 4, true, 0, {256, 120}, {191, 27}, "Comic Sans MS", 14},
    {"ReceiverAddress1", QT_TRANSLATE_NOOP("printing::Layout", "Receiver address line 1"),
     "Reciver_Addr_Label1", "Reciver_Addr_Edit1", Section::None, nullptr,
     "Reciver_Addr1", 5, false, 1, {266, 150}, {164, 19}, "Arial", 12},
    {"ReceiverAddress2", QT_TRANSLATE_NOOP("printing::Layout", "Receiver address line 2"),
     "Reciver_Addr_Label2", "Reciver_Addr_Edit2", Section::None, nullptr,
     "Reciver_Addr2", 6, false, 2, {266, 170}, {164, 19}, "Arial", 12},
    {"ReceiverAddress3", QT_TRANSLATE_NOOP("printing::Layout", "Receiver address line 3"),
     "Reciver_Addr_Label3", "Reciver_Addr_Edit3", Section::None, nullptr,
     "Reciver_Addr3", 7, false, 3, {264, 190}, {164, 19}, "Arial", 12},
};
// clang-format on

const QColor Navy(0, 0, 128);

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it. Any kind other
// than Check gets the envelope's table.
std::span<const ItemDefinition> itemDefinitions(DocumentKind kind)
{
    if (kind == DocumentKind::Check)
        return CheckItems;
    return EnvelopeItems;
}

QString itemName(const ItemDefinition& item)
{
    return QCoreApplication::translate("printing::Layout", item.itemName);
}

QSize designPanel(DocumentKind kind)
{
    // The panels' sizes in the window definitions (src/designers/*.ui).
    return kind == DocumentKind::Check ? QSize(551, 171) : QSize(699, 267);
}

Layout defaultLayout(DocumentKind kind)
{
    Layout layout{kind, {}};
    for (const ItemDefinition& item : itemDefinitions(kind)) {
        QFont font(QString::fromLatin1(item.family), item.points);
        font.setBold(true);
        // Box size, section and data key are not copied; look them up in itemDefinitions(kind) at
        // the same index.
        layout.items.append({item.position, font, Navy});
    }
    return layout;
}

}  // namespace printing
