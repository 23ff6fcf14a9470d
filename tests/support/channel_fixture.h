#pragma once
// A channel slot as the channel table creates it (used, Scan Add, ECHO on), for building
// fixtures. Frequencies are the stored 8-digit form, e.g. "28500000".
#include <cstdint>
#include <string_view>

#include "data/radio_data.h"

namespace hb::testing {

inline ChInfo testChannel(int chNo, std::string_view rx, std::string_view tx) {
    ChInfo ch;
    ch.ChNo = static_cast<std::int16_t>(chNo);
    ch.ChUsed = 1;
    ch.RxFre.set(rx);
    ch.TxFre.set(tx);
    ch.Scan = 1;
    ch.Echo = 1;
    return ch;
}

inline ChInfo testChannel(int chNo, std::string_view freq) {
    return testChannel(chNo, freq, freq);
}

}  // namespace hb::testing
