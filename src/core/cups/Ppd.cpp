#include "cups/Ppd.h"

#include <QRegularExpression>
#include <QSize>
#include <QStringList>

#include <cups/ppd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace cups {
namespace {

// libcups's PPD functions are deprecated for its destination API, which says nothing of
// HWResolution; they stay CUPS's own reading of a PPD, the one its filters use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

struct PpdClose {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
using PpdPtr = std::unique_ptr<ppd_file_t, PpdClose>;

// libcups reads a PPD from a file: one in memory, never on a disk.
PpdPtr openPpd(const QByteArray& text)
{
    const int fd = ::memfd_create("ppd", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written, size_t(text.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    cups_file_t* file =
        written == text.size() && ::lseek(fd, 0, SEEK_SET) == 0 ? cupsFileOpenFd(fd, "r") : nullptr;
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    PpdPtr ppd(ppdOpen2(file));
    cupsFileClose(file);  // closes the descriptor too
    return ppd;
}

std::optional<QSize> hwResolutionIn(const char* code)
{
    static const QRegularExpression hw(
        QStringLiteral(R"(/HWResolution\s*\[\s*(\d+)\s+(\d+)\s*\])"));
    const QRegularExpressionMatch m = hw.match(QString::fromLatin1(code ? code : ""));
    if (!m.hasMatch() || m.captured(1).toInt() <= 0 || m.captured(2).toInt() <= 0)
        return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

// Whether the marked choice is the job's own: an option among `options` that names it.
bool asked(const ppd_choice_t& choice, int numOptions, cups_option_t* options)
{
    const char* value = cupsGetOption(choice.option->keyword, numOptions, options);
    return value && ::strcasecmp(value, choice.choice) == 0;
}

}  // namespace

Ppd::Ppd(const QByteArray& text) : text_(text)
{
    // *Keyword[ Option[/Translation]]: value, the value quoted (over several lines, maybe)
    // or the rest of the line.
    static const QRegularExpression line(
        QStringLiteral(
            R"re(^\*([^\s:/*%][^\s:/]*)(?:[ \t]+([^/:\n]+?))?(?:/[^:\n]*)?:[ \t]*(?:"([^"]*)"|([^\n]*)))re"),
        QRegularExpression::MultilineOption);
    const QString latin = QString::fromLatin1(text);
    for (auto it = line.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        entries_.append({m.captured(1).toLatin1(), m.captured(2).trimmed().toLatin1(),
                         (m.capturedLength(3) || m.capturedStart(4) < 0 ? m.captured(3)
                                                                        : m.captured(4).trimmed())
                             .toLatin1()});
    }
}

const Ppd::Entry* Ppd::find(const QByteArray& keyword, const QByteArray& option) const
{
    for (const Entry& entry : entries_)
        if (entry.keyword == keyword && entry.option == option)
            return &entry;
    return nullptr;
}

bool Ppd::turnsAnticlockwise() const
{
    const Entry* turn = find("LandscapeOrientation");
    return turn && turn->value == "Plus90";
}

// The sections in the order CUPS's raster interpreter runs them; within each, ppdCollect2
// orders the marked choices by their OrderDependency.
Ppd::RasterResolution Ppd::rasterResolution(int numOptions, cups_option_t* options) const
{
    RasterResolution found;
    const PpdPtr ppd = empty() ? nullptr : openPpd(text_);
    if (!ppd)
        return found;
    ppdMarkDefaults(ppd.get());
    cupsMarkOptions(ppd.get(), numOptions, options);
    for (const ppd_section_t section :
         {PPD_ORDER_DOCUMENT, PPD_ORDER_ANY, PPD_ORDER_PROLOG, PPD_ORDER_PAGE}) {
        ppd_choice_t** choices = nullptr;
        const int count = ppdCollect2(ppd.get(), section, 0.0f, &choices);
        for (int i = 0; i < count; ++i)
            if (const auto hw = hwResolutionIn(choices[i]->code)) {
                found.hw = hw;
                found.byDefault = !asked(*choices[i], numOptions, options);
            }
        std::free(choices);
    }
    if (found.hw)
        return found;
    if (const ppd_choice_t* choice = ppdFindMarkedChoice(ppd.get(), "Resolution")) {
        found.resolutionChoice = choice->choice;
        found.byDefault = !asked(*choice, numOptions, options);
    }
    return found;
}

#pragma GCC diagnostic pop

std::optional<QByteArrayList> Ppd::choicesOf(const QByteArray& keyword) const
{
    const auto named = [&](const Entry& entry) {
        return (entry.keyword == "OpenUI" || entry.keyword == "JCLOpenUI") &&
               entry.option.mid(1).compare(keyword, Qt::CaseInsensitive) == 0;
    };
    const auto ui = std::find_if(entries_.begin(), entries_.end(), named);
    if (ui == entries_.end())
        return std::nullopt;
    const QByteArray option = ui->option.mid(1);
    QByteArrayList choices;
    for (const Entry& entry : entries_)
        if (entry.keyword == option && !entry.option.isEmpty() && !choices.contains(entry.option))
            choices << entry.option;
    return choices;
}

bool Ppd::madeForDriverless() const
{
    // The file name libcups gives every PPD it makes from a printer's IPP attributes.
    const Entry* file = find("PCFileName");
    return file && file->value == "ippeve.ppd";
}

}  // namespace cups
