#include "cli/link_prompter.h"

#include <ostream>
#include <string>

#include "lang/main_texts.h"
#include "lang/messages.h"

namespace hb::cli {
namespace {

// A button caption without its keyboard accelerator: "&Cancel" -> "Cancel",
// "取消(&C)" -> "取消".
std::string plainCaption(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption.substr(i, 2) == "(&" && i + 3 < caption.size()) {
            i += 3;  // past "(&C)"
            continue;
        }
        if (caption[i] != '&') out += caption[i];
    }
    return out;
}

}  // namespace

Answer LinkPrompter::report(const MessageText& words, Answer answer, const Text& button) {
    terminal_.ask(words.text, Buttons::Ok, words.icon);
    err_ << "-> " << plainCaption(button.in(lang_)) << '\n' << std::flush;
    return answer;
}

Answer LinkPrompter::ask(Question question, const MessageText& words) {
    if (beforeMessage) beforeMessage();
    switch (question) {
        case Question::ConfirmRead:
        case Question::ConfirmWrite:
            if (answers_.assumeYes) return Answer::Ok;
            return confirmer_.ask(words.text, words.buttons, words.icon);
        case Question::RestartTransfer:
        case Question::RetryRadioInfo:
            if (answers_.restarts <= 0) return report(words, Answer::Cancel, msg::ButtonCancel);
            --answers_.restarts;
            if (question == Question::RetryRadioInfo)
                return report(words, Answer::Retry, button::Retry);
            return report(words, Answer::Ok, msg::ButtonOk);
        case Question::StartMatchingVersion:
            // Starting another program version is left to the desktop program.
            return report(words, Answer::No, button::No);
    }
    return Answer::Cancel;
}

void LinkPrompter::tell(const MessageText& words) {
    if (beforeMessage) beforeMessage();
    terminal_.ask(words.text, words.buttons, words.icon);
}

}  // namespace hb::cli
