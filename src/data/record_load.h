#pragma once
// The record from its JSON text, the inverse of recordToJson and driven by the same layout
// table. Only the fields the text names change: everything else keeps the base record's value,
// and null keeps it too. Arrays may be shorter than the record's lists; their elements apply from
// the front. Every problem is collected with its place as a JSON Pointer ("/Ch/0/4/RxFre").
//
// The text is read as it is parsed, against the layout: nothing the record has no place for is
// kept, nesting deeper than any field refuses the text at once, the list of problems stops after
// kMaxLoadProblems, and a text longer than kMaxRecordTextBytes is not read at all, so any text
// answers quickly in little memory. A record that loads
// also means something: its counts, indices and switches hold values the layout gives them, and
// the channels in use have numbers of their own and frequencies in the band.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/radio_data.h"

namespace hb {

inline constexpr std::size_t kMaxLoadProblems = 100;
// Nearly three times the dump of a whole record (about 185 KB), enough for any indentation; the
// parser's work and memory grow with the length of a text, so none longer is read.
inline constexpr std::size_t kMaxRecordTextBytes = 512 * 1024;

struct LoadError {
    enum class Kind {
        TooLarge,         // longer than kMaxRecordTextBytes (limit: that length)
        Syntax,           // not JSON; line and column say where
        UnknownField,     // a name the record does not have
        DuplicateField,   // the same name twice in one object
        WrongKind,        // e.g. a string where a number belongs
        TooDeep,          // nested deeper than any field: the text is refused as a whole
        OutOfRange,       // a number outside the field's values (limit: the lowest and highest)
        TooLong,          // a text longer than its field (limit: the field's length)
        NotAByte,         // a text character above U+00FF: text fields hold one byte each
        TooManyElements,  // an array longer than the record's list (limit: the list's length)
        TooManyProblems,  // the problems after the first kMaxLoadProblems are not listed
        // A channel in use: no RX, a frequency that is not a number (value: the text), outside
        // the band (detail: the band text) or off its raster (detail: the raster value below),
        // a number another slot of its group has (detail: that slot's ChNo).
        NoFrequency,
        NotAFrequency,
        OutOfBand,
        OffRaster,
        DuplicateChannel,
    };
    Kind kind;
    std::string path;
    int line = 0;
    int column = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::string value{};
    std::string detail{};
};

struct LoadResult {
    RadioData record;
    std::vector<LoadError> errors;
    bool ok() const { return errors.empty(); }
};

LoadResult loadRecordJson(std::string_view json, const RadioData& base);

}  // namespace hb
