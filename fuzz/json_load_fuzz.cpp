// Loads arbitrary bytes as the record's JSON text. Whatever loads dumps and loads again to the
// same record, and compares with the base without trouble.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/defaults.h"
#include "data/exchange_words.h"
#include "data/record_diff.h"
#include "data/record_json.h"
#include "data/record_layout.h"
#include "data/record_load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const hb::RadioData base = hb::builtInRecord(hb::ModelIdentity{}, {2024, 1, 31});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hb::LoadResult loaded = hb::loadRecordJson(text, base);
    for (const auto& e : loaded.errors) (void)hb::loadErrorText(e, hb::Lang::Chinese);
    if (!loaded.ok()) {
        if (!(loaded.record == base)) std::abort();
        return 0;
    }
    const hb::LoadResult again =
        hb::loadRecordJson(hb::recordToJson(loaded.record), hb::RadioData{});
    if (!again.ok() || hb::encodeRecord(again.record) != hb::encodeRecord(loaded.record))
        std::abort();
    for (const auto& d : hb::diffRecords(base, loaded.record))
        (void)hb::differenceLine(d, hb::Lang::English);
    return 0;
}
