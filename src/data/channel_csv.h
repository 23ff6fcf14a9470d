#pragma once
// The channels of a record as CSV, in two layouts with a header row each: this program's own
// (one row per channel with its group) and the generic CSV of CHIRP (one group; frequency,
// duplex and offset, tone mode and tones, skip). Files are written with CRLF line ends, ours
// with a UTF-8 byte-order mark and CHIRP's without, and read with or without the mark, with
// comma or semicolon and any line end (csv_reader.h).
//
// Import runs every value through the grid's own checks (band, 10 Hz raster, list values,
// channel numbers, one channel per number and group) and reports every bad row as a value with
// its line, column and reason; nothing is corrected silently. The words are made at the edge
// (exchange_words.h).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/channel_values.h"
#include "data/csv_reader.h"
#include "data/model.h"
#include "data/radio_data.h"

namespace hb {

enum class CsvLayout { Native, Chirp };
enum class ImportMode {
    Merge,    // a channel of the file replaces the one of its number, or is added
    Replace,  // each group the file has channels for gets exactly those channels
};

// The header of a layout, in the order the columns are written.
std::vector<std::string> csvHeader(CsvLayout layout);

// The channels of some rows of one group in this program's layout, by channel number, the header
// first and without the byte-order mark; rows without a channel are left out.
std::string exportRowsCsv(const RadioData& record, int group, std::span<const int> rows);

struct CsvProblem {
    enum class Kind {
        NoHeader,
        UnknownHeader,
        MissingColumn,     // column: the missing one
        BadSeparator,      // the row is written with the other separator
        TabSeparated,      // the header row is separated by tabs
        WrongColumnCount,  // count: the row's cells, number: the header's
        InvalidUtf8,
        BadQuoting,
        MissingValue,
        NotANumber,
        OutOfBand,  // detail: the band text
        OffRaster,  // detail: the raster value next below
        UnknownTone,
        ReversedPolarity,  // value: the DtcsPolarity cell
        CrossModeMissing,  // a Cross tone in a file without the CrossMode column
        UnknownValue,      // detail: the accepted values
        BadGroup,
        ChannelOutOfRange,
        DuplicateChannel,  // detail: the group, number: the line that has the channel
        TooManyChannels,   // detail: the group
    };
    Kind kind;
    int line = 0;          // line of the file, from 1; 0 for the file as a whole
    std::string column{};  // the column's name as the header has it; empty for a whole row
    std::string value{};   // the text found
    std::string detail{};
    int number = 0;
    int count = 0;
    bool operator==(const CsvProblem&) const = default;
};

// What an import refuses in a frequency, as a problem kind.
CsvProblem::Kind frequencyProblemKind(FreqFault fault);

// A channel whose exported row an import into the same band would refuse (a frequency out of
// the band, off its raster or not a number), with the import's reason (column RX or TX).
struct CsvExportProblem {
    int group;
    int channel;
    CsvProblem reason;
    bool operator==(const CsvExportProblem&) const = default;
};
struct CsvExport {
    // The rows an import takes back; the channels with problems are left out of it, and a
    // caller writes nothing while there are any.
    std::string text;
    std::vector<CsvExportProblem> problems;
    bool ok() const { return problems.empty(); }
};

// The channels of the chosen groups as the grid shows them, in channel-number order; `id` gives
// the band an import would check them against. Native: with their groups, UTF-8 with a
// byte-order mark. CHIRP: one group (every group chosen means the group on show) with every
// column as CHIRP's own save writes it, the switch columns CHIRP has no place for kept in Comment
// ("Busy=OFF Echo=ON ..."), UTF-8 without a byte-order mark as CHIRP writes it.
CsvExport exportChannelsCsv(const RadioData& record, CsvLayout layout, int group,
                            const ModelIdentity& id);

struct CsvNote {
    enum class Kind {
        IgnoredColumns,  // detail: the column names, comma-separated
        Renumbered,      // count: the channels numbered
        OtherGroups,     // count: rows of groups not chosen
        IntoGroup,       // detail: the group the CHIRP rows go into
    };
    Kind kind;
    std::string detail{};
    int count = 0;
    bool operator==(const CsvNote&) const = default;
};

struct CsvImport {
    CsvLayout layout = CsvLayout::Native;
    // The base record with every good row applied.
    RadioData record;
    std::vector<CsvProblem> problems;
    std::vector<CsvNote> notes;
    int goodRows = 0;
    int badRows = 0;
    // False when the file as a whole cannot be taken (no header, unknown layout, a column
    // missing).
    bool readable = true;

    // Whether the record may become the document: no bad row, or consent to leave them out and
    // something left to import.
    bool usable(bool skipBadRows) const {
        return readable && (problems.empty() || (skipBadRows && goodRows > 0));
    }
};

// Reads a CSV file's text over the base record with the band of `id`. Native rows of groups
// not chosen are left out (a note); CHIRP rows go into the chosen group, or the group on show.
CsvImport importChannelsCsv(std::string_view text, const RadioData& base, const ModelIdentity& id,
                            int group, ImportMode mode);
// The same for text already taken apart into rows.
CsvImport importChannelsTable(const CsvTable& table, const RadioData& base, const ModelIdentity& id,
                              int group, ImportMode mode);

}  // namespace hb
