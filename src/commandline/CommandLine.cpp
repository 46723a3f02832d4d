#include "commandline/CommandLine.h"

#include "commandline/Version.h"
#include "printing/PrintData.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <span>
#include <variant>

namespace commandline {

namespace {

// The texts are translated where they are used; the option names, their values and the
// data file's keys in them stay as they are typed.
constexpr const char* ShortUsage = QT_TRANSLATE_NOOP(
    "commandline",
    "Usage: brivelo [--profile FILE]\n"
    "       brivelo --print FILE|- [--csv] [--csv-separator ,|;|tab]\n"
    "               [--ignore-column NAME]... [--printer NAME[/INSTANCE]]\n"
    "               [--output FILE.pdf] [--first-slot N] [--profile FILE]\n"
    "       brivelo --calibration-sheet check|envelope [--orientation vertical|horizontal]\n"
    "               [--printer NAME[/INSTANCE]] [--profile FILE]\n"
    "       brivelo --register [FILE] [--csv] [--positive-pay FROM..TO]\n"
    "       brivelo --next-check N | --void N [--reason TEXT] | --reprint N\n"
    "       brivelo --stock-formats\n"
    "       brivelo --help | --version\n");

// %1: the data file's keys.
constexpr const char* Help = QT_TRANSLATE_NOOP(
    "commandline",
    "Fills in a bank check and a matching envelope and prints them on the\n"
    "default printer. Without options it opens the wizard.\n"
    "\n"
    "  --print FILE          print the check and/or envelope that the data file\n"
    "                        FILE (- for standard input) describes, with the saved\n"
    "                        layout, and exit; no window, no display needed.\n"
    "                        A FILE ending in .csv is a table of payments: one row\n"
    "                        each, all the checks first, then all the envelopes\n"
    "  --csv                 read the --print FILE as a table whatever its name\n"
    "  --csv-separator ,|;|tab\n"
    "                        the table's separator (else the one its header row uses)\n"
    "  --ignore-column NAME  skip the table's column NAME (may be given again)\n"
    "  --printer NAME[/INSTANCE]\n"
    "                        send every document of the run to that CUPS destination\n"
    "  --output FILE.pdf     write the run's documents as the pages of one PDF, each\n"
    "                        laid out for the printer it would go to (with no\n"
    "                        spooler: on the stock's format or the locale's paper);\n"
    "                        print nothing\n"
    "  --first-slot N        begin the first sheet at its slot N (the rest of a\n"
    "                        partly used sheet of the [Stock] format)\n"
    "  --stock-formats       list the stock formats and any format file that is wrong\n"
    "  --calibration-sheet check|envelope\n"
    "                        print one page that shows, with rulers, where each text\n"
    "                        of that layout prints, and exit\n"
    "  --orientation vertical|horizontal\n"
    "                        the calibration sheet's orientation (vertical)\n"
    "  --profile FILE        use the layout profile FILE instead of the usual one\n"
    "  --register [FILE]     alone: list the register of the documents handed to the\n"
    "                        spooler, tab-separated (--csv: as CSV); with another\n"
    "                        option: use the register FILE instead of the usual one\n"
    "  --again               print the table's rows that the register holds as\n"
    "                        handed over again, as new payments\n"
    "  --next-check N        the number of the next check in the printer\n"
    "  --void N              mark check N void (--reason TEXT says why)\n"
    "  --reprint N           print check N's payment again on the next number and\n"
    "                        void N\n"
    "  --positive-pay FROM..TO\n"
    "                        with --register: the checks issued and voided from\n"
    "                        FROM to TO (YYYY-MM-DD) as CSV for the bank\n"
    "  -h, --help            show this help and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "The data file for --print:\n"
    "%1"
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
    "The register is kept in $XDG_DATA_HOME/brivelo/register.sqlite\n"
    "(~/.local/share/brivelo/ by default).\n"
    "The layout is kept in $XDG_CONFIG_HOME/brivelo/briveloprofile.ini\n"
    "(~/.config/brivelo/ by default). See brivelo(1).\n");

// A text in the locale's language, for a terminal in its encoding.
QByteArray said(const char* source)
{
    return QCoreApplication::translate("commandline", source).toLocal8Bit();
}

// An argument's bytes as they were typed (see answerCommandLine).
QByteArray bytes(const QString& text)
{
    return text.toLatin1();
}

// A sentence in the locale's language with the typed argument for its %1, as the very
// bytes typed: they need be no text in the locale's encoding.
QByteArray saidWith(const char* source, const QString& argument)
{
    QString sentence = QCoreApplication::translate("commandline", source);
    if (!sentence.contains(QLatin1String("%1")))  // a translation that lost it: the English
        sentence = QString::fromLatin1(source);
    const qsizetype at = sentence.indexOf(QLatin1String("%1"));
    return sentence.first(at).toLocal8Bit() + bytes(argument) +
           sentence.sliced(at + 2).toLocal8Bit();
}

// The help, with the data file's keys as the printed texts' rows give them.
QByteArray helpText()
{
    return QCoreApplication::translate("commandline", Help)
        .arg(printing::dataFileKeyList())
        .toLocal8Bit();
}

// An option as the parser is told of it.
struct Option {
    const char* name;
    const char* value;  // its value's name, or the values it takes ("a|b"); none: a switch
    const char* refusal;  // when the value is missing, empty or not one the option takes
};

// The program's options. A new one is a row here, its lines in the help above, and what
// it does in read(); `update_translations` then asks for its words in each language.
constexpr Option Options[] = {
    {"print", "FILE",
     QT_TRANSLATE_NOOP("commandline", "--print needs a data file (- for standard input)")},
    {"csv", nullptr, nullptr},
    {"csv-separator", ",|;|tab",
     QT_TRANSLATE_NOOP("commandline", "--csv-separator needs , or ; or tab")},
    {"ignore-column", "NAME",
     QT_TRANSLATE_NOOP("commandline", "--ignore-column needs a column's name")},
    {"printer", "NAME[/INSTANCE]",
     QT_TRANSLATE_NOOP("commandline", "--printer needs a printer: NAME or NAME/INSTANCE")},
    {"output", "FILE.pdf", QT_TRANSLATE_NOOP("commandline", "--output needs a file")},
    {"calibration-sheet", "check|envelope",
     QT_TRANSLATE_NOOP("commandline", "--calibration-sheet needs check or envelope")},
    {"orientation", "vertical|horizontal",
     QT_TRANSLATE_NOOP("commandline", "--orientation needs vertical or horizontal")},
    {"profile", "FILE", QT_TRANSLATE_NOOP("commandline", "--profile needs a file")},
    {"register", nullptr, nullptr},
    {"register-file", "FILE", QT_TRANSLATE_NOOP("commandline", "--register needs a file")},
    {"again", nullptr, nullptr},
    {"first-slot", "N",
     QT_TRANSLATE_NOOP("commandline", "--first-slot needs a slot (a whole number from 1)")},
    {"stock-formats", nullptr, nullptr},
    {"next-check", "N", QT_TRANSLATE_NOOP("commandline", "--next-check needs a check number")},
    {"void", "N", QT_TRANSLATE_NOOP("commandline", "--void needs a check number")},
    {"reason", "TEXT", QT_TRANSLATE_NOOP("commandline", "--reason needs a text")},
    {"reprint", "N", QT_TRANSLATE_NOOP("commandline", "--reprint needs a check number")},
    {"positive-pay", "FROM..TO",
     QT_TRANSLATE_NOOP("commandline", "--positive-pay needs a range of dates: FROM..TO")},
    {"help", nullptr, nullptr},
    {"h", nullptr, nullptr},
    {"version", nullptr, nullptr},
};

// Qt's own options, which QApplication takes off the command line once it starts. The
// command line is read before that (--help and the jobs need no display), so the parser
// is told of them as well and they are passed over here. Qt keeps this list inside
// QGuiApplication and QApplication, with no way to ask for it.
constexpr Option QtOptions[] = {
    {"platform", "name", nullptr},        {"platformpluginpath", "path", nullptr},
    {"platformtheme", "name", nullptr},   {"plugin", "name", nullptr},
    {"qwindowgeometry", "size", nullptr}, {"qwindowicon", "file", nullptr},
    {"qwindowtitle", "title", nullptr},   {"reverse", nullptr, nullptr},
    {"session", "id", nullptr},           {"style", "name", nullptr},
    {"stylesheet", "file", nullptr},      {"widgetcount", nullptr, nullptr},
    {"display", "name", nullptr},         {"geometry", "size", nullptr},
};

struct Answer {
    QByteArray text;  // for standard output
};
struct Refusal {
    QByteArray reason;  // for standard error, before the usage
};
using Outcome = std::variant<std::monostate, Answer, Refusal>;

// The argument that gave the parser an option it does not know, as it was typed.
QString unknownArgument(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.sliced(1)) {
        if (!argument.startsWith(u'-'))
            continue;
        const QString option = argument.sliced(argument.startsWith(u"--") ? 2 : 1);
        if (option.section(u'=', 0, 0) == name)
            return argument;
    }
    return QLatin1Char('-') + name;
}

// Whether the option takes the value: any but an empty one, or one of those it lists.
bool takes(const Option& option, const QString& value)
{
    const QStringList values = QString::fromLatin1(option.value).split(u'|');
    return !value.isEmpty() && (values.size() == 1 || values.contains(value));
}

// The first of the program's own options whose value is missing (the command line ended
// first), empty, or not one the option takes.
const Option* refusedValue(const QCommandLineParser& parser)
{
    for (const Option& option : Options) {
        if (!option.value)
            continue;
        const QString name = QLatin1String(option.name);
        const QStringList values = parser.values(name);
        if (values.size() < parser.optionNames().count(name) ||
            !std::all_of(values.begin(), values.end(),
                         [&](const QString& value) { return takes(option, value); }))
            return &option;
    }
    return nullptr;
}

// The options that go only with a job, and the jobs each goes with.
struct JobOption {
    const char* name;
    CommandLine::Mode with;
    CommandLine::Mode orWith;
    const char* refusal;
};
constexpr JobOption JobOptions[] = {
    {"orientation", CommandLine::Mode::CalibrationSheet, CommandLine::Mode::CalibrationSheet,
     QT_TRANSLATE_NOOP("commandline", "--orientation goes with --calibration-sheet")},
    {"csv", CommandLine::Mode::Print, CommandLine::Mode::Register,
     QT_TRANSLATE_NOOP("commandline", "--csv goes with --print or --register")},
    {"csv-separator", CommandLine::Mode::Print, CommandLine::Mode::Print,
     QT_TRANSLATE_NOOP("commandline", "--csv-separator goes with --print")},
    {"ignore-column", CommandLine::Mode::Print, CommandLine::Mode::Print,
     QT_TRANSLATE_NOOP("commandline", "--ignore-column goes with --print")},
    {"again", CommandLine::Mode::Print, CommandLine::Mode::Print,
     QT_TRANSLATE_NOOP("commandline", "--again goes with --print")},
    {"first-slot", CommandLine::Mode::Print, CommandLine::Mode::Print,
     QT_TRANSLATE_NOOP("commandline", "--first-slot goes with --print")},
    {"reason", CommandLine::Mode::Void, CommandLine::Mode::Void,
     QT_TRANSLATE_NOOP("commandline", "--reason goes with --void")},
    {"positive-pay", CommandLine::Mode::Register, CommandLine::Mode::Register,
     QT_TRANSLATE_NOOP("commandline", "--positive-pay goes with --register")},
    {"output", CommandLine::Mode::Print, CommandLine::Mode::Print,
     QT_TRANSLATE_NOOP("commandline", "--output goes with --print")},
    {"printer", CommandLine::Mode::Print, CommandLine::Mode::CalibrationSheet,
     QT_TRANSLATE_NOOP("commandline", "--printer goes with --print or --calibration-sheet")},
    {"printer", CommandLine::Mode::Reprint, CommandLine::Mode::Reprint, nullptr},
};

// The refusal of the first option given without its job; nothing when there is none.
const char* misplaced(const QCommandLineParser& parser, CommandLine::Mode mode)
{
    // An option may have several rows: it is misplaced when none of them takes the mode.
    const auto takesMode = [mode](const char* name) {
        return std::any_of(std::begin(JobOptions), std::end(JobOptions), [&](const JobOption& o) {
            return qstrcmp(o.name, name) == 0 && (mode == o.with || mode == o.orWith);
        });
    };
    for (const JobOption& option : JobOptions)
        if (option.refusal && parser.isSet(QLatin1String(option.name)) && !takesMode(option.name))
            return option.refusal;
    return nullptr;
}

// Reads the command line with Qt's parser. Qt's own options are words after one dash
// (-platform, -style; Qt takes them after two as well), so every word after one dash is
// read as one option's name (-h too), and the program's own options may be written so as
// well. Of a repeated option, the last value counts (--ignore-column: each).
Outcome read(const QStringList& arguments, CommandLine& request)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const auto& table : {std::span<const Option>(Options), std::span<const Option>(QtOptions)})
        for (const Option& option : table)
            parser.addOption(QCommandLineOption(QLatin1String(option.name), QString(),
                                                QLatin1String(option.value)));
    const bool parsed = parser.parse(arguments);

    if (!parser.unknownOptionNames().isEmpty())
        return Refusal{
            saidWith(QT_TRANSLATE_NOOP("commandline", "unknown option %1"),
                     unknownArgument(arguments, parser.unknownOptionNames().constFirst()))};
    // A value refused in the program's words; anything else the parser refuses, in Qt's.
    if (const Option* option = refusedValue(parser))
        return Refusal{said(option->refusal)};
    // Qt's sentence, in Qt's translation, names only an option it knows: it is all text.
    if (!parsed)
        return Refusal{parser.errorText().toLocal8Bit()};
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("h")))
        return Answer{said(ShortUsage) + "\n" + helpText()};
    if (parser.isSet(QStringLiteral("version")))
        return Answer{QByteArray("Brivelo " BRIVELO_VERSION "\n")};
    if (!parser.positionalArguments().isEmpty())
        return Refusal{saidWith(QT_TRANSLATE_NOOP("commandline", "unexpected argument %1"),
                                parser.positionalArguments().constFirst())};
    const QString print = QStringLiteral("print");
    const QString sheet = QStringLiteral("calibration-sheet");
    if (parser.isSet(print) && parser.isSet(sheet))
        return Refusal{said(QT_TRANSLATE_NOOP(
            "commandline", "--print and --calibration-sheet exclude each other"))};
    const QString voidOption = QStringLiteral("void");
    const QString reprint = QStringLiteral("reprint");
    const QString nextCheck = QStringLiteral("next-check");
    int registerJobs = 0;
    for (const QString& option : {print, sheet, voidOption, reprint})
        registerJobs += parser.isSet(option) ? 1 : 0;
    if (registerJobs > 1)
        return Refusal{said(QT_TRANSLATE_NOOP(
            "commandline",
            "--print, --calibration-sheet, --void and --reprint exclude each other"))};
    for (const QString& option : {nextCheck, voidOption, reprint}) {
        if (!parser.isSet(option))
            continue;
        bool number = false;
        const qint64 value = parser.value(option).toLongLong(&number);
        if (!number || value <= 0)
            return Refusal{QCoreApplication::translate(
                               "commandline", "--%1 needs a check number (a whole number above 0)")
                               .arg(option)
                               .toLocal8Bit()};
        if (option == nextCheck)
            request.nextCheck = value;
        else
            request.check = value;
    }
    if (parser.isSet(QStringLiteral("register")))
        request.mode = CommandLine::Mode::Register;
    if (request.nextCheck)
        request.mode = CommandLine::Mode::NextCheck;
    if (parser.isSet(voidOption))
        request.mode = CommandLine::Mode::Void;
    if (parser.isSet(reprint))
        request.mode = CommandLine::Mode::Reprint;

    if (parser.isSet(QStringLiteral("stock-formats")))
        request.mode = CommandLine::Mode::StockFormats;
    if (parser.isSet(print)) {
        request.mode = CommandLine::Mode::Print;
        request.dataFile = bytes(parser.value(print));
    }
    if (parser.isSet(sheet)) {
        request.mode = CommandLine::Mode::CalibrationSheet;
        request.envelope = parser.value(sheet) == QLatin1String("envelope");
    }
    if (request.mode == CommandLine::Mode::Wizard && parser.isSet(QStringLiteral("register-file")))
        request.mode = CommandLine::Mode::Register;
    if (const char* refusal = misplaced(parser, request.mode))
        return Refusal{said(refusal)};
    request.horizontally =
        parser.value(QStringLiteral("orientation")) == QLatin1String("horizontal");
    request.table =
        parser.isSet(QStringLiteral("csv")) || request.dataFile.toLower().endsWith(".csv");
    request.csvSeparator = bytes(parser.value(QStringLiteral("csv-separator")));
    for (const QString& column : parser.values(QStringLiteral("ignore-column")))
        request.ignoredColumns.append(bytes(column));
    request.printer = bytes(parser.value(QStringLiteral("printer")));
    request.output = bytes(parser.value(QStringLiteral("output")));
    request.profile = bytes(parser.value(QStringLiteral("profile")));
    request.registerFile = bytes(parser.value(QStringLiteral("register-file")));
    request.again = parser.isSet(QStringLiteral("again"));
    if (parser.isSet(QStringLiteral("first-slot"))) {
        bool number = false;
        request.firstSlot = parser.value(QStringLiteral("first-slot")).toInt(&number);
        if (!number || request.firstSlot < 1)
            return Refusal{said(QT_TRANSLATE_NOOP(
                "commandline", "--first-slot needs a slot (a whole number from 1)"))};
    }
    request.reason = parser.value(QStringLiteral("reason"));
    request.positivePay = parser.value(QStringLiteral("positive-pay"));
    if (!request.positivePay.isEmpty() &&
        !QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}\\.\\.\\d{4}-\\d{2}-\\d{2}$"))
             .match(request.positivePay)
             .hasMatch())
        return Refusal{said(QT_TRANSLATE_NOOP(
            "commandline",
            "--positive-pay needs a range of dates: FROM..TO (YYYY-MM-DD..YYYY-MM-DD)"))};
    return std::monostate{};
}

