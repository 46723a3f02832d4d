#include "cups/JobOptions.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace cups {
namespace {

struct Option {
    const char* name;
    const char* value;
};

// Set on every job, over the queue's defaults (which come with the destination's options,
// and which the scheduler would apply to a job that leaves them out) and the user's own.
// The page is a form's exact image, so nothing may scale it (print-scaling decides over
// fit-to-page and its old name fitplot, scaling and natural-scaling), put two on a sheet,
// mirror it, spend a form on a banner page, or leave it out. The PDF page already has the
// orientation it prints in: "portrait" lets the filters turn a landscape page the way the
// queue's driver says, as the layout expects; "landscape" or a reversed orientation would
// turn it once more, and without the filters' automatic turn ("nopdfAutoRotate", which
// libcups reads as pdfAutoRotate=false) a landscape page would not be turned onto the
// sheet at all. The document is one page: a range or set of pages other than all of it
// would print nothing.
constexpr Option PageKeeping[] = {
    {"print-scaling", "none"}, {"fit-to-page", "false"},    {"number-up", "1"},
    {"mirror", "false"},       {"job-sheets", "none,none"}, {"orientation-requested", "3"},
    {"landscape", "false"},    {"pdfAutoRotate", "true"},   {"page-ranges", "1"},
    {"page-set", "all"},
};

}  // namespace

JobOptions::JobOptions(const cups_dest_t& dest)
{
    for (int i = 0; i < dest.num_options; ++i)
        count_ = cupsAddOption(dest.options[i].name, dest.options[i].value, count_, &options_);
    for (const Option& option : PageKeeping)
        count_ = cupsAddOption(option.name, option.value, count_, &options_);
}

bool JobOptions::setsItself(const char* name)
{
    return std::any_of(
        std::begin(PageKeeping), std::end(PageKeeping),
        [name](const Option& option) { return std::strcmp(option.name, name) == 0; });
}

JobOptions::~JobOptions()
{
    cupsFreeOptions(count_, options_);
}

}  // namespace cups
