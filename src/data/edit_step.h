#pragma once
// Undoable edits. Every change that reaches the record is one step: its name for the Edit menu,
// the place that shows the value, and what it changed, as the bytes of the record being edited
// that differ. A step that put a new configuration in place (a new document, another band)
// changed the snapshot and the model identity too, and carries them.
//
// The window layer keeps the steps in order (Qt's undo framework) and asks for them to be undone
// and done again here; editors hand their steps to an EditRecorder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/app_state.h"
#include "data/record_delta.h"
#include "lang/text.h"

namespace hb {

// The edit history keeps this many steps; the oldest go once there are more.
inline constexpr int kEditHistoryLimit = 100;

// A word that goes into a step's name: the same in both languages (a number, a group), or a
// text of the interface.
struct StepWord {
    std::string en;
    std::string zh;
    static StepWord plain(std::string word) { return {word, word}; }
    static StepWord of(const Text& text) {
        return {text.str(Lang::English), text.str(Lang::Chinese)};
    }
};

struct StepName {
    Text pattern;
    std::vector<StepWord> words;
    // The pattern with %1, %2, ... filled in, in the language asked for.
    std::string in(Lang lang) const;
};

// Where the value a step changed is shown, so that undoing it can bring that into view.
struct EditPlace {
    enum class Window { Channels, Options, LocalInfo, Document };
    Window window = Window::Document;
    // Channels: the group and the cell; row 0 stands for the group as a whole.
    int group = 0;
    int row = 0;
    int col = 0;
    // Options: the control as SaveOptFeat numbers it. LocalInfo: the line, 0 or 1.
    int control = 0;

    static EditPlace cell(int group, int row, int col) {
        return {Window::Channels, group, row, col, 0};
    }
    static EditPlace rows(int group, int firstRow) {
        return {Window::Channels, group, firstRow, 0, 0};
    }
    static EditPlace option(int id) { return {Window::Options, 0, 0, 0, id}; }
    static EditPlace messageLine(int line) { return {Window::LocalInfo, 0, 0, 0, line}; }
    static EditPlace document() { return {}; }
};

struct EditStep {
    StepName name;
    EditPlace place;
    RecordDelta record;
    // A new configuration: the snapshot (put back only while it is still the one the step
    // made, so a save in between keeps counting) and the identity on either side.
    struct NewConfiguration {
        RecordDelta snapshot;
        std::uint64_t generationBefore = 0;
        std::uint64_t generationAfter = 0;
        ModelIdentity before;
        ModelIdentity after;
    };
    std::optional<NewConfiguration> configuration;
};

// Undoes a step (Before) or does it again (After). The document must be as the step left it,
// or as it found it: the steps are undone and redone in order.
void applyStep(AppState& app, const EditStep& step, ChangeSide side);

// The document as it was before an edit.
class EditCapture {
  public:
    explicit EditCapture(const AppState& app);
    // What the edit changed, as a step; nothing when the document is as it was.
    std::optional<EditStep> finish(const AppState& app, StepName name, EditPlace place) const;

  private:
    RadioData record_;
    RadioData snapshot_;
    ModelIdentity id_;
    std::uint64_t generation_;
};

class EditRecorder {
  public:
    virtual ~EditRecorder() = default;
    virtual void record(EditStep step) = 0;
};

// Keeps nothing: for editors used without a history.
EditRecorder& noEditRecorder();

// Runs an edit of the document and records what it changed as one step. True when it changed
// something.
template <class Edit>
bool recordEdit(AppState& app, EditRecorder& recorder, StepName name, EditPlace place,
                Edit&& edit) {
    const EditCapture capture(app);
    edit();
    std::optional<EditStep> step = capture.finish(app, std::move(name), place);
    if (!step) return false;
    recorder.record(std::move(*step));
    return true;
}

}  // namespace hb
