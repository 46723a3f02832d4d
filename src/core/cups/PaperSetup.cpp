#include "cups/PaperSetup.h"

#include "cups/JobOptions.h"
#include "cups/Ppd.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

namespace cups {
namespace {

constexpr double PointsPerHundredthMm = 72.0 / 2540.0;
// A forwarding queue's final scheduler gets this long at most, within the job's deadline;
// one that does not answer in time leaves the page to the local queue's description.
constexpr std::chrono::milliseconds ForwardLookup{5000};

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

std::optional<Media> mediaNamed(const QByteArray& name)
{
    pwg_media_t* pwg = name.isEmpty() ? nullptr : pwgMediaForPWG(name.constData());
    if (!pwg && !name.isEmpty())
        pwg = pwgMediaForLegacy(name.constData());
    if (!pwg)
        return std::nullopt;
    return Media{{pwg->width * PointsPerHundredthMm, pwg->length * PointsPerHundredthMm}, {}};
}

struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// What the queue that prints says about its page: the few defaults a page needs (its
// default media with its printable area, its resolution), its description through
// libcups's destination API (the sizes it supports with their printable areas) where a
// job names another size, and its PPD (none for a queue without a driver) for what
// neither gives: the landscape turn and the resolution a driver like hpcups really
// prints at.
struct QueueFacts {
    QueueFacts(SpoolerSession& talk, cups_dest_t* queue, IppPtr asked)
        : spooler(talk), dest(queue), defaults(std::move(asked))
    {
    }

    SpoolerSession& spooler;  // the talk with the queue's scheduler, open meanwhile
    cups_dest_t* dest;  // the queue, as the destination API takes it
    IppPtr defaults;
    Ppd ppd{};
    bool complete = true;  // false when part of it could not be asked

