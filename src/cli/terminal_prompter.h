#pragma once
// The command line's answer to the core's questions. Every message is written to the error
// stream exactly as a message box would show it. Questions are answered with the refusing
// button, or, when asking is switched on, by the user on the terminal, offered the buttons'
// captions of the interface language. There are no file dialogs: the verbs take file names as
// arguments.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "data/prompter.h"
#include "lang/text.h"

namespace hb {

class TerminalPrompter : public Prompter {
  public:
    // `lang` is asked at every question, for the captions of its buttons.
    TerminalPrompter(std::ostream& err, std::istream& in, std::function<Lang()> lang)
        : err_(err), in_(in), lang_(std::move(lang)) {}

    // Questions with more than an OK button are asked on the terminal.
    void setInteractive(bool interactive) { interactive_ = interactive; }

    Answer ask(std::string_view text, Buttons buttons, Icon icon) override;
    // The detail goes on the lines below the text, before any question; there is no check box.
    Answer askWith(std::string_view text, Buttons buttons, Icon icon,
                   const BoxExtras& extras) override;
    // The reason goes on the line below its message.
    void tellWithReason(std::string_view text, std::string_view reason) override;
    std::optional<std::string> chooseOpenPath() override { return std::nullopt; }
    std::optional<std::string> chooseSavePath(std::string_view) override { return std::nullopt; }

  private:
    Answer askOnTerminal(Buttons buttons);

    std::ostream& err_;
    std::istream& in_;
    std::function<Lang()> lang_;
    bool interactive_ = false;
};

}  // namespace hb
