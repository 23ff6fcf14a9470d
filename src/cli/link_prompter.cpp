/*
 * Answers a transfer's questions for the command line. The read or write confirmation goes to the
 * confirmer unless assumeYes is set. Connection prompts are answered by the code itself from a
 * restart budget, and the version question is always answered No. An answer the code gives itself
 * is shown as an OK-only message on the terminal, then echoed on the error stream as "-> caption".
 * beforeMessage runs before any message, so that a progress line can be ended first.
 */
#include "cli/link_prompter.h"

#include <ostream>
#include <string>

#include "lang/main_texts.h"
#include "lang/messages.h"

namespace hb::cli {
Answer LinkPrompter::report(const MessageText& words, Answer answer, const Text& button) {
    terminal_.askWith(words.text, Buttons::Ok, words.icon, BoxExtras::withDetail(words.detail));
    err_ << "-> " << msg::plainCaption(button.in(lang_)) << '\n' << std::flush;
    return answer;
}

Answer LinkPrompter::ask(Question question, const MessageText& words) {
    if (beforeMessage) beforeMessage();
    switch (question) {
        case Question::ConfirmRead:
        case Question::ConfirmWrite:
            if (answers_.assumeYes) return Answer::Ok;
            return confirmer_.askWith(words.text, words.buttons, words.icon,
                                      BoxExtras::withDetail(words.detail));
        case Question::RestartTransfer:
        case Question::RetryRadioInfo:
            // Each restart or retry spends one of answers_.restarts. With --retries 2, the first
            // two prompts restart and the third gets Cancel.
            if (answers_.restarts <= 0) return report(words, Answer::Cancel, msg::ButtonCancel);
            --answers_.restarts;
            if (question == Question::RetryRadioInfo)
                return report(words, Answer::Retry, button::Retry);
            return report(words, Answer::Ok, msg::ButtonOk);
        case Question::StartMatchingVersion:
            // Starting another program version is left to the desktop program.
            return report(words, Answer::No, button::No);
        case Question::Count:
            break;
    }
    return Answer::Cancel;
}

void LinkPrompter::tell(Notice notice, const MessageText& words) {
    if (notice == Notice::ReadCompleted && answers_.holdReadCompleted) return;
    if (beforeMessage) beforeMessage();
    terminal_.askWith(words.text, words.buttons, words.icon, BoxExtras::withDetail(words.detail));
}

}  // namespace hb::cli
