/*
 * Keeps the channel grid's cursor, edit cell and editors in step with the record, painting only
 * through the view. A cell change runs moveCursor or cellEntered, then EnterCell: it stores the
 * editor left behind through SaveShowGridData, which records each store as one step, and may send
 * the cursor back to RX. EnterGridEdit then opens the editor, and SetGridFocus defers its focus to
 * the timer. cells_ mirrors what the view shows because setCell writes both. row_/col_ is the
 * cursor and editRow_/editCol_ is the cell whose editor may hold an unstored value, with 0 meaning
 * none.
 */
#include "data/channel_grid.h"

#include <algorithm>

#include "data/numbers.h"
#include "lang/channel_texts.h"
#include "lang/edit_texts.h"
#include "lang/messages.h"

namespace hb {

namespace errtag = channel::errtag;

namespace {

// Maps a list column to its slot in listShown_, ColBusy giving 0; callers pass only columns
// ColBusy..ColEncode.
std::size_t listSlot(int col) {
    return static_cast<std::size_t>(col - ColBusy);
}

}  // namespace

bool isFrequencyKey(char32_t c) {
    // Ctrl+C, Ctrl+V and Ctrl+X as characters.
    if (c == 3 || c == 22 || c == 24 || c > 127) return false;
    // Printable ASCII passes only as a digit or '.', so 'a' is refused; Backspace (8), the other
    // codes below 32 and 127 reach the next line and pass.
    if (c >= 32 && c <= 126) return (c >= U'0' && c <= U'9') || c == U'.';
    return true;
}

ChannelGrid::ChannelGrid(AppState& app, Prompter& prompter, ChannelGridView& view,
                         EditRecorder& recorder)
    : app_(app), prompter_(prompter), view_(view), recorder_(recorder) {
    // Only here is the number column written; ShowChIfoData writes from ColRx on, so these texts
    // stay for the grid's life.
    for (int r = 1; r <= kChRows; ++r)
        cells_[static_cast<std::size_t>(r - 1)][ColChNo] = std::to_string(r);
}

FreqRules ChannelGrid::freqRules() const {
    // Built on each call, so it follows the identity and language in force at that moment.
    return FreqRules(app_.id, app_.lang(), prompter_);
}

StepWord ChannelGrid::groupWord() const {
    return StepWord::plain(std::string(
        channel::kGroupNames[static_cast<std::size_t>(app_.doc.CurData.currentGroup())]));
}

namespace {

// "Edit RX of channel 5 (A)".
StepName cellStep(int row, int col, StepWord group) {
    // Names are indexed from ColRx, so only columns from RX on may be named.
    return {edit::step::EditCell,
            {StepWord::of(edit::kColumnNames[static_cast<std::size_t>(col - ColRx)]),
             StepWord::plain(std::to_string(row)), std::move(group)}};
}

}  // namespace

bool ChannelGrid::listEditorShown(int col) const {
    return isListColumn(col) && listShown_[listSlot(col)];
}

bool ChannelGrid::isColumnShown(int col) const {
    return !isSwitchColumn(col) || switchColumnsShown_;
}

const std::string& ChannelGrid::cell(int row, int col) const {
    // A reference to this static empty text is returned for row 0 or any column outside 0..11, so
    // callers always get a valid reference.
    static const std::string none;
    if (!isChannelRow(row) || col < 0 || col >= kChColumns) return none;
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
}

std::string ChannelGrid::caption() const {
    return std::string(channel::CaptionStart.in(app_.lang())) + " " +
           std::to_string(currentChannel_) + std::string(channel::kCaptionChannelEnd) +
           std::string(channel::kCaptionGroupSeparator) +
           std::string(
               channel::kGroupNames[static_cast<std::size_t>(app_.doc.CurData.currentGroup())]);
}

// ---- Small steps ---------------------------------------------------------------------------

void ChannelGrid::setCell(int row, int col, const std::string& text) {
    // Out-of-range cells are ignored, keeping cells_ and the view from disagreeing.
    if (!isChannelRow(row) || col < 0 || col >= kChColumns) return;
    cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)] = text;
    view_.showCell(row, col, text);
}

void ChannelGrid::placeCursor(int row, int col) {
    row_ = row;
    col_ = col;
    view_.showCursor(row, col);
}

