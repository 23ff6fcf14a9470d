#pragma once
// The findings of CSV import, JSON load and record comparison in words, in the language asked
// for. Both faces, the desktop program and the command line, word them here.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "data/channel_csv.h"
#include "data/record_diff.h"
#include "data/record_load.h"
#include "lang/text.h"

namespace hb {

// The text with %1, %2, ... replaced by the arguments in order.
std::string fillIn(const Text& text, Lang lang, std::span<const std::string> args);
inline std::string fillIn(const Text& text, Lang lang, std::initializer_list<std::string> args) {
    return fillIn(text, lang, std::span<const std::string>(args.begin(), args.size()));
}

// Why a row was not taken, without its line and column.
std::string csvProblemText(const CsvProblem& problem, Lang lang);
std::string csvNoteText(const CsvNote& note, Lang lang);
// One line for a terminal: "<file>:<line>: <column>: <reason>", the parts that are there.
std::string csvProblemLine(std::string_view file, const CsvProblem& problem, Lang lang);

// "Channel 5 of group A: RX: <reason>".
std::string csvExportProblemLine(const CsvExportProblem& problem, Lang lang);
// The problems of an export, one line each, and the line that says nothing was exported.
std::vector<std::string> csvExportRefusal(const CsvExport& exported, Lang lang);

std::string loadErrorText(const LoadError& error, Lang lang);

// "<field>: <a> -> <b>", a channel only one record has shown as "(none)" on the other side.
std::string differenceLine(const FieldDifference& difference, Lang lang);

}  // namespace hb
