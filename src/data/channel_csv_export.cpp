#include <algorithm>

#include "data/channel_csv.h"
#include "data/channel_csv_columns.h"
#include "data/channel_values.h"
#include "data/csv_reader.h"
#include "data/freq.h"
#include "data/numbers.h"
#include "data/tone.h"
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

// As the grid shows it; a record text that is not a frequency goes out as it is, so that an
// import reports it instead of taking a made-up value.
std::string frequencyCell(const FixedText<8>& f) {
    return frequencyDisplay(f.view()).value_or(f.code());
}

// A list column as the grid shows it, in the file's words.
std::string listCell(const ChInfo& ch, int col) {
    const int index = ChFieldListIndex(ch, col);
    if (col == ColDecode || col == ColEncode) return toneText(index);
    return std::string(col == ColScan ? kScanTokens[index] : kSwitchTokens[index]);
}

std::vector<std::string> nativeRow(const ChInfo& ch, int group) {
    std::vector<std::string> cells;
    for (const csv::NativeColumn& c : csv::kNativeColumns) {
        if (c.col == csv::kGroupColumn)
            cells.emplace_back(channel::kGroupNames[group]);
        else if (c.col == ColChNo)
            cells.push_back(std::to_string(ch.ChNo));
        else if (c.col == ColRx)
            cells.push_back(frequencyCell(ch.RxFre));
        else if (c.col == ColTx)
            cells.push_back(frequencyCell(ch.TxFre));
        else
            cells.push_back(listCell(ch, c.col));
    }
    return cells;
}

// ---- CHIRP ----

// The parts of a tone as CHIRP keeps them: the kind's word in a cross mode, and the value.
struct ChirpTone {
    int kind;  // ToneOff, ToneCtcss, ToneDcs
    std::string value;
};

ChirpTone chirpTone(int position) {
    const ToneRecord t = toneFromPosition(position);
    if (t.kind == ToneCtcss) return {ToneCtcss, toneText(position)};
    if (t.kind == ToneDcs) return {ToneDcs, std::string(dcsTable()[t.dcs])};
    return {ToneOff, {}};
}

std::string_view crossWord(int kind) {
    return kind == ToneCtcss ? csv::kToneMode : (kind == ToneDcs ? csv::kDtcsMode : "");
}

std::vector<std::string> chirpRow(const ChInfo& ch) {
    std::string duplex;
    std::string offset = formatMhz(0);
    const auto rx = parseDecimal(frequencyCell(ch.RxFre));
    const auto tx = parseDecimal(frequencyCell(ch.TxFre));
    if (rx && tx && mhzToHz(*tx) != mhzToHz(*rx)) {
        const std::int64_t diff = mhzToHz(*tx) - mhzToHz(*rx);
        duplex = diff > 0 ? "+" : "-";
        offset = formatMhz(static_cast<double>(diff > 0 ? diff : -diff) / 1'000'000.0);
    }

    const ChirpTone enc = chirpTone(ChFieldListIndex(ch, ColEncode));
    const ChirpTone dec = chirpTone(ChFieldListIndex(ch, ColDecode));
    std::string mode, rTone(csv::kDefaultCtcss), cTone(csv::kDefaultCtcss);
    std::string dtcs(csv::kDefaultDcs), rxDtcs(csv::kDefaultDcs);
    std::string cross =
        std::string(csv::kToneMode) + std::string(csv::kCrossArrow) + std::string(csv::kToneMode);
    if (enc.kind == ToneCtcss) rTone = enc.value;
    if (dec.kind == ToneCtcss) cTone = dec.value;
    if (enc.kind == ToneDcs) dtcs = enc.value;
    if (dec.kind == ToneDcs) rxDtcs = dec.value;
    if (enc.kind == ToneOff && dec.kind == ToneOff) {
        mode.clear();
    } else if (enc.kind == ToneCtcss && dec.kind == ToneOff) {
        mode = csv::kToneMode;
    } else if (enc.kind == ToneCtcss && dec.kind == ToneCtcss && enc.value == dec.value) {
        mode = csv::kTsqlMode;
    } else if (enc.kind == ToneDcs && dec.kind == ToneDcs && enc.value == dec.value) {
        mode = csv::kDtcsMode;
    } else {
        mode = csv::kCrossMode;
        cross = std::string(crossWord(enc.kind)) + std::string(csv::kCrossArrow) +
                std::string(crossWord(dec.kind));
    }

    std::string comment;
    for (const csv::NativeColumn& s : csv::kSwitchColumns) {
        if (!comment.empty()) comment += ' ';
        comment += std::string(s.name) + "=" + listCell(ch, s.col);
    }
    const std::string skip(ch.Scan == 1 ? "" : csv::kSkipScan);
    // The radio's mode and step are radio-wide; CHIRP wants a value in every row.
    return {std::to_string(ch.ChNo),
            "",
            frequencyCell(ch.RxFre),
            duplex,
            offset,
            mode,
            rTone,
            cTone,
            dtcs,
            "NN",
            rxDtcs,
            cross,
            "FM",
            "5.00",
            skip,
            std::string(csv::kChirpPower),
            comment,
            "",
            "",
            "",
            ""};
}

}  // namespace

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
    // before 2023 read it into the first column's name.
    if (!chirp) out.text = kUtf8Bom;
    out.text += csvLine(csvHeader(layout));
    for (int g = 0; g < kGroups; ++g) {
        const bool chosen = chirp ? g == (group == kAllGroups ? record.currentGroup()
                                                              : RadioData::groupIndex(group))
                                  : group == kAllGroups || group == g;
        if (!chosen) continue;
        for (const ChInfo* ch : channelsByNumber(record, g)) {
            if (const auto fault = channelFrequencyFault(*ch, id)) {
                const std::string_view column = csv::nativeColumnName(fault->col);
                out.problems.push_back({g, ch->ChNo,
                                        {frequencyProblemKind(fault->fault), 0,
                                         std::string(column), fault->value, fault->detail}});
                continue;
            }
            out.text += csvLine(chirp ? chirpRow(*ch) : nativeRow(*ch, g));
        }
    }
    return out;
}

}  // namespace hb