void ChannelGrid::moveCursor(int row, int col) {
    // A row or column that does not exist leaves the cursor where it is, as a grid does.
    if (!isChannelRow(row) || col < ColRx || col >= kChColumns) return;
    // Moving onto the cursor's own cell raises no entry, so nothing is stored or reopened.
    if (row == row_ && col == col_) return;
    placeCursor(row, col);
    EnterCell();
}

void ChannelGrid::hideTextEditor() {
    textShown_ = false;
    view_.hideTextEditor();
}

void ChannelGrid::hideListEditor(int col) {
    listShown_[listSlot(col)] = false;
    view_.hideListEditor(col);
}

void ChannelGrid::updateCaption() {
    view_.showCaption(caption());
}

// ---- Loading and the window's life ---------------------------------------------------------

void ChannelGrid::beginLoad() {
    // While loaded_ is false confirmBandChange refuses, so setting the band selector during load
    // asks nothing.
    loaded_ = false;
    view_.showBand(app_.id.BandText);
}

void ChannelGrid::finishLoad() {
    firstActivation_ = true;
    windowOpen_ = true;
    // placeCursor raises no cell entry; the editor opens at the first activation instead.
    placeCursor(1, ColRx);
    loaded_ = true;
}

void ChannelGrid::activate() {
    windowActive_ = true;
    // Later activations only mark the window active.
    if (!firstActivation_) return;
    firstActivation_ = false;
    EnterCell();
}

void ChannelGrid::unload() {
    guarded(errtag::kFormUnload, [&] {
        // Stored before the flags drop, so a value still being typed reaches the record.
        SaveShowGridData();
        windowOpen_ = false;
        windowActive_ = false;
        view_.stopFocusTimer();
    });
}

// ---- What the user did ---------------------------------------------------------------------

void ChannelGrid::cellEntered(int row, int col) {
    // Any cell entry ends a row selection.
    if (!selected_.empty()) chooseRows({});
    if (row == row_ && col == col_) return;
    // The grid has already moved its highlight, so only the model's cursor is set here.
    row_ = row;
    col_ = col;
    EnterCell();
}

void ChannelGrid::cellClicked(int row, int col) {
    if (!selected_.empty()) chooseRows({});
    // Only a click on the cursor's cell reopens an editor; number-column clicks leave editorHidden
    // false.
    if (row != row_ || col != col_) return;
    const bool editorHidden = isFrequencyColumn(col) ? !textShown_
                              : isListColumn(col)    ? !listEditorShown(col)
                                                     : false;
    if (editorHidden) EnterGridEdit();
}

void ChannelGrid::textEditorEnter() {
    guarded(errtag::kTextKeyPress, [&] {
        // Enter in an empty RX cell goes down a row instead of across, since a channel without RX
        // cannot take the other columns.
        if (editCol_ == ColRx && view_.textEditorText().empty())
            GridNextLine();
        else if (editCol_ >= ColRx && editCol_ <= ColEncode)
            GridNextCol();
    });
}

void ChannelGrid::listEditorEnter() {
    guarded(errtag::kComboKeyPress, [&] {
        if (editCol_ == ColRx && view_.textEditorText().empty())
            GridNextLine();
        else
            GridNextCol();
    });
}

void ChannelGrid::gridEnter() {
    EnterGridEdit();
}

void ChannelGrid::textEditorLeft() {
    // Only the editor of the edit cell holds a value not yet stored.
    if (!isFrequencyColumn(editCol_)) return;
    // Stored without reformatting the cell; reShowGrid then shows the value the record kept.
    guarded(errtag::kSaveShowGridData, [&] { saveTextEditor(false); });
}

void ChannelGrid::listEditorLeft(int col) {
    // A list editor left behind by the cell before was stored when that cell was left.
    if (col != editCol_ || !listEditorShown(col)) return;
    guarded(errtag::kComboValidate, [&] { SaveShowGridData(); });
}

void ChannelGrid::editorEscaped() {
    // What was typed or picked is dropped: the cell never stopped showing the record's value.
    view_.stopFocusTimer();
    // The edit cell is cleared too, so the next EnterCell has nothing to store.
    SetEditNoVisable();
    editRow_ = 0;
    editCol_ = 0;
    view_.focusGrid();
}

