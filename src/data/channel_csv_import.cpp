/*
 * Turns a parsed CSV table into a new record built on a copy of the base, along with the problems
 * and notes for the caller. Importer::run drives fixed stages. The header decides the layout and
 * can end the import as unreadable, then each data row is parsed into a ParsedRow through the
 * RowReader, which writes problems into the result. Next, number() renumbers or checks channel
 * numbers, and apply() writes the good rows into the record. Last, rows are counted and problems
 * sorted by line. apply relies on number() having made each (group, number) unique among good
 * rows.
 */
#include <algorithm>
#include <map>

#include "data/channel_csv.h"
#include "data/channel_csv_chirp.h"
#include "data/channel_csv_columns.h"
#include "data/channel_csv_rows.h"
#include "data/channel_edit.h"
#include "data/channel_values.h"
#include "data/csv_reader.h"
#include "data/numbers.h"
#include "data/tone.h"
#include "lang/channel_texts.h"

namespace hb {
namespace {

using Kind = CsvProblem::Kind;

std::string groupName(int group) {
    return std::string(channel::kGroupNames[RadioData::groupIndex(group)]);
}

class Importer {
  public:
    Importer(const CsvTable& table, const RadioData& base, const ModelIdentity& id, int group,
             ImportMode mode)
        : table_(table), group_(group), mode_(mode), columns_(id, result_.problems) {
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
        // Row 0 is the header.
        for (std::size_t i = 1; i < table_.rows.size(); ++i) readRow(table_.rows[i]);
        if (otherGroupRows_ > 0) note(CsvNote::Kind::OtherGroups, {}, otherGroupRows_);
        noteIgnoredColumns();
        number();
        apply();
        // Rows that failed to split never reached rows_, so they are added to the bad count
        // separately.
        for (const csv::ParsedRow& r : rows_) (r.bad ? result_.badRows : result_.goodRows) += 1;
        result_.badRows += unparsedBadRows_;
        // In file order, as the rows are read.
        std::stable_sort(result_.problems.begin(), result_.problems.end(),
                         [](const CsvProblem& a, const CsvProblem& b) { return a.line < b.line; });
        return std::move(result_);
    }

  private:
    // ---- Header ----

    bool readHeader() {
        // CHIRP is tested first, so a header with Location and Frequency is CHIRP's even if it
        // also has a native column. A native header is recognised by any one of Group, Channel or
        // RX but needs all three, and each missing one is reported; TX and the list columns may be
        // absent. A single header cell holding a tab points to a tab-separated file.
        if (table_.rows.empty()) return fileProblem(Kind::NoHeader, 0);
        const CsvRow& head = table_.rows.front();
        if (head.problem != CsvRowProblem::None) {
            return fileProblem(
                head.problem == CsvRowProblem::BadQuoting ? Kind::BadQuoting : Kind::InvalidUtf8,
                head.line);
        }
        columns_.setHeader(head.cells);
        if (csv::isChirpHeader(columns_)) {
            result_.layout = CsvLayout::Chirp;
            csv::markChirpColumnsRead(columns_);
            return true;
        }
        if (columns_.find(csv::kGroup) || columns_.find(csv::kChannel) || columns_.find(csv::kRx)) {
            result_.layout = CsvLayout::Native;
            for (const csv::NativeColumn& c : csv::kNativeColumns) columns_.markUsed(c.name);
            bool complete = true;
            for (const std::string_view name : {csv::kGroup, csv::kChannel, csv::kRx}) {
                if (columns_.find(name)) continue;
                result_.problems.push_back({Kind::MissingColumn, head.line, std::string(name)});
                complete = false;
            }
            return complete;
        }
        const std::vector<std::string>& header = columns_.header();
        const bool tabs = header.size() == 1 && header[0].find('\t') != std::string::npos;
        return fileProblem(tabs ? Kind::TabSeparated : Kind::UnknownHeader, head.line);
    }

    // Returns false so readHeader can return it directly.
    bool fileProblem(Kind kind, int line) {
        result_.problems.push_back({kind, line});
        return false;
    }

    // ---- Rows ----

