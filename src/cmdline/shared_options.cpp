/*
 * Maps a --lang value, matched without regard to case, to an interface language.
 */
#include "cmdline/shared_options.h"

#include "data/profile_file.h"

namespace hb::cmdline {

std::optional<Lang> parseLang(std::string_view value) {
    if (equalsIgnoreCase(value, "en")) return Lang::English;
    if (equalsIgnoreCase(value, "zh")) return Lang::Chinese;
    return std::nullopt;
}

}  // namespace hb::cmdline
