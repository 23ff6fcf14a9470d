#pragma once
// The command line's answer to the core's questions. Every message is written to the error
// stream exactly as a message box would show it. Questions are answered by rules set up by the
// verb (a text the question starts with, and the answer), else by the default answer of their
// buttons, which is the refusing one; or, when asking is switched on, by the user on the
// terminal. File choices come from the command line.
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/prompter.h"

namespace hb {

class TerminalPrompter : public Prompter {
  public:
    TerminalPrompter(std::ostream& err, std::istream& in) : err_(err), in_(in) {}

    // Questions with more than an OK button are asked on the terminal.
    void setInteractive(bool interactive) { interactive_ = interactive; }
    // A question whose text starts with textStart gets this answer without asking. Later rules
    // win over earlier ones.
    void answerWhenAsked(std::string textStart, Answer answer);
    // The answer to other questions with these buttons, when not asking on the terminal.
    // Defaults: OK for OK, Cancel for OK/Cancel, No for Yes/No, Cancel for Yes/No/Cancel and
    // Retry/Cancel.
    void setDefaultAnswer(Buttons buttons, Answer answer);
    // What the open and save "dialogs" choose; nothing means cancelled.
    void setOpenPath(std::optional<std::string> path) { openPath_ = std::move(path); }
    void setSavePath(std::optional<std::string> path) { savePath_ = std::move(path); }

    Answer ask(std::string_view text, Buttons buttons, Icon icon) override;
    // The reason goes on the line below its message.
    void tellWithReason(std::string_view text, std::string_view reason) override;
    std::optional<std::string> chooseOpenPath() override { return openPath_; }
    std::optional<std::string> chooseSavePath(std::string_view) override { return savePath_; }

    // Every text shown so far, as passed in.
    const std::vector<std::string>& shown() const { return shown_; }

    // A message-box text as terminal lines: CR LF and lone CRs become line feeds.
    static std::string terminalText(std::string_view text);

  private:
    Answer defaultAnswer(Buttons buttons) const;
    Answer askOnTerminal(Buttons buttons);

    std::ostream& err_;
    std::istream& in_;
    bool interactive_ = false;
    std::vector<std::pair<std::string, Answer>> rules_;
    std::vector<std::pair<Buttons, Answer>> defaults_;
    std::optional<std::string> openPath_;
    std::optional<std::string> savePath_;
    std::vector<std::string> shown_;
};

}  // namespace hb
