#pragma once
// What the destination prints on: the resolution of the job, its media with the printable
// area, and which way its filters turn a landscape page onto the sheet.

#include "cups/Spooler.h"

#include <QMarginsF>
#include <QSizeF>

namespace platform {

inline constexpr int FallbackDpi = 600;

// Asks the scheduler for just the defaults a page needs.
IppPtr destinationDefaults(const cups_dest_t& dest, const SpoolerSession& spooler);

// Dots per inch of the sheet's two axes, as the printer makes them.
struct Resolution {
    int x = FallbackDpi;  // along the sheet's short edge
    int y = FallbackDpi;  // along its long edge, the way the paper moves
};

Resolution resolutionOf(const cups_dest_t& dest, ipp_t* defaults);

// Which way the queue's filters lay a landscape page on the portrait sheet. CUPS turns it
// anticlockwise only where the PPD says "*LandscapeOrientation: Plus90"; otherwise (also
// in the PPDs made for driverless printers) clockwise. A queue without a PPD turns
// nothing: the printer gets the landscape page, and its margins are none anyway.
enum class LandscapeTurn { Anticlockwise, Clockwise };

LandscapeTurn landscapeTurnOf(const cups_dest_t& dest, const SpoolerSession& spooler);

// The default media, upright, in points.
struct Media {
    QSizeF size;
    QMarginsF margins;  // of the printable area
};

// The media the destination reports, if any.
std::optional<Media> reportedMedia(ipp_t* defaults, const cups_dest_t& dest);
// The locale's paper (Letter where the measurement system is the US one, else A4).
Media localePaper();

}  // namespace platform
