#include "cups/JobOptions.h"

namespace platform {
namespace {

struct Option {
    const char* name;
    const char* value;
};

// Set on every job. The page is a form's exact image, so nothing may scale it (print-scaling
// decides over fit-to-page and its old name fitplot, scaling and natural-scaling), put two
// on a sheet, mirror it or spend a form on a banner page. The PDF page already has the
// orientation it prints in: "portrait" lets the filters turn a landscape page the way the
// queue's driver says, as the layout expects; "landscape" or a reversed orientation would
// turn it once more.
constexpr Option PageKeeping[] = {
    {"print-scaling", "none"}, {"fit-to-page", "false"},    {"number-up", "1"},
    {"mirror", "false"},       {"job-sheets", "none,none"}, {"orientation-requested", "3"},
};

// Dropped from the user's options: each turns the page against its layout whatever
// orientation-requested says ("landscape" rotates it again, "nopdfAutoRotate" keeps a
// landscape page from being turned onto the sheet at all).
constexpr const char* PageTurning[] = {"landscape", "nopdfAutoRotate"};

}  // namespace

JobOptions::JobOptions(const cups_dest_t& dest)
{
    for (int i = 0; i < dest.num_options; ++i)
        count_ = cupsAddOption(dest.options[i].name, dest.options[i].value, count_, &options_);
    for (const char* name : PageTurning)
        count_ = cupsRemoveOption(name, count_, &options_);
    for (const Option& option : PageKeeping)
        count_ = cupsAddOption(option.name, option.value, count_, &options_);
}

JobOptions::~JobOptions()
{
    cupsFreeOptions(count_, options_);
}

}  // namespace platform
