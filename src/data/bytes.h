#pragma once
// Byte accessors that name their byte order. Callers check bounds; these never allocate.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace hb {

using Bytes = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

inline std::int16_t s16le(Bytes b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}
inline std::int32_t s32le(Bytes b, std::size_t at) {
    const std::uint32_t v = std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) |
                            (std::uint32_t(b[at + 2]) << 16) | (std::uint32_t(b[at + 3]) << 24);
    return static_cast<std::int32_t>(v);
}
inline void putS16le(MutableBytes b, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}
inline void putS32le(MutableBytes b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}
inline std::uint16_t u16le(Bytes b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
inline void putU16le(MutableBytes b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// 16-bit values in the radio memory image are stored high byte first.
inline std::uint16_t u16be(Bytes b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
inline void putU16be(MutableBytes b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}
// One packed-decimal byte: "28" <-> 0x28.
inline std::uint8_t bcdByte(int tens, int ones) {
    return static_cast<std::uint8_t>(tens * 16 + ones);
}
// The number 0-99 of a packed-decimal byte; nothing when a nibble is not a decimal digit.
inline std::optional<int> bcdValue(std::uint8_t b) {
    const int tens = b >> 4, ones = b & 0x0F;
    if (tens > 9 || ones > 9) return std::nullopt;
    return tens * 10 + ones;
}

}  // namespace hb
