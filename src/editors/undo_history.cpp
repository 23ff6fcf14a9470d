#include "editors/undo_history.h"

#include <QUndoCommand>

namespace hb {

// One step on Qt's stack. Pushing a command runs its redo(): the document holds the step already,
// so that first one does nothing.
class StepCommand : public QUndoCommand {
  public:
    StepCommand(UndoHistory& history, EditStep step) : history_(history), step_(std::move(step)) {}

    void undo() override { history_.apply(step_, ChangeSide::Before); }
    void redo() override {
        if (pushed_) history_.apply(step_, ChangeSide::After);
        pushed_ = true;
    }
    const EditStep& step() const { return step_; }

  private:
    UndoHistory& history_;
    EditStep step_;
    bool pushed_ = false;
};

UndoHistory::UndoHistory(AppState& app, QObject* parent) : QObject(parent), app_(app) {
    stack_.setUndoLimit(kLimit);
    connect(&stack_, &QUndoStack::indexChanged, this, &UndoHistory::changed);
}

void UndoHistory::record(EditStep step) {
    stack_.push(new StepCommand(*this, std::move(step)));
}

void UndoHistory::undo() {
    applied_.reset();
    stack_.undo();
    // Windows are brought up to date once the stack is consistent again.
    if (applied_ && onApplied) onApplied(*applied_);
}

void UndoHistory::redo() {
    applied_.reset();
    stack_.redo();
    if (applied_ && onApplied) onApplied(*applied_);
}

void UndoHistory::clear() {
    stack_.clear();
    emit changed();
}

void UndoHistory::apply(const EditStep& step, ChangeSide side) {
    applyStep(app_, step, side);
    applied_ = step.place;
}

std::string UndoHistory::nameAt(int index, Lang lang) const {
    const auto* command = dynamic_cast<const StepCommand*>(stack_.command(index));
    return command ? command->step().name.in(lang) : std::string();
}

std::string UndoHistory::undoName(Lang lang) const {
    return canUndo() ? nameAt(stack_.index() - 1, lang) : std::string();
}

std::string UndoHistory::redoName(Lang lang) const {
    return canRedo() ? nameAt(stack_.index(), lang) : std::string();
}

}  // namespace hb