    void readRow(const CsvRow& row) {
        const std::vector<std::string>& header = columns_.header();
        if (row.problem != CsvRowProblem::None) {
            // The column of a quoting or encoding fault is named only when its cell index lies
            // inside the header.
            const std::string column =
                row.problemCell < header.size() ? header[row.problemCell] : std::string();
            result_.problems.push_back(
                {row.problem == CsvRowProblem::BadQuoting ? Kind::BadQuoting : Kind::InvalidUtf8,
                 row.line, column});
            ++unparsedBadRows_;
            return;
        }
        if (row.cells.size() != header.size()) {
            // A separator mix-up when the other separator's count would give the header's column
            // count, or when a one-cell row has any of them; e.g. a four-column comma header with
            // a row "1;2;3;4" read as one cell holding three semicolons.
            const bool otherSeparator = row.otherSeparators + 1 == header.size() ||
                                        (row.cells.size() == 1 && row.otherSeparators > 0);
            CsvProblem p{otherSeparator ? Kind::BadSeparator : Kind::WrongColumnCount, row.line};
            p.count = static_cast<int>(row.cells.size());
            p.number = static_cast<int>(header.size());
            result_.problems.push_back(p);
            ++unparsedBadRows_;
            return;
        }
        columns_.setRow(row);
        csv::ParsedRow parsed;
        parsed.line = row.line;
        // -1 marks a list field as not given, which apply leaves unchanged.
        parsed.lists.fill(-1);
        bool keep = true;
        if (result_.layout == CsvLayout::Native) {
            keep = readNative(parsed);
        } else {
            parsed.group = chirpGroup_;
            csv::readChirpRow(columns_, parsed);
        }
        // Bad rows are kept too; only native rows of groups not chosen are dropped.
        if (keep) rows_.push_back(parsed);
    }

    // A list column given by one of its tokens; an empty cell leaves the value as it is.
    void listValue(csv::ParsedRow& r, std::string_view column, int col) {
        const auto text = columns_.cell(column);
        if (!text || text->empty()) return;
        // Tone columns take the list text as a whole; the others take the index of their token.
        if (col == ColDecode || col == ColEncode) {
            r.lists[col] = tonePositionOfText(*text);
            if (r.lists[col] < 0) columns_.fail(r, Kind::UnknownTone, column, *text);
            return;
        }
        const auto& tokens = col == ColScan ? kScanTokens : kSwitchTokens;
        r.lists[col] = tokenIndex(tokens, *text);
        if (r.lists[col] < 0)
            columns_.fail(r, Kind::UnknownValue, column, *text,
                          std::string(tokens[1]) + "/" + std::string(tokens[0]));
    }

    bool readNative(csv::ParsedRow& r) {
        const std::string group = columns_.cell(csv::kGroup).value_or("");
        r.group = tokenIndex(channel::kGroupNames, group);
        // A bad group is reported but reading goes on, so the row's other cells are checked too;
        // such a row is not counted as another group's.
        if (r.group < 0) {
            columns_.fail(r, Kind::BadGroup, csv::kGroup, group);
        } else if (group_ != kAllGroups && r.group != group_) {
            ++otherGroupRows_;
            return false;
        }
        // channelNumber is true once the cell parsed, so the range 1..kChannelsPerGroup is checked
        // only on a number.
        if (columns_.channelNumber(r, csv::kChannel) &&
            (r.number < 1 || r.number > kChannelsPerGroup))
            columns_.fail(r, Kind::ChannelOutOfRange, csv::kChannel, std::to_string(r.number));
        const bool rxOk =
            columns_.frequency(r, csv::kRx, columns_.cell(csv::kRx).value_or(""), r.rx);
        const std::string tx = columns_.cell(csv::kTx).value_or("");
        if (!tx.empty())
            columns_.frequency(r, csv::kTx, tx, r.tx);
        else if (rxOk)
            r.tx = r.rx;  // as in the grid, an empty TX takes the RX frequency
        // Only columns from ColBusy on are list values.
        for (const csv::NativeColumn& c : csv::kNativeColumns)
            if (c.col >= ColBusy) listValue(r, c.name, c.col);
        return true;
    }

    // Columns the radio has no setting for that hold something are said once.
    void noteIgnoredColumns() {
        const std::vector<std::string>& header = columns_.header();
        std::string names;
        // A column no reader claimed is named only when some readable data row has non-blank text
        // in it, so an empty Name or URCALL column of a CHIRP file raises no note.
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (columns_.used(i)) continue;
            bool filled = false;
            for (std::size_t k = 1; k < table_.rows.size() && !filled; ++k) {
                const CsvRow& row = table_.rows[k];
                filled = row.problem == CsvRowProblem::None && i < row.cells.size() &&
                         !trimSpaces(row.cells[i]).empty();
            }
            if (!filled) continue;
            if (!names.empty()) names += ", ";
            names += header[i];
        }
        if (!names.empty()) note(CsvNote::Kind::IgnoredColumns, names);
    }

    void note(CsvNote::Kind kind, std::string detail, int count = 0) {
        result_.notes.push_back({kind, std::move(detail), count});
    }

