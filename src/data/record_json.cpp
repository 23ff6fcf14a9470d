#include "data/record_json.h"

#include <cstdio>
#include <vector>

#include "data/record_layout.h"

namespace hb {

std::string jsonStringOfBytes(std::string_view bytes) {
    std::string out = "\"";
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '"')
            out += "\\\"";
        else if (b == '\\')
            out += "\\\\";
        else if (b < 0x20 || b >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else
            out += ch;
    }
    out += '"';
    return out;
}

namespace {

// Leaves become "name": value members of the enclosing object, or bare values inside arrays.
class JsonWriter {
  public:
    std::string out;

    void value(std::size_t, const char* name, std::int16_t v) { member(name, std::to_string(v)); }
    void value(std::size_t, const char* name, std::int32_t v) { member(name, std::to_string(v)); }
    template <std::size_t N>
    void value(std::size_t, const char* name, const FixedText<N>& t) {
        member(name, jsonStringOfBytes(t.view()));
    }
    void beginArray(const char* name, std::size_t) { open(name, '['); }
    void endArray() { close(']'); }
    void beginElement(std::size_t) {}
    void endElement() {}
    void beginStruct(const char* name) { open(name, '{'); }
    void endStruct() { close('}'); }

    void beginRoot() {
        out += '{';
        levels_.push_back({false, false});
    }
    void endRoot() {
        close('}');
        out += '\n';
    }

  private:
    struct Level {
        bool isArray;
        bool hasItems;
    };

    void startItem(const char* name) {
        Level& level = levels_.back();
        if (level.hasItems) out += ',';
        level.hasItems = true;
        out += '\n';
        out.append(2 * levels_.size(), ' ');
        if (!level.isArray) {
            out += '"';
            out += name;
            out += "\": ";
        }
    }
    void member(const char* name, const std::string& text) {
        startItem(name);
        out += text;
    }
    void open(const char* name, char bracket) {
        startItem(name);
        out += bracket;
        levels_.push_back({bracket == '[', false});
    }
    void close(char bracket) {
        const bool hadItems = levels_.back().hasItems;
        levels_.pop_back();
        if (hadItems) {
            out += '\n';
            out.append(2 * levels_.size(), ' ');
        }
        out += bracket;
    }

    std::vector<Level> levels_;
};

}  // namespace

std::string recordToJson(const RadioData& record) {
    JsonWriter writer;
    writer.beginRoot();
    LayoutWalker<JsonWriter> walker{writer};
    Layout<RadioData>::fields(record, walker);
    writer.endRoot();
    return writer.out;
}

}  // namespace hb
