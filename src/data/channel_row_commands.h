#pragma once
// The channel table's row commands on the rows of the grid model: the chosen rows, or the
// cursor's row. Each stores the value being edited first, is one step of the edit history and
// chooses the rows it changed; a refused one says why and changes nothing. The rules of the
// rows themselves are channel_rows.h's and channel_fill.h's.
#include <optional>
#include <string>

#include "data/app_state.h"
#include "data/channel_fill.h"
#include "data/channel_grid.h"
#include "data/channel_rows.h"
#include "data/edit_step.h"
#include "data/prompter.h"

namespace hb {

enum class RowCommand { Cut, Copy, Paste, Delete, Insert, MoveUp, MoveDown, Sort, Fill };

// What the row commands ask of the window besides the grid.
class RowCommandView {
  public:
    virtual ~RowCommandView() = default;
    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    // Lets the user adjust a fill; the request when it is to be applied.
    virtual std::optional<FillRequest> askFill(const FillRequest& proposed) = 0;
};

class ChannelRowCommands {
  public:
    ChannelRowCommands(AppState& app, Prompter& prompter, ChannelGrid& grid, RowCommandView& view,
                       EditRecorder& recorder = noEditRecorder());

    void run(RowCommand command);

    void copyRows();
    void cutRows();
    void pasteRows();
    void deleteRows();
    void insertRow();
    void moveRows(int by);
    void sortByRx();
    // Fills channels of the group on show; false when the plan cannot apply.
    bool fill(const FillRequest& request);
    // What the fill proposes: the chosen rows, or 40 rows from the cursor's, from the band's
    // lower limit.
    FillRequest proposedFill() const;

  private:
    // Runs a change of the group on show as one step named `name`, placed at `placeRow`; the
    // rows it names (or else the command rows) become the choice. False when it was refused.
    template <class Change>
    bool step(const StepName& name, int placeRow, Change&& change);
    StepName groupStep(const Text& name) const;
    // Says why a command was refused; true when it was.
    bool refused(const RowResult& result);

    AppState& app_;
    Prompter& prompter_;
    ChannelGrid& grid_;
    RowCommandView& view_;
    EditRecorder& recorder_;
};

}  // namespace hb
