#pragma once
// The paper a job prints on, and where its documents lie on it. A sheet has one or more
// slots, each the place of one check or envelope: pre-printed stock comes one check to a
// sheet at its top, three business checks to a Letter sheet, one voucher check at the top,
// middle or bottom of a sheet with two stubs, or an envelope that is its own sheet. A
// document's layout is the same in every slot; the slot moves it.

#include "printing/Layout.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace printing {

// A stock format. Lengths are millimetres. The paper's size is as the sheet is fed, its
// shorter side first; the slots' corners and the document's size are as the document
// reads, across and down from the paper's top-left corner: on a sheet printed
// "vertically" (landscape) the page as the document reads is the paper turned.
struct SheetFormat {
    QString name;  // as [Stock] names it: the file's name without ".ini"
    QString title;  // for people: "Three business checks per Letter sheet"
    DocumentKind kind = DocumentKind::Check;
    QSizeF paperMm;
    QSizeF documentMm;
    bool horizontally = true;  // as the wizard's options say it: portrait; else landscape
    QList<QPointF> slotCornersMm;  // in slot order, counted from 1

    friend bool operator==(const SheetFormat&, const SheetFormat&) = default;
};

// The page as the documents read: the paper, turned for a sheet printed vertically.
QSizeF readingPageMm(const SheetFormat& format);

// Slot `slot` (from 1) of the format, as the document reads.
QRectF slotRectMm(const SheetFormat& format, int slot);

// What is wrong with the format's geometry, or nothing: no slot, a size that is not above
// nought, a slot that leaves the page, or two slots that overlap (by more than a hundredth
// of a millimetre, so slots that touch along a perforation are fine).
struct SheetProblem {
    int slot = 0;  // the slot it is about (the later of two), or 0 for the whole format
    QString what;
};
std::optional<SheetProblem> sheetProblem(const SheetFormat& format);

// The documents of a run, in order, laid into sheets: which sheet and slot each takes,
// the first sheet starting at `firstSlot` (the rest of a partly used sheet).
struct SlotPlace {
    int sheet = 0;  // from 0, in print order
    int slot = 1;  // from 1
    friend bool operator==(const SlotPlace&, const SlotPlace&) = default;
};
QList<SlotPlace> slotPlaces(int documents, int slotsPerSheet, int firstSlot = 1);

}  // namespace printing