void ChannelGrid::scrolled() {
    guarded(errtag::kScroll, [&] {
        // One scroll starts the hold; scrolls arriving before scrollHoldExpired are ignored.
        if (scrollHold_) return;
        scrollHold_ = true;
        view_.startScrollHold();
        if (row_ == 0) return;
        // The cursor keeps its distance from the top row.
        const int row = row_ - savedTopRow_ + view_.topRow();
        if (isChannelRow(row)) {
            placeCursor(row, col_);
            // An entry only when the cursor left the edit row; on that row the open editor stays.
            if (row_ != editRow_) EnterCell();
        }
    });
}

void ChannelGrid::scrollHoldExpired() {
    scrollHold_ = false;
}

void ChannelGrid::focusTimerExpired() {
    guarded(errtag::kTimerFocus, [&] {
        view_.stopFocusTimer();
        const int col = pendingFocusCol_;
        // The focus goes to the editor of the column asked last, and editors left open on other
        // columns are hidden now that the grid's cell change is over.
        if (isFrequencyColumn(col)) {
            if (textShown_) view_.focusTextEditor();
            for (int c = ColBusy; c <= ColEncode; ++c) hideListEditor(c);
        } else if (isListColumn(col)) {
            if (listEditorShown(col)) view_.focusListEditor(col);
            hideTextEditor();
            for (int c = ColBusy; c <= ColEncode; ++c)
                if (c != col) hideListEditor(c);
        }
    });
}

void ChannelGrid::groupChosen(int group) {
    // The pending value is stored first so it lands in the group it was typed for.
    SaveShowGridData();
    placeCursor(0, 0);
    editRow_ = 0;
    SetEditNoVisable();
    chooseRows({});
    // A group outside 0..kGroups-1 is clamped to the nearest end.
    app_.doc.CurData.CurBand = static_cast<std::int16_t>(std::clamp(group, 0, kGroups - 1));
    view_.showGroup(app_.doc.CurData.currentGroup());
    SetGridData();
    updateCaption();
}

void ChannelGrid::emergencyChosen(int group, int index) {
    if (group < 0 || group >= kGroups) return;
    const std::vector<int>& list = emergencyLists_[static_cast<std::size_t>(group)];
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // The step's selector words are built in both languages from the same group name.
    const std::string name = std::string(channel::kGroupNames[static_cast<std::size_t>(group)]);
    const StepWord selector{std::string(channel::EmergencyLabel.en) + " " + name,
                            std::string(channel::EmergencyLabel.zh) + " " + name};
    recordEdit(app_, recorder_, {edit::step::Change, {selector}}, EditPlace::rows(group, 0), [&] {
        // The list holds one-based channel numbers; the record takes them less one.
        setEmergencyChannel(app_.doc.CurData, group, list[static_cast<std::size_t>(index)] - 1);
    });
}

bool ChannelGrid::confirmBandChange(std::string_view bandText) {
    // The band in force or a load still running ask nothing and change nothing.
    if (!loaded_ || bandText == app_.id.BandText) return false;
    const Answer answer =
        prompter_.ask(msg::AllDataCleared.in(app_.lang()), Buttons::OkCancel, Icon::Warning);
    if (answer != Answer::Ok) {
        // Cancelled: the selector goes back to the band in force.
        view_.showBand(app_.id.BandText);
        return false;
    }
    app_.id.setBand(bandText);
    return true;
}

void ChannelGrid::setSwitchColumnsVisible(bool visible) {
    if (!visible && isSwitchColumn(editCol_)) {
        // The open editor would sit in a column that disappears: keep its value and close it.
        SaveShowGridData();
        SetEditNoVisable();
        editRow_ = 0;
        editCol_ = 0;
        // The cursor leaves a switch column too, as that column is no longer shown.
        if (isSwitchColumn(col_)) placeCursor(0, 0);
    }
    switchColumnsShown_ = visible;
    view_.showSwitchColumns(visible);
}

// ---- The window's procedures ---------------------------------------------------------------

void ChannelGrid::InitComboList() {
    // Kept in emergencyLists_ because emergencyChosen and refreshEmergencySelectors index into the
    // same lists.
    emergencyLists_ = hb::InitComboList(app_.doc.CurData);
    view_.showEmergencyLists(emergencyLists_);
}

void ChannelGrid::SetGridData() {
    guarded(errtag::kSetGridData, [&] {
        for (int r = 1; r <= kChRows; ++r) ShowChIfoData(r);
        view_.showEmergencyGroup(app_.doc.CurData.currentGroup());
        refreshEmergencySelectors();
    });
}

