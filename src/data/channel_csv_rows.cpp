/*
 * Turns a channel's fields into CSV cell texts, and reads a data row back by header name through
 * the grid's checks. RowReader holds the header, a pointer to the current row, the set of used
 * column positions, and the caller's problem list, which it appends to. setHeader and setRow must
 * come before any cell read, because cell dereferences the stored row pointer. fail records a
 * problem, marks the row bad and returns false, so each check can end with it.
 */
#include "data/channel_csv_rows.h"

#include "data/channel_values.h"
#include "data/numbers.h"
#include "data/profile_file.h"
#include "data/tone.h"

namespace hb::csv {

std::string frequencyCell(const FixedText<8>& f) {
    return frequencyDisplay(f.view()).value_or(f.code());
}

std::string listCell(const ChInfo& ch, int col) {
    const int index = ChFieldListIndex(ch, col);
    if (col == ColDecode || col == ColEncode) return toneText(index);
    // For the scan and switch columns, ChFieldListIndex yields only 0 or 1, which is used directly
    // as the token index.
    return std::string(col == ColScan ? kScanTokens[index] : kSwitchTokens[index]);
}

bool sameName(std::string_view a, std::string_view b) {
    return equalsIgnoreCase(trimSpaces(a), trimSpaces(b));
}

std::optional<std::size_t> RowReader::find(std::string_view name) const {
    // The search is linear and returns the first match, so a name that appears twice in the header
    // resolves to its leftmost column.
    for (std::size_t i = 0; i < header_.size(); ++i)
        if (sameName(header_[i], name)) return i;
    return std::nullopt;
}

std::optional<std::string> RowReader::cell(std::string_view name) const {
    const auto at = find(name);
    if (!at) return std::nullopt;
    return std::string(trimSpaces(row_->cells[*at]));
}

std::string RowReader::columnName(std::string_view name) const {
    const auto at = find(name);
    // When the header lacks the column, the asked name is returned, so a problem about an absent
    // column still names it.
    return at ? header_[*at] : std::string(name);
}

void RowReader::markUsed(std::string_view name) {
    if (const auto at = find(name)) used_.insert(*at);
}

bool RowReader::fail(ParsedRow& r, CsvProblem::Kind kind, std::string_view column,
                     std::string_view value, std::string detail) {
    CsvProblem problem{kind, r.line, columnName(column), std::string(value), std::move(detail)};
    // A cell read twice (a DTCS code for both directions) is reported once.
    if (problems_.empty() || problems_.back() != problem) problems_.push_back(std::move(problem));
    r.bad = true;
    return false;
}

bool RowReader::frequency(ParsedRow& r, std::string_view column, std::string_view text,
                          std::string& display) {
    FreqFinding found = checkChannelFrequency(text, id_);
    if (!found.fault) {
        display = std::move(found.display);
        return true;
    }
    const CsvProblem::Kind kind = frequencyProblemKind(*found.fault);
    // A missing value carries no text or detail, since the cell held nothing.
    if (kind == CsvProblem::Kind::MissingValue) return fail(r, kind, column);
    return fail(r, kind, column, text,
                kind == CsvProblem::Kind::OutOfBand ? id_.BandText : std::move(found.display));
}

bool RowReader::channelNumber(ParsedRow& r, std::string_view column) {
    // A column the file lacks reads as an empty cell, and is therefore reported as a missing
    // value.
    const std::string text = cell(column).value_or("");
    if (text.empty()) return fail(r, CsvProblem::Kind::MissingValue, column);
    const auto n = parseInteger(text);
    if (!n) return fail(r, CsvProblem::Kind::NotANumber, column, text);
    // The number is stored as parsed; no 1..60 range check is made here.
    r.number = *n;
    return true;
}

}  // namespace hb::csv
