/*
 * Answers each prompt from the run's reply list in call order through next(), and passes every
 * prompt beyond that list to unanswered(). unanswered() records the prompt in fresh_ and then
 * either answers it with OK at once or throws NeedAnswer. Every prompt method takes one reply, OK
 * boxes and lists included, so the page's replies match the prompts by position.
 */
#include "replay_prompter.h"

#include <utility>

namespace hb::web {

// Resets the position and the collected prompts, so each run counts again from its first prompt.
void ReplayPrompter::begin(std::vector<Reply> replies) {
    replies_ = std::move(replies);
    used_ = 0;
    fresh_.clear();
}

const Reply* ReplayPrompter::next() {
    // used_ advances even past the end of the list, so it counts every prompt of the run.
    if (used_ < replies_.size()) return &replies_[used_++];
    ++used_;
    return nullptr;
}

const Reply& ReplayPrompter::unanswered(Prompt prompt, bool needsDecision) {
    fresh_.push_back(std::move(prompt));
    if (needsDecision) throw NeedAnswer{};
    return ok_;
}

Answer ReplayPrompter::ask(std::string_view text, Buttons buttons, Icon icon) {
    return askWith(text, buttons, icon, BoxExtras{});
}

Answer ReplayPrompter::askWith(std::string_view text, Buttons buttons, Icon icon,
                               const BoxExtras& extras) {
    if (const Reply* reply = next()) {
        // The reply sets the caller's check box only when the caller passed one.
        if (extras.checked) *extras.checked = reply->checked;
        return reply->answer;
    }
    Prompt box;
    box.text = text;
    box.buttons = buttons;
    box.icon = icon;
    box.detail = extras.detail;
    box.checkLabel = extras.checkLabel;
    // Records the check box's starting state; a box without a check box shows as unchecked.
    box.checked = extras.checked && *extras.checked;
    // Only an OK-only box goes on without a decision, answered with ok_'s default Answer::Ok.
    return unanswered(std::move(box), buttons != Buttons::Ok).answer;
}

void ReplayPrompter::tellWithReason(std::string_view text, std::string_view reason) {
    askWith(text, Buttons::Ok, Icon::None, BoxExtras::withDetail(reason));
}

Answer ReplayPrompter::askDefaultNo(std::string_view text, Buttons buttons) {
    if (const Reply* reply = next()) return reply->answer;
    Prompt box;
    box.text = text;
    box.buttons = buttons;
    box.icon = Icon::Question;
    box.defaultNo = true;
    return unanswered(std::move(box), true).answer;
}

std::optional<std::string> ReplayPrompter::chooseOpenPath() {
    if (const Reply* reply = next()) return reply->path;
    return unanswered({.kind = Prompt::Kind::OpenFile}, true).path;
}

std::optional<std::string> ReplayPrompter::chooseSavePath(std::string_view proposed) {
    if (const Reply* reply = next()) return reply->path;
    Prompt choice{.kind = Prompt::Kind::SaveFile};
    choice.proposed = proposed;
    return unanswered(std::move(choice), true).path;
}

std::optional<std::string> ReplayPrompter::chooseCsvToRead() {
    if (const Reply* reply = next()) return reply->path;
    return unanswered({.kind = Prompt::Kind::OpenCsv}, true).path;
}

std::optional<std::pair<std::string, int>> ReplayPrompter::chooseCsvToWrite() {
    const Reply* reply = next();
    // With needsDecision true, unanswered always throws, so the lines below only run when there is
    // a reply.
    if (!reply) unanswered({.kind = Prompt::Kind::SaveCsv}, true);
    if (!reply->path) return std::nullopt;
    return std::make_pair(*reply->path, reply->choice);
}

void ReplayPrompter::showList(Prompt list) {
    list.kind = Prompt::Kind::List;
    // A list needs no decision: without a reply it is collected and the run goes on.
    if (!next()) unanswered(std::move(list), false);
}

}  // namespace hb::web
