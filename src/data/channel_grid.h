#pragma once
// The channel grid's cursor and edit state without a window: which cell is current, which cell
// is being edited and by which editor, the deferred focus, the scroll hold and the flags that
// tie them together. The window forwards what the user did (a cell entered, Enter pressed, the
// grid scrolled, a timer expired) and paints what this model tells its view; every rule of
// moving through the grid lives here and is tested by calling it.
//
// Rows are channel numbers 1..60 and columns are ChCol values; row or column 0 means none.
#include <array>
#include <string>
#include <string_view>

#include <vector>

#include "data/app_state.h"
#include "data/channel_edit.h"
#include "data/edit_step.h"
#include "data/prompter.h"

namespace hb {

// What the model asks of the window that shows the grid. Every call paints; none of them calls
// back into the model.
class ChannelGridView {
  public:
    virtual ~ChannelGridView() = default;

    // The first row (1..60) the grid shows.
    virtual int topRow() const = 0;
    // What the text editor holds, and the entry chosen in the list editor of a column 3..11.
    virtual std::string textEditorText() const = 0;
    virtual int listEditorIndex(int col) const = 0;

    // Puts the grid's highlight on a cell (0, 0: on none), without raising a cell entry.
    virtual void showCursor(int row, int col) = 0;
    virtual void showCell(int row, int col, const std::string& text) = 0;
    // Lays the text editor over a cell with the text, all of it selected, and shows it.
    virtual void openTextEditor(int row, int col, const std::string& text) = 0;
    // Lays the list editor of the column over a cell with an entry chosen, and shows it.
    virtual void openListEditor(int row, int col, int index) = 0;
    virtual void clearTextEditor() = 0;
    virtual void hideTextEditor() = 0;
    virtual void hideListEditor(int col) = 0;
    // Gives an editor the focus when it can take it.
    virtual void focusTextEditor() = 0;
    virtual void focusListEditor(int col) = 0;
    // Starts (or restarts) the one-shot timers; their expiry comes back as focusTimerExpired
    // and scrollHoldExpired.
    virtual void startFocusTimer() = 0;
    virtual void stopFocusTimer() = 0;
    virtual void startScrollHold() = 0;

    virtual void showCaption(const std::string& caption) = 0;
    virtual void showSwitchColumns(bool shown) = 0;
    // The emergency-channel selectors: their entries, the entry shown, the group whose one is
    // visible.
    virtual void showEmergencyLists(const EmergencyLists& lists) = 0;
    virtual void showEmergencyChoice(int group, int index) = 0;
    virtual void showEmergencyGroup(int group) = 0;
    // The group selector shows a group, without raising its own change.
    virtual void showGroup(int group) = 0;
    // The band selector shows a band, or its first entry when it lists no such band.
    virtual void showBand(std::string_view bandText) = 0;

    // Rows chosen by their numbers, marked as chosen; the keys go to the grid itself.
    virtual void showRowSelection(const std::vector<int>& rows) = 0;
    virtual void focusGrid() = 0;
    // Tells a screen reader what the grid did beyond what it shows where the user is: a value
    // stored otherwise than typed. Nothing is shown; a view without a screen reader ignores it.
    virtual void announce(const std::string& text) { (void)text; }
};

// Where a cell is, as screen readers say it: "Channel 5, RX Frequency".
std::string cellPlace(int row, int col, Lang lang);

// Accepts a character typed into a frequency cell: control characters (Backspace among them),
// the digits and the point; never the clipboard keys' codes or anything beyond ASCII.
bool isFrequencyKey(char32_t c);

class ChannelGrid {
  public:
    // Every change the grid makes to the record is handed to the recorder as one step.
    ChannelGrid(AppState& app, Prompter& prompter, ChannelGridView& view,
                EditRecorder& recorder = noEditRecorder());

    // ---- Loading and the window's life -------------------------------------------------------
    // Start of the window's load: the band selector shows the band in force and ignores clicks
    // until finishLoad.
    void beginLoad();
    // End of the window's load: the window is open, the cursor on row 1, column 1, and the first
    // activation will open its editor.
    void finishLoad();
    // The window became the active one.
    void activate();
    // The window closes: a value still being typed is stored.
    void unload();

    // ---- What the user did -------------------------------------------------------------------
    // The grid's cursor moved to a cell (a click, an arrow key).
    void cellEntered(int row, int col);
    // A click on a cell; on the cell under the cursor it opens the editor again when the focus
    // had taken it away.
    void cellClicked(int row, int col);
    // Enter in the text editor, in a list editor, in the grid itself.
    void textEditorEnter();
    void listEditorEnter();
    void gridEnter();
    // An editor lost the focus to another control of the window (its validation).
    void textEditorLeft();
    void listEditorLeft(int col);
    // Escape in the open editor: it closes and the cell keeps its value; the keys go to the grid.
    void editorEscaped();
    // The user scrolled the grid; the window has already scrolled it.
    void scrolled();
    void scrollHoldExpired();
    // TimerFocus expired.
    void focusTimerExpired();
    // The group selector was clicked or set.
    void groupChosen(int group);
    // An entry of the emergency-channel selector of a group was chosen.
    void emergencyChosen(int group, int index);
    // A band was chosen in the band selector: after the user confirmed that all data will be
    // cleared, the band is in force and the answer is true; otherwise nothing changed and the
    // selector shows the band in force again.
    bool confirmBandChange(std::string_view bandText);
    // Shows or hides the columns BUSY to RB; an editor open in one that disappears is stored
    // and closed.
    void setSwitchColumnsVisible(bool visible);

