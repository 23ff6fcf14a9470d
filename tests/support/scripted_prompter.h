#pragma once
// A Prompter for tests: records every message shown and answers from a script.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "data/prompter.h"

namespace hb::testing {

struct Shown {
    std::string text;
    Buttons buttons;
    Icon icon;
};

class ScriptedPrompter : public Prompter {
  public:
    // Answers given in order; when the script runs out, the first button of the box is pressed
    // (Ok, Yes or Retry).
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> openPaths;
    std::deque<std::optional<std::string>> savePaths;
    std::vector<Shown> shown;
    std::vector<std::string> proposedSaveNames;
    // The reasons given with messages (Prompter::tellWithReason), in order.
    std::vector<std::string> reasons;
    // The details of the boxes asked with extras, in order, and the labels of their check
    // boxes. A check box is left as the box starts it unless checks holds the state to leave it
    // in.
    std::vector<std::string> details;
    std::vector<std::string> checkLabels;
    std::deque<bool> checks;

    Answer ask(std::string_view text, Buttons buttons, Icon icon) override {
        shown.push_back({std::string(text), buttons, icon});
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        switch (buttons) {
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return Answer::Yes;
            case Buttons::RetryCancel:
                return Answer::Retry;
            default:
                return Answer::Ok;
        }
    }
    Answer askWith(std::string_view text, Buttons buttons, Icon icon,
                   const BoxExtras& extras) override {
        details.emplace_back(extras.detail);
        if (extras.checked) {
            checkLabels.emplace_back(extras.checkLabel);
            if (!checks.empty()) {
                *extras.checked = checks.front();
                checks.pop_front();
            }
        }
        return ask(text, buttons, icon);
    }
    void tellWithReason(std::string_view text, std::string_view reason) override {
        tell(text);
        reasons.emplace_back(reason);
    }
    std::optional<std::string> chooseOpenPath() override { return next(openPaths); }
    std::optional<std::string> chooseSavePath(std::string_view proposed) override {
        proposedSaveNames.emplace_back(proposed);
        return next(savePaths);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : shown) out.push_back(s.text);
        return out;
    }

  private:
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
        if (q.empty()) return std::nullopt;
        auto v = q.front();
        q.pop_front();
        return v;
    }
};

}  // namespace hb::testing
