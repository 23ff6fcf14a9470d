#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "data/channel_csv.h"
#include "data/channel_csv_columns.h"
#include "data/channel_edit.h"
#include "data/channel_values.h"
#include "data/csv_reader.h"
#include "data/freq.h"
#include "data/numbers.h"
#include "data/profile_file.h"
#include "data/quiet_prompter.h"
#include "data/tone.h"
#include "lang/channel_texts.h"

namespace hb {
namespace {

using Kind = CsvProblem::Kind;

bool sameName(std::string_view a, std::string_view b) {
    return equalsIgnoreCase(trimSpaces(a), trimSpaces(b));
}

std::string groupName(int group) {
    return std::string(channel::kGroupNames[RadioData::groupIndex(group)]);
}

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

class Importer {
  public:
    Importer(const CsvTable& table, const RadioData& base, const ModelIdentity& id, int group,
             ImportMode mode)
        : table_(table), id_(id), group_(group), mode_(mode) {
        result_.record = base;
    }

    CsvImport run() {
        if (!readHeader()) {
            result_.readable = false;
            return std::move(result_);
        }
        if (result_.layout == CsvLayout::Chirp) {
            chirpGroup_ = group_ == kAllGroups ? result_.record.currentGroup() : group_;
            note(CsvNote::Kind::IntoGroup, groupName(chirpGroup_));
        }
        for (std::size_t i = 1; i < table_.rows.size(); ++i) readRow(table_.rows[i]);
        if (otherGroupRows_ > 0) note(CsvNote::Kind::OtherGroups, {}, otherGroupRows_);
        noteIgnoredColumns();
        number();
        apply();
        for (const ParsedRow& r : rows_) (r.bad ? result_.badRows : result_.goodRows) += 1;
        result_.badRows += unparsedBadRows_;
        // In file order, as the rows are read.
        std::stable_sort(result_.problems.begin(), result_.problems.end(),
                         [](const CsvProblem& a, const CsvProblem& b) { return a.line < b.line; });
        return std::move(result_);
    }

  private:
    // ---- Header ----

    bool readHeader() {
        if (table_.rows.empty()) return fileProblem(Kind::NoHeader, 0);
        const CsvRow& head = table_.rows.front();
        if (head.problem != CsvRowProblem::None) {
            return fileProblem(
                head.problem == CsvRowProblem::BadQuoting ? Kind::BadQuoting : Kind::InvalidUtf8,
                head.line);
        }
        header_ = head.cells;
        if (find("Location") && find("Frequency")) {
            result_.layout = CsvLayout::Chirp;
            // Columns whose values are taken (some only in some tone modes); Comment only when
            // it holds the switch columns.
            for (const std::string_view name :
                 {"Location", "Frequency", "Duplex", "Offset", "Tone", "rToneFreq", "cToneFreq",
                  "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Skip"})
                markUsed(name);
            return true;
        }
        if (find("Group") || find("Channel") || find("RX")) {
            result_.layout = CsvLayout::Native;
            for (const csv::NativeColumn& c : csv::kNativeColumns) markUsed(c.name);
            bool complete = true;
            for (const std::string_view name : {"Group", "Channel", "RX"}) {
                if (find(name)) continue;
                result_.problems.push_back({Kind::MissingColumn, head.line, std::string(name)});
                complete = false;
            }
            return complete;
        }
        const bool tabs = header_.size() == 1 && header_[0].find('\t') != std::string::npos;
        return fileProblem(tabs ? Kind::TabSeparated : Kind::UnknownHeader, head.line);
    }

    bool fileProblem(Kind kind, int line) {
        result_.problems.push_back({kind, line});
        return false;
    }

    void markUsed(std::string_view name) {
        if (const auto at = find(name)) used_.insert(*at);
    }

    std::optional<std::size_t> find(std::string_view name) const {
        for (std::size_t i = 0; i < header_.size(); ++i)
            if (sameName(header_[i], name)) return i;
        return std::nullopt;
    }

    // ---- Rows ----

