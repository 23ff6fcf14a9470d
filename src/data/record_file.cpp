#include "data/record_file.h"

#include <memory>

#include "data/document.h"
#include "data/handover.h"
#include "lang/exchange_texts.h"

namespace hb {
namespace {

// Passes messages on and answers questions No without showing them: the only question opening
// asks is whether to start another version, which reading for comparison never does.
class NoQuestions : public Prompter {
  public:
    explicit NoQuestions(Prompter& inner) : inner_(inner) {}
    Answer ask(std::string_view text, Buttons buttons, Icon icon) override {
        if (buttons != Buttons::Ok) return refusingAnswer(buttons);
        return inner_.ask(text, buttons, icon);
    }
    std::optional<std::string> chooseOpenPath() override { return std::nullopt; }
    std::optional<std::string> chooseSavePath(std::string_view) override { return std::nullopt; }
    // "file error." comes with the file's name and the reason, as opening the document says it.
    void tellWithReason(std::string_view text, std::string_view reason) override {
        inner_.tellWithReason(text, reason);
    }

  private:
    Prompter& inner_;
};

class NoLauncher : public ProcessLauncher {
  public:
    bool startDetached(const std::string&) override { return false; }
    void exitNow() override {}
};

}  // namespace

std::optional<RadioData> readRecordOfFile(const AppState& app, Prompter& prompter,
                                          const std::string& path) {
    // A state of its own, so the document, its file name and the model identity stay as they are.
    auto scratch = std::make_unique<AppState>(app);
    NoQuestions quiet(prompter);
    NoLauncher launcher;
    NoDocumentWindows windows;
    DocumentCommands commands(*scratch, quiet, windows, HandOver{launcher, {}, {}});
    switch (commands.openDataFile(path)) {
        case OpenResult::Opened:
            return scratch->doc.CurData;
        case OpenResult::Incompatible:
            prompter.tell(exchange::OtherVersion.in(app.lang()));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace hb
