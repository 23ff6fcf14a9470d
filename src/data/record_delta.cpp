#include "data/record_delta.h"

#include <algorithm>

#include "data/record_layout.h"

namespace hb {
namespace {

// Runs closer than this are kept as one: a run costs more than a few equal bytes.
constexpr std::size_t kJoinGap = 8;

}  // namespace

RecordDelta RecordDelta::between(const RadioData& before, const RadioData& after) {
    const std::vector<std::uint8_t> a = encodeRecord(before);
    const std::vector<std::uint8_t> b = encodeRecord(after);
    RecordDelta delta;
    std::size_t i = 0;
    while (i < a.size()) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        // A run ends after kJoinGap equal bytes in a row, or at the end of the record.
        std::size_t end = i + 1;
        for (std::size_t equal = 0; end < a.size() && equal < kJoinGap; ++end)
            equal = a[end] == b[end] ? equal + 1 : 0;
        while (end > i && a[end - 1] == b[end - 1]) --end;
        const auto first = static_cast<std::ptrdiff_t>(i);
        const auto last = static_cast<std::ptrdiff_t>(end);
        delta.runs_.push_back(
            {i, {a.begin() + first, a.begin() + last}, {b.begin() + first, b.begin() + last}});
        i = end;
    }
    return delta;
}

void RecordDelta::applyTo(RadioData& record, ChangeSide side) const {
    if (runs_.empty()) return;
    std::vector<std::uint8_t> bytes = encodeRecord(record);
    for (const Run& run : runs_) {
        const std::vector<std::uint8_t>& from = side == ChangeSide::Before ? run.before : run.after;
        std::copy(from.begin(), from.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(run.offset));
    }
    record = decodeRecord(std::span<const std::uint8_t>(bytes));
}

std::size_t RecordDelta::storedBytes() const {
    std::size_t total = 0;
    for (const Run& run : runs_) total += sizeof(run.offset) + run.before.size() + run.after.size();
    return total;
}

}  // namespace hb
