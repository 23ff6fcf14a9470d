#include "cli/terminal_prompter.h"

#include <istream>
#include <ostream>

namespace hb {

namespace {

struct Choice {
    char key;
    Answer answer;
    const char* name;
};

std::vector<Choice> choicesOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {{'o', Answer::Ok, "ok"}};
        case Buttons::OkCancel:
            return {{'o', Answer::Ok, "ok"}, {'c', Answer::Cancel, "cancel"}};
        case Buttons::YesNo:
            return {{'y', Answer::Yes, "yes"}, {'n', Answer::No, "no"}};
        case Buttons::YesNoCancel:
            return {{'y', Answer::Yes, "yes"},
                    {'n', Answer::No, "no"},
                    {'c', Answer::Cancel, "cancel"}};
        case Buttons::RetryCancel:
            return {{'r', Answer::Retry, "retry"}, {'c', Answer::Cancel, "cancel"}};
    }
    return {{'o', Answer::Ok, "ok"}};
}

}  // namespace

void TerminalPrompter::answerWhenAsked(std::string textStart, Answer answer) {
    rules_.emplace_back(std::move(textStart), answer);
}

void TerminalPrompter::setDefaultAnswer(Buttons buttons, Answer answer) {
    defaults_.emplace_back(buttons, answer);
}

Answer TerminalPrompter::defaultAnswer(Buttons buttons) const {
    for (auto it = defaults_.rbegin(); it != defaults_.rend(); ++it)
        if (it->first == buttons) return it->second;
    return refusingAnswer(buttons);
}

std::string TerminalPrompter::terminalText(std::string_view text) {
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

Answer TerminalPrompter::ask(std::string_view text, Buttons buttons, Icon) {
    shown_.emplace_back(text);
    err_ << terminalText(text) << '\n';
    if (buttons == Buttons::Ok) return Answer::Ok;
    for (auto it = rules_.rbegin(); it != rules_.rend(); ++it)
        if (text.substr(0, it->first.size()) == it->first) return it->second;
    if (interactive_) return askOnTerminal(buttons);
    return defaultAnswer(buttons);
}

void TerminalPrompter::tellWithReason(std::string_view text, std::string_view reason) {
    tell(text);
    err_ << terminalText(reason) << '\n';
}

Answer TerminalPrompter::askOnTerminal(Buttons buttons) {
    const std::vector<Choice> choices = choicesOf(buttons);
    std::string hint = "[";
    for (const Choice& c : choices) {
        if (hint.size() > 1) hint += '/';
        hint += c.name;
    }
    hint += "] ";
    std::string line;
    for (;;) {
        err_ << hint << std::flush;
        if (!std::getline(in_, line)) {
            err_ << '\n';
            return defaultAnswer(buttons);  // end of input: the refusing answer
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        const char key = static_cast<char>(line[first] | 0x20);  // ASCII lower case
        for (const Choice& c : choices)
            if (c.key == key) return c.answer;
    }
}

}  // namespace hb
