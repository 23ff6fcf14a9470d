/*
 * Compares two records into a list of differences, each with a field name, both sides' display
 * texts and whether it counts as unsaved. Channels are matched within each group by channel
 * number, not slot position, and compared field by field by ChannelComparer. Every other field is
 * flattened by walking the record layout with LeafCollector into named leaves; both records walk
 * the same layout, so their leaves are compared by position. differencesToJson writes the list one
 * difference a line.
 */
#include "data/record_diff.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "data/channel_switches.h"
#include "data/channel_values.h"
#include "data/numbers.h"
#include "data/record_json.h"
#include "data/record_layout.h"
#include "data/utf8.h"
#include "lang/channel_texts.h"

namespace hb {
namespace {

// ---- Channels ----

class ChannelComparer {
  public:
    // Appends to the caller's vector; name prefixes each field, as "Ch[group][n].RxFre".
    ChannelComparer(std::vector<FieldDifference>& out, std::string name)
        : out_(out), name_(std::move(name)) {}

    // The order of these checks is the order of the differences. Fine tuning and tones pass false
    // and do not count as unsaved.
    void compare(const ChInfo& a, const ChInfo& b) {
        number("ChUsed", a.ChUsed, b.ChUsed, true);
        frequency("RxFre", a.RxFre, b.RxFre);
        frequency("TxFre", a.TxFre, b.TxFre);
        token("Scan", kScanTokens, a.Scan, b.Scan);
        for (const ChannelSwitch& s : kChannelSwitches)
            token(s.name, kSwitchTokens, a.*s.field, b.*s.field);
        number("RxFine", a.RxFine, b.RxFine, false);
        number("TxFine", a.TxFine, b.TxFine, false);
        tone({"DecType", "DecQt", "DecDqt"}, {a.DecType, a.DecQt, a.DecDqt},
             {b.DecType, b.DecQt, b.DecDqt}, decodeToneText(a), decodeToneText(b));
        tone({"EncType", "EncQt", "EncDqt"}, {a.EncType, a.EncQt, a.EncDqt},
             {b.EncType, b.EncQt, b.EncDqt}, encodeToneText(a), encodeToneText(b));
    }

  private:
    void add(const char* field, std::string a, std::string b, bool counts) {
        out_.push_back({name_ + "." + field, std::move(a), std::move(b), counts});
    }
    void number(const char* field, int a, int b, bool counts) {
        if (a != b) add(field, std::to_string(a), std::to_string(b), counts);
    }
    void token(const char* field, std::span<const std::string_view> tokens, int a, int b) {
        if (a != b) add(field, tokenOf(tokens, a), tokenOf(tokens, b), true);
    }
    void frequency(const char* field, const FixedText<8>& a, const FixedText<8>& b) {
        if (a == b) return;
        const auto shownA = frequencyDisplay(a.view());
        const auto shownB = frequencyDisplay(b.view());
        // When either side has no display form, or both display alike although their bytes differ,
        // the raw bytes are shown instead.
        if (shownA && shownB && *shownA != *shownB)
            add(field, *shownA, *shownB, true);
        else
            add(field, jsonStringOfBytes(a.view()), jsonStringOfBytes(b.view()), true);
    }
    // A tone is three fields; the difference is named after the index that changed when the kind
    // stayed, after the kind otherwise, and shows the tone as the grid does. Indices that the
    // kind does not use show as the three numbers.
    void tone(std::array<const char*, 3> names, std::array<int, 3> a, std::array<int, 3> b,
              const std::string& shownA, const std::string& shownB) {
        if (a == b) return;
        // A changed kind names the kind field; with the same kind, kind 2 names the third field
        // and any other the second, so DecType 2 with a changed DecDqt gives "DecDqt".
        const char* field = a[0] != b[0] ? names[0] : (a[0] == 2 ? names[2] : names[1]);
        // Identical display texts, such as a change in an index the kind does not use, fall
        // through to the triples, as "1,5,0" against "1,5,3".
        if (shownA != shownB) return add(field, shownA, shownB, false);
        const auto triple = [](const std::array<int, 3>& t) {
            return std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]);
        };
        add(field, triple(a), triple(b), false);
    }

