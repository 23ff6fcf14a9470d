// hb7210ctl diff: the differences between two data files, field by field.
#include <algorithm>
#include <ostream>

#include "cli/verbs.h"
#include "data/exchange_words.h"
#include "data/record_diff.h"
#include "data/record_file.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Lists the differences between two data files field by field, with the record's field\n"
    "names and display values, one \"field: A -> B\" line each. Channels are matched by group\n"
    "and channel number (Ch[A][5] is channel 5 of group A), so the order of the slots makes no\n"
    "difference; free slots are left out.\n"
    "  --json          an array of {\"field\", \"a\", \"b\", \"unsavedChange\"} instead\n"
    "  --changes-only  only the differences that count as unsaved changes in the program\n"
    "                  (tones, fine offsets, option words above 44 and the carried blocks do not)\n"
    "exit status: 0 the same, 1 different, 2 wrong usage or a file that does not open\n";

constexpr cmdline::Option kJsonOption{.name = "--json"};
constexpr cmdline::Option kChangesOnlyOption{.name = "--changes-only"};
constexpr cmdline::Option kOptions[] = {kJsonOption, kChangesOnlyOption};

// A file that does not open is trouble, not a difference: a script must not take it for one.
constexpr int kExitTrouble = 2;

// Each file is read through readRecordOfFile with the session's prompter. A failure returns status
// 2 before anything is compared, and B is not read at all when A fails.
int run(CliSession& session, const cmdline::Parsed& args) {
    const auto a = readRecordOfFile(session.app, session.prompter, args.operands[0]);
    if (!a) return kExitTrouble;
    const auto b = readRecordOfFile(session.app, session.prompter, args.operands[1]);
    if (!b) return kExitTrouble;
    std::vector<FieldDifference> differences = diffRecords(*a, *b);
    // The filter runs after the diff, so with --changes-only the exit status counts only the kept
    // differences. For example, two files that differ only in a tone give an empty list and status
    // 0.
    if (args.has(kChangesOnlyOption))
        std::erase_if(differences, [](const FieldDifference& d) { return !d.unsavedChange; });

    if (args.has(kJsonOption)) {
        session.io.out << differencesToJson(differences);
    } else {
        for (const FieldDifference& d : differences)
            session.io.out << differenceLine(d, session.lang()) << '\n';
    }
    // The output is flushed before the stream is tested, so a write to standard output that failed
    // ends with 2. Without this, the result could read as "same" or "different" although the
    // listing never arrived.
    session.io.out.flush();
    if (!session.io.out) return kExitTrouble;
    // An empty list means the same files (0). Any remaining difference gives kExitFailed, which
    // this verb's text presents as 1 "different".
    return differences.empty() ? kExitOk : kExitFailed;
}

}  // namespace

const Verb kDiffVerb{
    .name = "diff",
    .summary = "list the differences between two data files",
    .options = kOptions,
    .operands = {.name = "A.dat B.dat", .count = 2, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
};

}  // namespace hb