    void readRow(const CsvRow& row) {
        if (row.problem != CsvRowProblem::None) {
            const std::string column =
                row.problemCell < header_.size() ? header_[row.problemCell] : std::string();
            result_.problems.push_back(
                {row.problem == CsvRowProblem::BadQuoting ? Kind::BadQuoting : Kind::InvalidUtf8,
                 row.line, column});
            ++unparsedBadRows_;
            return;
        }
        if (row.cells.size() != header_.size()) {
            const bool otherSeparator = row.otherSeparators + 1 == header_.size() ||
                                        (row.cells.size() == 1 && row.otherSeparators > 0);
            CsvProblem p{otherSeparator ? Kind::BadSeparator : Kind::WrongColumnCount, row.line};
            p.count = static_cast<int>(row.cells.size());
            p.number = static_cast<int>(header_.size());
            result_.problems.push_back(p);
            ++unparsedBadRows_;
            return;
        }
        row_ = &row;
        ParsedRow parsed;
        parsed.line = row.line;
        parsed.lists.fill(-1);
        const bool keep =
            result_.layout == CsvLayout::Native ? readNative(parsed) : readChirp(parsed);
        if (keep) rows_.push_back(parsed);
    }

    // The trimmed cell of a column of the current row; nothing when the file has no such column.
    std::optional<std::string> cell(std::string_view name) {
        const auto at = find(name);
        if (!at) return std::nullopt;
        return std::string(trimSpaces(row_->cells[*at]));
    }
    std::string columnName(std::string_view name) const {
        const auto at = find(name);
        return at ? header_[*at] : std::string(name);
    }

    bool fail(ParsedRow& r, Kind kind, std::string_view column, std::string_view value = {},
              std::string detail = {}) {
        CsvProblem problem{kind, r.line, columnName(column), std::string(value), std::move(detail)};
        // A cell read twice (a DTCS code for both directions) is reported once.
        if (result_.problems.empty() || result_.problems.back() != problem)
            result_.problems.push_back(std::move(problem));
        r.bad = true;
        return false;
    }

    // The grid's frequency rules: out of band and off the raster are findings here, not values
    // to correct.
    bool frequency(ParsedRow& r, std::string_view column, std::string_view text,
                   std::string& display) {
        FreqFinding found = checkChannelFrequency(text, id_);
        if (!found.fault) {
            display = std::move(found.display);
            return true;
        }
        const Kind kind = frequencyProblemKind(*found.fault);
        if (kind == Kind::MissingValue) return fail(r, kind, column);
        return fail(r, kind, column, text,
                    kind == Kind::OutOfBand ? id_.BandText : std::move(found.display));
    }

    bool channelNumber(ParsedRow& r, std::string_view column) {
        const std::string text = cell(column).value_or("");
        if (text.empty()) return fail(r, Kind::MissingValue, column);
        const auto n = parseInteger(text);
        if (!n) return fail(r, Kind::NotANumber, column, text);
        r.number = *n;
        return true;
    }

    // A list column given by one of its tokens; an empty cell leaves the value as it is.
    void listValue(ParsedRow& r, std::string_view column, int col) {
        const auto text = cell(column);
        if (!text || text->empty()) return;
        if (col == ColDecode || col == ColEncode) {
            r.lists[col] = tonePositionOfText(*text);
            if (r.lists[col] < 0) fail(r, Kind::UnknownTone, column, *text);
            return;
        }
        const auto& tokens = col == ColScan ? kScanTokens : kSwitchTokens;
        r.lists[col] = tokenIndex(tokens, *text);
        if (r.lists[col] < 0)
            fail(r, Kind::UnknownValue, column, *text,
                 std::string(tokens[1]) + "/" + std::string(tokens[0]));
    }

    bool readNative(ParsedRow& r) {
        const std::string group = cell("Group").value_or("");
        r.group = tokenIndex(channel::kGroupNames, group);
        if (r.group < 0) {
            fail(r, Kind::BadGroup, "Group", group);
        } else if (group_ != kAllGroups && r.group != group_) {
            ++otherGroupRows_;
            return false;
        }
        if (channelNumber(r, "Channel") && (r.number < 1 || r.number > kChannelsPerGroup))
            fail(r, Kind::ChannelOutOfRange, "Channel", std::to_string(r.number));
        const bool rxOk = frequency(r, "RX", cell("RX").value_or(""), r.rx);
        const std::string tx = cell("TX").value_or("");
        if (!tx.empty())
            frequency(r, "TX", tx, r.tx);
        else if (rxOk)
            r.tx = r.rx;  // as in the grid, an empty TX takes the RX frequency
        for (const csv::NativeColumn& c : csv::kNativeColumns)
            if (c.col >= ColBusy) listValue(r, c.name, c.col);
        return true;
    }