void ChannelGrid::ShowChIfoData(int row) {
    guarded(errtag::kShowChIfoData, [&] {
        const RadioData& record = app_.doc.CurData;
        const RowTexts texts =
            channelRowTexts(record, freqRules(), app_.lang(), record.currentGroup(), row);
        for (int col = ColRx; col < kChColumns; ++col)
            setCell(row, col, texts[static_cast<std::size_t>(col)]);
    });
}

void ChannelGrid::refreshEmergencySelectors() {
    for (int g = 0; g < kGroups; ++g) {
        const int index = emergencyListIndex(emergencyLists_[static_cast<std::size_t>(g)],
                                             emergencyChannel(app_.doc.CurData, g));
        // A channel its list does not hold (index below 0) leaves the selector as it was.
        if (index >= 0) view_.showEmergencyChoice(g, index);
    }
}

void ChannelGrid::reShowGrid(int row) {
    guarded(errtag::kReShowGrid, [&] {
        if (!isChannelRow(row)) return;
        refreshEmergencySelectors();
        ShowChIfoData(row);
        const RadioData& record = app_.doc.CurData;
        // The row has no channel after the store (e.g. RX cleared), so the text editor loses its
        // text.
        if (record.findSlot(record.currentGroup(), row) == 0) view_.clearTextEditor();
    });
}

void ChannelGrid::SetEditNoVisable() {
    hideTextEditor();
    for (int c = ColBusy; c <= ColEncode; ++c) hideListEditor(c);
}

bool ChannelGrid::FlexConcludeRx() {
    bool hasRx = false;
    guarded(errtag::kFlexConcludeRx, [&] {
        // With no cursor row the answer stays false, as it does when the body throws.
        if (row_ == 0) return;
        hasRx = !cell(row_, ColRx).empty();
        if (hasRx) return;
        editRow_ = row_;
        // The cell entry raised by moveCursor sees this flag and opens the RX editor without
        // storing or checking RX again.
        forcedToRx_ = true;
        moveCursor(row_, ColRx);
    });
    return hasRx;
}

void ChannelGrid::SetGridFocus(int col) {
    // A second call before the timer expires replaces the column, as the timer restarts.
    pendingFocusCol_ = col;
    view_.startFocusTimer();
}

void ChannelGrid::EnterGridEdit() {
    guarded(errtag::kEnterGridEdit, [&] {
        // Recorded so scrolled can keep the cursor at the same distance from the top row.
        savedTopRow_ = view_.topRow();
        editCol_ = col_;
        editRow_ = row_;
        if (editRow_ == 0 || editCol_ == 0) return;
        // Copied because setCell may replace the cell while the editor is open.
        const std::string text = cell(editRow_, editCol_);
        if (isFrequencyColumn(editCol_)) {
            textShown_ = true;
            view_.openTextEditor(editRow_, editCol_, text);
            SetGridFocus(editCol_);
            return;
        }
        if (!isListColumn(editCol_)) return;
        // A text the list does not hold shows its first entry.
        const std::vector<std::string> entries = cellListTexts(editCol_, app_.lang());
        const auto found = std::find(entries.begin(), entries.end(), text);
        // Example: a cell showing a text that no entry matches opens the list on entry 0.
        const int index = found == entries.end() ? 0 : static_cast<int>(found - entries.begin());
        listShown_[listSlot(editCol_)] = true;
        view_.openListEditor(editRow_, editCol_, index);
        SetGridFocus(editCol_);
    });
}

void ChannelGrid::GridNextLine() {
    guarded(errtag::kGridNextLine, [&] {
        // Row 60 wraps to 1; the column is at least ColRx, so from the number column the cursor
        // lands on RX.
        const int row = row_ >= kChRows ? 1 : row_ + 1;
        moveCursor(row, std::max(col_, static_cast<int>(ColRx)));
    });
}

void ChannelGrid::GridNextCol() {
    guarded(errtag::kGridNextCol, [&] {
        int col = col_ + 1;
        // Hidden switch columns are passed over: an editor there could not be seen.
        while (col < kChColumns && !isColumnShown(col)) ++col;
        if (col < kChColumns) {
            moveCursor(row_, col);
            return;
        }
        // The pass through RX of the row being left is skipped, so the old editor is stored only
        // once, by the entry GridNextLine raises.
        skipNextCellEntry_ = true;
        moveCursor(row_, ColRx);
        // The cell did not change (a grid without other columns): nothing to skip.
        skipNextCellEntry_ = false;
        GridNextLine();
    });
}

