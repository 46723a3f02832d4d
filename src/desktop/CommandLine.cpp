#include "desktop/CommandLine.h"

#include "desktop/Version.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

namespace desktop {

namespace {

constexpr std::string_view shortUsage =
    "Usage: brivelo [--profile FILE]\n"
    "       brivelo --print FILE|- [--csv] [--printer NAME[/INSTANCE]] [--output FILE.pdf]\n"
    "               [--profile FILE]\n"
    "       brivelo --calibration-sheet check|envelope [--orientation vertical|horizontal]\n"
    "               [--printer NAME[/INSTANCE]] [--profile FILE]\n"
    "       brivelo --help | --version\n";

constexpr std::string_view help =
    "Fills in a bank check and a matching envelope and prints them on the\n"
    "default printer. Without options it opens the wizard.\n"
    "\n"
    "  --print FILE          print the check and/or envelope that the data file\n"
    "                        FILE (- for standard input) describes, with the saved\n"
    "                        layout, and exit; no window, no display needed.\n"
    "                        A FILE ending in .csv is a table of payments: one row\n"
    "                        each, all the checks first, then all the envelopes\n"
    "  --csv                 read the --print FILE as a table whatever its name\n"
    "  --printer NAME[/INSTANCE]\n"
    "                        send every document of the run to that CUPS destination\n"
    "  --output FILE.pdf     write the run's documents as the pages of one PDF, each\n"
    "                        laid out for the printer it would go to; print nothing\n"
    "  --calibration-sheet check|envelope\n"
    "                        print one page that shows, with rulers, where each text\n"
    "                        of that layout prints, and exit\n"
    "  --orientation vertical|horizontal\n"
    "                        the calibration sheet's orientation (vertical)\n"
    "  --profile FILE        use the layout profile FILE instead of the usual one\n"
    "  -h, --help            show this help and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "The data file for --print:\n"
    "  [Check]     Payee, Date, Amount, AmountInWords, Memo, Orientation\n"
    "  [Envelope]  SenderName, SenderAddress1..3, ReceiverName, ReceiverAddress1..3,\n"
    "              Orientation\n"
    "A section that is there is printed; a text not given prints nothing, but the\n"
    "date, which is today's. Orientation is vertical (the default) or horizontal.\n"
    "An empty AmountInWords is spelt out from the Amount.\n"
    "The table's first row names its columns with these keys (CheckOrientation,\n"
    "EnvelopeOrientation for the Orientations). A row prints its check when it gives\n"
    "a payee, amount, amount in words or memo, its envelope when it gives a receiver.\n"
    "Each document writes a line to standard output, tab-separated: row, check or\n"
    "envelope, printer, job id (or page of --output), payee or receiver, amount.\n"
    "\n"
    "The profile's [Printer Correction] section moves every text of a document:\n"
    "  Check_Offset_X, Check_Offset_Y, Envelop_Offset_X, Envelop_Offset_Y\n"
    "                        millimetres across and down, may be negative\n"
    "  Scale=printer         the fixed factors (the default)\n"
    "  Scale=true-size       a designer pixel is 1/96 inch on paper, counted from\n"
    "                        the paper's corner; [Stock] gives the stock's size\n"
    "The profile's [Printers] section: Check=, Envelop= name each document's CUPS\n"
    "destination (NAME or NAME/INSTANCE); absent: the default printer.\n"
    "[Amount In Words]: Language= (en), Pattern= ({words} and {cents}/100).\n"
    "\n"
    "Exit status: 0 done, 1 a printer error, 2 a wrong command line or data file.\n"
    "The layout is kept in $XDG_CONFIG_HOME/brivelo/briveloprofile.ini\n"
    "(~/.config/brivelo/ by default). See brivelo(1).\n";

// Qt's own options, which QApplication takes off the command line itself.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"-platform", true},     {"-platformpluginpath", true}, {"-platformtheme", true},
    {"-plugin", true},       {"-qwindowgeometry", true},    {"-qwindowicon", true},
    {"-qwindowtitle", true}, {"-reverse", false},           {"-session", true},
    {"-style", true},        {"-stylesheet", true},         {"-widgetcount", false},
    {"-display", true},      {"-geometry", true},
};

struct Answer {
    std::string text;  // for standard output
};
struct Refusal {
    std::string reason;  // for standard error, before the usage
};
using Outcome = std::variant<std::monostate, Answer, Refusal>;

// Reads the arguments one by one; an option's value is the next argument or follows "=".
class Reader {
public:
    Reader(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

    Outcome read(CommandLine& request)
    {
        bool orientationGiven = false;
        bool tableGiven = false;
        while (next_ < argc_) {
            const std::string_view argument = argv_[next_++];
            const std::size_t equals = argument.find('=');
            const std::string_view name =
                argument.starts_with("--") ? argument.substr(0, equals) : argument;
            if (argument.starts_with("--") && equals != std::string_view::npos)
                inlineValue_ = argument.substr(equals + 1);
            else
                inlineValue_.reset();

            if (argument == "--help" || argument == "-h")
                return Answer{std::string(shortUsage).append("\n").append(help)};
            if (argument == "--version")
                return Answer{std::string("Brivelo " BRIVELO_VERSION "\n")};
            if (name == "--print") {
                if (!setMode(request, CommandLine::Mode::Print))
                    return Refusal{"--print and --calibration-sheet exclude each other"};
                const auto file = value(name);
                if (!file)
                    return Refusal{"--print needs a data file (- for standard input)"};
                request.dataFile = QByteArray(file->data(), qsizetype(file->size()));
            } else if (name == "--csv" && !inlineValue_) {
                request.table = true;
                tableGiven = true;
            } else if (name == "--printer" || name == "--output") {
                const auto text = value(name);
                if (!text || text->empty())
                    return Refusal{std::string(name) +
                                   (name == "--printer" ? " needs a printer: NAME or NAME/INSTANCE"
                                                        : " needs a file")};
                (name == "--printer" ? request.printer : request.output) =
                    QByteArray(text->data(), qsizetype(text->size()));
            } else if (name == "--calibration-sheet") {
                if (!setMode(request, CommandLine::Mode::CalibrationSheet))
                    return Refusal{"--print and --calibration-sheet exclude each other"};
                const auto document = value(name);
                if (document != "check" && document != "envelope")
                    return Refusal{"--calibration-sheet needs check or envelope"};
                request.envelope = document == "envelope";
            } else if (name == "--orientation") {
                const auto orientation = value(name);
                if (orientation != "vertical" && orientation != "horizontal")
                    return Refusal{"--orientation needs vertical or horizontal"};
                request.horizontally = orientation == "horizontal";
                orientationGiven = true;
            } else if (name == "--profile") {
                const auto file = value(name);
                if (!file || file->empty())
                    return Refusal{"--profile needs a file"};
                request.profile = QByteArray(file->data(), qsizetype(file->size()));
            } else if (!skipQtOption(argument)) {
                if (argument.starts_with("-") && argument.size() > 1)
                    return Refusal{"unknown option " + std::string(argument)};
                return Refusal{"unexpected argument " + std::string(argument)};
            }
        }
        if (orientationGiven && request.mode != CommandLine::Mode::CalibrationSheet)
            return Refusal{"--orientation goes with --calibration-sheet"};
        if (tableGiven && request.mode != CommandLine::Mode::Print)
            return Refusal{"--csv goes with --print"};
        if (!request.output.isEmpty() && request.mode != CommandLine::Mode::Print)
            return Refusal{"--output goes with --print"};
        if (!request.printer.isEmpty() && request.mode == CommandLine::Mode::Wizard)
            return Refusal{"--printer goes with --print or --calibration-sheet"};
        if (request.dataFile.toLower().endsWith(".csv"))
            request.table = true;
        return std::monostate{};
    }

private:
    static bool setMode(CommandLine& request, CommandLine::Mode mode)
    {
        if (request.mode != CommandLine::Mode::Wizard && request.mode != mode)
            return false;
        request.mode = mode;
        return true;
    }

    // The option's value: after "=", else the next argument; nothing when there is none.
    std::optional<std::string_view> value(std::string_view)
    {
        if (inlineValue_)
            return inlineValue_;
        if (next_ >= argc_)
            return std::nullopt;
        return std::string_view(argv_[next_++]);
    }

    // Whether the argument is one of Qt's options (its value skipped too).
    bool skipQtOption(std::string_view argument)
    {
        for (const QtOption& option : QtOptions) {
            const std::string_view name = option.name;
            if (argument == name) {
                if (option.takesValue && next_ < argc_)
                    ++next_;
                return true;
            }
            if (option.takesValue && argument.starts_with(name) && argument.size() > name.size() &&
                argument[name.size()] == '=')
                return true;
        }
        return false;
    }

    int argc_;
    const char* const* argv_;
    int next_ = 1;
    std::optional<std::string_view> inlineValue_;
};

// Writes the text; a lost one (closed or full stream) must not look like success.
bool write(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char* argv[], CommandLine& request)
{
    const Outcome outcome = Reader(argc, argv).read(request);
    if (const auto* answer = std::get_if<Answer>(&outcome))
        return write(stdout, answer->text) ? 0 : 1;
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
        write(stderr, "brivelo: " + refusal->reason + "\n" + std::string(shortUsage) +
                          "Try 'brivelo --help' for more.\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace desktop
