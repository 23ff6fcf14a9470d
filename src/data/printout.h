#pragma once
// The printout of a configuration as data: titled tables of texts with the labels and values
// the windows show, for a renderer to put on paper. Also the rules of the print choice.
#include <string>
#include <string_view>
#include <vector>

#include "data/defaults.h"
#include "data/model.h"
#include "data/print_choice.h"
#include "data/radio_data.h"
#include "data/radio_info.h"
#include "lang/text.h"

namespace hb {

// Why a choice cannot be printed.
enum class ChoiceProblem {
    None,
    NothingSelected,   // no item ticked
    RangeOutside,      // a range end that is not a channel number from 1 to 60
    RangeReversed,     // start above end
    RadioInfoNotRead,  // the radio-information item without a read since the program started
};

// The message for a problem; empty for None.
std::string_view problemText(ChoiceProblem problem, Lang lang);

// Checks a choice before anything is printed, in the order the problems are listed.
ChoiceProblem checkChoice(const PrintChoice& choice, bool radioInfoRead);

// Takes the range from the two typed texts (surrounding spaces allowed). The choice keeps its
// range unless both are channel numbers and start is not above end.
ChoiceProblem readRange(std::string_view first, std::string_view last, PrintChoice& choice);

// What the print window checks before it prints: the items first, then the typed range (only
// when the channels are ticked), then the rest of the choice. The range is taken into the
// choice when all is well.
ChoiceProblem checkTypedChoice(PrintChoice& choice, std::string_view first, std::string_view last,
                               bool radioInfoRead);

// Checks every item box the way Select All does: the radio information only when it was read.
void selectAll(PrintChoice& choice, bool radioInfoRead);
void clearAll(PrintChoice& choice);

struct PrintTable {
    std::string title;
    // Lines between the title and the table, such as the group's emergency channel.
    std::vector<std::string> notes;
    // Column headers, repeated on every page the table runs onto; empty for a table of labels
    // and values.
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Shown instead of the table when it has no rows.
    std::string emptyNote;
};

struct PrintFact {
    std::string label;
    std::string value;
};

struct Printout {
    std::string title;
    // Model, band, file name and date, shown under the title.
    std::vector<PrintFact> facts;
    std::vector<PrintTable> tables;
    Lang lang = Lang::English;
};

// What is printed from. radioInfo is null when none was read since the program started.
struct PrintSource {
    const RadioData& record;
    const ModelIdentity& id;
    const RadioInfo* radioInfo = nullptr;
    // The document's file name; only the part after the last separator is printed.
    std::string fileName;
    Date printed;
    Lang lang = Lang::English;
};

// The tables of the chosen items, in the order channel groups, option features, local
// information, radio information. The choice is taken as it is (see checkChoice).
Printout buildPrintout(const PrintSource& source, const PrintChoice& choice);

}  // namespace hb
