#include "data/version_table.h"

#include "data/fixed_text.h"

namespace hb {

bool isValidVersionForm(std::string_view version) {
    const std::string code = readAsCode(version);
    if (code.size() != 4 || code[0] != 'V') return false;
    for (std::size_t i = 1; i < 4; ++i)
        if (code[i] < '0' || code[i] > '9') return false;
    return true;
}

bool isCompatible(const VersionTable& table, std::string_view softVer, std::string_view dataVer) {
    for (const auto& [soft, data] : table.FirmPairs)
        if (soft == softVer && data == dataVer) return true;
    return false;
}

std::string softwareForDataVersion(const VersionTable& table, std::string_view dataVer) {
    for (const auto& [soft, data] : table.FirmPairs)
        if (data == dataVer) return soft;
    return {};
}

}  // namespace hb
