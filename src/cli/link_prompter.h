#pragma once
// How the command line answers the engine's questions during a transfer: the confirmation on
// the terminal (or yes with --yes), the connection prompt with Cancel unless restarts are
// allowed, the incompatible-version question with No. Every other message is passed on.
#include <string>
#include <string_view>

#include "data/prompter.h"
#include "lang/text.h"

namespace hb::cli {

struct LinkAnswers {
    bool assumeYes = false;  // --yes: the read or write confirmation is answered OK
    int restarts = 0;        // --retries N: connection prompts answered with a restart
};

class LinkPrompter : public Prompter {
  public:
    LinkPrompter(Prompter& terminal, Lang lang, LinkAnswers answers)
        : terminal_(terminal), lang_(lang), answers_(answers) {}

    Answer ask(std::string_view text, Buttons buttons, Icon icon) override;
    std::optional<std::string> chooseOpenPath() override { return terminal_.chooseOpenPath(); }
    std::optional<std::string> chooseSavePath(std::string_view proposed) override {
        return terminal_.chooseSavePath(proposed);
    }

    // Restarts still allowed.
    int restartsLeft() const { return answers_.restarts; }

  private:
    // Shows a message that the command line answers itself, with the answer it chose.
    void report(std::string_view text, std::string_view answer);

    Prompter& terminal_;
    Lang lang_;
    LinkAnswers answers_;
};

}  // namespace hb::cli
