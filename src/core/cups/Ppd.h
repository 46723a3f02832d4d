#pragma once
// A queue's PPD, read for the two things a page needs that libcups's destination API does
// not give: which way a landscape page is turned, and the resolution its chosen settings
// give the driver (CUPS reports the name of the Resolution option's default, which a
// driver like hpcups lacks and Gutenprint's "Automatic" choice does not print at).

#include <QByteArray>
#include <QByteArrayList>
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

    // The resolution the raster is made at, as CUPS's filters make it from the PPD: the
    // options marked as libcups marks them for a job (a choice the PPD lacks is ignored and
    // the default stays), their code run in the order the PPD gives it (OrderDependency),
    // the last HWResolution winning, whichever option sets it (Resolution, StpQuality,
    // cupsPrintQuality, OutputMode). Where no code sets one, the marked Resolution
    // choice's name ("300dpi", "1200x600dpi") is what the driver goes by.
    struct RasterResolution {
        std::optional<QSize> hw;  // dots per inch across and down the sheet
        QByteArray resolutionChoice;  // where no code sets HWResolution
        // It comes from the PPD's own default, no choice among the job's options.
        bool byDefault = true;
    };
    RasterResolution rasterResolution(int numOptions, cups_option_t* options) const;
    // The choices of the PPD's option `keyword` ("InputSlot"), as the PPD names them;
    // nothing when it has no such option. CUPS matches both names in any case.
    std::optional<QByteArrayList> choicesOf(const QByteArray& keyword) const;

    // A PPD that CUPS made from a driverless printer's own description (lpadmin -m
    // everywhere): its filters make the raster at the job's printer-resolution.
    bool madeForDriverless() const;

private:
    struct Entry {
        QByteArray keyword;  // "LandscapeOrientation", "DefaultOutputMode", "OpenUI"
        QByteArray option;  // "Normal", "*OutputMode"; empty for a main keyword alone
        QByteArray value;  // without its quotes
    };
    const Entry* find(const QByteArray& keyword, const QByteArray& option = {}) const;

    QList<Entry> entries_;
    QByteArray text_;
};

}  // namespace cups