void ChannelGrid::EnterCell() {
    guarded(errtag::kEnterCell, [&] {
        // No entry for no cell, nor for the wrap's skipped pass through RX.
        if (row_ == 0 || col_ == 0) return;
        if (skipNextCellEntry_) {
            skipNextCellEntry_ = false;
            return;
        }
        // The caption follows every real entry, even one that ends at the RX check.
        currentChannel_ = row_;
        updateCaption();
        if (col_ == ColRx && forcedToRx_) {
            forcedToRx_ = false;
        } else {
            if (editRow_ > 0 && editCol_ > 0) SaveShowGridData();
            // TX through Decode need an RX frequency; without one FlexConcludeRx has already moved
            // the cursor and opened RX.
            if (col_ >= ColTx && col_ <= ColDecode && !FlexConcludeRx()) return;
        }
        EnterGridEdit();
    });
}

void ChannelGrid::SaveShowGridData() {
    guarded(errtag::kSaveShowGridData, [&] {
        if (editRow_ == 0 || editCol_ == 0) return;
        if (isFrequencyColumn(editCol_)) {
            saveTextEditor(true);
            return;
        }
        // A list editor already hidden (escaped or stored) holds nothing to store.
        if (!listEditorShown(editCol_)) return;
        const int row = editRow_;
        const int col = editCol_;
        const int index = view_.listEditorIndex(col);
        const std::vector<std::string> entries = cellListTexts(col, app_.lang());
        // An index outside the list leaves the cell as shown; the record is still asked to store
        // it.
        if (index >= 0 && index < static_cast<int>(entries.size()))
            setCell(row, col, entries[static_cast<std::size_t>(index)]);
        CellChange change = CellChange::None;
        recordEdit(app_, recorder_, cellStep(row, col, groupWord()),
                   EditPlace::cell(app_.doc.CurData.currentGroup(), row, col),
                   [&] { change = StoreChCell(app_.doc.CurData, row, col, index); });
        // A channel appeared or went, so the emergency lists are rebuilt.
        if (change == CellChange::Added || change == CellChange::Deleted) InitComboList();
        reShowGrid(row);
    });
}

void ChannelGrid::saveTextEditor(bool formatCell) {
    // Runs once per open editor, as the editor is hidden before anything can take the focus.
    if (!textShown_ || !isFrequencyColumn(editCol_) || editRow_ == 0) return;
    // Hidden first: a message box shown while storing takes the focus, and the editor must not
    // be saved a second time for that.
    hideTextEditor();
    const int row = editRow_;
    const int col = editCol_;
    const std::string text = view_.textEditorText();
    if (formatCell) {
        const auto value = parseDecimal(text);
        // Text that does not parse is shown as typed until reShowGrid shows what the record kept.
        setCell(row, col, value ? formatMhz(*value) : text);
    }
    CellChange change = CellChange::None;
    recordEdit(app_, recorder_, cellStep(row, col, groupWord()),
               EditPlace::cell(app_.doc.CurData.currentGroup(), row, col),
               [&] { change = StoreChCell(app_.doc.CurData, freqRules(), row, col, text); });
    if (change == CellChange::Added || change == CellChange::Deleted) InitComboList();
    reShowGrid(row);
    // A value moved onto the raster or to a band limit: the cell shows it, but the cursor has
    // gone on, so a screen reader is told. A refused value was told by its message box.
    const std::string& stored = cell(row, col);
    // An empty cell after the store means the value was refused, so nothing is announced.
    if (const auto typed = parseDecimal(text); typed && !stored.empty() && formatMhz(*typed) != stored)
        view_.announce(cellPlace(row, col, app_.lang()) + ", " +
                       std::string(channel::CellStoredAs.in(app_.lang())) + " " + stored);
}

std::string cellPlace(int row, int col, Lang lang) {
    // Any column outside 0..11 gives an empty place.
    if (col < 0 || col >= kChColumns) return {};
    return std::string(channel::CellChannel.in(lang)) + " " + std::to_string(row) + ", " +
           std::string(channel::kHeaders[static_cast<std::size_t>(col)].in(lang));
}

