#pragma once
// The page's answers to the core's message boxes and file choices. A browser cannot wait inside
// a call for the user to press a button, so a command that asks runs again from its start once
// the page has the answer: every run gets the replies given so far, in the order the prompts
// came, and stops at the first question it has no reply for. The command is the same code the
// desktop program runs; only where it waits differs.
//
// Boxes with only an OK button need no decision: they are answered at once and collected for
// the page to show in order. Anything else without a reply ends the run (NeedAnswer).
#include <optional>
#include <string>
#include <vector>

#include "data/prompter.h"

namespace hb::web {

struct Prompt {
    enum class Kind { Box, OpenFile, SaveFile, SaveCsv, OpenCsv, List };
    Kind kind = Kind::Box;
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::string detail;
    // A check box under the text, with the state it starts in.
    std::string checkLabel;
    bool checked = false;
    // Boxes whose Enter answers No rather than the first button.
    bool defaultNo = false;
    // SaveFile: the name proposed. List: its title, column headers, rows and empty text.
    std::string proposed;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
};

struct Reply {
    Answer answer = Answer::Ok;
    // The file chosen (a path in the page's file system); nothing when the choice was cancelled.
    std::optional<std::string> path;
    // The state the box's check box was left in; SaveCsv: the layout chosen (0 native, 1 CHIRP).
    bool checked = false;
    int choice = 0;
};

// Thrown where a run needs a reply it has not been given.
struct NeedAnswer {};

class ReplayPrompter : public Prompter {
  public:
    // Starts a run with the replies so far.
    void begin(std::vector<Reply> replies);
    // The prompts of this run beyond the replies it was given, in order; the last one is the
    // question that ended the run when it did not finish.
    const std::vector<Prompt>& fresh() const { return fresh_; }

    Answer ask(std::string_view text, Buttons buttons, Icon icon) override;
    Answer askWith(std::string_view text, Buttons buttons, Icon icon,
                   const BoxExtras& extras) override;
    std::optional<std::string> chooseOpenPath() override;
    std::optional<std::string> chooseSavePath(std::string_view proposed) override;
    void tellWithReason(std::string_view text, std::string_view reason) override;

    // The same for the prompts of the page's own commands.
    Answer askDefaultNo(std::string_view text, Buttons buttons);
    std::optional<std::string> chooseCsvToRead();
    std::optional<std::pair<std::string, int>> chooseCsvToWrite();
    void showList(Prompt list);

  private:
    // The reply to the next prompt, or nothing when the run has none for it.
    const Reply* next();
    // Records a prompt beyond the replies; throws unless it is answered without a decision.
    const Reply& unanswered(Prompt prompt, bool needsDecision);

    std::vector<Reply> replies_;
    std::size_t used_ = 0;
    std::vector<Prompt> fresh_;
    Reply ok_;
};

}  // namespace hb::web