    std::vector<FieldDifference>& out_;
    std::string name_;
};

// The slots of a group by channel number, each number's slots in slot order.
std::map<int, std::vector<int>> slotsByNumber(const RadioData& r, int group) {
    std::map<int, std::vector<int>> slots;
    // channelCount clamps the count, so a bad count cannot reach outside the slots.
    for (int k = 1; k <= r.channelCount(group); ++k) slots[r.slot(group, k).ChNo].push_back(k);
    return slots;
}

void diffChannels(const RadioData& a, const RadioData& b, std::vector<FieldDifference>& out) {
    for (int g = 0; g < kGroups; ++g) {
        auto inA = slotsByNumber(a, g);
        auto inB = slotsByNumber(b, g);
        // With repeated numbers the i-th slot of each record is paired: number 5 at slots 3 and 7
        // in a and slot 4 in b pairs 3 with 4, and slot 7 stands alone.
        std::map<int, int> numbers;  // every channel number, with its most occurrences
        for (const auto& [n, s] : inA) numbers[n] = std::max(numbers[n], int(s.size()));
        for (const auto& [n, s] : inB) numbers[n] = std::max(numbers[n], int(s.size()));
        for (const auto& [n, times] : numbers) {
            const std::string name =
                "Ch[" + std::string(channel::kGroupNames[g]) + "][" + std::to_string(n) + "]";
            for (int i = 0; i < times; ++i) {
                // A number that one record lacks looks up an empty list there, so that side's slot
                // is 0.
                const auto& sa = inA[n];
                const auto& sb = inB[n];
                const int ka = i < int(sa.size()) ? sa[i] : 0;
                const int kb = i < int(sb.size()) ? sb[i] : 0;
                if (ka && kb) {
                    ChannelComparer(out, name).compare(a.slot(g, ka), b.slot(g, kb));
                    continue;
                }
                // One record has the channel: shown by its receive frequency.
                const auto shown = [&](int k, const RadioData& r) -> std::optional<std::string> {
                    if (!k) return std::nullopt;
                    const FixedText<8>& rx = r.slot(g, k).RxFre;
                    return frequencyDisplay(rx.view()).value_or(jsonStringOfBytes(rx.view()));
                };
                // The missing side is left empty, so the difference reads as a channel added or
                // removed.
                out.push_back({name, shown(ka, a), shown(kb, b), true});
            }
        }
    }
}

// ---- Every other field ----

struct Leaf {
    std::string field;
    std::string raw;
    bool isText;
};

// Collects every leaf outside the channel slots with its name path and display value.
class LeafCollector {
  public:
    std::vector<Leaf> leaves;

    // Both widths go through one int64 path, so the shown text is the plain decimal value.
    void value(std::size_t, const char* name, std::int16_t v) { number(name, v); }
    void value(std::size_t, const char* name, std::int32_t v) { number(name, v); }
    template <std::size_t N>
    void value(std::size_t, const char* name, const FixedText<N>& t) {
        if (skip_) return;
        // raw keeps every byte, padding and bytes after a NUL included, so any byte change is
        // seen.
        leaves.push_back({path(name), t.raw(), true});
    }
    void beginArray(const char* name, std::size_t) {
        // skip_ counts nesting, so everything inside Ch, nested arrays and structs included, is
        // ignored until its matching endArray.
        if (skip_ || std::string_view(name) == "Ch") {
            ++skip_;
            return;
        }
        frames_.push_back({path(name), true, 0});
    }
    void endArray() {
        if (skip_)
            --skip_;
        else
            frames_.pop_back();
    }
    void beginElement(std::size_t i) {
        if (!skip_) frames_.back().index = i;
    }
    void endElement() {}
    void beginStruct(const char* name) {
        if (skip_) return;
        frames_.push_back({path(name), false, 0});
    }
    void endStruct() {
        if (!skip_) frames_.pop_back();
    }