// --register takes a file when one follows it ("--register FILE", "--register=FILE"), and
// lists the register when none does: the parser is given the file as an option of its own.
QStringList withRegisterFile(const QStringList& arguments)
{
    QStringList read;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            return read + arguments.sliced(i);
        const bool option =
            argument == QLatin1String("--register") || argument == QLatin1String("-register");
        const bool withValue = argument.startsWith(QLatin1String("--register=")) ||
                               argument.startsWith(QLatin1String("-register="));
        if (withValue) {
            read << QStringLiteral("--register-file=") + argument.section(u'=', 1);
            continue;
        }
        if (option && i + 1 < arguments.size() && !arguments[i + 1].startsWith(u'-')) {
            read << QStringLiteral("--register-file=") + arguments[++i];
            continue;
        }
        read << argument;
    }
    return read;
}

// Writes the text; a lost one (closed or full stream) must not look like success.
bool write(std::FILE* stream, const QByteArray& text)
{
    const auto size = static_cast<std::size_t>(text.size());
    return std::fwrite(text.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

}  // namespace

// The command that prints the rest of a failed run: the command as typed, without
// --again (which would print the run's first documents again) and without --next-check
// and its number (which the run has used: the register would refuse it), each argument
// quoted for the shell where it needs it.
QString restCommand(const CommandLine& request)
{
    const auto isOption = [](const QString& argument, QLatin1String name) {
        return argument == QLatin1String("--") + name || argument == QLatin1String("-") + name;
    };
    QStringList words;
    for (qsizetype i = 0; i < request.arguments.size(); ++i) {
        const QString& argument = request.arguments[i];
        if (isOption(argument, QLatin1String("again")))
            continue;
        if (isOption(argument, QLatin1String("next-check"))) {
            ++i;  // and its number
            continue;
        }
        if (argument.startsWith(QLatin1String("--next-check=")) ||
            argument.startsWith(QLatin1String("-next-check=")))
            continue;
        const QString word = QFile::decodeName(argument.toLatin1());
        const bool plain = !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) {
            return c.isLetterOrNumber() || QStringLiteral("-_./=:,+@%").contains(c);
        });
        words << (plain ? word
                        : QLatin1Char('\'') +
                              QString(word).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                              QLatin1Char('\''));
    }
    return words.join(QLatin1Char(' '));
}

std::optional<int> answerCommandLine(int argc, char* argv[], CommandLine& request)
{
    // Latin-1 maps each byte to one character and back: a file name comes through exactly
    // as the system spells it, whatever its encoding.
    QStringList arguments{QStringLiteral("brivelo")};  // the parser passes over the first
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLatin1(argv[i]));
    request.arguments = arguments;
    arguments = withRegisterFile(arguments);
    const Outcome outcome = read(arguments, request);
    if (const auto* answer = std::get_if<Answer>(&outcome))
        return write(stdout, answer->text) ? 0 : 1;
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
        write(stderr, "brivelo: " + refusal->reason + "\n" + said(ShortUsage) +
                          said(QT_TRANSLATE_NOOP("commandline", "Try 'brivelo --help' for more.")) +
                          "\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace commandline
