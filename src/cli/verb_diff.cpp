#include <algorithm>
#include <ostream>

#include "cli/verbs.h"
#include "data/exchange_words.h"
#include "data/record_diff.h"
#include "data/record_file.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl diff A.dat B.dat [--json] [--changes-only]\n"
    "Lists the differences between two data files field by field, with the record's field\n"
    "names and display values, one \"field: A -> B\" line each. Channels are matched by group\n"
    "and channel number (Ch[A][5] is channel 5 of group A), so the order of the slots makes no\n"
    "difference; free slots are left out.\n"
    "  --json          an array of {\"field\", \"a\", \"b\", \"unsavedChange\"} instead\n"
    "  --changes-only  only the differences that count as unsaved changes in the program\n"
    "                  (tones, fine offsets, option words above 44 and the carried blocks do not)\n"
    "exit status: 0 the same, 1 different, 2 wrong usage or a file that does not open\n";

constexpr int kExitTrouble = 2;

}  // namespace

int runDiff(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    std::vector<std::string> files;
    bool json = false, changesOnly = false;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (a == "--changes-only")
            changesOnly = true;
        else if (files.size() < 2 && !a.starts_with("-"))
            files.push_back(a);
        else
            return usageError(session, "unexpected argument \"" + a + "\"", kUsage);
    }
    if (files.size() != 2) return usageError(session, "diff takes two files", kUsage);

    const auto a = readRecordOfFile(session.app, session.prompter, files[0]);
    if (!a) return kExitTrouble;
    const auto b = readRecordOfFile(session.app, session.prompter, files[1]);
    if (!b) return kExitTrouble;
    std::vector<FieldDifference> differences = diffRecords(*a, *b);
    if (changesOnly)
        std::erase_if(differences, [](const FieldDifference& d) { return !d.unsavedChange; });

    if (json) {
        session.io.out << differencesToJson(differences);
    } else {
        for (const FieldDifference& d : differences)
            session.io.out << differenceLine(d, session.lang()) << '\n';
    }
    session.io.out.flush();
    if (!session.io.out) return kExitTrouble;
    return differences.empty() ? kExitOk : kExitFailed;
}

}  // namespace hb
