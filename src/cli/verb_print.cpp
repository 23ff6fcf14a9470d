// hb7210ctl print: a data file's printout as a PDF file, without a window.
#include <optional>
#include <ostream>

#include "cli/exchange_args.h"
#include "data/printout.h"
#include "lang/messages.h"
#include "lang/print_texts.h"
#include "print/printout_pages.h"

namespace hb {

// Declared ahead so that run can name this verb in its usage errors before the definition at the
// end of the file.
extern const Verb kPrintVerb;

namespace {

constexpr std::string_view kText =
    "Opens FILE as the program would and writes its printout to OUT.pdf, in the language of\n"
    "--lang: the title, model, band, file name and today's date, then the chosen items.\n"
    "  --items  comma-separated, any of channels, options, local (default: all three). The\n"
    "           radio information is not offered: the command line has read none from a radio.\n"
    "  --group  the channel group to print, A to F, or all (default).\n"
    "  --range  the channel numbers to print, e.g. 1-20 (default 1-60).\n"
    "  --page   a4 (default) or letter, portrait.\n"
    "Wrong items, groups, ranges or pages exit with 2, a FILE that does not open gives the\n"
    "program's message and 1; OUT.pdf is then left as it was.\n";

// Their values are checked by the verb, whose messages follow the language of the session.
constexpr cmdline::Option kItemsOption{.name = "--items", .valueName = "ITEMS"};
// This --group has no parser rule, unlike the shared group option, so "all" and wrong names reach
// run and get the session-language message.
constexpr cmdline::Option kGroupChoiceOption{.name = "--group", .valueName = "A-F|all"};
constexpr cmdline::Option kRangeOption{.name = "--range", .valueName = "START-END"};
constexpr cmdline::Option kPageOption{.name = "--page", .valueName = "a4|letter"};
constexpr cmdline::Option kOptions[] = {kOutputOption, kItemsOption, kGroupChoiceOption,
                                        kRangeOption, kPageOption};

// The items the command line can print, by the names it takes.
bool readItems(std::string_view list, PrintChoice& choice, std::string& unknown) {
    // Everything is cleared first, so the list names exactly what is printed: "options" prints the
    // options alone. Empty names from ",," or a trailing comma are skipped, and an empty list
    // leaves nothing chosen for checkChoice to judge.
    clearAll(choice);
    while (!list.empty()) {
        // For "channels,local", the first pass takes "channels" and leaves "local". The second
        // pass finds no comma, so substr takes the whole rest and the list becomes empty.
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "channels") {
            choice.channels = true;
        } else if (name == "options") {
            choice.options = true;
        } else if (name == "local") {
            choice.local = true;
        } else if (!name.empty()) {
            // Stops at the first unknown name and reports it alone. Names seen before it have
            // already been set, but the caller refuses the verb anyway.
            unknown = std::string(name);
            return false;
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return true;
}

std::optional<PaperSize> paperOf(std::string_view name) {
    // Only the all-lowercase and the capitalised spellings are accepted, so "A4" works and
    // "LETTER" is refused.
    if (name == "a4" || name == "A4") return PaperSize::A4;
    if (name == "letter" || name == "Letter") return PaperSize::Letter;
    return std::nullopt;
}

int run(CliSession& session, const cmdline::Parsed& args) {
    const Lang lang = session.lang();
    // Joins the message and, when given, the offending value with a space, then reports them as a
    // usage error of this verb.
    const auto refuse = [&](std::string_view text, std::string_view what = {}) {
        std::string problem(text);
        if (!what.empty()) problem += " " + std::string(what);
        return verbUsageError(session, kPrintVerb, problem);
    };

    // Without --items the choice keeps the items it is constructed with; the help text promises
    // all three.
    PrintChoice choice;
    if (const auto items = args.value(kItemsOption)) {
        std::string unknown;
        if (!readItems(*items, choice, unknown))
            return refuse(print::UnknownItem.in(lang), unknown);
    }
    if (const auto name = args.value(kGroupChoiceOption)) {
        const auto group = parseGroupArg(*name);
        if (!group) return refuse(print::UnknownGroup.in(lang), *name);
        choice.group = *group;
    }
    if (const auto range = args.value(kRangeOption)) {
        // The search starts at index 1, so a dash in the first place is kept with the start. For
        // "1-20" the dash is at 1, giving "1" and "20". A value without a later dash, such as "5",
        // is refused as RangeOutside.
        const std::size_t dash = range->find('-', 1);
        const ChoiceProblem p = dash == std::string::npos
                                    ? ChoiceProblem::RangeOutside
                                    : readRange(std::string_view(*range).substr(0, dash),
                                                std::string_view(*range).substr(dash + 1), choice);
        if (p != ChoiceProblem::None) return refuse(problemText(p, lang));
    }
    if (const auto name = args.value(kPageOption)) {
        const auto paper = paperOf(*name);
        if (!paper) return refuse(print::UnknownPaper.in(lang), *name);
        choice.paper = *paper;
    }
    // The whole choice is checked before FILE is opened. A wrong choice therefore exits with 2 and
    // leaves OUT.pdf untouched.
    if (const ChoiceProblem p = checkChoice(choice, false); p != ChoiceProblem::None)
        return refuse(problemText(p, lang));
    const std::string& input = args.operands.front();
    const std::string output = *args.value(kOutputOption);

    // The file is opened only once every option is valid. An open that fails returns its own
    // status, and no PDF is written.
    const OpenResult opened = session.commands.openDataFile(input);
    if (opened != OpenResult::Opened) return exitCodeOf(opened);

    // The printout is built from the opened record and the model identity. It also takes the input
    // name exactly as given, today's date from the session clock and the session language.
    const Printout printout = buildPrintout(
        {session.app.doc.CurData, session.app.id, nullptr, input, session.clock().today(), lang},
        choice);
    // A PDF that cannot be saved is told with the generic file-error text, without a reason, and
    // gives 1.
    if (!savePrintoutPdf(printout, choice.paper, output)) {
        session.prompter.tell(msg::FileError.in(lang));
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

const Verb kPrintVerb{
    .name = "print",
    .summary = "write a data file's printout as a PDF file",
    .options = kOptions,
    .operands = {.name = "FILE", .count = 1, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
    .laysOutText = true,
};

}  // namespace hb
