/*
 * Carries out whole-row operations on one group of a RadioData, where a row is a channel's number
 * (ChNo) and a slot is where findSlot finds that channel stored. Insert, move and sort each build
 * a table newRow from old row to new row and apply it through renumber, which also carries the
 * emergency channel along and calls CheckEmgChannels. Paste reads the clipboard through
 * clipboardTable and the CSV import into a blank record, then writes onto a copy of the document
 * that replaces it only when every row fits. Every refusal returns through refused, with no rows,
 * before the document is touched.
 */
#include "data/channel_rows.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

#include "data/channel_csv_columns.h"
#include "data/channel_edit.h"
#include "data/csv_reader.h"
#include "data/exchange_words.h"
#include "data/numbers.h"
#include "data/profile_file.h"
#include "lang/edit_texts.h"

namespace hb {
namespace {

RowResult refused(RowRefusal why) {
    return {why, {}, std::nullopt};
}

// Keeps only channel rows, sorted and with duplicates removed: {5, 3, 5} becomes {3, 5}.
std::vector<int> sortedRows(std::span<const int> rows) {
    std::vector<int> out;
    for (int r : rows)
        if (isChannelRow(r)) out.push_back(r);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Gives every channel of the group the row newRow[old row]; the group's emergency channel
// follows its channel. Slots numbered outside 1..60 have no row and keep their number.
void renumber(RadioData& data, int group, const std::array<int, kChRows + 1>& newRow) {
    for (int k = 1; k <= data.channelCount(group); ++k) {
        ChInfo& ch = data.slot(group, k);
        if (isChannelRow(ch.ChNo)) ch.ChNo = static_cast<std::int16_t>(newRow[ch.ChNo]);
    }
    // The stored emergency channel is zero-based, so one is added to get its row and one is taken
    // from the new row to store it again.
    const int emergency = emergencyChannel(data, group) + 1;
    if (isChannelRow(emergency)) setEmergencyChannel(data, group, newRow[emergency] - 1);
    CheckEmgChannels(data);
}

std::array<int, kChRows + 1> identityRows() {
    std::array<int, kChRows + 1> rows{};
    // Index i holds i, so every row maps to itself until a caller changes some entries.
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

// The RX frequency in Hz for sorting; channels without one sort last.
std::int64_t rxSortKey(const ChInfo& ch) {
    const auto hz = parseInteger(ch.RxFre.code());
    // A text that does not parse, or a value of zero or below, takes the largest key, so such
    // channels sort after all real frequencies.
    return hz && *hz > 0 ? *hz : std::numeric_limits<std::int64_t>::max();
}

bool isHeaderName(std::string_view cell) {
    static constexpr std::array<std::string_view, 5> kNames{"Group", "Channel", "RX", "Location",
                                                            "Frequency"};
    cell = trimSpaces(cell);
    return std::any_of(kNames.begin(), kNames.end(),
                       [&](std::string_view name) { return equalsIgnoreCase(cell, name); });
}

// The clipboard's text as rows: a tab in the first line makes it a spreadsheet's cells, and rows
// in this program's columns without their header get it.
std::optional<CsvTable> clipboardTable(std::string_view text) {
    // Only the first line decides: a tab there reads the text as tab-separated, and otherwise
    // readCsv picks comma or semicolon itself.
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    CsvTable table =
        firstLine.find('\t') != std::string_view::npos ? readCsv(text, '\t') : readCsv(text);
    if (table.rows.empty()) return std::nullopt;
    const std::vector<std::string>& first = table.rows.front().cells;
    // Any cell of the first row that matches a header name, ignoring case and surrounding spaces,
    // means the table already has its header.
    if (std::any_of(first.begin(), first.end(), isHeaderName)) return table;
    // Rows without a header must have exactly the native column count; any other count is read as
    // no channels.
    if (first.size() != csv::kNativeColumns.size()) return std::nullopt;
    CsvRow header;
    header.cells = csvHeader(CsvLayout::Native);
    table.rows.insert(table.rows.begin(), std::move(header));
    return table;
}

}  // namespace

std::optional<std::string> copyRows(const RadioData& data, int group, std::span<const int> rows) {
    const bool any = std::any_of(rows.begin(), rows.end(),
                                 [&](int r) { return isChannelRow(r) && data.findSlot(group, r); });
    // At least one of the given rows must hold a channel; the export then receives the rows
    // exactly as given.
    if (!any) return std::nullopt;
    return exportRowsCsv(data, group, rows);
}

RowResult deleteRows(RadioData& data, int group, std::span<const int> rows) {
    std::vector<int> slots;
    for (int r : sortedRows(rows))
        if (const int k = data.findSlot(group, r)) slots.push_back(k);
    if (slots.empty()) return refused(RowRefusal::Nothing);
    // Deleting as many slots as the group holds is refused: a group with 3 channels and all 3
    // chosen keeps them.
    if (static_cast<int>(slots.size()) >= data.channelCount(group))
        return refused(RowRefusal::KeepOneChannel);
    // From the last slot down, so that the slots still to go keep their places.
    std::sort(slots.rbegin(), slots.rend());
    for (int k : slots) data.deleteSlot(group, k);
    CheckEmgChannels(data);
    // The selection that follows is the chosen channel rows, including any that held no channel.
    return {RowRefusal::None, sortedRows(rows), std::nullopt};
}

RowResult insertEmptyRow(RadioData& data, int group, int row) {
    if (!isChannelRow(row)) return refused(RowRefusal::Nothing);
    // An occupied last row would be pushed past kChRows by the shift.
    if (data.findSlot(group, kChRows) != 0) return refused(RowRefusal::PastLastRow);
    std::array<int, kChRows + 1> newRow = identityRows();
    // Inserting at row 10 maps 10→11 up to 59→60; rows 1 to 9 keep their numbers.
    for (int r = row; r < kChRows; ++r) newRow[r] = r + 1;
    renumber(data, group, newRow);
    return {RowRefusal::None, {row}, std::nullopt};
}

RowResult moveRows(RadioData& data, int group, std::span<const int> rows, int by) {
    const std::vector<int> chosen = sortedRows(rows);
    if (chosen.empty() || (by != -1 && by != 1)) return refused(RowRefusal::Nothing);
    // A block that already touches the edge in the direction of the move is refused silently.
    if ((by < 0 && chosen.front() == 1) || (by > 0 && chosen.back() == kChRows))
        return refused(RowRefusal::Nothing);
    // shown[i]: the row whose content row i shows after the move. Each chosen row trades
    // places with its neighbour, nearest to the edge first, so a block passes over one row.
    std::array<int, kChRows + 1> shown = identityRows();
    if (by < 0) {
        for (int r : chosen) std::swap(shown[r - 1], shown[r]);
    } else {
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
            std::swap(shown[*it], shown[*it + 1]);
    }
    std::array<int, kChRows + 1> newRow{};
    // newRow inverts shown: in the trace above, newRow[3] = 2, newRow[4] = 3 and newRow[2] = 4.
    for (int i = 1; i <= kChRows; ++i) newRow[shown[i]] = i;
    renumber(data, group, newRow);
    std::vector<int> moved;
    for (int r : chosen) moved.push_back(r + by);
    return {RowRefusal::None, moved, std::nullopt};
}

RowResult sortByRx(RadioData& data, int group) {
    std::vector<int> slots;
    for (int k = 1; k <= data.channelCount(group); ++k)
        if (isChannelRow(data.slot(group, k).ChNo)) slots.push_back(k);
    // The occupied rows in ascending order are the places the sorted channels are dealt back onto,
    // so the set of used rows stays the same.
    std::vector<int> rows;
    for (int k : slots) rows.push_back(data.slot(group, k).ChNo);
    std::sort(rows.begin(), rows.end());
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
        const ChInfo& x = data.slot(group, a);
        const ChInfo& y = data.slot(group, b);
        const auto kx = rxSortKey(x), ky = rxSortKey(y);
        // Equal keys fall back to the current row number, which keeps equal frequencies in their
        // existing order.
        return kx != ky ? kx < ky : x.ChNo < y.ChNo;
    });
    std::array<int, kChRows + 1> newRow = identityRows();
    for (std::size_t i = 0; i < slots.size(); ++i)
        newRow[data.slot(group, slots[i]).ChNo] = rows[i];
    renumber(data, group, newRow);
    return {RowRefusal::None, rows, std::nullopt};
}

RowResult pasteRows(RadioData& data, const ModelIdentity& id, int group, int atRow,
                    std::string_view text) {
    if (!isChannelRow(atRow)) return refused(RowRefusal::Nothing);
    const std::optional<CsvTable> table = clipboardTable(text);
    if (!table) return refused(RowRefusal::NoChannels);
    // Into an empty record first: the import's checks, without touching the document.
    RadioData blank;
    const CsvImport read = importChannelsTable(*table, blank, id, kAllGroups, ImportMode::Merge);
    // Only the first problem the import found is reported.
    if (!read.problems.empty()) return {RowRefusal::BadRows, {}, read.problems.front()};
    if (!read.readable) return refused(RowRefusal::NoChannels);
    int from = -1;
    // The clipboard's channels must all belong to a single group; a second non-empty group refuses
    // the paste.
    for (int g = 0; g < kGroups; ++g) {
        if (read.record.channelCount(g) == 0) continue;
        if (from >= 0) return refused(RowRefusal::SeveralGroups);
        from = g;
    }
    if (from < 0) return refused(RowRefusal::NoChannels);

    std::vector<ChInfo> pasted;
    for (int k = 1; k <= read.record.channelCount(from); ++k)
        pasted.push_back(read.record.slot(from, k));
    // The lowest pasted number anchors the offsets: pasted rows 5 and 8 at atRow 20 land on rows
    // 20 and 23.
    int first = kChRows;
    for (const ChInfo& ch : pasted) first = std::min(first, static_cast<int>(ch.ChNo));

    // The work is done on a copy, so a refusal partway through leaves data unchanged.
    RadioData out = data;
    std::vector<int> rows;
    for (ChInfo ch : pasted) {
        const int row = atRow + ch.ChNo - first;
        if (!isChannelRow(row)) return refused(RowRefusal::PastLastRow);
        int slot = out.findSlot(group, row);
        // An occupied target row keeps its fine offsets; a channel in a newly added slot starts
        // with both offsets at zero.
        if (slot != 0) {
            const ChInfo& old = out.slot(group, slot);
            ch.RxFine = old.RxFine;
            ch.TxFine = old.TxFine;
        } else {
            slot = out.appendSlot(group);
            // appendSlot returning 0 means the group has no free slot left.
            if (slot == 0) return refused(RowRefusal::PastLastRow);
            ch.RxFine = 0;
            ch.TxFine = 0;
        }
        ch.ChNo = static_cast<std::int16_t>(row);
        ch.ChUsed = 1;
        out.slot(group, slot) = ch;
        rows.push_back(row);
    }
    CheckEmgChannels(out);
    data = out;
    std::sort(rows.begin(), rows.end());
    return {RowRefusal::None, rows, std::nullopt};
}

std::string rowRefusalText(const RowResult& result, Lang lang) {
    namespace why = edit::refusal;
    switch (result.refusal) {
        case RowRefusal::PastLastRow:
            return why::PastLastRow.str(lang);
        case RowRefusal::KeepOneChannel:
            return why::KeepOneChannel.str(lang);
        case RowRefusal::NoChannels:
            return why::NoChannels.str(lang);
        case RowRefusal::SeveralGroups:
            return why::SeveralGroups.str(lang);
        case RowRefusal::BadRows: {
            // A BadRows result that carries no problem is reported with the no-channels text.
            if (!result.problem) return why::NoChannels.str(lang);
            const CsvProblem& p = *result.problem;
            std::string text = fillIn(why::BadRows, lang, {std::to_string(p.line)});
            text += kCrLf;
            // The problem's column name, when it has one, comes before the problem's own text on a
            // new line.
            if (!p.column.empty()) text += p.column + ": ";
            return text + csvProblemText(p, lang);
        }
        // None and Nothing return empty text, which the caller does not show.
        case RowRefusal::None:
        case RowRefusal::Nothing:
            break;
    }
    return {};
}

}  // namespace hb
