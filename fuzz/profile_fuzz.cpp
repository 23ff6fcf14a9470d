// Reads arbitrary bytes as a profile file (Version.ini, mysetup.ini), looks keys up and sets
// one: the text comes back as it was, and a value set reads back, also after parsing again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hb::ProfileFile file = hb::ProfileFile::fromText(text);
    if (file.text() != text) std::abort();
    (void)file.get("Version", "FirmVersionCount");
    (void)file.get("Firm", "Firm0");

    if (!file.set("language", "comPort", "7")) std::abort();
    if (file.get("language", "comPort") != "7") std::abort();
    if (!file.set("Soft", "Version0", "V700")) std::abort();
    const hb::ProfileFile again = hb::ProfileFile::fromText(file.text());
    if (again.get("LANGUAGE", "COMPORT") != "7" || again.get("soft", "version0") != "V700")
        std::abort();
    return 0;
}
