#pragma once
// The record from its JSON text, the inverse of recordToJson and driven by the same layout
// table. Only the fields the text names change: everything else keeps the base record's value,
// and null keeps it too. Arrays may be shorter than the record's lists; their elements apply from
// the front. Every problem is collected with its place as a JSON Pointer ("/Ch/0/4/RxFre").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/radio_data.h"

namespace hb {

struct LoadError {
    enum class Kind {
        Syntax,           // not JSON; line and column say where
        UnknownField,     // a name the record does not have
        DuplicateField,   // the same name twice in one object
        WrongKind,        // e.g. a string where a number belongs, or a value nested too deep
        OutOfRange,       // a number that does not fit the field (limit: its smallest and largest)
        TooLong,          // a text longer than its field (limit: the field's length)
        NotAByte,         // a text character above U+00FF: text fields hold one byte each
        TooManyElements,  // an array longer than the record's list (limit: the list's length)
    };
    Kind kind;
    std::string path;
    int line = 0;
    int column = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
};

struct LoadResult {
    RadioData record;
    std::vector<LoadError> errors;
    bool ok() const { return errors.empty(); }
};

LoadResult loadRecordJson(std::string_view json, const RadioData& base);

}  // namespace hb