    // ---- CHIRP rows ----

    bool readChirp(ParsedRow& r) {
        r.group = chirpGroup_;
        channelNumber(r, "Location");
        if (frequency(r, "Frequency", cell("Frequency").value_or(""), r.rx)) chirpTx(r);
        chirpTones(r);
        const std::string skip = cell("Skip").value_or("");
        if (skip.empty() || sameName(skip, "P"))
            r.lists[ColScan] = 1;  // scanned; a priority channel too
        else if (sameName(skip, csv::kSkipScan))
            r.lists[ColScan] = 0;
        else
            fail(r, Kind::UnknownValue, "Skip", skip, "(empty)/S/P");
        chirpComment(r);
        return true;
    }

    void chirpTx(ParsedRow& r) {
        const std::string duplex = cell("Duplex").value_or("");
        const std::string offsetText = cell("Offset").value_or("");
        if (duplex.empty()) {
            r.tx = r.rx;
            return;
        }
        if (sameName(duplex, "split")) {
            frequency(r, "Offset", offsetText, r.tx);
            return;
        }
        if (duplex != "+" && duplex != "-") {
            // "off" too: this radio has no channel that cannot transmit.
            fail(r, Kind::UnknownValue, "Duplex", duplex, "(empty)/+/-/split");
            return;
        }
        const auto offset = parseDecimal(offsetText.empty() ? "0" : offsetText);
        if (!offset) {
            fail(r, Kind::NotANumber, "Offset", offsetText);
            return;
        }
        const std::int64_t rxHz = mhzToHz(*parseDecimal(r.rx));
        const std::int64_t txHz = duplex == "+" ? rxHz + mhzToHz(*offset) : rxHz - mhzToHz(*offset);
        frequency(r, "Offset", formatMhz(static_cast<double>(txHz) / 1'000'000.0), r.tx);
    }

    // A CTCSS tone of a column: "88.5", "88.50" and "100" are all list entries.
    int ctcss(ParsedRow& r, std::string_view column) {
        const std::string text = cell(column).value_or(std::string(csv::kDefaultCtcss));
        const auto value = parseDecimal(text);
        const int position = value ? tonePositionOfText(formatFixed(*value, 1)) : -1;
        if (position < 1 || position > kCtcssCount) {
            fail(r, Kind::UnknownTone, column, text);
            return 0;
        }
        return position;
    }

    // A DCS code of a column with its polarity, N (normal) or R (reversed, which this radio
    // lacks).
    int dcs(ParsedRow& r, std::string_view column, char polarity) {
        std::string code = cell(column).value_or(std::string(csv::kDefaultDcs));
        const bool digits =
            !code.empty() && code.size() <= 3 &&
            std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '7'; });
        if (digits) code.insert(0, 3 - code.size(), '0');
        const std::string text = "D" + code + "N";
        const int position = digits ? tonePositionOfText(text) : -1;
        if (position < 0) {
            fail(r, Kind::UnknownTone, column, digits ? text : code);
            return 0;
        }
        if (polarity == 'R') {
            fail(r, Kind::ReversedPolarity, "DtcsPolarity", cell("DtcsPolarity").value_or(""));
            return 0;
        }
        return position;
    }

