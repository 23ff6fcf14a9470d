/*
 * Gives models their display names and checks a connected radio's model, firmware version and band
 * against the configuration, refusing at the first test that fails.
 */
#include "link/radio_ident.h"

#include "data/fixed_text.h"
#include "data/version_table.h"

namespace hb {

std::string RadioModelDisplayName(std::string_view code) {
    std::string name = readAsCode(code);
    return name == "KQ47" ? "HB7210" : name;
}

RadioCheck radioCheckOf(const ModelIdentity& id, const VersionTable& versions) {
    return {id.ModelType, bandType(id.BandText), id.SoftVer, versions};
}

Refusal checkRadioIdent(const RadioCheck& ours, const RadioIdent& radio, bool writing) {
    // Both codes go through readAsCode, so padding and text after a NUL do not count.
    if (readAsCode(ours.modelType) != readAsCode(radio.modelCode)) return Refusal::Model;
    if (!isCompatible(ours.versions, ours.softVer, radio.firmware)) return Refusal::Version;
    if (writing && ours.bandCode != radio.bandCode) return Refusal::Band;
    return Refusal::None;
}

}  // namespace hb
