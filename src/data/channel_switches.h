#pragma once
// The six function switches a channel can carry itself, BUSY to RB, listed once in grid order:
// the record field and its name (in the data file, the JSON text and comparisons), the CSV
// column, the value a new channel gets, and the bit that holds it in the radio's channel slot
// and in the radio-wide option byte of the same functions.
#include <array>
#include <cstdint>
#include <string_view>

#include "data/radio_data.h"

namespace hb {

struct ChannelSwitch {
    std::int16_t ChInfo::*field;
    const char* name;
    std::string_view csvName;
    std::int16_t newChannel;
    int imageBit;
    OptIndex radioWide;  // the Opt word of "Common Option" for the same function
};

inline constexpr std::array<ChannelSwitch, 6> kChannelSwitches{{
    {&ChInfo::Busy, "Busy", "Busy", 0, 1, ComBusy},
    {&ChInfo::Echo, "Echo", "Echo", 1, 3, ComEcho},
    {&ChInfo::HiCut, "HiCut", "HiCut", 0, 4, ComHiCut},
    {&ChInfo::Plus10k, "Plus10k", "+10KHz", 0, 5, ComPlus10k},
    {&ChInfo::NbAnl, "NbAnl", "NB/ANL", 0, 6, ComNbAnl},
    {&ChInfo::Rb, "Rb", "RB", 0, 7, ComRb},
}};

}  // namespace hb
