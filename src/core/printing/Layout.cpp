#include "printing/Layout.h"

namespace printing {
namespace {

// The designers' design-time values (src/designers/*.ui); a test holds the two together.
// clang-format off
constexpr ItemDefinition CheckItems[] = {
    {"Payee",         "Payee",              Section::PayOrderOf, {55, 59},  {171, 19}, "Arial",         12},
    {"Date",          "Date",               Section::None,       {302, 42}, {80, 19},  "Arial",         12},
    {"AmountInWords", "Amount in words",    Section::PayAmount,  {54, 79},  {342, 27}, "Comic Sans MS", 14},
    {"Amount",        "Amount in digits",   Section::PayAmount,  {351, 62}, {80, 23},  "Comic Sans MS", 12},
    {"Memo",          "Memo",               Section::Memo,       {57, 138}, {98, 16},  "MS Sans Serif", 10},
};

constexpr ItemDefinition EnvelopeItems[] = {
    {"SenderName",       "Sender name",             Section::PayerName,    {10, 8},    {118, 13}, "MS Sans Serif", 8},
    {"SenderAddress1",   "Sender address line 1",   Section::PayerAddress, {10, 20},   {119, 13}, "MS Sans Serif", 8},
    {"SenderAddress2",   "Sender address line 2",   Section::PayerAddress, {10, 32},   {119, 13}, "MS Sans Serif", 8},
    {"SenderAddress3",   "Sender address line 3",   Section::PayerAddress, {10, 46},   {119, 13}, "MS Sans Serif", 8},
    {"ReceiverName",     "Receiver name",           Section::None,         {256, 120}, {191, 27}, "Comic Sans MS", 14},
    {"ReceiverAddress1", "Receiver address line 1", Section::None,         {266, 150}, {164, 19}, "Arial",         12},
    {"ReceiverAddress2", "Receiver address line 2", Section::None,         {266, 170}, {164, 19}, "Arial",         12},
    {"ReceiverAddress3", "Receiver address line 3", Section::None,         {264, 190}, {164, 19}, "Arial",         12},
};
// clang-format on

const QColor Navy(0, 0, 128);

}  // namespace

std::span<const ItemDefinition> itemDefinitions(DocumentKind kind)
{
    if (kind == DocumentKind::Check)
        return CheckItems;
    return EnvelopeItems;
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
        layout.items.append({item.position, font, Navy});
    }
    return layout;
}

}  // namespace printing
