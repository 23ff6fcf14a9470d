// hb7210ctl print: a data file's printout as a PDF file, without a window.
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/verbs.h"
#include "data/data_file.h"
#include "data/printout.h"
#include "lang/messages.h"
#include "lang/print_texts.h"
#include "print/printout_pages.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl print FILE -o OUT.pdf [--items ITEMS] [--group A-F|all]\n"
    "                       [--range START-END] [--page a4|letter]\n"
    "Opens FILE as the program would and writes its printout to OUT.pdf, in the language of\n"
    "--lang: the title, model, band, file name and today's date, then the chosen items.\n"
    "  --items  comma-separated, any of channels, options, local (default: all three). The\n"
    "           radio information is not offered: the command line has read none from a radio.\n"
    "  --group  the channel group to print, A to F, or all (default).\n"
    "  --range  the channel numbers to print, e.g. 1-20 (default 1-60).\n"
    "  --page   a4 (default) or letter, portrait.\n"
    "Wrong items, groups, ranges or pages exit with 2, a FILE that does not open gives the\n"
    "program's message and 1; OUT.pdf is then left as it was.\n";

// The items the command line can print, by the names it takes.
bool readItems(std::string_view list, PrintChoice& choice, std::string& unknown) {
    clearAll(choice);
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "channels") {
            choice.channels = true;
        } else if (name == "options") {
            choice.options = true;
        } else if (name == "local") {
            choice.local = true;
        } else if (!name.empty()) {
            unknown = std::string(name);
            return false;
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return true;
}

std::optional<int> groupOf(std::string_view name) {
    if (name == "all" || name == "ALL") return kAllGroups;
    if (name.size() == 1) {
        const char c = static_cast<char>(name[0] & ~0x20);  // either case
        if (c >= 'A' && c <= 'F') return c - 'A';
    }
    return std::nullopt;
}

std::optional<PaperSize> paperOf(std::string_view name) {
    if (name == "a4" || name == "A4") return PaperSize::A4;
    if (name == "letter" || name == "Letter") return PaperSize::Letter;
    return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), ec) && !ec;
}

}  // namespace

int runPrint(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    const Lang lang = session.lang();
    const auto refuse = [&](const Text& text, std::string_view what = {}) {
        std::string problem(text.in(lang));
        if (!what.empty()) problem += " " + std::string(what);
        return usageError(session, problem, kUsage);
    };

    PrintChoice choice;
    std::optional<std::string> input, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue =
            a == "-o" || a == "--items" || a == "--group" || a == "--range" || a == "--page";
        if (takesValue && i + 1 >= args.size())
            return usageError(session, a + " needs a value", kUsage);
        if (a == "-o") {
            output = args[++i];
        } else if (a == "--items") {
            std::string unknown;
            if (!readItems(args[++i], choice, unknown)) return refuse(print::UnknownItem, unknown);
        } else if (a == "--group") {
            const auto group = groupOf(args[++i]);
            if (!group) return refuse(print::UnknownGroup, args[i]);
            choice.group = *group;
        } else if (a == "--range") {
            const std::string& range = args[++i];
            const std::size_t dash = range.find('-', 1);
            const ChoiceProblem p =
                dash == std::string::npos
                    ? ChoiceProblem::RangeOutside
                    : readRange(std::string_view(range).substr(0, dash),
                                std::string_view(range).substr(dash + 1), choice);
            if (p != ChoiceProblem::None) return usageError(session, problemText(p, lang), kUsage);
        } else if (a == "--page") {
            const auto paper = paperOf(args[++i]);
            if (!paper) return refuse(print::UnknownPaper, args[i]);
            choice.paper = *paper;
        } else if (!input && (a.empty() || a[0] != '-')) {
            input = a;
        } else {
            return usageError(session, "unexpected argument \"" + a + "\"", kUsage);
        }
    }
    if (!input) return usageError(session, "FILE is missing", kUsage);
    if (!output || output->empty()) return usageError(session, "-o OUT.pdf is missing", kUsage);
    if (const ChoiceProblem p = checkChoice(choice, false); p != ChoiceProblem::None)
        return usageError(session, problemText(p, lang), kUsage);
    // The printout never takes the place of the data it was made from.
    if (sameFile(*input, *output)) return refuse(print::OutputIsInput);

    const OpenResult opened = session.commands.openDataFile(*input);
    if (opened != OpenResult::Opened) return exitCodeOf(opened);

    const Printout printout = buildPrintout(
        {session.app.doc.CurData, session.app.id, nullptr, *input, session.clock().today(), lang},
        choice);
    if (!savePrintoutPdf(printout, choice.paper, *output)) {
        session.prompter.tell(msg::FileError.in(lang));
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace hb
