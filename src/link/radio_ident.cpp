#include "link/radio_ident.h"

#include "data/fixed_text.h"
#include "data/model.h"
#include "data/version_table.h"

namespace hb {

std::string RadioModelDisplayName(std::string_view code) {
    std::string name = readAsCode(code);
    return name == "KQ47" ? "HB7210" : name;
}

Refusal checkRadioIdent(const AppState& app, const RadioIdent& radio, bool writing) {
    if (readAsCode(app.id.ModelType) != readAsCode(radio.modelCode)) return Refusal::Model;
    if (!isCompatible(app.versions, app.id.SoftVer, radio.firmware)) return Refusal::Version;
    if (writing && bandType(app.id.BandText) != radio.bandCode) return Refusal::Band;
    return Refusal::None;
}

}  // namespace hb
