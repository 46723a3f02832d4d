#pragma once
// Handing a finished document to the spooler as one job.

#include "cups/Spooler.h"

#include <optional>

namespace cups {

// The printer's state as the job's check found it (cups/JobDestination).
struct PrinterState {
    bool stopped = false;
    QString message;  // printer-state-message
    QString reasons;  // the state reasons that say something, "none" and "paused" left out
};

// A job that waits in the queue of a paused printer: the queue, and why it is paused in
// the spooler's words (what "cupsdisable -r" said, else its state reasons).
struct HeldJob {
    QString queue;
    QString reason;

    friend bool operator==(const HeldJob&, const HeldJob&) = default;
};

// A document the spooler has accepted.
struct HandedOver {
    int jobId = 0;
    // Set when the printer is paused: the job waits until the printer is resumed.
    std::optional<HeldJob> held;
};

// Hands the PDF to the scheduler that named the destination and returns once the spooler
// has accepted the whole document; nothing waits on the job afterwards. A paused printer
// gets the job too, which waits in its queue: the result says so, as `state` found the
// printer when the job began. Every step's answer
// counts: a refused or broken job, or one already stopped when the spooler accepts the
// document, throws with the spooler's reason.
// `title` names the job in the queue; empty: no name.
HandedOver submit(SpoolerSession& spooler, const cups_dest_t& dest, const QString& name,
                  const PrinterState& state, const QByteArray& pdf, const QString& title = {});

// What the user is told of a held job, for the document as the user knows it ("Check",
// "Envelope", "test page"): "The Check waits in the queue of "Q", which is paused:
// <reason>. It prints when the printer is resumed ("cupsenable Q")."
QString heldJobNotice(const HeldJob& held, const QString& document);

}  // namespace cups
