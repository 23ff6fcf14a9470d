#pragma once
// The words of the engine's questions, notices and progress captions in the interface
// language: the one place where they become texts, shared by every face.
#include <string>
#include <string_view>

#include "data/model.h"
#include "data/prompter.h"
#include "lang/text.h"
#include "link/transfer_actions.h"

namespace hb {

// A message box as the user sees it.
struct MessageText {
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // What the box has to say beyond its text (the connection doctor's findings); see
    // Prompter::askWith.
    std::string detail;
};

// A question or notice with the doctor's findings on its failure as the detail, for the
// configuration of identity ours. writeBackup names the file that keeps what a write was
// sending, when one was kept.
MessageText questionText(const act::Ask& ask, const ModelIdentity& ours, Lang lang,
                         std::string_view writeBackup = {});
MessageText noticeText(const act::Tell& tell, const ModelIdentity& ours, Lang lang);
// The progress caption: the search's, or "Read data from radio" / "Write data to radio".
std::string captionText(bool searching, LinkMode mode, Lang lang);

}  // namespace hb
