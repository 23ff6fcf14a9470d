/*
 * Turns the engine's questions, notices and progress captions into message boxes in the interface
 * language. Each Question or Notice picks its text, buttons and icon, and where the action carries
 * a failure, the connection doctor's text for it becomes the box's detail. Count and the notices
 * worded elsewhere give a default MessageText, whose text is empty.
 */
#include "link/transfer_words.h"

#include "lang/link_texts.h"
#include "lang/messages.h"
#include "link/doctor.h"
#include "link/radio_ident.h"

namespace hb {

namespace {

// No failure gives an empty detail. writeBackup only reaches the doctor's text when a caller
// passes it.
std::string detailOf(const std::optional<Failure>& failure, Lang lang,
                     std::string_view writeBackup = {}) {
    return failure ? doctorText(*failure, lang, writeBackup) : std::string();
}

}  // namespace

MessageText questionText(const act::Ask& ask, const ModelIdentity& ours, Lang lang,
                         std::string_view writeBackup) {
    switch (ask.question) {
        case Question::ConfirmRead:
            return {msg::ConfirmRead.str(lang), Buttons::OkCancel, Icon::Question, {}};
        case Question::ConfirmWrite:
            return {msg::ConfirmWrite.str(lang), Buttons::OkCancel, Icon::Question, {}};
        // Only a restart question tells the doctor which file kept what the write was sending; a
        // radio-information retry never has one.
        case Question::RestartTransfer:
            return {msg::CheckConnection.str(lang), Buttons::OkCancel, Icon::Question,
                    detailOf(ask.failure, lang, writeBackup)};
        case Question::RetryRadioInfo:
            return {msg::CheckConnection.str(lang), Buttons::RetryCancel, Icon::None,
                    detailOf(ask.failure, lang)};
        // The radio's firmware is set against our SoftVer, with the radio named as the source of
        // the mismatching version.
        case Question::StartMatchingVersion:
            return {msg::incompatibleVersionQuestion(lang, ask.radio.firmware,
                                                     msg::VersionSource::Radio, ours.SoftVer),
                    Buttons::YesNo,
                    Icon::None,
                    {}};
        // Count is not a question anyone asks: it falls through to the empty MessageText below.
        case Question::Count:
            break;
    }
    return {};
}

MessageText noticeText(const act::Tell& tell, const ModelIdentity& ours, Lang lang) {
    switch (tell.notice) {
        case Notice::CannotOpenPort:
            return {msg::CannotOpenPort.str(lang), Buttons::Ok, Icon::Error,
                    detailOf(tell.failure, lang)};
        // Both models are shown by display name: ours from the configuration's ModelType, the
        // radio's from the code its answer carried.
        case Notice::ModelMismatch:
            return {msg::modelMismatch(lang, RadioModelDisplayName(ours.ModelType),
                                       RadioModelDisplayName(tell.radio.modelCode)),
                    Buttons::Ok,
                    Icon::None,
                    {}};
        case Notice::BandMismatch:
            return {msg::BandTypeWrong.str(lang), Buttons::Ok, Icon::None, {}};
        case Notice::ReadCompleted:
            return {msg::ReadCompleted.str(lang), Buttons::Ok, Icon::None, {}};
        case Notice::WriteCompleted:
            return {msg::WriteCompleted.str(lang), Buttons::Ok, Icon::None, {}};
        case Notice::Verified:
        case Notice::VerifyFailed:
        case Notice::BackupNotKept:
            // Worded from what the transfer job found (act::WriteChecked, act::KeepBackup).
        case Notice::TraceLost:
            // The driver words it, from the trace it writes.
            break;
    }
    return {};
}

// The search caption wins whatever the mode. Otherwise only Read gets the read caption; every
// other mode, RadioInfo included, gets the one chosen by false.
std::string captionText(bool searching, LinkMode mode, Lang lang) {
    if (searching) return port::SearchCaption.str(lang);
    return progress::caption(mode == LinkMode::Read).str(lang);
}

}  // namespace hb
