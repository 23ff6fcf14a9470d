/*
 * Builds the version table from an INI profile. loadVersionTable reads the two counts in the
 * Version section first and falls back to builtInVersionTable when the file or either count is
 * unusable; it then reads each entry by its numbered key. Keys missing from the file give empty
 * strings instead of failing the load. The lookups scan FirmPairs in order with exact string
 * comparison.
 */
#include "data/version_table.h"

#include <cstdint>
#include <optional>

#include "data/data_file.h"
#include "data/fixed_text.h"
#include "data/numbers.h"
#include "data/profile_file.h"

namespace hb {

namespace {

// A count of table entries; nothing when it is missing, not a number or below one.
std::optional<int> entryCount(const ProfileFile& ini, std::string_view key) {
    const auto text = ini.get("Version", key);
    if (!text) return std::nullopt;
    const auto n = parseInteger(*text);
    // More entries than any installation holds would only mean reading missing keys.
    constexpr std::int64_t kMostEntries = 10000;
    // "3" gives 3, while "0", "abc" or a value above 10000 give nothing, and the caller then uses
    // the built-in table.
    if (!n || *n < 1 || *n > kMostEntries) return std::nullopt;
    return static_cast<int>(*n);
}

std::string valueOf(const ProfileFile& ini, std::string_view section, const std::string& key) {
    // A missing key reads as an empty string, so a gap in the numbered entries leaves an empty
    // version instead of stopping the load.
    return ini.get(section, key).value_or("");
}

}  // namespace

VersionTable builtInVersionTable() {
    VersionTable t;
    t.CurrentVersion = "V700";
    t.SoftVersions = {"V700"};
    t.FirmPairs = {{"V700", "V700"}, {"V700", "V600"}};
    return t;
}

VersionTable loadVersionTable(const std::string& iniPath, std::ostream& log) {
    const std::optional<ProfileFile> ini = ProfileFile::load(fsPath(iniPath), log);
    if (!ini) return builtInVersionTable();
    const auto softCount = entryCount(*ini, "SoftVersionCount");
    const auto firmCount = entryCount(*ini, "FirmVersionCount");
    if (!softCount || !firmCount) return builtInVersionTable();

    VersionTable t;
    t.CurrentVersion = valueOf(*ini, "Version", "CurrentVersion");
    // The keys run from Version0 to Version(count-1) in the Soft section, and the Firm keys below
    // follow the same scheme.
    for (int n = 0; n < *softCount; ++n)
        t.SoftVersions.push_back(valueOf(*ini, "Soft", "Version" + std::to_string(n)));
    for (int n = 0; n < *firmCount; ++n) {
        const std::string pair = valueOf(*ini, "Firm", "Firm" + std::to_string(n));
        // First four and last four characters; a shorter value gives all of itself to both.
        const std::size_t tail = pair.size() < 4 ? 0 : pair.size() - 4;
        // "V700V600" gives the pair (V700, V600), "V70" gives (V70, V70), and an empty value gives
        // two empty strings.
        t.FirmPairs.emplace_back(pair.substr(0, 4), pair.substr(tail));
    }
    return t;
}

bool isValidVersionForm(std::string_view version) {
    // The check applies to what readAsCode returns, not to the raw bytes: the result must be
    // exactly four characters, a 'V' and three ASCII digits.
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
    // Pair order decides the result: with the built-in table, data version V700 gives V700 from
    // the first pair.
    for (const auto& [soft, data] : table.FirmPairs)
        if (data == dataVer) return soft;
    return {};
}

}  // namespace hb