    void chirpTones(ParsedRow& r) {
        const std::string mode = cell("Tone").value_or("");
        std::string polarity = cell("DtcsPolarity").value_or("");
        if (polarity.empty()) polarity = "NN";
        for (char& c : polarity) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (polarity.size() != 2 || polarity.find_first_not_of("NR") != std::string::npos) {
            fail(r, Kind::UnknownValue, "DtcsPolarity", polarity, "NN/NR/RN/RR");
            polarity = "NN";
        }
        int enc = 0, dec = 0;
        if (mode.empty()) {
        } else if (sameName(mode, csv::kToneMode)) {
            enc = ctcss(r, "rToneFreq");
        } else if (sameName(mode, csv::kTsqlMode)) {
            enc = dec = ctcss(r, "cToneFreq");
        } else if (sameName(mode, csv::kDtcsMode)) {
            enc = dcs(r, "DtcsCode", polarity[0]);
            dec = dcs(r, "DtcsCode", polarity[1]);
        } else if (sameName(mode, csv::kCrossMode)) {
            if (!find("CrossMode")) {
                fail(r, Kind::CrossModeMissing, "Tone", mode);
                return;
            }
            const std::string cross = cell("CrossMode").value_or("");
            const std::size_t arrow = cross.find(csv::kCrossArrow);
            const auto side = [&](std::string_view word) {
                if (word.empty()) return ToneOff;
                if (sameName(word, csv::kToneMode)) return ToneCtcss;
                if (sameName(word, csv::kDtcsMode)) return ToneDcs;
                return ToneKind(-1);
            };
            const std::string_view text(cross);
            const ToneKind encKind =
                arrow == std::string::npos ? ToneKind(-1) : side(text.substr(0, arrow));
            const ToneKind decKind = arrow == std::string::npos
                                         ? ToneKind(-1)
                                         : side(text.substr(arrow + csv::kCrossArrow.size()));
            if (encKind < 0 || decKind < 0) {
                fail(r, Kind::UnknownValue, "CrossMode", cross,
                     "Tone/DTCS/(empty) -> Tone/DTCS/(empty)");
            } else {
                if (encKind == ToneCtcss) enc = ctcss(r, "rToneFreq");
                if (encKind == ToneDcs) enc = dcs(r, "DtcsCode", polarity[0]);
                if (decKind == ToneCtcss) dec = ctcss(r, "cToneFreq");
                if (decKind == ToneDcs) dec = dcs(r, "RxDtcsCode", polarity[1]);
            }
        } else {
            fail(r, Kind::UnknownValue, "Tone", mode, "(empty)/Tone/TSQL/DTCS/Cross");
        }
        r.lists[ColEncode] = enc;
        r.lists[ColDecode] = dec;
    }

