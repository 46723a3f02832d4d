#pragma once
// A queue's PPD, read for the two things a page needs that libcups's destination API does
// not give: which way a landscape page is turned, and the resolution its chosen settings
// give the driver (CUPS reports the Resolution option's, which a driver like hpcups
// lacks).

#include <QByteArray>
#include <QList>
#include <QSize>

#include <cups/cups.h>

#include <optional>

namespace cups {

class Ppd {
public:
    // An empty PPD says nothing (a queue without a driver).
    explicit Ppd(const QByteArray& text = {});

    bool empty() const { return entries_.isEmpty(); }
    // "*LandscapeOrientation: Plus90": a landscape page goes anticlockwise onto the sheet.
    bool turnsAnticlockwise() const;

    // The resolution the driver rasterises at where the PPD has no Resolution option but the
    // chosen settings (the user's option, else the PPD's default choice) set HWResolution in
    // their PostScript code, as HPLIP's hpcups PPDs do; later settings win, as they are sent
    // later.
    std::optional<QSize> chosenHwResolution(int numOptions, cups_option_t* options) const;

private:
    struct Entry {
        QByteArray keyword;  // "LandscapeOrientation", "DefaultOutputMode", "OpenUI"
        QByteArray option;  // "Normal", "*OutputMode"; empty for a main keyword alone
        QByteArray value;  // without its quotes
    };
    const Entry* find(const QByteArray& keyword, const QByteArray& option = {}) const;

    QList<Entry> entries_;
};

}  // namespace cups
