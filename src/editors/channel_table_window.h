#pragma once
// The channel table: the channels of one group as a grid, edited cell by cell. One editor (a
// line edit for the frequencies, a drop-down list for the other columns) is laid over the
// current cell; its value goes into the record when the cell is left. Meant to live in an MDI
// sub-window of the main window.
//
// Where the cursor goes and which editor is open is decided by the grid model (ChannelGrid),
// the row commands by ChannelRowCommands; the grid shows the model's cells through a Qt table
// model. This window builds the controls, forwards what the user does to the models and paints
// what they tell it.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "data/app_state.h"
#include "data/channel_grid.h"
#include "data/channel_row_commands.h"
#include "data/edit_step.h"
#include "data/prompter.h"
#include "editors/row_commands.h"

class QAction;
class QComboBox;
class QMenu;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace hb {

class ChannelTableModel;

class ChannelTableWindow : public QWidget, private ChannelGridView, private RowCommandView {
    Q_OBJECT

  public:
    // Every change the window makes to the record goes to the recorder as one step.
    ChannelTableWindow(AppState& app, Prompter& prompter, EditRecorder& recorder = noEditRecorder(),
                       QWidget* parent = nullptr);
    ~ChannelTableWindow() override;

    // Called after the user confirmed a change of frequency band and the new band label is
    // in force, with the document as it was before: the main window builds the new document
    // (its LoadNewDoc_) and records the change.
    void setNewDocumentHandler(std::function<void(const EditCapture& before)> handler);

    // A row command on the chosen rows, or on the cursor's row: from the row numbers' context
    // menu, from their keys anywhere in the window but inside a cell editor, from the main
    // window's Edit menu.
    void runRowCommand(RowCommand command) { rows_.run(command); }
    QAction* rowAction(RowCommand command) const;
    // The context menu of the row numbers.
    QMenu* rowMenu() const { return rowMenu_; }

    // Refills the six emergency-channel lists from the record.
    void InitComboList() { model_.InitComboList(); }
    // Applies every text in the current language, then redraws the grid.
    void ReShowChInfoByLanguage();
    // Redraws the whole grid from the record.
    void SetGridData2() { model_.SetGridData(); }
    // Redraws one row (1..60) and the emergency-channel selectors.
    void reShowGrid(int row) { model_.reShowGrid(row); }

    // Writes the value of the open editor into the record, as leaving the cell would. The write
    // command calls it before packing the record.
    void commitPendingEdit() { model_.SaveShowGridData(); }
    // Shows or hides the columns BUSY to RB (the options window's "Single Change Data").
    void setSwitchColumnsVisible(bool visible) { model_.setSwitchColumnsVisible(visible); }

    // Set once the window has been activated, cleared when it closes.
    bool isWindowActive() const { return model_.isWindowActive(); }
    bool isWindowOpen() const { return model_.isWindowOpen(); }
    // The channel in the caption.
    int currentChannel() const { return model_.currentChannel(); }
    // The cursor and edit state behind the grid.
    ChannelGrid& model() { return model_; }

