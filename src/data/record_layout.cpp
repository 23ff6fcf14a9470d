/*
 * Turns a record into its data-file bytes and back by walking the layout with a leaf visitor.
 * Writer and Reader ignore the structure callbacks and only handle leaves, because the walker
 * already gives each leaf its absolute offset.
 */
#include "data/record_layout.h"

#include <algorithm>
#include <stdexcept>

namespace hb {
namespace {

// Leaf visitors share the no-op structure callbacks.
struct StructureIgnored {
    void beginArray(const char*, std::size_t) {}
    void endArray() {}
    void beginElement(std::size_t) {}
    void endElement() {}
    void beginStruct(const char*) {}
    void endStruct() {}
};

struct Writer : StructureIgnored {
    MutableBytes out;
    void value(std::size_t at, const char*, std::int16_t v) { putS16le(out, at, v); }
    void value(std::size_t at, const char*, std::int32_t v) { putS32le(out, at, v); }
    template <std::size_t N>
    void value(std::size_t at, const char*, const FixedText<N>& t) {
        // Copies all N bytes of the text, including any after its end, so text fields round-trip
        // byte for byte.
        std::copy(t.bytes.begin(), t.bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }
};

struct Reader : StructureIgnored {
    Bytes in;
    void value(std::size_t at, const char*, std::int16_t& v) { v = s16le(in, at); }
    void value(std::size_t at, const char*, std::int32_t& v) { v = s32le(in, at); }
    template <std::size_t N>
    void value(std::size_t at, const char*, FixedText<N>& t) {
        std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(at), N, t.bytes.begin());
    }
};

}  // namespace

std::vector<std::uint8_t> encodeRecord(const RadioData& record) {
    // The buffer starts zeroed, so any byte no leaf writes stays 0.
    std::vector<std::uint8_t> bytes(kRecordSize, 0);
    // The first braces initialise the empty StructureIgnored base; the span then covers the
    // buffer.
    Writer writer{{}, bytes};
    LayoutWalker<Writer> walker{writer};
    Layout<RadioData>::fields(record, walker);
    return bytes;
}

RadioData decodeRecord(std::span<const std::uint8_t, kRecordSize> bytes) {
    RadioData record;
    Reader reader{{}, bytes};
    LayoutWalker<Reader> walker{reader};
    Layout<RadioData>::fields(record, walker);
    return record;
}

RadioData decodeRecord(std::span<const std::uint8_t> bytes) {
    // A shorter input throws; a longer one decodes only its first kRecordSize bytes.
    if (bytes.size() < kRecordSize) throw std::invalid_argument("record needs 18863 bytes");
    return decodeRecord(bytes.first<kRecordSize>());
}

}  // namespace hb
