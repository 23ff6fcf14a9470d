#pragma once
// How the command line answers the engine's questions during a transfer: the confirmation is
// asked on the terminal (or answered OK with --yes), the connection prompt is answered Cancel
// unless restarts are allowed (--retries N), the incompatible-version question is answered No.
// Every other message goes to the terminal prompter.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "data/prompter.h"
#include "lang/text.h"

namespace hb::cli {

struct LinkAnswers {
    bool assumeYes = false;  // --yes: the read or write confirmation is answered OK
    int restarts = 0;        // --retries N: connection prompts answered with a restart
    // "Read Data Completed." is left to the read verb, which says it once the file is saved.
    bool holdReadCompleted = false;
};

class LinkPrompter : public Prompter {
  public:
    // terminal shows the messages; confirmer asks the confirmation; the answers the command
    // line gives by itself are written to err after their message.
    LinkPrompter(Prompter& terminal, Prompter& confirmer, std::ostream& err, Lang lang,
                 LinkAnswers answers)
        : terminal_(terminal), confirmer_(confirmer), err_(err), lang_(lang), answers_(answers) {}

    Answer ask(std::string_view text, Buttons buttons, Icon icon) override;
    std::optional<std::string> chooseOpenPath() override { return terminal_.chooseOpenPath(); }
    std::optional<std::string> chooseSavePath(std::string_view proposed) override {
        return terminal_.chooseSavePath(proposed);
    }

    // Restarts still allowed.
    int restartsLeft() const { return answers_.restarts; }
    // Called before any message reaches the terminal (to end a progress bar's line).
    std::function<void()> beforeMessage;

  private:
    // Shows a message that the command line answers itself, and the answer.
    Answer report(std::string_view text, Icon icon, Answer answer, std::string_view caption);

    Prompter& terminal_;
    Prompter& confirmer_;
    std::ostream& err_;
    Lang lang_;
    LinkAnswers answers_;
};

}  // namespace hb::cli
