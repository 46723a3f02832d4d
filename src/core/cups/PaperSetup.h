#pragma once
// What the destination prints on: the resolution of the job, its media with the printable
// area, and which way its filters turn a landscape page onto the sheet.

#include "cups/Spooler.h"

#include <QMarginsF>
#include <QSizeF>
#include <QStringList>

namespace cups {

inline constexpr int FallbackDpi = 600;

// Dots per inch of the sheet's two axes, as the printer makes them.
struct Resolution {
    int x = FallbackDpi;  // along the sheet's short edge
    int y = FallbackDpi;  // along its long edge, the way the paper moves
};

// Which way the queue's filters lay a landscape page on the portrait sheet. CUPS turns it
// anticlockwise only where the PPD says "*LandscapeOrientation: Plus90"; otherwise (also
// in the PPDs made for driverless printers) clockwise. A queue without a PPD turns
// nothing: the printer gets the landscape page, and its margins are none anyway.
enum class LandscapeTurn { Anticlockwise, Clockwise };

// A media, upright, in points.
struct Media {
    QSizeF size;
    QMarginsF margins;  // of the printable area
};

// What a job's page is laid out for.
struct PaperSetup {
    Resolution resolution;
    Media media;
    LandscapeTurn turn = LandscapeTurn::Clockwise;
    // The job's options (the user's, an instance's, the queue's defaults) whose value the
    // queue does not list among its choices, one line each with the queue's own:
    // "InputSlot=Manual is not a choice of LJ: Auto, Tray1, Tray2, Tray1_Man".
    QStringList unsupported;
    // False when part of it could not be asked (the spooler failed meanwhile): it does
    // for this job, and is asked again for the next.
    bool complete = true;
};

// The paper setup of a job on `dest`, asked of the queue that finally prints it: the
// destination's queue, or the CUPS queue it forwards its jobs to (its device URI is
// ipp:// or ipps:// of another scheduler's /printers/ queue) where that one answers in
// time. Throws PrinterError when the destination's own scheduler fails.
PaperSetup paperSetupOf(const cups_dest_t& dest, SpoolerSession& spooler);

// Whether the destination's queue passes its jobs on to a queue of another CUPS scheduler.
bool forwardsJobs(const cups_dest_t& dest);

// The locale's paper (Letter where the measurement system is the US one, else A4).
Media localePaper();

}  // namespace cups
