#include "cli/terminal_prompter.h"

#include <istream>
#include <ostream>
#include <vector>

#include "lang/main_texts.h"
#include "lang/messages.h"

namespace hb {

namespace {

struct Choice {
    Answer answer;
    const Text& caption;
};

// The buttons of a message box, as the desktop program shows them.
std::vector<Choice> choicesOf(Buttons buttons) {
    const Choice ok{Answer::Ok, msg::ButtonOk};
    const Choice cancel{Answer::Cancel, msg::ButtonCancel};
    const Choice yes{Answer::Yes, button::Yes};
    const Choice no{Answer::No, button::No};
    const Choice retry{Answer::Retry, button::Retry};
    switch (buttons) {
        case Buttons::Ok:
            return {ok};
        case Buttons::OkCancel:
            return {ok, cancel};
        case Buttons::YesNo:
            return {yes, no};
        case Buttons::YesNoCancel:
            return {yes, no, cancel};
        case Buttons::RetryCancel:
            return {retry, cancel};
    }
    return {ok};
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A caption as the terminal offers it: the accelerator marker dropped and its letter in lower
// case, "&Yes" -> "yes", "是(&Y)" -> "是(y)".
std::string offered(std::string_view caption) {
    std::string out;
    for (const char c : caption)
        if (c != '&') out += asciiLower(c);
    return out;
}

// A message-box text as terminal lines: CR LF and lone CRs become line feeds.
std::string terminalText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

Answer TerminalPrompter::ask(std::string_view text, Buttons buttons, Icon icon) {
    return askWith(text, buttons, icon, BoxExtras());
}

Answer TerminalPrompter::askWith(std::string_view text, Buttons buttons, Icon,
                                 const BoxExtras& extras) {
    err_ << terminalText(text) << '\n';
    if (!extras.detail.empty()) err_ << terminalText(extras.detail) << '\n';
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (interactive_) return askOnTerminal(buttons);
    return refusingAnswer(buttons);
}

void TerminalPrompter::tellWithReason(std::string_view text, std::string_view reason) {
    tell(text);
    err_ << terminalText(reason) << '\n';
}

Answer TerminalPrompter::askOnTerminal(Buttons buttons) {
    const Lang lang = lang_();
    const std::vector<Choice> choices = choicesOf(buttons);
    std::string hint = "[";
    for (const Choice& c : choices) {
        if (hint.size() > 1) hint += '/';
        hint += offered(c.caption.in(lang));
    }
    hint += "] ";
    std::string line;
    for (;;) {
        err_ << hint << std::flush;
        if (!std::getline(in_, line)) {
            err_ << '\n';
            return refusingAnswer(buttons);  // end of input
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(" \t\r");
        const std::string_view typed = std::string_view(line).substr(first, last - first + 1);
        // An answer starting with the accelerator letter ("y", "yes"), or the whole caption
        // ("是").
        for (const Choice& c : choices) {
            const std::string_view caption = c.caption.in(lang);
            if (asciiLower(typed.front()) == msg::acceleratorKey(caption) ||
                typed == msg::plainCaption(caption))
                return c.answer;
        }
    }
}

}  // namespace hb