    // The switch columns this program writes into Comment; any other comment is not ours and
    // is left out like the other columns the radio has no setting for.
    void chirpComment(ParsedRow& r) {
        const auto at = find("Comment");
        if (!at) return;
        const std::string text(trimSpaces(row_->cells[*at]));
        const auto switchOf = [](std::string_view word) -> const csv::NativeColumn* {
            const std::size_t eq = word.find('=');
            if (eq == std::string_view::npos) return nullptr;
            for (const auto& s : csv::kSwitchColumns)
                if (sameName(word.substr(0, eq), s.name)) return &s;
            return nullptr;
        };
        std::vector<std::string_view> words;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find(' ', start), text.size());
            if (end > start) words.push_back(std::string_view(text).substr(start, end - start));
            start = end + 1;
        }
        if (words.empty() || !switchOf(words.front())) return;  // stays unused: noted
        used_.insert(*at);
        for (const std::string_view word : words) {
            const csv::NativeColumn* s = switchOf(word);
            const int value = s ? tokenIndex(kSwitchTokens, word.substr(word.find('=') + 1)) : -1;
            if (value < 0) {
                fail(r, Kind::UnknownValue, "Comment", word, "Busy=ON/OFF ... RB=ON/OFF");
                return;
            }
            r.lists[s->col] = value;
        }
    }

    // Columns the radio has no setting for that hold something are said once.
    void noteIgnoredColumns() {
        std::string names;
        for (std::size_t i = 0; i < header_.size(); ++i) {
            if (used_.count(i)) continue;
            bool filled = false;
            for (std::size_t k = 1; k < table_.rows.size() && !filled; ++k) {
                const CsvRow& row = table_.rows[k];
                filled = row.problem == CsvRowProblem::None && i < row.cells.size() &&
                         !trimSpaces(row.cells[i]).empty();
            }
            if (!filled) continue;
            if (!names.empty()) names += ", ";
            names += header_[i];
        }
        if (!names.empty()) note(CsvNote::Kind::IgnoredColumns, names);
    }

    void note(CsvNote::Kind kind, std::string detail, int count = 0) {
        result_.notes.push_back({kind, std::move(detail), count});
    }

    // ---- Channel numbers ----

    void number() {
        const bool chirp = result_.layout == CsvLayout::Chirp;
        const std::string_view column = chirp ? "Location" : "Channel";
        if (chirp) {
            const bool outside = std::any_of(rows_.begin(), rows_.end(), [](const ParsedRow& r) {
                return !r.bad && (r.number < 1 || r.number > kChannelsPerGroup);
            });
            if (outside) {
                int next = 1;
                for (ParsedRow& r : rows_) {
                    if (r.bad) continue;
                    if (next > kChannelsPerGroup)
                        fail(r, Kind::TooManyChannels, column, std::to_string(r.number),
                             groupName(r.group));
                    else
                        r.number = next++;
                }
                note(CsvNote::Kind::Renumbered, {}, next - 1);
                return;
            }
        }
        std::map<std::pair<int, std::int64_t>, int> seen;  // (group, number) -> line
        for (ParsedRow& r : rows_) {
            if (r.bad) continue;
            const auto [it, fresh] = seen.emplace(std::make_pair(r.group, r.number), r.line);
            if (fresh) continue;
            fail(r, Kind::DuplicateChannel, column, std::to_string(r.number), groupName(r.group));
            result_.problems.back().number = it->second;
        }
    }

    // ---- Into the record ----

    void apply() {
        RadioData& out = result_.record;
        const RadioData before = out;
        if (mode_ == ImportMode::Replace) {
            for (const ParsedRow& r : rows_)
                if (!r.bad) out.BandChCount[r.group] = 0;
        }
        for (ParsedRow& r : rows_) {
            if (r.bad) continue;
            const int n = static_cast<int>(r.number);
            int slot = out.findSlot(r.group, n);
            if (slot == 0 && mode_ == ImportMode::Replace) {
                // A channel the group had keeps what the file does not say (its fine offsets).
                if (const int old = before.findSlot(r.group, n)) {
                    slot = out.appendSlot(r.group);
                    if (slot) out.slot(r.group, slot) = before.slot(r.group, old);
                }
            }
            if (slot == 0) {
                slot = appendChannel(out, r.group, n, r.rx);
                if (slot == 0) {
                    fail(r, Kind::TooManyChannels,
                         result_.layout == CsvLayout::Chirp ? "Location" : "Channel",
                         std::to_string(n), groupName(r.group));
                    continue;
                }
                // Nothing of a channel that was deleted from this slot comes back with it.
                ChInfo& fresh = out.slot(r.group, slot);
                SetChField(fresh, ColDecode, 0);
                SetChField(fresh, ColEncode, 0);
                fresh.RxFine = 0;
                fresh.TxFine = 0;
            }
            ChInfo& ch = out.slot(r.group, slot);
            SetChField(ch, ColRx, r.rx);
            SetChField(ch, ColTx, r.tx);
            for (int col = ColBusy; col <= ColEncode; ++col)
                if (r.lists[col] >= 0) SetChField(ch, col, r.lists[col]);
        }
        CheckEmgChannels(out);
    }

    const CsvTable& table_;
    const ModelIdentity& id_;
    int group_;
    ImportMode mode_;
    CsvImport result_;
    std::vector<std::string> header_;
    std::vector<ParsedRow> rows_;
    std::set<std::size_t> used_;
    const CsvRow* row_ = nullptr;
    int chirpGroup_ = 0;
    int otherGroupRows_ = 0;
    int unparsedBadRows_ = 0;
};

}  // namespace

CsvProblem::Kind frequencyProblemKind(FreqFault fault) {
    switch (fault) {
        case FreqFault::Missing:
            return Kind::MissingValue;
        case FreqFault::NotANumber:
            return Kind::NotANumber;
        case FreqFault::OutOfBand:
            return Kind::OutOfBand;
        case FreqFault::OffRaster:
            break;
    }
    return Kind::OffRaster;
}

CsvImport importChannelsCsv(std::string_view text, const RadioData& base, const ModelIdentity& id,
                            int group, ImportMode mode) {
    return importChannelsTable(readCsv(text), base, id, group, mode);
}

CsvImport importChannelsTable(const CsvTable& table, const RadioData& base, const ModelIdentity& id,
                              int group, ImportMode mode) {
    return Importer(table, base, id, group, mode).run();
}

}  // namespace hb
