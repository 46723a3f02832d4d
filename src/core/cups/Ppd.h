#pragma once
// A queue's PPD, read for the few things a page needs: the media sizes with their printable
// areas, which way a landscape page is turned, and the resolution its chosen settings give
// the driver.

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QSizeF>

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

    struct PageSize {
        QSizeF size;  // points, upright
        QMarginsF margins;  // of the ImageableArea
    };
    // The PageSize the media name means: a PPD name ("A4", "Letter.Fullbleed"), or a PWG or
    // legacy name ("iso_a4_210x297mm") matched by its PPD name, else by its size. An empty
    // name: the PPD's default.
    std::optional<PageSize> pageSize(const QByteArray& media) const;

    // The resolution the driver rasterises at where the PPD has no Resolution option but the
    // chosen settings (the user's option, else the PPD's default choice) set HWResolution in
    // their PostScript code, as HPLIP's hpcups PPDs do; later settings win, as they are sent
    // later.
    std::optional<QSize> chosenHwResolution(int numOptions, cups_option_t* options) const;

private:
    struct Entry {
        QByteArray keyword;  // "PaperDimension", "DefaultPageSize", "OpenUI"
        QByteArray option;  // "Letter", "*OutputMode"; empty for a main keyword alone
        QByteArray value;  // without its quotes
    };
    const Entry* find(const QByteArray& keyword, const QByteArray& option = {}) const;
    std::optional<PageSize> named(const QByteArray& name) const;

    QList<Entry> entries_;
};

}  // namespace cups
