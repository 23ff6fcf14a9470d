// Imports arbitrary bytes as a CSV file of channels, in both modes, into a valid record. What
// an import lets through must itself export and import again without a single problem.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/channel_csv.h"
#include "data/defaults.h"
#include "data/document.h"
#include "data/exchange_words.h"

namespace {

const hb::RadioData& baseRecord() {
    static const hb::RadioData record = [] {
        hb::ModelIdentity id;
        hb::RadioData r = hb::builtInRecord(id, {2024, 1, 31});
        hb::packModelBlock(r, id);
        return r;
    }();
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const hb::ModelIdentity id;
    // The first byte picks the group and the mode; the rest is the file.
    const int group = data[0] % 7 == 6 ? hb::kAllGroups : data[0] % 7;
    const auto mode = data[0] & 0x80 ? hb::ImportMode::Replace : hb::ImportMode::Merge;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const hb::CsvImport result = hb::importChannelsCsv(text, baseRecord(), id, group, mode);
    for (const auto& p : result.problems) (void)hb::csvProblemText(p, hb::Lang::Chinese);
    for (const auto& n : result.notes) (void)hb::csvNoteText(n, hb::Lang::English);
    if (result.usable(false) && !result.problems.empty()) std::abort();
    if (!result.usable(true)) return 0;
    for (int g = 0; g < hb::kGroups; ++g)
        if (result.record.BandChCount[g] < 0 || result.record.BandChCount[g] > 60) std::abort();

    for (const auto layout : {hb::CsvLayout::Native, hb::CsvLayout::Chirp}) {
        const hb::CsvExport again = hb::exportChannelsCsv(result.record, layout, group, id);
        if (!again.ok()) std::abort();
        const hb::CsvImport back =
            hb::importChannelsCsv(again.text, result.record, id, group, hb::ImportMode::Replace);
        if (!back.problems.empty()) std::abort();
    }
    return 0;
}
