#include "link/transfer_words.h"

#include "lang/link_texts.h"
#include "lang/messages.h"
#include "link/radio_ident.h"

namespace hb {

MessageText questionText(const act::Ask& ask, const AppState& app) {
    const Lang lang = app.lang();
    switch (ask.question) {
        case Question::ConfirmRead:
            return {msg::ConfirmRead.str(lang), Buttons::OkCancel, Icon::Question};
        case Question::ConfirmWrite:
            return {msg::ConfirmWrite.str(lang), Buttons::OkCancel, Icon::Question};
        case Question::RestartTransfer:
            return {msg::CheckConnection.str(lang), Buttons::OkCancel, Icon::Question};
        case Question::RetryRadioInfo:
            return {msg::CheckConnection.str(lang), Buttons::RetryCancel, Icon::None};
        case Question::StartMatchingVersion:
            return {msg::incompatibleVersionQuestion(lang, ask.radio.firmware,
                                                     msg::VersionSource::Radio, app.id.SoftVer),
                    Buttons::YesNo, Icon::None};
    }
    return {};
}

MessageText noticeText(const act::Tell& tell, const AppState& app) {
    const Lang lang = app.lang();
    switch (tell.notice) {
        case Notice::CannotOpenPort:
            return {msg::CannotOpenPort.str(lang), Buttons::Ok, Icon::Error};
        case Notice::ModelMismatch:
            return {msg::modelMismatch(lang, RadioModelDisplayName(app.id.ModelType),
                                       RadioModelDisplayName(tell.radio.modelCode)),
                    Buttons::Ok, Icon::None};
        case Notice::BandMismatch:
            return {msg::BandTypeWrong.str(lang), Buttons::Ok, Icon::None};
        case Notice::ReadCompleted:
            return {msg::ReadCompleted.str(lang), Buttons::Ok, Icon::None};
        case Notice::WriteCompleted:
            return {msg::WriteCompleted.str(lang), Buttons::Ok, Icon::None};
    }
    return {};
}

std::string captionText(bool searching, LinkMode mode, Lang lang) {
    if (searching) return port::SearchCaption.str(lang);
    return progress::caption(mode == LinkMode::Read).str(lang);
}

}  // namespace hb