  private:
    struct Frame {
        std::string name;
        bool array;
        std::size_t index;
    };
    // Inside an array the element name is replaced by the index, as "Opt[3]"; inside a struct the
    // name is appended, as "Dtmf.IdCode".
    std::string path(const char* name) const {
        if (frames_.empty()) return name;
        const Frame& f = frames_.back();
        return f.array ? f.name + "[" + std::to_string(f.index) + "]" : f.name + "." + name;
    }
    void number(const char* name, std::int64_t v) {
        if (skip_) return;
        leaves.push_back({path(name), std::to_string(v), false});
    }

    std::vector<Frame> frames_;
    int skip_ = 0;
};

// What hasUnsavedChanges compares outside the channels.
bool countsAsUnsaved(std::string_view field) {
    if (field.starts_with("Model.") || field == "MsgLine1" || field == "MsgLine2" ||
        field.starts_with("BandChCount["))
        return true;
    if (!field.starts_with("Opt[")) return false;
    // Takes the digits between "Opt[" and "]": "Opt[12]" gives 12, which counts, while Opt[45] and
    // above do not.
    const auto index = parseInteger(field.substr(4, field.size() - 5));
    return index && *index <= 44;
}

LeafCollector collect(const RadioData& r) {
    LeafCollector collector;
    LayoutWalker<LeafCollector> walker{collector};
    Layout<RadioData>::fields(r, walker);
    return collector;
}

}  // namespace

std::vector<FieldDifference> diffRecords(const RadioData& a, const RadioData& b) {
    std::vector<FieldDifference> out;
    diffChannels(a, b, out);
    const LeafCollector la = collect(a);
    const LeafCollector lb = collect(b);
    // Indexing lb by la's positions relies on both walks producing the same leaf list, which holds
    // because the layout does not depend on the values.
    for (std::size_t i = 0; i < la.leaves.size(); ++i) {
        const Leaf& x = la.leaves[i];
        const Leaf& y = lb.leaves[i];
        if (x.raw == y.raw) continue;
        std::string shownA = x.raw, shownB = y.raw;
        if (x.isText) {
            // Shown as read as a code; when both read alike (padding, bytes after a NUL), with
            // all of their bytes.
            const std::string codeA = readAsCode(x.raw), codeB = readAsCode(y.raw);
            shownA = jsonStringOfBytes(codeA == codeB ? x.raw : codeA);
            shownB = jsonStringOfBytes(codeA == codeB ? y.raw : codeB);
        }
        out.push_back({x.field, shownA, shownB, countsAsUnsaved(x.field)});
    }
    return out;
}

std::string differencesToJson(const std::vector<FieldDifference>& differences) {
    using Json = nlohmann::ordered_json;
    // Every byte of a text as one code point, as the dump writes text fields.
    const auto value = [](const std::optional<std::string>& v) {
        // A missing side is written as null.
        return v ? Json(latin1ToUtf8(*v)) : Json(nullptr);
    };
    // One difference a line, its members in this order.
    std::string out = "[";
    for (std::size_t i = 0; i < differences.size(); ++i) {
        const FieldDifference& d = differences[i];
        const std::pair<const char*, Json> members[] = {{"field", value(d.field)},
                                                        {"a", value(d.a)},
                                                        {"b", value(d.b)},
                                                        {"unsavedChange", d.unsavedChange}};
        out += i ? ",\n  {" : "\n  {";
        for (const auto& [name, v] : members) {
            // Only the first member goes without a leading comma.
            if (name != members[0].first) out += ", ";
            out += Json(name).dump() + ": " + v.dump(-1, ' ', true);
        }
        out += "}";
    }
    // An empty list is written as "[]" on one line.
    out += differences.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace hb
