#include "cups/PaperSetup.h"

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

constexpr double PointsPerHundredthMm = 72.0 / 2540.0;

int perInch(int dots, ipp_res_t units)
{
    return units == IPP_RES_PER_CM ? qRound(dots * 2.54) : dots;
}

// "600dpi", "1200x600dpi", "236dpcm": the spelling of both the PPD option Resolution and
// the IPP option printer-resolution.
std::optional<Resolution> parseResolution(const char* text)
{
    if (!text)
        return std::nullopt;
    int x = 0;
    int y = 0;
    char units[8] = {};
    if (std::sscanf(text, "%dx%d%7s", &x, &y, units) != 3) {
        if (std::sscanf(text, "%d%7s", &x, units) != 2)
            return std::nullopt;
        y = x;
    }
    // Some drivers name their choices "600dpi_hq" and the like: the figure is what counts.
    const bool perCm = std::strncmp(units, "dpcm", 4) == 0;
    if ((!perCm && std::strncmp(units, "dpi", 3) != 0) || x <= 0 || y <= 0)
        return std::nullopt;
    const ipp_res_t u = perCm ? IPP_RES_PER_CM : IPP_RES_PER_INCH;
    return Resolution{perInch(x, u), perInch(y, u)};
}

// The resolution the job is printed at: the destination's options (the user's lpoptions

int memberOf(ipp_t* collection, const char* name)
{
    return ippGetInteger(ippFindAttribute(collection, name, IPP_TAG_INTEGER), 0);
}

std::optional<Media> mediaNamed(const char* name)
{
    pwg_media_t* pwg = name ? pwgMediaForPWG(name) : nullptr;
    if (!pwg && name)
        pwg = pwgMediaForLegacy(name);
    if (!pwg)
        return std::nullopt;
    return Media{{pwg->width * PointsPerHundredthMm, pwg->length * PointsPerHundredthMm}, {}};
}

}  // namespace

// media with its printable area. (The destination's full description takes several times
// longer to fetch and parse, and nearly all of it would go unused.)
IppPtr destinationDefaults(const cups_dest_t& dest, const SpoolerSession& spooler)
{
    static const char* const wanted[] = {"printer-resolution-default", "media-col-default",
                                         "media-default"};
    spooler.raiseIfExpired();
    QByteArray uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (uri.isEmpty())
        uri = "ipp://localhost/printers/" + QByteArray(dest.name);
    IppPtr defaults(cupsDoRequest(
        spooler.http(),
        attributesRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", uri, wanted), "/"));
    if (!defaults)
        spooler.raiseFailure();
    return defaults;
}

// and instance go with the job, so they decide), else the queue's default, else 600 dpi.
Resolution resolutionOf(const cups_dest_t& dest, ipp_t* defaults)
{
    for (const char* option : {"Resolution", "printer-resolution"})
        if (auto chosen = parseResolution(cupsGetOption(option, dest.num_options, dest.options)))
            return *chosen;
    ipp_attribute_t* attr =
        ippFindAttribute(defaults, "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (!attr)
        return {};
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(attr, 0, &y, &units);
    if (x <= 0 || y <= 0)
        return {};
    return {perInch(x, units), perInch(y, units)};
}

LandscapeTurn landscapeTurnOf(const cups_dest_t& dest, const SpoolerSession& spooler)
{
    QTemporaryFile ppd;
    if (!ppd.open())
        return LandscapeTurn::Clockwise;
    const QByteArray resource = "/printers/" + QByteArray(dest.name) + ".ppd";
    if (cupsGetFd(spooler.http(), resource.constData(), ppd.handle()) != HTTP_STATUS_OK)
        return LandscapeTurn::Clockwise;
    ppd.seek(0);
    while (!ppd.atEnd()) {
        const QByteArray line = ppd.readLine().trimmed();
        if (line.startsWith("*LandscapeOrientation:"))
            return line.endsWith("Plus90") ? LandscapeTurn::Anticlockwise
                                           : LandscapeTurn::Clockwise;
    }
    return LandscapeTurn::Clockwise;
}

std::optional<Media> reportedMedia(ipp_t* defaults, const cups_dest_t& dest)
{
    const auto pt = [](int hundredthsMm) { return hundredthsMm * PointsPerHundredthMm; };
    if (ipp_t* col = ippGetCollection(
            ippFindAttribute(defaults, "media-col-default", IPP_TAG_BEGIN_COLLECTION), 0)) {
        ipp_t* size =
            ippGetCollection(ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
        const int width = memberOf(size, "x-dimension");
        const int length = memberOf(size, "y-dimension");
        if (width > 0 && length > 0)
            return Media{{pt(width), pt(length)},
                         {pt(memberOf(col, "media-left-margin")),
                          pt(memberOf(col, "media-top-margin")),
                          pt(memberOf(col, "media-right-margin")),
                          pt(memberOf(col, "media-bottom-margin"))}};
    }
    // A queue without a driver reports no media sizes, only perhaps its "media" default.
    if (auto media = mediaNamed(
            ippGetString(ippFindAttribute(defaults, "media-default", IPP_TAG_ZERO), 0, nullptr)))
        return media;
    return mediaNamed(cupsGetOption("media", dest.num_options, dest.options));
}

Media localePaper()
{
    const bool usPaper = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return {QPageSize(usPaper ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point), {}};
}

}  // namespace platform
