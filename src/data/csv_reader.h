#pragma once
// Comma-separated text as spreadsheet programs write it: RFC 4180 quoting, a comma or a
// semicolon between cells (whichever the header row uses more), CRLF, LF or CR line ends,
// UTF-8 with or without a byte-order mark. Reading never fails as a whole: a row that cannot be
// taken apart is kept with what is wrong with it, so every bad row can be reported by its line.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

enum class CsvRowProblem {
    None,
    BadQuoting,   // a quote that is not closed, or text after a closing quote
    InvalidUtf8,  // a cell with bytes that are not UTF-8
};

struct CsvRow {
    int line = 0;  // line of the file where the row starts, from 1
    std::vector<std::string> cells;
    CsvRowProblem problem = CsvRowProblem::None;
    std::size_t problemCell = 0;  // the cell the problem is in
    // How often the separator not in use appears outside quotes: a row written with the other
    // separator shows up here.
    std::size_t otherSeparators = 0;
};

struct CsvTable {
    char separator = ',';
    std::vector<CsvRow> rows;  // the header row first; blank lines are left out
};

CsvTable readCsv(std::string_view text);
// The same with the separator given, a tab among them: what a spreadsheet puts on the clipboard.
CsvTable readCsv(std::string_view text, char separator);

// A cell of text that comes from outside (a radio's serial number), made safe to open in a
// spreadsheet: one that begins with "=", "+", "-", "@", a tab or a carriage return would be
// taken for a formula, so it gets a leading "'", which spreadsheets show as text.
std::string spreadsheetText(std::string cell);

// One row as written: cells quoted where they need it, joined by the separator, ended by CRLF.
std::string csvLine(std::span<const std::string> cells, char separator = ',');

}  // namespace hb
