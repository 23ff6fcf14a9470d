/*
 * Turns the --group and --format option values into a channel-group index or a CSV layout, and
 * reads the text of an input file within a size limit. Each parser returns nothing for a value it
 * does not know. A failed read is reported on the session's error stream in the session's
 * language.
 */
#include "cli/exchange_args.h"

#include <ostream>

#include "data/channel_values.h"
#include "data/text_file.h"
#include "lang/channel_texts.h"
#include "lang/exchange_texts.h"
#include "lang/messages.h"

namespace hb {

// "all" is checked before the letter lookup, so it always maps to kAllGroups; a negative index
// from tokenIndex becomes nothing.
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

std::optional<std::string> readInputText(CliSession& session, const std::string& path,
                                         std::size_t maxBytes) {
    TextFile file = readTextFile(path, maxBytes);
    if (file.status == TextFile::Status::Read) return std::move(file.text);
    // Only a Read status yields text. TooLarge gets its own message and every other status the
    // generic file error, printed as "path: reason".
    const Text& why =
        file.status == TextFile::Status::TooLarge ? exchange::TooLarge : msg::FileError;
    session.io.err << path << ": " << why.in(session.lang()) << '\n';
    return std::nullopt;
}

}  // namespace hb
