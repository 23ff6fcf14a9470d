#include "cli/exchange_args.h"

#include "data/channel_values.h"
#include "lang/channel_texts.h"

namespace hb {

std::optional<int> parseGroupArg(std::string_view value) {
    if (value == "all") return kAllGroups;
    const int group = tokenIndex(channel::kGroupNames, value);
    if (group < 0) return std::nullopt;
    return group;
}

std::optional<CsvLayout> parseFormatArg(std::string_view value) {
    if (value == "native") return CsvLayout::Native;
    if (value == "chirp") return CsvLayout::Chirp;
    return std::nullopt;
}

}  // namespace hb
