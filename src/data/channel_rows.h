#pragma once
// Whole rows of the channel table as units: copy, cut, paste, delete, insert, move and sort.
// Each command works on one group, puts what it is given through the checks typing and the
// CSV import go through (band limits, the 10 Hz raster, list values, at most 60 channels, a
// group keeps its last channel) and keeps every emergency channel on a channel of its group,
// following a channel that changes its number. A refused command changes nothing.
//
// The clipboard carries rows as this program's CSV layout with its header; pasting also takes a
// spreadsheet's cells in those columns, separated by tabs or commas, with or without the header.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/channel_csv.h"
#include "data/model.h"
#include "data/radio_data.h"
#include "lang/text.h"

namespace hb {

enum class RowRefusal {
    None,
    Nothing,         // there was nothing to do: no message
    PastLastRow,     // a channel would go past row 60
    KeepOneChannel,  // the group would lose its last channel
    NoChannels,      // the clipboard holds no channel rows
    SeveralGroups,   // the clipboard holds channels of more than one group
    BadRows,         // a row of the clipboard fails a check: problem
};

struct RowResult {
    RowRefusal refusal = RowRefusal::None;
    // The rows that hold what was moved, pasted or inserted: the selection that follows.
    std::vector<int> rows;
    std::optional<CsvProblem> problem;
    bool ok() const { return refusal == RowRefusal::None; }
};

// The channels of the rows as the clipboard carries them; nothing when no row holds a channel.
std::optional<std::string> copyRows(const RadioData& data, int group, std::span<const int> rows);
// Removes the channels of the rows; the other channels keep their numbers.
RowResult deleteRows(RadioData& data, int group, std::span<const int> rows);
// Moves the channels from the row on down by one row.
RowResult insertEmptyRow(RadioData& data, int group, int row);
// Moves the rows one row up (by -1) or down (by +1); the rows passed over take their place.
RowResult moveRows(RadioData& data, int group, std::span<const int> rows, int by);
// Puts the group's channels in ascending order of RX frequency on the rows they occupy; channels
// without a frequency come last, equal frequencies keep their order.
RowResult sortByRx(RadioData& data, int group);
// Pastes the clipboard's channels into the group from a row on, keeping their distances; a
// channel there is replaced (its fine offsets stay).
RowResult pasteRows(RadioData& data, const ModelIdentity& id, int group, int atRow,
                    std::string_view text);

// What the user is told about a refusal; empty when nothing is to be said.
std::string rowRefusalText(const RowResult& result, Lang lang);

}  // namespace hb
