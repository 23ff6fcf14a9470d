#include "data/record_load.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/channel_values.h"
#include "data/record_layout.h"
#include "data/utf8.h"

namespace hb {
namespace {

using nlohmann::json;

// The deepest place a record field has is /Ch/g/k/name: containers nested more than this far
// inside the root refuse the text.
constexpr std::size_t kMaxDepth = 8;
// No field name comes near this length; a longer name is shortened in the places reported.
constexpr std::size_t kLongestName = 64;

// A name as a JSON Pointer reference token.
std::string pointerToken(std::string_view name) {
    const bool cut = name.size() > kLongestName;
    std::string out;
    for (const char c : name.substr(0, kLongestName)) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return cut ? out + "..." : out;
}

// Line and column (both from 1) of a byte position of the text.
void lineAndColumn(std::string_view text, std::size_t byte, int& line, int& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// One place of the record that the text may name, made from the layout: an object with its
// members, an array with its elements, or a number or text field.
struct Place {
    enum class Kind { Object, Array, Int16, Int32, Text };
    Kind kind = Kind::Object;
    const char* name = "";
    void* field = nullptr;  // the record's number or text field
    std::vector<Place> parts{};
    std::optional<Values> values{};
    std::size_t length = 0;  // of a text, in bytes
    void (*setText)(void* field, std::string_view bytes) = nullptr;
    bool named = false;  // a member the text gave already

    int number() const {
        return kind == Kind::Int16 ? *static_cast<const std::int16_t*>(field)
                                   : *static_cast<const std::int32_t*>(field);
    }
};

// The layout as a tree of places over one record.
class PlaceBuilder {
  public:
    explicit PlaceBuilder(Place& root) { open_.push_back(&root); }

    void value(std::size_t, const char* name, std::int16_t& v, std::optional<Values> values) {
        add({Place::Kind::Int16, name, &v, {}, values});
    }
    void value(std::size_t, const char* name, std::int32_t& v, std::optional<Values> values) {
        add({Place::Kind::Int32, name, &v, {}, values});
    }
    template <std::size_t N>
    void value(std::size_t, const char* name, FixedText<N>& t, std::optional<Values>) {
        add({Place::Kind::Text,
             name,
             &t,
             {},
             std::nullopt,
             N,
             [](void* field, std::string_view bytes) {
                 static_cast<FixedText<N>*>(field)->set(bytes);
             }});
    }
    void beginArray(const char* name, std::size_t size) {
        open_.push_back(&add({Place::Kind::Array, name}));
        open_.back()->parts.reserve(size);
    }
    void endArray() { open_.pop_back(); }
    void beginElement(std::size_t) {}
    void endElement() {}
    void beginStruct(const char* name) { open_.push_back(&add({Place::Kind::Object, name})); }
    void endStruct() { open_.pop_back(); }

  private:
    Place& add(Place place) { return open_.back()->parts.emplace_back(std::move(place)); }
    std::vector<Place*> open_;
};

// Reads the text as the parser meets it, setting each field it names; what has no place in the
// record is reported and passed over without being kept.
class TextReader final : public nlohmann::json_sax<json> {
  public:
    TextReader(Place& root, std::vector<LoadError>& errors) : root_(root), errors_(errors) {}

    // The text as a whole is refused (syntax, nesting): its one error says why.
    bool refusedWhole() const { return refusedWhole_; }
    std::size_t syntaxAt() const { return syntaxAt_; }

    bool null() override {
        next();  // null keeps the base record's value
        return going_;
    }
    bool boolean(bool) override { return scalarOfWrongKind(); }
    bool number_float(number_float_t, const string_t&) override { return scalarOfWrongKind(); }
    bool binary(binary_t&) override { return scalarOfWrongKind(); }
    bool number_integer(number_integer_t v) override { return integer(v, false); }
    bool number_unsigned(number_unsigned_t v) override {
        const bool tooLarge =
            v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return integer(tooLarge ? 0 : static_cast<std::int64_t>(v), tooLarge);
    }
    bool string(string_t& s) override {
        Place* p = next();
        if (!p) return going_;
        if (p->kind != Place::Kind::Text) return problem(LoadError::Kind::WrongKind, childPath());
        // Each character is at most four bytes: more bytes than that are too many characters.
        const std::optional<std::u32string> chars =
            s.size() > 4 * p->length ? std::nullopt : decodeUtf8(s);
        if (!chars || chars->size() > p->length)
            return problem(LoadError::Kind::TooLong, childPath(), 0,
                           static_cast<std::int64_t>(p->length));
        std::string bytes;
        for (const char32_t c : *chars) {
            if (c > 0xFF) return problem(LoadError::Kind::NotAByte, childPath());
            bytes += static_cast<char>(static_cast<unsigned char>(c));
        }
        p->setText(p->field, bytes);
        return going_;
    }

    bool start_object(std::size_t) override { return open(Place::Kind::Object); }
    bool start_array(std::size_t) override { return open(Place::Kind::Array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        Frame& f = frames_.back();
        f.member = nullptr;
        f.key = name.substr(0, kLongestName + 1);
        if (!f.place) return going_;
        for (Place& part : f.place->parts) {
            if (name != part.name) continue;
            f.member = &part;
            if (part.named) return problem(LoadError::Kind::DuplicateField, childPath());
            part.named = true;
            return going_;
        }
        return problem(LoadError::Kind::UnknownField, childPath());
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        // The position is that of the byte after the last one read.
        syntaxAt_ = position > 0 ? position - 1 : 0;
        return refuseWhole({LoadError::Kind::Syntax, ""});
    }

  private:
    struct Frame {
        Place* place;  // nullptr while the text's container is passed over
        bool array;
        std::size_t index = 0;    // of an array: the elements begun
        Place* member = nullptr;  // of an object: the place of the current name, if any
        std::string key{};        // of an object: the current name, for places reported
        std::string token() const { return array ? std::to_string(index - 1) : pointerToken(key); }
    };

    // The place the value that begins now goes to; nullptr when it is passed over.
    Place* next() {
        if (frames_.empty()) return &root_;
        Frame& f = frames_.back();
        if (!f.array) return f.member;
        const std::size_t i = f.index++;
        if (!f.place) return nullptr;
        if (i < f.place->parts.size()) return &f.place->parts[i];
        if (i == f.place->parts.size())
            problem(LoadError::Kind::TooManyElements, path(frames_.size() - 1), 0,
                    static_cast<std::int64_t>(f.place->parts.size()));
        return nullptr;
    }

    // The place made of the current names and indices of the first `depth` containers.
    std::string path(std::size_t depth) const {
        std::string out;
        for (std::size_t i = 0; i < depth; ++i) out += "/" + frames_[i].token();
        return out;
    }
    std::string childPath() const { return path(frames_.size()); }

    bool open(Place::Kind kind) {
        const bool atRoot = frames_.empty();
        Place* p = next();
        if (frames_.size() > kMaxDepth) return refuseWhole({LoadError::Kind::TooDeep, childPath()});
        if (p && p->kind != kind) {
            // A root that is no object leaves nothing to read.
            if (atRoot) return refuseWhole({LoadError::Kind::WrongKind, ""});
            problem(LoadError::Kind::WrongKind, childPath());
            p = nullptr;
        }
        frames_.push_back({p, kind == Place::Kind::Array});
        return going_;
    }
    bool close() {
        frames_.pop_back();
        return going_;
    }

    bool scalarOfWrongKind() {
        if (frames_.empty()) return refuseWhole({LoadError::Kind::WrongKind, ""});
        if (next()) problem(LoadError::Kind::WrongKind, childPath());
        return going_;
    }

    bool integer(std::int64_t v, bool tooLarge) {
        if (frames_.empty()) return refuseWhole({LoadError::Kind::WrongKind, ""});
        Place* p = next();
        if (!p) return going_;
        if (p->kind != Place::Kind::Int16 && p->kind != Place::Kind::Int32)
            return problem(LoadError::Kind::WrongKind, childPath());
        const bool wide = p->kind == Place::Kind::Int32;
        const std::int64_t lo = wide ? std::numeric_limits<std::int32_t>::min()
                                     : std::numeric_limits<std::int16_t>::min();
        const std::int64_t hi = wide ? std::numeric_limits<std::int32_t>::max()
                                     : std::numeric_limits<std::int16_t>::max();
        if (tooLarge || v < lo || v > hi)
            return problem(LoadError::Kind::OutOfRange, childPath(), lo, hi);
        if (wide)
            *static_cast<std::int32_t*>(p->field) = static_cast<std::int32_t>(v);
        else
            *static_cast<std::int16_t*>(p->field) = static_cast<std::int16_t>(v);
        return going_;
    }

    bool problem(LoadError::Kind kind, std::string path, std::int64_t low = 0,
                 std::int64_t high = 0) {
        errors_.push_back({kind, std::move(path), 0, 0, low, high});
        if (errors_.size() >= kMaxLoadProblems) {
            errors_.push_back({LoadError::Kind::TooManyProblems, "", 0, 0, 0,
                               static_cast<std::int64_t>(kMaxLoadProblems)});
            going_ = false;
        }
        return going_;
    }
    bool refuseWhole(LoadError error) {
        errors_ = {std::move(error)};
        refusedWhole_ = true;
        going_ = false;
        return false;
    }

    Place& root_;
    std::vector<LoadError>& errors_;
    std::vector<Frame> frames_;
    bool going_ = true;
    bool refusedWhole_ = false;
    std::size_t syntaxAt_ = 0;
};

// ---- What the record means ----

// Number fields outside the values the layout gives them.
void checkValues(const Place& place, const std::string& path, std::vector<LoadError>& errors) {
    if (place.values && !place.values->holds(place.number()))
        errors.push_back(
            {LoadError::Kind::OutOfRange, path, 0, 0, place.values->lo, place.values->hi});
    for (std::size_t i = 0; i < place.parts.size(); ++i) {
        const Place& part = place.parts[i];
        checkValues(part,
                    path + "/" + (place.kind == Place::Kind::Array ? std::to_string(i) : part.name),
                    errors);
    }
}

// The slots in use of a group; none while its count is no count (that is reported alone).
int countedSlots(const RadioData& record, int group) {
    const int count = record.BandChCount[group];
    return count <= kChannelsPerGroup ? record.channelCount(group) : 0;
}

std::string slotPath(int group, int k) {
    return "/Ch/" + std::to_string(group) + "/" + std::to_string(k - 1);
}

// The channels in use: a number no other slot of the group has, frequencies the channel table
// would take.
void checkChannels(const RadioData& record, std::vector<LoadError>& errors) {
    ModelIdentity band;
    band.setBand(bandTextOf(record.Model.BandType));
    for (int g = 0; g < kGroups; ++g) {
        std::map<int, int> slotOfNumber;
        for (int k = 1; k <= countedSlots(record, g); ++k) {
            const ChInfo& ch = record.slot(g, k);
            const auto [first, fresh] = slotOfNumber.emplace(ch.ChNo, k);
            if (!fresh && isChannelRow(ch.ChNo)) {
                LoadError e{LoadError::Kind::DuplicateChannel, slotPath(g, k) + "/ChNo"};
                e.low = ch.ChNo;
                e.detail = slotPath(g, first->second) + "/ChNo";
                errors.push_back(std::move(e));
            }
            const auto fault = channelFrequencyFault(ch, band);
            if (!fault) continue;
            LoadError e{LoadError::Kind::OutOfBand,
                        slotPath(g, k) + (fault->col == ColRx ? "/RxFre" : "/TxFre")};
            switch (fault->fault) {
                case FreqFault::Missing:
                    e.kind = LoadError::Kind::NoFrequency;
                    break;
                case FreqFault::NotANumber:
                    e.kind = LoadError::Kind::NotAFrequency;
                    break;
                case FreqFault::OutOfBand:
                    break;
                case FreqFault::OffRaster:
                    e.kind = LoadError::Kind::OffRaster;
                    break;
            }
            e.value = fault->value;
            e.detail = fault->detail;
            errors.push_back(std::move(e));
        }
    }
}

// The lists whose entries in use are counted, with their count; entries past it are free.
struct CountedList {
    std::string_view name;
    std::int16_t RadioData::*count;
    int size;
};
constexpr CountedList kCountedLists[] = {
    {"Autodial", &RadioData::AutodialCount, kAutodialEntries},
    {"TestFre", &RadioData::TestFreCount, kTestFreEntries},
    {"FleetId", &RadioData::FleetIdCount, kFleetIdEntries},
};

void checkMeaning(const Place& root, const RadioData& record, std::vector<LoadError>& errors) {
    for (const Place& part : root.parts) {
        const std::string path = std::string("/") + part.name;
        const auto counted =
            std::find_if(std::begin(kCountedLists), std::end(kCountedLists),
                         [&](const CountedList& l) { return l.name == part.name; });
        if (counted != std::end(kCountedLists)) {
            // A count outside its values is reported alone.
            const int used = record.*counted->count;
            for (int i = 0; i < (used <= counted->size ? used : 0); ++i)
                checkValues(part.parts[static_cast<std::size_t>(i)], path + "/" + std::to_string(i),
                            errors);
            continue;
        }
        if (std::string_view(part.name) != "Ch") {
            checkValues(part, path, errors);
            continue;
        }
        // Slots above a group's count are free and keep whatever they hold.
        for (int g = 0; g < kGroups; ++g)
            for (int k = 1; k <= countedSlots(record, g); ++k)
                checkValues(part.parts[g].parts[k - 1], slotPath(g, k), errors);
    }
    checkChannels(record, errors);
}

}  // namespace

LoadResult loadRecordJson(std::string_view text, const RadioData& base) {
    LoadResult result{base, {}};
    if (text.size() > kMaxRecordTextBytes) {
        result.errors.push_back({LoadError::Kind::TooLarge, "", 0, 0, 0,
                                 static_cast<std::int64_t>(kMaxRecordTextBytes)});
        return result;
    }
    Place root;
    PlaceBuilder builder(root);
    LayoutWalker<PlaceBuilder> walker{builder};
    Layout<RadioData>::fields(result.record, walker);

    TextReader reader(root, result.errors);
    json::sax_parse(text.begin(), text.end(), &reader);
    if (reader.refusedWhole() && result.errors.front().kind == LoadError::Kind::Syntax) {
        LoadError& error = result.errors.front();
        lineAndColumn(text, reader.syntaxAt(), error.line, error.column);
    }
    if (result.errors.empty()) checkMeaning(root, result.record, result.errors);
    if (!result.errors.empty()) result.record = base;
    return result;
}

}  // namespace hb