    // The controls, for the main window and for tests.
    QTableView* grid() const { return grid_; }
    // The grid's cells; a cell of a channel row (1..60) by cell(row, col).
    ChannelTableModel* tableModel() const { return table_; }
    QLineEdit* textEditor() const { return textEditor_; }
    // The list editor of a column 3..11; nullptr for other columns.
    QComboBox* listEditor(int col) const;
    QComboBox* groupSelector() const { return groupSelector_; }
    QComboBox* bandSelector() const { return bandSelector_; }
    QComboBox* emergencySelector(int group) const;
    QLabel* emergencyLabel(int group) const;
    QLabel* groupLabel() const { return groupLabel_; }
    QLabel* bandLabel() const { return bandLabel_; }
    QPushButton* closeButton() const { return closeButton_; }
    // TimerFocus (the deferred focus) and ScrollTimer (the scroll hold).
    QTimer* focusTimer() const { return timerFocus_; }
    QTimer* scrollHoldTimer() const { return scrollTimer_; }
    // Holds back what screen readers are told until the grid's own events are out.
    QTimer* announceTimer() const { return announceTimer_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void buildCellEditors();
    void buildSelectors();
    void connectControls();
    // Builds the window's state from the record: texts, grid, selectors, cursor on row 1.
    void Form_Load();
    // The window became the active one: the first time, the editor opens on row 1.
    void Form_Activate();
    // Column widths, row heights and the places of the grid and the Close button.
    void InitShowGrid();
    // Every text of the window in the current language.
    void ChangShowByLanguage();
    void placeLabels();
    void placeOpenEditor();
    void onScroll();
    void onBandActivated(int index);
    bool onTextEditorKey(const QKeyEvent* key);
    // A key that a control keeps although a row command has it: every row key inside a cell
    // editor, whose own key rules decide, and the selectors' own list keys.
    bool keepsKey(const QObject* watched, const QKeyEvent* key) const;
    void onEditorFocusLost(QWidget* editor, QFocusEvent* focus);
    // Gives the focus to the grid when the editor about to be hidden holds it.
    void keepFocusInGrid(const QWidget* editor);
    // The column 3..11 of a list editor; 0 for any other object.
    int listEditorColumn(const QObject* object) const;
    // A length of the fixed layout on screen, grown with a desktop font larger than the one the
    // layout was drawn for: `pixels` as drawn, or `twips` of the original layout.
    int scaled(int pixels) const;
    int px(int twips) const;
    QRect cellRect(int row, int col) const;
    QRect listEditorRect(const QComboBox* combo, int row, int col) const;

    // ChannelGridView: what the model paints.
    int topRow() const override;
    std::string textEditorText() const override;
    int listEditorIndex(int col) const override;
    void showCursor(int row, int col) override;
    void showCell(int row, int col, const std::string& text) override;
    void openTextEditor(int row, int col, const std::string& text) override;
    void openListEditor(int row, int col, int index) override;
    void clearTextEditor() override;
    void hideTextEditor() override;
    void hideListEditor(int col) override;
    void focusTextEditor() override;
    void focusListEditor(int col) override;
    void startFocusTimer() override;
    void stopFocusTimer() override;
    void startScrollHold() override;
    void showCaption(const std::string& caption) override;
    void showSwitchColumns(bool shown) override;
    void showEmergencyLists(const EmergencyLists& lists) override;
    void showEmergencyChoice(int group, int index) override;
    void showEmergencyGroup(int group) override;
    void showGroup(int group) override;
    void showBand(std::string_view bandText) override;
    void showRowSelection(const std::vector<int>& rows) override;
    void focusGrid() override;
    void announce(const std::string& text) override;
    // RowCommandView: the clipboard and the fill dialog.
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;
    std::optional<FillRequest> askFill(const FillRequest& proposed) override;

    void buildRowCommands();
    // A press on the row numbers: a left click chooses rows, a right click opens the menu.
    bool onRowNumberPress(const QMouseEvent* press);
    // The row numbers' keys, in the grid and its cell editors: the Menu key and Shift+F10 open
    // the rows' menu at the cursor's row, Shift+Space chooses that row and Shift+Up/Down extend
    // the choice as Shift and a click on a row number do.
    bool onRowKey(const QKeyEvent* key);
    void openRowMenuByKey();

    AppState& app_;
    ChannelGrid model_;
    ChannelRowCommands rows_;
    std::function<void(const EditCapture&)> newDocumentHandler_;
    std::array<QAction*, 9> rowActions_{};
    QMenu* rowMenu_ = nullptr;

    QTableView* grid_ = nullptr;
    ChannelTableModel* table_ = nullptr;
    QLineEdit* textEditor_ = nullptr;
    std::array<QComboBox*, 9> listEditors_{};  // columns 3..11
    QLabel* groupLabel_ = nullptr;
    QComboBox* groupSelector_ = nullptr;
    QLabel* bandLabel_ = nullptr;
    QComboBox* bandSelector_ = nullptr;
    std::array<QLabel*, kGroups> emergencyLabels_{};
    std::array<QComboBox*, kGroups> emergencySelectors_{};
    QPushButton* closeButton_ = nullptr;
    QTimer* timerFocus_ = nullptr;
    QTimer* scrollTimer_ = nullptr;
    QTimer* announceTimer_ = nullptr;
    QString pendingAnnouncement_;

    // Set while the model moves the grid's cursor: the move is no cell entry of the user.
    bool quietMove_ = false;
    // Set by a scroll-bar action of the user; scrolls the program causes (bringing the current
    // cell into view) do not move the cursor.
    bool userScroll_ = false;
    bool activationHooked_ = false;
    // Fixed when the window is made, from the application's font then.
    const double fontScale_;
};

}  // namespace hb
