#include "data/record_load.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "data/record_layout.h"
#include "data/utf8.h"

namespace hb {
namespace {

using nlohmann::json;

// The deepest place a record field has is /Ch/g/k/name; anything far deeper is refused while
// parsing, before it is built.
constexpr int kMaxDepth = 8;

// A name as a JSON Pointer reference token.
std::string pointerToken(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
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

// Notices, while the text is parsed, what a parsed value can no longer tell: a name given twice
// in one object, and nesting deeper than any record field.
class ParseWatch {
  public:
    explicit ParseWatch(std::vector<LoadError>& errors) : errors_(errors) {}

    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start: {
                const std::string path = frames_.empty() ? std::string() : childPath();
                frames_.push_back({event == json::parse_event_t::array_start, 0, path, {}, {}});
                if (depth > kMaxDepth && !tooDeepReported_) {
                    tooDeepReported_ = true;
                    errors_.push_back({LoadError::Kind::WrongKind, path});
                }
                return depth <= kMaxDepth;
            }
            case json::parse_event_t::key: {
                Frame& f = frames_.back();
                f.lastKey = parsed.get<std::string>();
                if (!f.keys.insert(f.lastKey).second)
                    errors_.push_back(
                        {LoadError::Kind::DuplicateField, f.path + "/" + pointerToken(f.lastKey)});
                return true;
            }
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                advance();
                return true;
            case json::parse_event_t::value:
                advance();
                return true;
        }
        return true;
    }

  private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string path;
        std::set<std::string> keys;
        std::string lastKey;
    };
    std::string childPath() const {
        const Frame& f = frames_.back();
        return f.path + "/" + (f.array ? std::to_string(f.index) : pointerToken(f.lastKey));
    }
    void advance() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    std::vector<LoadError>& errors_;
    std::vector<Frame> frames_;
    bool tooDeepReported_ = false;
};

// Walks the layout alongside the parsed text, setting each leaf the text names.
class JsonReader {
  public:
    JsonReader(const json& root, std::vector<LoadError>& errors) : errors_(errors) {
        frames_.push_back({&root, "", false});
    }

    void value(std::size_t, const char* name, std::int16_t& v) { number(name, v); }
    void value(std::size_t, const char* name, std::int32_t& v) { number(name, v); }
    template <std::size_t N>
    void value(std::size_t, const char* name, FixedText<N>& t) {
        const auto [node, path] = child(name);
        if (!node) return;
        if (!node->is_string()) return fail(LoadError::Kind::WrongKind, path);
        // The text came through the parser, so it is valid UTF-8.
        const std::u32string chars = decodeUtf8(node->get_ref<const std::string&>()).value();
        if (chars.size() > N)
            return fail(LoadError::Kind::TooLong, path, 0, static_cast<std::int64_t>(N));
        std::string bytes;
        for (const char32_t c : chars) {
            if (c > 0xFF) return fail(LoadError::Kind::NotAByte, path);
            bytes += static_cast<char>(static_cast<unsigned char>(c));
        }
        t.set(bytes);
    }

    void beginArray(const char* name, std::size_t size) {
        auto [node, path] = child(name);
        if (node && !node->is_array()) {
            fail(LoadError::Kind::WrongKind, path);
            node = nullptr;
        }
        if (node && node->size() > size)
            fail(LoadError::Kind::TooManyElements, path, 0, static_cast<std::int64_t>(size));
        frames_.push_back({node, path, true});
    }
    void endArray() { frames_.pop_back(); }
    void beginElement(std::size_t i) { frames_.back().index = i; }
    void endElement() {}
    void beginStruct(const char* name) {
        auto [node, path] = child(name);
        if (node && !node->is_object()) {
            fail(LoadError::Kind::WrongKind, path);
            node = nullptr;
        }
        frames_.push_back({node, path, false});
    }
    void endStruct() {
        reportUnknownNames();
        frames_.pop_back();
    }
    void endRoot() { reportUnknownNames(); }

  private:
    struct Frame {
        const json* node;  // nullptr when the text does not name this part
        std::string path;
        bool array;
        std::size_t index = 0;
        std::set<std::string> known{};
    };

    // The text's value for the next field of the current object or element of the current
    // array, with its path; nullptr when the text leaves it out or gives null.
    std::pair<const json*, std::string> child(const char* name) {
        Frame& f = frames_.back();
        const json* node = nullptr;
        std::string path;
        if (f.array) {
            path = f.path + "/" + std::to_string(f.index);
            if (f.node && f.index < f.node->size()) node = &(*f.node)[f.index];
        } else {
            path = f.path + "/" + name;
            f.known.insert(name);
            if (f.node) {
                const auto it = f.node->find(name);
                if (it != f.node->end()) node = &*it;
            }
        }
        if (node && node->is_null()) node = nullptr;
        return {node, path};
    }

    template <class Int>
    void number(const char* name, Int& v) {
        const auto [node, path] = child(name);
        if (!node) return;
        constexpr std::int64_t lo = std::numeric_limits<Int>::min();
        constexpr std::int64_t hi = std::numeric_limits<Int>::max();
        if (!node->is_number_integer()) return fail(LoadError::Kind::WrongKind, path);
        const bool fits = node->is_number_unsigned()
                              ? node->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                              : node->get<std::int64_t>() >= lo && node->get<std::int64_t>() <= hi;
        if (!fits) return fail(LoadError::Kind::OutOfRange, path, lo, hi);
        v = static_cast<Int>(node->get<std::int64_t>());
    }

    void reportUnknownNames() {
        const Frame& f = frames_.back();
        if (!f.node) return;
        for (const auto& [key, unused] : f.node->items())
            if (!f.known.count(key))
                fail(LoadError::Kind::UnknownField, f.path + "/" + pointerToken(key));
    }

    void fail(LoadError::Kind kind, const std::string& path, std::int64_t low = 0,
              std::int64_t high = 0) {
        errors_.push_back({kind, path, 0, 0, low, high});
    }

    std::vector<LoadError>& errors_;
    std::vector<Frame> frames_;
};

}  // namespace

LoadResult loadRecordJson(std::string_view text, const RadioData& base) {
    LoadResult result{base, {}};
    json root;
    try {
        root = json::parse(text.begin(), text.end(), ParseWatch(result.errors));
    } catch (const json::parse_error& e) {
        LoadError error{LoadError::Kind::Syntax, ""};
        // The position is that of the byte after the last one read.
        lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0, error.line, error.column);
        result.errors = {error};
        return result;
    }
    if (!result.errors.empty()) return result;
    if (!root.is_object()) {
        result.errors.push_back({LoadError::Kind::WrongKind, ""});
        return result;
    }
    JsonReader reader(root, result.errors);
    LayoutWalker<JsonReader> walker{reader};
    Layout<RadioData>::fields(result.record, walker);
    reader.endRoot();
    if (!result.errors.empty()) result.record = base;
    return result;
}

}  // namespace hb
