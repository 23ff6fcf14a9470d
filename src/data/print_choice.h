#pragma once
// What the user chose to print: which parts of the configuration, which channel groups and
// channel numbers, and the paper. Kept program-wide so the print window offers the last choice
// again until the program ends.
#include "data/radio_data.h"

namespace hb {

enum class PaperSize { A4, Letter };

inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 60;

struct PrintChoice {
    bool channels = true;
    bool options = true;
    bool local = true;
    // The radio information last read; offered only once a read succeeded.
    bool radioInfo = false;
    // 0..5 for group A..F, or kAllGroups.
    int group = kAllGroups;
    int first = kFirstChannel;
    int last = kLastChannel;
    PaperSize paper = PaperSize::A4;

    bool operator==(const PrintChoice&) const = default;
};

}  // namespace hb
