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
    // Why the message just shown came about (the system's reason for "file error."), in the
    // current language. The desktop program's box keeps to its message; the command line
    // prints this as a line below it.
    virtual void explain(std::string_view reason) { (void)reason; }
};

}  // namespace hb
