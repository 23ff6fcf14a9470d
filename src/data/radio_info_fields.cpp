/*
 * Builds the labelled radio-information list from a fixed table of rows, each pairing a label with
 * a reference to one value of the info or identity and a dealer flag. Values are copied out
 * through shownText into owned strings; labels are kept as pointers.
 */
#include "data/radio_info_fields.h"

#include "data/fixed_text.h"
#include "lang/info_texts.h"

namespace hb {

std::vector<RadioInfoField> radioInfoFields(const RadioInfo& info, const ModelIdentity& id) {
    namespace l = info::label;
    struct Row {
        const Text& label;
        const std::string& value;
        bool dealer;
    };
    const Row rows[] = {
        {l::RiAreaCode, info.RiAreaCode, false},     {l::RiSerialNo, info.RiSerialNo, false},
        {l::RiMakeDate, info.RiMakeDate, false},     {l::RiBatchCode, info.RiBatchCode, false},
        {l::RiUserCode, info.RiUserCode, false},     {l::RiRepairDate, info.RiRepairDate, false},
        {l::RiDealerCode, info.RiDealerCode, true},  {l::RiStockDate, info.RiStockDate, true},
        {l::RiSaleDate, info.RiSaleDate, true},      {l::RiSeller, info.RiSeller, true},
        {l::RiRepairNote, info.RiRepairNote, false}, {l::RiFirmVer, info.RiFirmVer, false},
        {l::RiRadioType, info.RiRadioType, false},   {l::Band, id.BandText, false},
    };
    std::vector<RadioInfoField> out;
    out.reserve(std::size(rows));
    // The row order, ending with the band, is the order of the returned list.
    for (const Row& r : rows) out.push_back({&r.label, std::string(shownText(r.value)), r.dealer});
    return out;
}

}  // namespace hb
