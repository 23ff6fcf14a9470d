#pragma once
// What the core asks of the user: message boxes and file choices. The desktop program answers
// with dialogs, the command line with its options and the terminal, tests with a script.
#include <optional>
#include <string>
#include <string_view>

namespace hb {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Warning, Question, Error };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// The button that refuses or backs out of a box: Ok for a plain message, No for a yes/no
// question, Cancel for everything else. What Escape answers, and what the command line answers
// when it does not ask.
constexpr Answer refusingAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

class Prompter {
  public:
    virtual ~Prompter() = default;
    // Shows one message box and returns the button pressed.
    virtual Answer ask(std::string_view text, Buttons buttons, Icon icon) = 0;
    // Lets the user pick a data file to open; nothing when cancelled.
    virtual std::optional<std::string> chooseOpenPath() = 0;
    // Lets the user pick where to save, proposing a name; nothing when cancelled.
    virtual std::optional<std::string> chooseSavePath(std::string_view proposed) = 0;

    void tell(std::string_view text, Icon icon = Icon::None) { ask(text, Buttons::Ok, icon); }
    // A plain message with the reason it came about (the system's reason for "file error."),
    // in the current language: the desktop program's box shows the reason below its text, the
    // command line on the line after it. The message text itself stays as it is.
    virtual void tellWithReason(std::string_view text, std::string_view reason) {
        (void)reason;
        tell(text);
    }
};

}  // namespace hb
