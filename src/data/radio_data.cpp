#include "data/radio_data.h"

#include <algorithm>

namespace hb {

int RadioData::channelCount(int group) const {
    if (group < 0 || group >= kGroups) return 0;
    return std::clamp<int>(BandChCount[group], 0, kChannelsPerGroup);
}

int RadioData::findSlot(int group, int chNo) const {
    const int count = channelCount(group);
    for (int k = 1; k <= count; ++k)
        if (Ch[group][k - 1].ChNo == chNo) return k;
    return 0;
}

void RadioData::deleteSlot(int group, int k) {
    const int count = channelCount(group);
    if (k < 1 || k > count) return;
    auto& slots = Ch[group];
    // Slots k+1..count move down by one; the last one is copied, not moved, so it keeps its bytes.
    std::copy(slots.begin() + k, slots.begin() + count, slots.begin() + (k - 1));
    BandChCount[group] = static_cast<std::int16_t>(count - 1);
}

int RadioData::appendSlot(int group) {
    if (group < 0 || group >= kGroups) return 0;
    const int count = channelCount(group);
    if (count >= kChannelsPerGroup) return 0;
    BandChCount[group] = static_cast<std::int16_t>(count + 1);
    return count + 1;
}

}  // namespace hb