    // ---- Channel numbers ----

    void number() {
        const bool chirp = result_.layout == CsvLayout::Chirp;
        const std::string_view column = chirp ? csv::chirp::kLocation : csv::kChannel;
        if (chirp) {
            // If any good row's Location lies outside 1..kChannelsPerGroup, every good row is
            // renumbered 1, 2, 3 ... in file order, e.g. Locations 0, 1, 2 become 1, 2, 3; rows
            // beyond kChannelsPerGroup fail.
            const bool outside =
                std::any_of(rows_.begin(), rows_.end(), [](const csv::ParsedRow& r) {
                    return !r.bad && (r.number < 1 || r.number > kChannelsPerGroup);
                });
            if (outside) {
                int next = 1;
                for (csv::ParsedRow& r : rows_) {
                    if (r.bad) continue;
                    if (next > kChannelsPerGroup)
                        columns_.fail(r, Kind::TooManyChannels, column, std::to_string(r.number),
                                      groupName(r.group));
                    else
                        r.number = next++;
                }
                note(CsvNote::Kind::Renumbered, {}, next - 1);
                return;
            }
        }
        // Otherwise the first row of each (group, number) wins and each later one fails; native
        // numbers out of range already made their rows bad.
        std::map<std::pair<int, std::int64_t>, int> seen;  // (group, number) -> line
        for (csv::ParsedRow& r : rows_) {
            if (r.bad) continue;
            const auto [it, fresh] = seen.emplace(std::make_pair(r.group, r.number), r.line);
            if (fresh) continue;
            columns_.fail(r, Kind::DuplicateChannel, column, std::to_string(r.number),
                          groupName(r.group));
            // fail appended this problem last, so back() is it; number then points at the line
            // holding the channel.
            result_.problems.back().number = it->second;
        }
    }

    // ---- Into the record ----

    void apply() {
        RadioData& out = result_.record;
        // A copy of the record before the import, so Replace can bring back channels it empties.
        const RadioData before = out;
        // Replace empties each group that has at least one good row; groups the file does not
        // touch keep their channels.
        if (mode_ == ImportMode::Replace) {
            for (const csv::ParsedRow& r : rows_)
                if (!r.bad) out.BandChCount[r.group] = 0;
        }
        for (csv::ParsedRow& r : rows_) {
            if (r.bad) continue;
            const int n = static_cast<int>(r.number);
            int slot = out.findSlot(r.group, n);
            // After the emptying, findSlot on out misses, so the old channel is looked up in
            // before.
            if (slot == 0 && mode_ == ImportMode::Replace) {
                // A channel the group had keeps what the file does not say (its fine offsets).
                if (const int old = before.findSlot(r.group, n)) {
                    slot = out.appendSlot(r.group);
                    // If appendSlot gives 0, slot stays 0 and the row goes on to appendChannel
                    // below.
                    if (slot) out.slot(r.group, slot) = before.slot(r.group, old);
                }
            }
            // A number new to the group, in either mode, takes a new slot; 0 here means the group
            // is full.
            if (slot == 0) {
                slot = appendChannel(out, r.group, n, r.rx);
                if (slot == 0) {
                    columns_.fail(
                        r, Kind::TooManyChannels,
                        result_.layout == CsvLayout::Chirp ? csv::chirp::kLocation : csv::kChannel,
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
            // RX and TX are always written; list fields only where the row gave a value.
            SetChField(ch, ColRx, r.rx);
            SetChField(ch, ColTx, r.tx);
            for (int col = ColBusy; col <= ColEncode; ++col)
                if (r.lists[col] >= 0) SetChField(ch, col, r.lists[col]);
        }
        CheckEmgChannels(out);
    }

    // The table must outlive the Importer, as it does when run is called in the expression that
    // made both.
    const CsvTable& table_;
    int group_;
    ImportMode mode_;
    CsvImport result_;
    csv::RowReader columns_;  // after result_: it reports into result_.problems
    std::vector<csv::ParsedRow> rows_;
    // Set in run for CHIRP files only; every CHIRP row goes into it.
    int chirpGroup_ = 0;
    // Native rows dropped for another group, counted for the OtherGroups note.
    int otherGroupRows_ = 0;
    // Rows refused before parsing, which never enter rows_.
    int unparsedBadRows_ = 0;
};

}  // namespace

// OffRaster, and any value outside the listed ones, maps to OffRaster.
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
    // An Importer runs once: run moves its result out.
    return Importer(table, base, id, group, mode).run();
}

}  // namespace hb
