#pragma once
// The bytes in which two records differ, kept as runs of the data-file image with the bytes of
// both sides: a step of the edit history costs the bytes it changed, not two whole records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/radio_data.h"

namespace hb {

// Which side of a change to put into a record: Before undoes it, After does it again.
enum class ChangeSide { Before, After };

class RecordDelta {
  public:
    static RecordDelta between(const RadioData& before, const RadioData& after);

    bool empty() const { return runs_.empty(); }
    // Writes one side's bytes into the record; every other byte keeps what the record holds.
    void applyTo(RadioData& record, ChangeSide side) const;
    // The bytes the delta keeps, both sides and offsets together.
    std::size_t storedBytes() const;

  private:
    struct Run {
        std::size_t offset = 0;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
    };
    std::vector<Run> runs_;
};

}  // namespace hb
