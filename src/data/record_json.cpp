#include "data/record_json.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "data/record_layout.h"
#include "data/utf8.h"

namespace hb {
namespace {

using Json = nlohmann::ordered_json;

// A text field's bytes as a JSON string: one code point per byte, so that every byte comes back.
Json bytesValue(std::string_view bytes) {
    return Json(latin1ToUtf8(bytes));
}

// Leaves become members of the enclosing object, or elements of the enclosing array, in layout
// order.
class JsonBuilder {
  public:
    Json root = Json::object();

    JsonBuilder() { open_.push_back(&root); }

    void value(std::size_t, const char* name, std::int16_t v) { add(name, v); }
    void value(std::size_t, const char* name, std::int32_t v) { add(name, v); }
    template <std::size_t N>
    void value(std::size_t, const char* name, const FixedText<N>& t) {
        add(name, bytesValue(t.view()));
    }
    void beginArray(const char* name, std::size_t) { open_.push_back(&add(name, Json::array())); }
    void endArray() { open_.pop_back(); }
    void beginElement(std::size_t) {}
    void endElement() {}
    void beginStruct(const char* name) { open_.push_back(&add(name, Json::object())); }
    void endStruct() { open_.pop_back(); }

  private:
    Json& add(const char* name, Json value) {
        Json& parent = *open_.back();
        if (parent.is_array()) return parent.emplace_back(std::move(value));
        return parent[name] = std::move(value);
    }

    std::vector<Json*> open_;
};

}  // namespace

std::string jsonStringOfBytes(std::string_view bytes) {
    return bytesValue(bytes).dump(-1, ' ', true);
}

std::string recordToJson(const RadioData& record) {
    JsonBuilder builder;
    LayoutWalker<JsonBuilder> walker{builder};
    Layout<RadioData>::fields(record, walker);
    return builder.root.dump(2, ' ', true) + "\n";
}

}  // namespace hb
