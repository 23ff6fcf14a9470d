#include "cli/link_prompter.h"

#include <cstdio>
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

std::string terminalLines(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != '\r') out += c;
    return out;
}

}  // namespace

void LinkPrompter::report(std::string_view text, std::string_view answer) {
    std::fprintf(stderr, "%s [%s]\n", terminalLines(text).c_str(), std::string(answer).c_str());
    std::fflush(stderr);
}

Answer LinkPrompter::ask(std::string_view text, Buttons buttons, Icon icon) {
    const bool confirmation = text == msg::ConfirmRead.in(lang_) || text == msg::ConfirmWrite.in(lang_);
    if (confirmation && answers_.assumeYes) return Answer::Ok;

    if (text == msg::CheckConnection.in(lang_)) {
        if (answers_.restarts > 0) {
            --answers_.restarts;
            if (buttons == Buttons::RetryCancel) {
                report(text, lang_ == Lang::Chinese ? "重试" : "Retry");
                return Answer::Retry;
            }
            report(text, plainCaption(msg::ButtonOk.in(lang_)));
            return Answer::Ok;
        }
        report(text, plainCaption(msg::ButtonCancel.in(lang_)));
        return Answer::Cancel;
    }

    // The incompatible-version question would start another program version.
    if (buttons == Buttons::YesNo) {
        report(text, lang_ == Lang::Chinese ? "否" : "No");
        return Answer::No;
    }
    return terminal_.ask(text, buttons, icon);
}

}  // namespace hb::cli