    // The queue's whole description, asked the first time a size other than the
    // default's is named (it takes several times longer than the defaults); nothing when
    // the scheduler gave none.
    cups_dinfo_t* info() const
    {
        if (!infoAsked_ && !spooler.expired())
            info_.reset(cupsCopyDestInfo(spooler.http(), dest));
        infoAsked_ = true;
        return info_.get();
    }

private:
    mutable DestInfoPtr info_;
    mutable bool infoAsked_ = false;
};

// Asks for just the defaults a page needs: the resolution and the default media with its
// printable area.
IppPtr queueDefaults(SpoolerSession& spooler, const char* uri)
{
    // With the defaults of the options whose choices the job's options are checked against
    // (unsupportedOf): an option at the queue's default needs no look at its choices.
    static const char* const wanted[] = {
        "printer-resolution-default", "media-col-default",     "media-default",
        "media-source-default",       "media-type-default",    "output-bin-default",
        "print-color-mode-default",   "print-quality-default", "sides-default"};
    return printerAttributes(spooler, uri, wanted);
}

int memberOf(ipp_t* collection, const char* name)
{
    return ippGetInteger(ippFindAttribute(collection, name, IPP_TAG_INTEGER), 0);
}

// The queue's default media as its attributes report it.
std::optional<Media> defaultMedia(ipp_t* defaults)
{
    const auto pt = [](int hundredthsMm) { return hundredthsMm * PointsPerHundredthMm; };
    ipp_t* col = ippGetCollection(
        ippFindAttribute(defaults, "media-col-default", IPP_TAG_BEGIN_COLLECTION), 0);
    ipp_t* size =
        ippGetCollection(ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
    const int width = memberOf(size, "x-dimension");
    const int length = memberOf(size, "y-dimension");
    if (width <= 0 || length <= 0)
        return std::nullopt;
    return Media{{pt(width), pt(length)},
                 {pt(memberOf(col, "media-left-margin")), pt(memberOf(col, "media-top-margin")),
                  pt(memberOf(col, "media-right-margin")),
                  pt(memberOf(col, "media-bottom-margin"))}};
}

bool sameSize(QSizeF a, QSizeF b)
{
    constexpr double SameSizePt = 1.5;
    return qAbs(a.width() - b.width()) <= SameSizePt && qAbs(a.height() - b.height()) <= SameSizePt;
}

// A destination of libcups's own making, without options.
DestPtr newDest(const char* name, const char* instance)
{
    cups_dest_t* dests = nullptr;
    cupsAddDest(name, instance, 0, &dests);
    return DestPtr(dests);
}

// A queue's PPD as last fetched, and the time the spooler gave for it.
struct FetchedPpd {
    time_t modified = 0;
    Ppd ppd{};
};

// The queue's PPD (empty for a queue without one), fetched only when it has changed
// since the process last fetched it: the spooler is asked for it "if modified since" the
// time it gave then, as libcups's cupsGetPPD3 asks (which first asks for the queue's
// address in a request of its own, and is deprecated). Nothing, when the spooler could
// not say (it failed, the time is up, or a login was declined).
std::optional<Ppd> queuePpd(SpoolerSession& spooler, const QByteArray& queue)
{
    // Only the spooler's thread fetches PPDs; the lock is for safety's sake.
    static std::mutex mutex;
    static QHash<QByteArray, FetchedPpd> fetched;
    const QByteArray key = spooler.serverName().toUtf8() + '\n' + queue;
    FetchedPpd known;
    {
        const std::lock_guard lock(mutex);
        known = fetched.value(key);
    }
    QTemporaryFile file;
    if (spooler.expired() || !file.open())
        return std::nullopt;
    http_t* http = spooler.http();
    httpSetField(http, HTTP_FIELD_IF_MODIFIED_SINCE,
                 known.modified ? httpGetDateString(known.modified) : "");
    const QByteArray resource = "/printers/" + queue + ".ppd";
    const http_status_t status = cupsGetFd(http, resource.constData(), file.handle());
    const time_t modified = httpGetDateTime(httpGetField(http, HTTP_FIELD_LAST_MODIFIED));
    httpSetField(http, HTTP_FIELD_IF_MODIFIED_SINCE, "");
    switch (status) {
    case HTTP_STATUS_NOT_MODIFIED:
        return known.ppd;
    case HTTP_STATUS_NOT_FOUND:  // a queue without a PPD
        known = FetchedPpd();
        break;
    case HTTP_STATUS_OK:
        file.seek(0);
        known = FetchedPpd{modified, Ppd(file.readAll())};
        break;
    default:
        return std::nullopt;
    }
    const std::lock_guard lock(mutex);
    fetched.insert(key, known);
    return known.ppd;
}

// The other CUPS queue a queue passes its jobs on to: its device URI is ipp:// or ipps://
// of a /printers/ resource.
struct Forward {
    QByteArray host;
    int port = 0;
    bool encrypted = false;
    QByteArray uri;
    QByteArray queue;
};

std::optional<Forward> forwardOf(const cups_dest_t& dest)
{
    const char* deviceUri = cupsGetOption("device-uri", dest.num_options, dest.options);
    if (!deviceUri)
        return std::nullopt;
    char scheme[32];
    char userpass[256];
    char host[256];
    char resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, deviceUri, scheme, sizeof scheme, userpass,
                        sizeof userpass, host, sizeof host, &port, resource,
                        sizeof resource) < HTTP_URI_STATUS_OK)
        return std::nullopt;
    const QByteArray kind(scheme);
    QByteArray path(resource);
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    if ((kind != "ipp" && kind != "ipps") || !path.startsWith("/printers/") || !*host)
        return std::nullopt;
    const QByteArray queue = path.mid(int(std::strlen("/printers/")));
    if (queue.isEmpty() || queue.contains('/'))
        return std::nullopt;
    QByteArray uri = kind + "://" + QByteArray(host) + ':' + QByteArray::number(port) + path;
    return Forward{host, port, kind == "ipps", uri, queue};
}

// The resolution the job is printed at: a driverless queue's printer-resolution where the
// job's options (an instance's, the user's) name one and nothing the job chose in its PPD
// says otherwise; else the HWResolution its PPD's marked choices set, or the name of its
// marked Resolution choice; else the destination's own options (the user's lpoptions and
// instance go with the job, so they decide), else the queue's default, else 600 dpi.
Resolution resolutionOf(const cups_dest_t& chosen, const QueueFacts& queue)
{
    const auto byIpp =
        parseResolution(cupsGetOption("printer-resolution", chosen.num_options, chosen.options));
    const Ppd::RasterResolution raster =
        queue.ppd.rasterResolution(chosen.num_options, chosen.options);
    if (byIpp && raster.byDefault && queue.ppd.madeForDriverless())
        return *byIpp;
    if (raster.hw)
        return {raster.hw->width(), raster.hw->height()};
    if (auto named = parseResolution(raster.resolutionChoice.constData()))
        return *named;
    for (const char* option : {"Resolution", "printer-resolution"})
        if (auto wanted =
                parseResolution(cupsGetOption(option, chosen.num_options, chosen.options)))
            return *wanted;
    ipp_attribute_t* attr =
        ippFindAttribute(queue.defaults.get(), "printer-resolution-default", IPP_TAG_RESOLUTION);
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = attr ? ippGetResolution(attr, 0, &y, &units) : 0;
    if (x <= 0 || y <= 0)
        return {};
    return {perInch(x, units), perInch(y, units)};
}

Media mediaOfSize(const cups_size_t& size)
{
    const auto pt = [](int hundredthsMm) { return hundredthsMm * PointsPerHundredthMm; };
    return {{pt(size.width), pt(size.length)},
            {pt(size.left), pt(size.top), pt(size.right), pt(size.bottom)}};
}

// The media a name means on the queue ("A4", "iso_a4_210x297mm", "na_letter_8.5x11in"),
// with its printable area there: the default media's where it is that size, else as the
// queue's description lists it; a size the queue does not list (a queue without a driver
// lists none) without margins.
std::optional<Media> mediaCalled(const QByteArray& name, const QueueFacts& queue)
{
    if (name.isEmpty())
        return std::nullopt;
    // libcups finds sizes by their PWG names ("iso_a4_210x297mm"); a PPD's name ("A4",
    // "Letter") or a legacy one is looked up by the PWG name it stands for.
    pwg_media_t* pwg = pwgMediaForPWG(name.constData());
    if (!pwg)
        pwg = pwgMediaForLegacy(name.constData());
    if (!pwg)
        pwg = pwgMediaForPPD(name.constData());
    const auto byDefault = defaultMedia(queue.defaults.get());
    if (pwg && byDefault &&
        sameSize(byDefault->size, QSizeF(pwg->width, pwg->length) * PointsPerHundredthMm))
        return byDefault;
    cups_size_t size{};
    if (cups_dinfo_t* info = queue.info())
        for (const char* candidate : {name.constData(), pwg ? pwg->pwg : nullptr})
            if (candidate && cupsGetDestMediaByName(queue.spooler.http(), queue.dest, info,
                                                    candidate, CUPS_MEDIA_FLAGS_DEFAULT, &size))
                return mediaOfSize(size);
    return mediaNamed(name);
}

// The media the job prints on with its printable area: as the job names it (PageSize,
// else the first size among the media keywords: the user's lpoptions and instance, else
// the queue's default), else the default of the queue that prints it (its "media-default",
// which a default set with lpadmin makes differ from its PPD's; the local queue's comes
// with the destination's options, a forwarded-to queue's only here), else the locale's
// paper.
Media mediaOf(const cups_dest_t& chosen, const QueueFacts& queue)
{
    for (const char* option : {"PageSize", "media"}) {
        const QByteArray value = cupsGetOption(option, chosen.num_options, chosen.options);
        for (const QByteArray& name : value.split(','))
            if (auto media = mediaCalled(name, queue))
                return *media;
    }
    // Its media-default: a default set with lpadmin -o media-default=... is the paper the
    // scheduler prints a job on that names none, where its PPD's default may be another.
    const char* byDefault = ippGetString(
        ippFindAttribute(queue.defaults.get(), "media-default", IPP_TAG_ZERO), 0, nullptr);
    if (auto media = mediaCalled(byDefault, queue))
        return *media;
    return defaultMedia(queue.defaults.get()).value_or(localePaper());
}

// The PWG name a media name stands for ("Env10", "na_number-10_4.125x9.5in"), if any.
QByteArray pwgName(const QByteArray& name)
{
    pwg_media_t* pwg = pwgMediaForPWG(name.constData());
    if (!pwg)
        pwg = pwgMediaForLegacy(name.constData());
    if (!pwg)
        pwg = pwgMediaForPPD(name.constData());
    return pwg ? QByteArray(pwg->pwg) : QByteArray();
}

bool listed(const QByteArrayList& choices, const QByteArray& value)
{
    return std::any_of(choices.begin(), choices.end(), [&](const QByteArray& choice) {
        return choice.compare(value, Qt::CaseInsensitive) == 0;
    });
}

// Whether a PPD takes the media keyword: as libcups marks it, a choice of its paper size,
// tray or media type, or a size by another of its names.
bool ppdTakesMedia(const Ppd& ppd, const QByteArray& value)
{
    for (const char* option : {"PageSize", "InputSlot", "MediaType"})
        if (listed(ppd.choicesOf(option).value_or(QByteArrayList()), value))
            return true;
    const QByteArray pwg = pwgName(value);
    const QByteArrayList sizes = ppd.choicesOf("PageSize").value_or(QByteArrayList());
    return !pwg.isEmpty() && std::any_of(sizes.begin(), sizes.end(), [&](const QByteArray& size) {
        return pwgName(size) == pwg;
    });
}

// The IPP options whose choices a queue lists as "<name>-supported".
constexpr const char* IppChoices[] = {"media",      "media-source",      "media-type",
                                      "output-bin", "print-color-mode",  "print-quality",
                                      "sides",      "printer-resolution"};

// Whether the queue's defaults (as asked) give the option this value: the destination
// carries the queue's defaults among its options.
bool isDefault(ipp_t* defaults, const QByteArray& name, const QByteArray& value)
{
    ipp_attribute_t* attr =
        ippFindAttribute(defaults, (name + "-default").constData(), IPP_TAG_ZERO);
    if (!attr)
        return false;
    char text[1024];
    ippAttributeString(attr, text, sizeof text);
    return value == text;
}

// One line for an option the queue has no such choice of, with the choices it has.
QString notAChoice(const cups_option_t& option, const char* queue, const QStringList& choices)
{
    return QCoreApplication::translate("cups", "%1=%2 is not a choice of %3: %4")
        .arg(QString::fromUtf8(option.name), QString::fromUtf8(option.value),
             QString::fromUtf8(queue), choices.join(QStringLiteral(", ")));
}

QStringList texts(const QByteArrayList& list)
{
    QStringList out;
    for (const QByteArray& item : list)
        out << QString::fromUtf8(item);
    return out;
}

// The job's options that the queue does not offer: by its PPD's option of that name (and
// the media by its sizes, trays and media types, as libcups marks it), else, for the few
// IPP options whose choices a queue lists, by its IPP description ("sides-supported"); an
// option of any other name is not judged. The options Brivelo sets on every job are its
// own and left out.
QStringList unsupportedOf(const cups_dest_t& chosen, const QueueFacts& queue)
{
    QStringList lines;
    for (int i = 0; i < chosen.num_options; ++i) {
        const cups_option_t& option = chosen.options[i];
        const QByteArray name(option.name);
        const QByteArray value(option.value);
        if (JobOptions::setsItself(option.name) || value.isEmpty())
            continue;
        if (!queue.ppd.empty() && name == "media") {
            for (const QByteArray& one : value.split(','))
                if (!ppdTakesMedia(queue.ppd, one))
                    lines << notAChoice(
                        option, chosen.name,
                        texts(queue.ppd.choicesOf("PageSize").value_or(QByteArrayList())));
            continue;
        }
        if (const auto choices = queue.ppd.choicesOf(name)) {
            if (!listed(*choices, value))
                lines << notAChoice(option, chosen.name, texts(*choices));
            continue;
        }
        if (std::none_of(std::begin(IppChoices), std::end(IppChoices),
                         [&](const char* known) { return name == known; }) ||
            isDefault(queue.defaults.get(), name, value))
            continue;
        // The queue's whole description, only for an option set away from its default.
        cups_dinfo_t* info = queue.info();
        ipp_attribute_t* supported =
            info ? cupsFindDestSupported(queue.spooler.http(), queue.dest, info, option.name)
                 : nullptr;
        if (!supported || cupsCheckDestSupported(queue.spooler.http(), queue.dest, info,
                                                 option.name, option.value))
            continue;
        char buffer[4096];
        ippAttributeString(supported, buffer, sizeof buffer);
        lines << notAChoice(option, chosen.name,
                            QString::fromUtf8(buffer).split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
    return lines;
}

PaperSetup setupOf(const cups_dest_t& chosen, const QueueFacts& queue)
{
    return {resolutionOf(chosen, queue), mediaOf(chosen, queue),
            queue.ppd.turnsAnticlockwise() ? LandscapeTurn::Anticlockwise
                                           : LandscapeTurn::Clockwise,
            unsupportedOf(chosen, queue), queue.complete};
}

// The paper setup as the final queue of a forward gives it, if its scheduler answers in
// time; nothing otherwise (also when it answers without the queue's description).
std::optional<PaperSetup> forwardedSetup(const cups_dest_t& chosen, const Forward& forward,
                                         const SpoolerSession& spooler)
{
    const auto time =
        std::min(ForwardLookup, std::chrono::milliseconds(std::max(1, spooler.remainingMs())));
    try {
        SpoolerSession remote(forward.host, forward.port,
                              forward.encrypted ? HTTP_ENCRYPTION_ALWAYS : cupsEncryption(), time);
        // The final queue as a destination of its own scheduler.
        const DestPtr final = newDest(forward.queue.constData(), nullptr);
        for (const char* option : {"printer-uri-supported", "device-uri"})
            final->num_options =
                cupsAddOption(option, forward.uri.constData(), final->num_options, &final->options);
        QueueFacts facts{remote, final.get(), queueDefaults(remote, forward.uri.constData())};
        if (!facts.defaults || ippGetStatusCode(facts.defaults.get()) > IPP_STATUS_OK_CONFLICTING)
            return std::nullopt;
        const std::optional<Ppd> ppd = queuePpd(remote, forward.queue);
        facts.ppd = ppd.value_or(Ppd());
        facts.complete = ppd.has_value();
        return setupOf(chosen, facts);
    } catch (const PrinterError&) {
        return std::nullopt;
    }
}

PaperSetup localSetup(const cups_dest_t& dest, SpoolerSession& spooler)
{
    // The API takes a destination it may change; this one is the job's.
    const DestPtr own = newDest(dest.name, dest.instance);
    for (int i = 0; i < dest.num_options; ++i)
        own->num_options = cupsAddOption(dest.options[i].name, dest.options[i].value,
                                         own->num_options, &own->options);
    // A printer that is no queue of the spooler's yet has no address; libcups's job sets
    // the queue up under its name.
    if (!cupsGetOption("printer-uri-supported", own->num_options, own->options))
        own->num_options = cupsAddOption("printer-uri-supported",
                                         "ipp://localhost/printers/" + QByteArray(dest.name),
                                         own->num_options, &own->options);
    QueueFacts facts{spooler, own.get(),
                     queueDefaults(spooler, cupsGetOption("printer-uri-supported", own->num_options,
                                                          own->options))};
    if (!facts.defaults)
        spooler.throwFailure();
    const std::optional<Ppd> ppd = queuePpd(spooler, dest.name);
    facts.ppd = ppd.value_or(Ppd());
    facts.complete = facts.defaults && ppd;
    return setupOf(dest, facts);
}

}  // namespace

PaperSetup paperSetupOf(const cups_dest_t& dest, SpoolerSession& spooler)
{
    if (const auto forward = forwardOf(dest))
        if (auto setup = forwardedSetup(dest, *forward, spooler))
            return *setup;
    return localSetup(dest, spooler);
}

bool forwardsJobs(const cups_dest_t& dest)
{
    return forwardOf(dest).has_value();
}

Media localePaper()
{
    const bool usPaper = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return *mediaNamed(usPaper ? "na_letter_8.5x11in" : "iso_a4_210x297mm");
}

}  // namespace cups
