#include "link/radio_ident.h"

#include "data/fixed_text.h"
#include "data/model.h"
#include "data/version_table.h"
#include "lang/messages.h"

namespace hb {

std::string RadioModelDisplayName(std::string_view code) {
    std::string name = readAsCode(code);
    return name == "KQ47" ? "HB7210" : name;
}

bool CheckRadioIdent(const AppState& app, const RadioIdent& radio, bool writing, Prompter& prompter,
                     const StartMatchingSoftware& startMatching) {
    const Lang lang = app.lang();
    const bool bandOk = bandType(app.id.BandText) == radio.bandCode || !writing;
    const bool modelOk = readAsCode(app.id.ModelType) == readAsCode(radio.modelCode);
    const bool versionOk = isCompatible(app.versions, app.id.SoftVer, app.id.DataVer);
    if (bandOk && modelOk && versionOk) return true;

    if (!modelOk) {
        prompter.ask(msg::modelMismatch(lang, RadioModelDisplayName(app.id.ModelType),
                                        RadioModelDisplayName(radio.modelCode)),
                     Buttons::Ok, Icon::None);
    } else if (!versionOk) {
        const std::string question = msg::incompatibleVersionQuestion(
            lang, app.id.DataVer, msg::VersionSource::Radio, app.id.SoftVer);
        if (prompter.ask(question, Buttons::YesNo, Icon::None) == Answer::Yes && startMatching)
            startMatching(app.id.DataVer);
    } else {
        prompter.ask(msg::BandTypeWrong.in(lang), Buttons::Ok, Icon::None);
    }
    return false;
}

}  // namespace hb
