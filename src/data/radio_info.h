#pragma once
// The radio's identity and service block as shown to the user. Not part of the record and
// not saved; texts are UTF-8, already cut at their end.
#include <string>

namespace hb {

struct RadioInfo {
    std::string RiAreaCode;
    std::string RiSerialNo;    // 16 bytes in the radio
    std::string RiMakeDate;    // 16
    std::string RiBatchCode;   // 8
    std::string RiUserCode;    // 4
    std::string RiRepairDate;  // 16
    std::string RiDealerCode;  // 16
    std::string RiStockDate;   // 16
    std::string RiSaleDate;    // 16
    std::string RiSeller;      // 16
    std::string RiRepairNote;  // 96
    std::string RiFirmVer;     // never read from the radio
    std::string RiRadioType;   // never read from the radio
    bool operator==(const RadioInfo&) const = default;
};

}  // namespace hb
