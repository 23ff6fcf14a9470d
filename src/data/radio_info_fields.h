#pragma once
// The radio-information fields with their labels, as the display shows them: one list for the
// command line's listing and the printout.
#include <string>
#include <string_view>
#include <vector>

#include "data/model.h"
#include "data/radio_info.h"
#include "lang/text.h"

namespace hb {

struct RadioInfoField {
    const Text* label;
    std::string value;
    // One of the fields of the "Dealer Information" frame.
    bool dealer = false;
};

// Every field in a fixed order, the band in force last (labelled "Frequency").
std::vector<RadioInfoField> radioInfoFields(const RadioInfo& info, const ModelIdentity& id);

}  // namespace hb
