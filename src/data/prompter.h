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

// What a message box may have beyond its text and buttons.
struct BoxExtras {
    // More to say below the text, in the current language: the desktop program's box offers it
    // behind its details button, the command line writes it on the lines after the text.
    std::string_view detail;
    // A check box under the text (the desktop program's boxes only): its label, and the state
    // it starts in and the user leaves it in.
    std::string_view checkLabel;
    bool* checked = nullptr;

    static BoxExtras withDetail(std::string_view detail) {
        BoxExtras extras;
        extras.detail = detail;
        return extras;
    }
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    // Shows one message box and returns the button pressed.
    virtual Answer ask(std::string_view text, Buttons buttons, Icon icon) = 0;
    // The same box with its extras; a prompter that shows none of them asks as above.
    virtual Answer askWith(std::string_view text, Buttons buttons, Icon icon,
                           const BoxExtras& extras) {
        (void)extras;
        return ask(text, buttons, icon);
    }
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
