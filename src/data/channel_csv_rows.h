#pragma once
// A data row of a channel CSV file, in both directions: a channel's values as cells, and a row
// read back through the channel table's checks. Both layouts use these; this program's own is
// written and read in channel_csv_export.cpp and channel_csv_import.cpp, CHIRP's in
// channel_csv_chirp.cpp.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/channel_csv.h"
#include "data/channel_edit.h"

namespace hb::csv {

// ---- Writing ----

// A frequency as the grid shows it; a record text that is not a frequency goes out as it is, so
// that an import reports it instead of taking a made-up value.
std::string frequencyCell(const FixedText<8>& f);
// A list column (3 to 11) as the grid shows it, in the file's words.
std::string listCell(const ChInfo& ch, int col);

// ---- Reading ----

// Column names compare without case and surrounding spaces.
bool sameName(std::string_view a, std::string_view b);

// One data row once its cells have been checked.
struct ParsedRow {
    int line = 0;
    int group = 0;
    std::int64_t number = 0;  // Channel or Location as the file has it
    std::string rx;           // display texts, checked
    std::string tx;
    std::array<int, kChColumns> lists{};  // list index per grid column; -1 where not given
    bool bad = false;
};

// The file's columns and the row being read: cells by column name, the grid's checks, and the
// problems found, each reported once.
class RowReader {
  public:
    RowReader(const ModelIdentity& id, std::vector<CsvProblem>& problems)
        : id_(id), problems_(problems) {}

    void setHeader(std::vector<std::string> header) { header_ = std::move(header); }
    const std::vector<std::string>& header() const { return header_; }
    void setRow(const CsvRow& row) { row_ = &row; }

    std::optional<std::size_t> find(std::string_view name) const;
    // The trimmed cell of a column of the current row; nothing when the file has no such column.
    std::optional<std::string> cell(std::string_view name) const;
    // The column's name as the header writes it.
    std::string columnName(std::string_view name) const;
    // Columns whose values were taken; the others that hold something are noted as ignored.
    void markUsed(std::string_view name);
    bool used(std::size_t column) const { return used_.count(column) != 0; }

    // Always false, so that a check can return it.
    bool fail(ParsedRow& r, CsvProblem::Kind kind, std::string_view column,
              std::string_view value = {}, std::string detail = {});
    // The grid's frequency rules: out of band and off the raster are findings, not values to
    // correct. `display` gets the checked value.
    bool frequency(ParsedRow& r, std::string_view column, std::string_view text,
                   std::string& display);
    bool channelNumber(ParsedRow& r, std::string_view column);

  private:
    const ModelIdentity& id_;
    std::vector<CsvProblem>& problems_;
    std::vector<std::string> header_;
    std::set<std::size_t> used_;
    const CsvRow* row_ = nullptr;
};

}  // namespace hb::csv
