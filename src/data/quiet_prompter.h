#pragma once
// A Prompter that shows nothing: it keeps the texts it was given and refuses every question.
// For running the grid's checks over values that came from a file, where a warning is a finding
// to report, not a box to show.
#include <string>
#include <vector>

#include "data/prompter.h"

namespace hb {

class QuietPrompter : public Prompter {
  public:
    Answer ask(std::string_view text, Buttons buttons, Icon) override {
        shown.emplace_back(text);
        return refusingAnswer(buttons);
    }
    std::optional<std::string> chooseOpenPath() override { return std::nullopt; }
    std::optional<std::string> chooseSavePath(std::string_view) override { return std::nullopt; }

    std::vector<std::string> shown;
};

}  // namespace hb