// ---- Rows as units -------------------------------------------------------------------------

void ChannelGrid::chooseRows(std::vector<int> rows) {
    selected_ = std::move(rows);
    view_.showRowSelection(selected_);
}

void ChannelGrid::rowHeaderClicked(int row, bool shift, bool ctrl) {
    if (!isChannelRow(row)) return;
    SaveShowGridData();
    SetEditNoVisable();
    editRow_ = 0;
    editCol_ = 0;
    // Ctrl keeps the rows chosen so far; otherwise the choice starts anew.
    std::vector<int> rows = ctrl ? selected_ : std::vector<int>{};
    if (shift && isChannelRow(anchorRow_)) {
        // Shift adds the rows between anchor and click, both included, and keeps the anchor:
        // anchor 3, Shift click on 6 gives 3, 4, 5, 6.
        for (int r = std::min(row, anchorRow_); r <= std::max(row, anchorRow_); ++r)
            rows.push_back(r);
    } else if (ctrl && std::find(rows.begin(), rows.end(), row) != rows.end()) {
        // Ctrl on a chosen row takes it away and makes it the new anchor.
        rows.erase(std::find(rows.begin(), rows.end(), row));
        anchorRow_ = row;
    } else {
        rows.push_back(row);
        anchorRow_ = row;
    }
    std::sort(rows.begin(), rows.end());
    // Sorted and made unique, since Ctrl with Shift can add a row twice.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The number column and placeCursor open no editor, so the keys stay on the rows.
    placeCursor(row, ColChNo);
    currentChannel_ = row;
    updateCaption();
    chooseRows(std::move(rows));
    view_.focusGrid();
}

void ChannelGrid::rowHeaderMenu(int row) {
    // A right click on a chosen row keeps the whole choice for the menu.
    if (!isRowChosen(row)) rowHeaderClicked(row, false, false);
}

std::vector<int> ChannelGrid::commandRows() const {
    // The chosen rows win over the cursor's row; row 0 gives no rows.
    if (!selected_.empty()) return selected_;
    if (isChannelRow(row_)) return {row_};
    return {};
}

bool ChannelGrid::isRowChosen(int row) const {
    return std::find(selected_.begin(), selected_.end(), row) != selected_.end();
}

int ChannelGrid::startRow() const {
    const std::vector<int> rows = commandRows();
    // After a change of group the cursor has no row, so the caption's channel is used.
    return rows.empty() ? currentChannel_ : rows.front();
}

void ChannelGrid::showChangedRows(const std::vector<int>& rows) {
    // Editors are closed unstored: the row command has already changed the record.
    SetEditNoVisable();
    editRow_ = 0;
    editCol_ = 0;
    InitComboList();
    SetGridData();
    if (!rows.empty()) {
        placeCursor(rows.front(), ColChNo);
        currentChannel_ = rows.front();
        updateCaption();
    }
    chooseRows(rows);
    view_.focusGrid();
}

void ChannelGrid::showPlace(const EditPlace& place) {
    // An editor still open holds the value from before: it must not be written back.
    SetEditNoVisable();
    editRow_ = 0;
    editCol_ = 0;
    selected_.clear();
    view_.showRowSelection(selected_);
    if (place.window == EditPlace::Window::Channels) {
        // The place names its group; it becomes the group on show before the grid is redrawn.
        const int group = RadioData::groupIndex(place.group);
        app_.doc.CurData.CurBand = static_cast<std::int16_t>(group);
        view_.showGroup(group);
    }
    InitComboList();
    SetGridData();
    const RadioData& record = app_.doc.CurData;
    const bool channelRow = place.window == EditPlace::Window::Channels && isChannelRow(place.row);
    if (!channelRow) {
        // A place outside the channel rows leaves no cursor, and the caption keeps its channel.
        placeCursor(0, 0);
        updateCaption();
        return;
    }
    // A row without a channel takes typing in its RX cell only.
    const bool hasChannel = record.findSlot(record.currentGroup(), place.row) != 0;
    const int col =
        hasChannel && place.col >= ColRx && isColumnShown(place.col) ? place.col : ColRx;
    placeCursor(place.row, col);
    currentChannel_ = place.row;
    updateCaption();
    // The editor opens on the value the record now holds, because SetGridData has redrawn the
    // cells.
    EnterGridEdit();
}

}  // namespace hb
