#pragma once
// The options every job carries so that the page prints exactly as laid out, whatever the
// queue's defaults or the user's lpoptions say: at 100 %, one page per sheet, unmirrored,
// without banner sheets, whole, and turned only the way the queue turns a landscape page.

#include <cups/cups.h>

namespace cups {

// The destination's options (the queue's defaults, the user's lpoptions and instance)
// with the page-keeping ones set over them; everything else the user chose stays.
class JobOptions {
public:
    explicit JobOptions(const cups_dest_t& dest);
    ~JobOptions();
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    // Whether the option is one of those set on every job.
    static bool setsItself(const char* name);

    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

}  // namespace cups
