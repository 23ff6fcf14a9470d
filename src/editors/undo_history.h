#pragma once
// The edit history of the desktop program: the steps the editors and commands record, kept in
// order with Qt's undo framework and undone and redone by the core (data/edit_step.h). The
// history holds a bounded number of steps; a document from a file or a radio starts a new one.
#include <QObject>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <string>

#include "data/app_state.h"
#include "data/edit_step.h"

namespace hb {

class UndoHistory : public QObject, public EditRecorder {
    Q_OBJECT
  public:
    static constexpr int kLimit = kEditHistoryLimit;

    explicit UndoHistory(AppState& app, QObject* parent = nullptr);

    // A step that has just been made: the document already holds it.
    void record(EditStep step) override;
    void undo();
    void redo();
    // Forgets every step.
    void clear();

    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    // The names of the steps undo and redo would take, in the language asked for; empty when
    // there is none.
    std::string undoName(Lang lang) const;
    std::string redoName(Lang lang) const;
    int count() const { return stack_.count(); }

    // Called after a step was undone or redone, with the place that shows its value.
    std::function<void(const EditPlace&)> onApplied;

  signals:
    // A step was recorded, undone or redone, or the history was cleared.
    void changed();

  private:
    friend class StepCommand;
    void apply(const EditStep& step, ChangeSide side);
    std::string nameAt(int index, Lang lang) const;

    AppState& app_;
    QUndoStack stack_;
    // The place of the step the last undo or redo applied.
    std::optional<EditPlace> applied_;
};

}  // namespace hb
