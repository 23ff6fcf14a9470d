/*
 * Records edits as undoable steps and plays them back. EditCapture copies the record, snapshot,
 * model identity and file generation before an edit, and finish compares them afterwards to build
 * a step only when something differs. applyStep moves the record, and under a generation check the
 * snapshot, to either side of a step.
 */
#include "data/edit_step.h"

#include "data/exchange_words.h"

namespace hb {

std::string StepName::in(Lang lang) const {
    std::vector<std::string> filled;
    for (const StepWord& w : words) filled.push_back(lang == Lang::Chinese ? w.zh : w.en);
    return fillIn(pattern, lang, filled);
}

void applyStep(AppState& app, const EditStep& step, ChangeSide side) {
    step.record.applyTo(app.doc.CurData, side);
    if (!step.configuration) return;
    const EditStep::NewConfiguration& c = *step.configuration;
    const bool undo = side == ChangeSide::Before;
    // The snapshot moves only while the generation is the one the step left behind (after on undo,
    // before on redo); otherwise it has been replaced since and is left as it is.
    if (app.doc.fileGeneration == (undo ? c.generationAfter : c.generationBefore)) {
        c.snapshot.applyTo(app.doc.FileData, side);
        app.doc.fileGeneration = undo ? c.generationBefore : c.generationAfter;
    }
    app.id = undo ? c.before : c.after;
}

EditCapture::EditCapture(const AppState& app)
    : record_(app.doc.CurData),
      snapshot_(app.doc.FileData),
      id_(app.id),
      generation_(app.doc.fileGeneration) {}

std::optional<EditStep> EditCapture::finish(const AppState& app, StepName name,
                                            EditPlace place) const {
    EditStep step{std::move(name), place, RecordDelta::between(record_, app.doc.CurData), {}};
    bool changed = !step.record.empty();
    // A changed generation alone makes the step carry a configuration, but with equal bytes and
    // identity it still records nothing.
    if (generation_ != app.doc.fileGeneration || !(id_ == app.id)) {
        step.configuration =
            EditStep::NewConfiguration{RecordDelta::between(snapshot_, app.doc.FileData),
                                       generation_, app.doc.fileGeneration, id_, app.id};
        changed = changed || !step.configuration->snapshot.empty() || !(id_ == app.id);
    }
    if (!changed) return std::nullopt;
    return step;
}

EditRecorder& noEditRecorder() {
    class NoEditRecorder : public EditRecorder {
      public:
        void record(EditStep) override {}
    };
    static NoEditRecorder none;
    return none;
}

}  // namespace hb
