/*
 * Writes channels as CSV text in either layout. Each chosen group's channels are taken in row
 * order. A channel whose frequencies an import would refuse becomes a CsvExportProblem instead of
 * a row, and every other channel becomes a native or CHIRP row, joined by csvLine under the
 * header. exportRowsCsv writes chosen channels of one group without that check.
 */
#include <algorithm>

#include "data/channel_csv.h"
#include "data/channel_csv_chirp.h"
#include "data/channel_csv_columns.h"
#include "data/channel_csv_rows.h"
#include "data/csv_reader.h"
#include "lang/channel_texts.h"

namespace hb {
namespace {

// The group's channels as the grid shows them: row by row, each number's first slot. A slot
// numbered outside 1..60 or repeating a number has no row and is no channel to write.
std::vector<const ChInfo*> channelsByNumber(const RadioData& r, int group) {
    std::vector<const ChInfo*> out;
    for (int row = 1; row <= kChRows; ++row)
        if (const int k = r.findSlot(group, row)) out.push_back(&r.slot(group, k));
    return out;
}

// One cell per kNativeColumns entry, so the row lines up with csvHeader(Native).
std::vector<std::string> nativeRow(const ChInfo& ch, int group) {
    std::vector<std::string> cells;
    for (const csv::NativeColumn& c : csv::kNativeColumns) {
        if (c.col == csv::kGroupColumn)
            cells.emplace_back(channel::kGroupNames[group]);
        else if (c.col == ColChNo)
            cells.push_back(std::to_string(ch.ChNo));
        else if (c.col == ColRx)
            cells.push_back(csv::frequencyCell(ch.RxFre));
        else if (c.col == ColTx)
            cells.push_back(csv::frequencyCell(ch.TxFre));
        else
            cells.push_back(csv::listCell(ch, c.col));
    }
    return cells;
}

}  // namespace

// Rows come out in channel-number order whatever order rows lists them in, e.g. {5, 2} writes 2
// then 5, and without the frequency check of exportChannelsCsv.
std::string exportRowsCsv(const RadioData& record, int group, std::span<const int> rows) {
    const int g = RadioData::groupIndex(group);
    std::string out = csvLine(csvHeader(CsvLayout::Native));
    for (const ChInfo* ch : channelsByNumber(record, g))
        if (std::find(rows.begin(), rows.end(), ch->ChNo) != rows.end())
            out += csvLine(nativeRow(*ch, g));
    return out;
}

std::vector<std::string> csvHeader(CsvLayout layout) {
    std::vector<std::string> out;
    if (layout == CsvLayout::Native) {
        for (const auto& c : csv::kNativeColumns) out.emplace_back(c.name);
    } else {
        for (const auto name : csv::kChirpColumns) out.emplace_back(name);
    }
    return out;
}

CsvExport exportChannelsCsv(const RadioData& record, CsvLayout layout, int group,
                            const ModelIdentity& id) {
    CsvExport out;
    const bool chirp = layout == CsvLayout::Chirp;
    // Spreadsheet programs show Chinese correctly with the mark; CHIRP writes none, and versions
    // before mid-2023 read it into the first column's name.
    if (!chirp) out.text = kUtf8Bom;
    out.text += csvLine(csvHeader(layout));
    for (int g = 0; g < kGroups; ++g) {
        // CHIRP takes exactly one group, the group on show when all are asked for; the native
        // layout takes every group or the one asked for.
        const bool chosen = chirp ? g == (group == kAllGroups ? record.currentGroup()
                                                              : RadioData::groupIndex(group))
                                  : group == kAllGroups || group == g;
        if (!chosen) continue;
        for (const ChInfo* ch : channelsByNumber(record, g)) {
            if (const auto fault = channelFrequencyFault(*ch, id)) {
                const std::string_view column = csv::nativeColumnName(fault->col);
                out.problems.push_back({g,
                                        ch->ChNo,
                                        {frequencyProblemKind(fault->fault), 0, std::string(column),
                                         fault->value, fault->detail}});
                continue;
            }
            out.text += csvLine(chirp ? csv::chirpRow(*ch) : nativeRow(*ch, g));
        }
    }
    return out;
}

}  // namespace hb
