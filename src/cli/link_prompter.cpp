#include "cli/link_prompter.h"

#include <ostream>
#include <string>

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

Answer LinkPrompter::report(std::string_view text, Icon icon, Answer answer,
                            std::string_view caption) {
    terminal_.ask(text, Buttons::Ok, icon);
    err_ << "-> " << caption << '\n' << std::flush;
    return answer;
}

Answer LinkPrompter::ask(std::string_view text, Buttons buttons, Icon icon) {
    if (beforeMessage) beforeMessage();
    if (answers_.holdReadCompleted && text == msg::ReadCompleted.in(lang_)) return Answer::Ok;
    if (text == msg::ConfirmRead.in(lang_) || text == msg::ConfirmWrite.in(lang_)) {
        if (answers_.assumeYes) return Answer::Ok;
        return confirmer_.ask(text, buttons, icon);
    }

    if (text == msg::CheckConnection.in(lang_)) {
        if (answers_.restarts <= 0)
            return report(text, icon, Answer::Cancel, plainCaption(msg::ButtonCancel.in(lang_)));
        --answers_.restarts;
        if (buttons == Buttons::RetryCancel)
            return report(text, icon, Answer::Retry, lang_ == Lang::Chinese ? "重试" : "Retry");
        return report(text, icon, Answer::Ok, plainCaption(msg::ButtonOk.in(lang_)));
    }

    // The incompatible-version question would start another program version.
    if (buttons == Buttons::YesNo)
        return report(text, icon, Answer::No, lang_ == Lang::Chinese ? "否" : "No");
    return terminal_.ask(text, buttons, icon);
}

}  // namespace hb::cli
