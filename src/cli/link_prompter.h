#pragma once
// How the command line answers the questions of a transfer: the confirmation is asked on the
// terminal (or answered OK with --yes), the connection prompt is answered Cancel unless
// restarts are allowed (--retries N), the question to start another program version is
// answered No. Every question and message is shown on the terminal, with the answer the
// command line gave by itself.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "data/prompter.h"
#include "lang/text.h"
#include "link/transfer_actions.h"
#include "link/transfer_words.h"

namespace hb::cli {

struct LinkAnswers {
    bool assumeYes = false;  // --yes: the read or write confirmation is answered OK
    int restarts = 0;        // --retries N: connection prompts answered with a restart
    // "Read Data Completed." is left to the read verb, which says it once the file is saved.
    bool holdReadCompleted = false;
};

class LinkPrompter {
  public:
    // terminal shows the messages; confirmer asks the confirmation; the answers the command
    // line gives by itself are written to err after their message.
    LinkPrompter(Prompter& terminal, Prompter& confirmer, std::ostream& err, Lang lang,
                 LinkAnswers answers)
        : terminal_(terminal), confirmer_(confirmer), err_(err), lang_(lang), answers_(answers) {}

    Answer ask(Question question, const MessageText& words);
    void tell(Notice notice, const MessageText& words);

    // Called before any message reaches the terminal (to end a progress bar's line).
    std::function<void()> beforeMessage;

  private:
    // Shows a question that the command line answers itself, and the answer.
    Answer report(const MessageText& words, Answer answer, const Text& button);

    Prompter& terminal_;
    Prompter& confirmer_;
    std::ostream& err_;
    Lang lang_;
    LinkAnswers answers_;
};

}  // namespace hb::cli
