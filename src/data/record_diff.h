#pragma once
// The differences between two records, field by field, with the record's field names and
// display values. Channels are matched by group and channel number, so the order of the slots
// is no difference, and free slots above a group's count are left out. Each difference says
// whether it is one that counts as an unsaved change (hasUnsavedChanges).
#include <optional>
#include <string>
#include <vector>

#include "data/radio_data.h"

namespace hb {

struct FieldDifference {
    // "Ch[A][5].RxFre" (group letter and channel number), "Ch[A][5]" for a channel only one
    // record has, "Opt[18]", "Model.FirmVer", "Autodial[0].AutodialCode" (list positions from 0).
    std::string field;
    // Display values; nothing for a channel the record does not have.
    std::optional<std::string> a;
    std::optional<std::string> b;
    bool unsavedChange = false;
    bool operator==(const FieldDifference&) const = default;
};

// In the order of the record: groups and their channels by number first, then the other
// fields in file order.
std::vector<FieldDifference> diffRecords(const RadioData& a, const RadioData& b);

// The differences as JSON: an array of {"field", "a", "b", "unsavedChange"}, absent values null.
std::string differencesToJson(const std::vector<FieldDifference>& differences);

}  // namespace hb
