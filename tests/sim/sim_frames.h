/*
 * Builds the frames the PC sends to the radio. A read frame is 'R', a big-endian 16-bit address
 * and a length. A write frame adds the data and a trailing checksum. The helpers turn text into
 * bytes and join byte runs.
 */
#pragma once
// The PC's side of the frames, written out byte by byte, for the simulator's tests.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace hb::sim {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ascii(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
inline Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Adds the bytes in [from, to) and keeps the low 8 bits, e.g. 0x80 + 0x90 = 0x110 gives 0x10.
inline std::uint8_t sumOf(const Bytes& b, std::size_t from, std::size_t to) {
    return static_cast<std::uint8_t>(std::accumulate(b.begin() + from, b.begin() + to, 0u) & 0xFF);
}
inline Bytes readFrame(int address, int length) {
    return {'R', std::uint8_t(address >> 8), std::uint8_t(address & 0xFF), std::uint8_t(length)};
}
inline Bytes writeFrame(int address, const Bytes& data) {
    Bytes f(4 + data.size() + 1);
    f[0] = 'W';
    f[1] = std::uint8_t(address >> 8);
    f[2] = std::uint8_t(address & 0xFF);
    f[3] = std::uint8_t(data.size());
    std::copy(data.begin(), data.end(), f.begin() + 4);
    // The checksum covers the address, length and data bytes, but not the 'W' or the checksum byte
    // itself.
    f.back() = sumOf(f, 1, f.size() - 1);
    return f;
}
inline const Bytes kAck{0x06};

}  // namespace hb::sim