    // ---- Rows as units -----------------------------------------------------------------------
    // A click on a row's number: alone it chooses that row, with Shift the rows from the row
    // chosen last, with Ctrl it adds the row or takes it away. The value being edited is stored
    // and the editor closes, so that the keys go to the rows.
    void rowHeaderClicked(int row, bool shift, bool ctrl);
    // A right click on a row's number: a row outside the chosen ones becomes the choice.
    void rowHeaderMenu(int row);
    // The rows the row commands work on: the chosen rows, or else the cursor's row.
    std::vector<int> commandRows() const;
    // Where pasted or inserted rows start: the first of the command rows, or else the channel
    // in the caption (the cursor has no row after a change of group).
    int startRow() const;
    bool isRowChosen(int row) const;
    // After a row command changed the group: the record is shown again with the rows it names
    // chosen, the cursor on the first of them and the keys on the grid.
    void showChangedRows(const std::vector<int>& rows);
    // After a step was undone or redone: the record is shown again, the group of the place and
    // its cell brought into view; an editor shows the value the record now holds.
    void showPlace(const EditPlace& place);

    // ---- The window's procedures -------------------------------------------------------------
    // Refills the six emergency-channel lists from the record.
    void InitComboList();
    // Redraws the whole grid and the emergency-channel selectors from the record.
    void SetGridData();
    // Redraws one row (1..60) and the emergency-channel selectors from the record.
    void reShowGrid(int row);
    // Hides the text editor and every list editor.
    void SetEditNoVisable();
    // True when the current row has an RX frequency; else sends the cursor to the row's RX cell.
    bool FlexConcludeRx();
    // Gives the editor of a column the focus once the grid has finished its cell change.
    void SetGridFocus(int col);
    // Opens the editor of the current cell.
    void EnterGridEdit();
    // Cursor to the next row, after row 60 to row 1.
    void GridNextLine();
    // Cursor to the next visible column, after column 11 to column 1 of the next row.
    void GridNextCol();
    // Writes the open editor's value into the record, as leaving the edit cell does.
    void SaveShowGridData();

    // Runs a procedure; an unexpected error is reported in a plain box naming the procedure,
    // and the window carries on.
    template <class F>
    void guarded(std::string_view tag, F&& body);

    // ---- State -------------------------------------------------------------------------------
    // The group on show, as a step names it ("A").
    StepWord groupWord() const;
    int currentRow() const { return row_; }
    int currentCol() const { return col_; }
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }
    // The channel in the caption.
    int currentChannel() const { return currentChannel_; }
    bool forcedToRx() const { return forcedToRx_; }
    bool textEditorShown() const { return textShown_; }
    bool listEditorShown(int col) const;
    bool isLoaded() const { return loaded_; }
    bool isWindowOpen() const { return windowOpen_; }
    // Set once the window has been activated, cleared when it closes.
    bool isWindowActive() const { return windowActive_; }
    bool isColumnShown(int col) const;
    // What the grid shows in a cell (row 1..60, column 0..11).
    const std::string& cell(int row, int col) const;
    std::string caption() const;

  private:
    // Cell entry: runs for every change of the current cell.
    void EnterCell();
    // Writes one channel's cells from the record.
    void ShowChIfoData(int row);
    void saveTextEditor(bool formatCell);
    void refreshEmergencySelectors();
    void updateCaption();
    // Moves the cursor; a move to another cell raises the cell entry.
    void moveCursor(int row, int col);
    // Moves the cursor without a cell entry.
    void placeCursor(int row, int col);
    void setCell(int row, int col, const std::string& text);
    void hideTextEditor();
    void hideListEditor(int col);
    FreqRules freqRules() const;
    void chooseRows(std::vector<int> rows);

    AppState& app_;
    Prompter& prompter_;
    ChannelGridView& view_;
    EditRecorder& recorder_;
    std::vector<int> selected_;
    // The row a Shift click counts from.
    int anchorRow_ = 0;

    std::array<RowTexts, kChRows> cells_{};
    EmergencyLists emergencyLists_;
    int row_ = 0;
    int col_ = 0;
    int editRow_ = 0;
    int editCol_ = 0;
    int currentChannel_ = 1;
    int pendingFocusCol_ = 0;
    // The grid's first visible row when the editor was last opened.
    int savedTopRow_ = 1;
    bool textShown_ = false;
    std::array<bool, ColEncode - ColBusy + 1> listShown_{};
    bool switchColumnsShown_ = true;
    bool windowOpen_ = false;
    bool windowActive_ = false;
    // Set when the cursor was sent to the RX cell because the row has no channel.
    bool forcedToRx_ = false;
    // Set while the cursor wraps from the last column: the pass through column 1 of the row
    // left is no cell entry.
    bool skipNextCellEntry_ = false;
    bool firstActivation_ = false;
    bool loaded_ = false;
    // ScrollTimer runs: scrolls are not followed by the cursor.
    bool scrollHold_ = false;
};

template <class F>
void ChannelGrid::guarded(std::string_view tag, F&& body) {
    try {
        body();
    } catch (...) {
        try {
            prompter_.ask(tag, Buttons::Ok, Icon::None);
        } catch (...) {
        }
    }
}

}  // namespace hb
