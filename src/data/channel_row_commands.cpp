/*
 * Runs the channel table's row commands against the document's current group and turns each into
 * one recorded edit step. Most commands go through step, which stores the value being typed, reads
 * the command rows and the group, runs the change inside recordEdit, reports a refusal through the
 * prompter and then shows the rows the change names. Cut first tries the deletion on a copy, so
 * the clipboard is written only when the real deletion can succeed. Fill asks the view to adjust a
 * request built by proposedFill and only then calls fill.
 */
#include "data/channel_row_commands.h"

#include <algorithm>

#include "data/numbers.h"
#include "lang/edit_texts.h"

namespace hb {

ChannelRowCommands::ChannelRowCommands(AppState& app, Prompter& prompter, ChannelGrid& grid,
                                       RowCommandView& view, EditRecorder& recorder)
    : app_(app), prompter_(prompter), grid_(grid), view_(view), recorder_(recorder) {}

void ChannelRowCommands::run(RowCommand command) {
    switch (command) {
        case RowCommand::Cut:
            cutRows();
            return;
        case RowCommand::Copy:
            copyRows();
            return;
        case RowCommand::Paste:
            pasteRows();
            return;
        case RowCommand::Delete:
            deleteRows();
            return;
        case RowCommand::Insert:
            insertRow();
            return;
        case RowCommand::MoveUp:
            moveRows(-1);
            return;
        case RowCommand::MoveDown:
            moveRows(+1);
            return;
        case RowCommand::Sort:
            sortByRx();
            return;
        case RowCommand::Fill:
            // The preview shows the value being typed as stored.
            grid_.SaveShowGridData();
            // askFill gives nothing when the fill is not to be applied; the bool that fill returns
            // is not used here.
            if (const auto request = view_.askFill(proposedFill())) fill(*request);
            return;
    }
}

// rowRefusalText is empty for None and Nothing, so a Nothing refusal returns true without any
// message.
bool ChannelRowCommands::refused(const RowResult& result) {
    const std::string why = rowRefusalText(result, app_.lang());
    if (!why.empty()) prompter_.tell(why, Icon::Warning);
    return !result.ok();
}

// The grid's word for the group on show is the step name's only parameter.
StepName ChannelRowCommands::groupStep(const Text& name) const {
    return {name, {grid_.groupWord()}};
}

template <class Change>
bool ChannelRowCommands::step(const StepName& name, int placeRow, Change&& change) {
    // The value being typed is a step of its own, before the command.
    grid_.SaveShowGridData();
    // The rows and group are read after the typed value is stored, so the change works on the
    // stored value and on the choice as it stood when the command began.
    const std::vector<int> rows = grid_.commandRows();
    const int group = app_.doc.CurData.currentGroup();
    RowResult result;
    // The change writes its outcome into result from inside recordEdit; the group and placeRow
    // give the step its place.
    recordEdit(app_, recorder_, name, EditPlace::rows(group, placeRow),
               [&] { result = change(app_.doc.CurData, group, rows); });
    if (refused(result)) return false;
    // A change that names no rows, such as sortByRx on a group with no channel rows, leaves the
    // command rows chosen.
    grid_.showChangedRows(result.rows.empty() ? rows : result.rows);
    return true;
}

void ChannelRowCommands::copyRows() {
    grid_.SaveShowGridData();
    const RadioData& data = app_.doc.CurData;
    if (const auto text = hb::copyRows(data, data.currentGroup(), grid_.commandRows()))
        view_.setClipboardText(*text);
}

void ChannelRowCommands::cutRows() {
    grid_.SaveShowGridData();
    // Nothing goes to the clipboard when the rows cannot be taken away.
    RadioData trial = app_.doc.CurData;
    // The trial copy runs the same checks as the real deletion (nothing to delete, or the group's
    // last channel), so a refusal is reported here and neither the clipboard nor the document
    // changes.
    if (refused(hb::deleteRows(trial, trial.currentGroup(), grid_.commandRows()))) return;
    copyRows();
    // Placed at row 0: the step concerns the group rather than one row.
    step(groupStep(edit::step::CutRows), 0,
         [](RadioData& data, int g, const std::vector<int>& rows) {
             return hb::deleteRows(data, g, rows);
         });
}

void ChannelRowCommands::pasteRows() {
    const std::string text = view_.clipboardText();
    const int at = grid_.startRow();
    // The clipboard text and the cursor row are read before the step; the paste ignores the
    // command rows and starts at the cursor's row.
    step(groupStep(edit::step::PasteRows), 0, [&](RadioData& data, int g, const auto&) {
        return hb::pasteRows(data, app_.id, g, at, text);
    });
}

void ChannelRowCommands::deleteRows() {
    step(groupStep(edit::step::DeleteRows), 0,
         [](RadioData& data, int g, const std::vector<int>& rows) {
             return hb::deleteRows(data, g, rows);
         });
}

void ChannelRowCommands::insertRow() {
    const int at = grid_.startRow();
    // The step name carries the inserted row's number as well as the group word.
    const StepName name{edit::step::InsertRow,
                        {StepWord::plain(std::to_string(at)), grid_.groupWord()}};
    step(name, at,
         [at](RadioData& data, int g, const auto&) { return hb::insertEmptyRow(data, g, at); });
}

// run passes only -1 or +1; hb::moveRows refuses any other value.
void ChannelRowCommands::moveRows(int by) {
    step(groupStep(by < 0 ? edit::step::MoveRowsUp : edit::step::MoveRowsDown), 0,
         [by](RadioData& data, int g, const std::vector<int>& rows) {
             return hb::moveRows(data, g, rows, by);
         });
}

void ChannelRowCommands::sortByRx() {
    step(groupStep(edit::step::SortByRx), 0,
         [](RadioData& data, int g, const auto&) { return hb::sortByRx(data, g); });
}

bool ChannelRowCommands::fill(const FillRequest& request) {
    const StepName name{edit::step::Fill,
                        {StepWord::plain(std::to_string(request.first)),
                         StepWord::plain(std::to_string(request.last)), grid_.groupWord()}};
    // The step is placed at the fill's first row, and its name carries both the first and the last
    // row.
    return step(name, request.first, [&](RadioData& data, int g, const auto&) {
        RowResult result;
        if (!applyFill(data, g, app_.id, request)) {
            // The fill dialog has said why already.
            result.refusal = RowRefusal::Nothing;
            return result;
        }
        // Every row from first to last, both included, becomes the choice: first 3 and last 5 give
        // rows 3, 4 and 5.
        for (int r = request.first; r <= request.last; ++r) result.rows.push_back(r);
        return result;
    });
}

FillRequest ChannelRowCommands::proposedFill() const {
    FillRequest proposed;
    proposed.start = formatMhz(app_.id.BandLo);
    const std::vector<int> rows = grid_.commandRows();
    if (rows.size() > 1) {
        proposed.first = rows.front();
        proposed.last = rows.back();
    } else if (!rows.empty()) {
        proposed.first = rows.front();
        // A single chosen row keeps proposed.last's starting value as a count: if it starts at 40,
        // the cursor on row 30 gives 30 + 40 - 1 = 69, which is cut to kChRows. With no rows
        // chosen, first and last keep their defaults.
        proposed.last = std::min(rows.front() + proposed.last - 1, kChRows);
    }
    return proposed;
}

}  // namespace hb
