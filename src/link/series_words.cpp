/*
 * Puts a finished radio of a series into one log entry. Its detail depends on the result: a
 * refusal in words for Refused, and for Failed the first line of the doctor's text on the failure,
 * the words for a write that could not be read back, or the first differing field. Any other
 * result leaves the detail empty. Line breaks are then flattened, so each entry stays one line.
 */
#include "link/series_words.h"

#include <algorithm>

#include "lang/doctor_texts.h"
#include "lang/messages.h"
#include "link/doctor.h"
#include "link/radio_ident.h"
#include "link/transfer_words.h"
#include "link/write_check.h"

namespace hb {
namespace {

std::string refusalWords(const act::SeriesRadio& radio, const ModelIdentity& ours, Lang lang) {
    switch (radio.refusal) {
        case Refusal::Model:
            return msg::modelMismatch(lang, RadioModelDisplayName(ours.ModelType),
                                      RadioModelDisplayName(radio.radio.modelCode));
        case Refusal::Band:
            return msg::BandTypeWrong.str(lang);
        case Refusal::Version:
            // A version refusal borrows the text of the StartMatchingVersion question, built from
            // the radio's identification.
            return questionText({Question::StartMatchingVersion, {}, radio.radio}, ours, lang)
                .text;
        case Refusal::None:
            break;
    }
    // Refusal::None, or a value outside the cases, gives an empty detail.
    return {};
}

std::string failureWords(const act::SeriesRadio& radio, Lang lang) {
    if (radio.failure) {
        const std::string text = doctorText(*radio.failure, lang);
        // When the text has no newline, find returns npos and substr keeps the whole text.
        return text.substr(0, text.find('\n'));
    }
    // A transfer failure takes precedence: the read-back and difference words appear only when no
    // failure is set.
    if (!radio.readBack) return doctor::WriteCheckNotRead.str(lang);
    if (radio.difference) return writeDifferenceLine(*radio.difference, lang);
    return {};
}

}  // namespace

SeriesLogEntry seriesLogEntry(const act::SeriesRadio& radio, const ModelIdentity& ours, Lang lang) {
    SeriesLogEntry entry;
    entry.serialNo = radio.serialNo;
    entry.model = RadioModelDisplayName(radio.radio.modelCode);
    entry.band = std::string(bandTextOf(radio.radio.bandCode));
    // The firmware is copied only when the radio-information read succeeded.
    if (radio.infoRead) entry.firmware = radio.radio.firmware;
    entry.result = radio.result;
    if (radio.result == SeriesResult::Refused)
        entry.detail = refusalWords(radio, ours, lang);
    else if (radio.result == SeriesResult::Failed)
        entry.detail = failureWords(radio, lang);
    // One line in the log and on the terminal.
    std::erase(entry.detail, '\r');
    // For example "a\r\nb" becomes "a b": the carriage return is erased first, then the newline
    // turns into a space.
    std::replace(entry.detail.begin(), entry.detail.end(), '\n', ' ');
    return entry;
}

}  // namespace hb
