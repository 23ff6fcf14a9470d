#pragma once
// The channel table: the channels of one group as a grid, edited cell by cell. One editor (a
// line edit for the frequencies, a drop-down list for the other columns) is laid over the
// current cell; its value goes into the record when the cell is left. Meant to live in an MDI
// sub-window of the main window.
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "data/app_state.h"
#include "data/channel_edit.h"
#include "data/prompter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace hb {

class ChannelTableWindow : public QWidget {
    Q_OBJECT

  public:
    ChannelTableWindow(AppState& app, Prompter& prompter, QWidget* parent = nullptr);
    ~ChannelTableWindow() override;

    // Called after the user confirmed a change of frequency band and the new band label is
    // in force: the main window builds the new document (its LoadNewDoc_).
    void setNewDocumentHandler(std::function<void()> handler);

    // Refills the six emergency-channel lists from the record.
    void InitComboList();
    // Applies every text in the current language, then redraws the grid.
    void ReShowChInfoByLanguage();
    // Redraws the whole grid from the record.
    void SetGridData2();
    // Redraws one row (1..60) and the emergency-channel selectors.
    void reShowGrid(int row);
    // Hides the text editor and every list editor.
    void SetEditNoVisable();
    // True when the current row has an RX frequency; otherwise sends the cursor to the row's RX
    // cell and returns false.
    bool FlexConcludeRx();
    // Opens the editor of the current cell.
    void EnterGridEdit();
    // Cursor to the next row, after row 60 to row 1.
    void GridNextLine();
    // Cursor to the next visible column, after column 11 to column 1 of the next row.
    void GridNextCol();

    // Writes the value of the open editor into the record, as leaving the cell would. The write
    // command calls it before packing the record.
    void commitPendingEdit();
    // Shows or hides the columns BUSY to RB (the options window's "Single Change Data").
    void setSwitchColumnsVisible(bool visible);

    // Set once the window has been activated, cleared when it closes.
    bool isWindowActive() const { return windowActive_; }
    bool isWindowOpen() const { return windowOpen_; }
    // The channel in the caption.
    int currentChannel() const { return currentChannel_; }

    // The controls, for the main window and for tests.
    QTableWidget* grid() const { return grid_; }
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void Form_Activate();
    void InitShowGrid();
    void ChangShowByLanguage();
    void SetGridData();
    void showChannelRow(int row);
    void refreshEmergencySelectors();
    void SaveShowGridData();
    void saveTextEditor(bool formatCell);
    void onEnterCell();
    void SetGridFocus(int col);
    void onTimerFocus();
    void onScroll();
    void onGroupChanged();
    void onBandActivated(int index);
    void onEmergencyActivated(int group, int index);
    bool onTextEditorKey(QKeyEvent* key);
    bool onListEditorKey(QKeyEvent* key);
    void onEditorFocusLost(QWidget* editor, QFocusEvent* focus);
    void closeWindow();

    void updateCaption();
    void placeLabels();
    void placeOpenEditor();
    void setCurrentCellQuietly(int row, int col);
    int currentRow() const;
    int currentCol() const;
    bool isColumnShown(int col) const;
    FreqRules freqRules() const;
    Lang lang() const { return app_.lang(); }
    // Runs a handler; an unexpected error is reported in a plain box naming the procedure and
    // the window carries on.
    template <class F>
    void guarded(std::string_view tag, F&& body);

    AppState& app_;
    Prompter& prompter_;
    std::function<void()> newDocumentHandler_;

    QTableWidget* grid_ = nullptr;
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

    EmergencyLists emergencyLists_;
    int editRow_ = 0;
    int editCol_ = 0;
    int currentChannel_ = 1;
    int pendingFocusCol_ = 0;
    int savedTopRow_ = 1;
    bool windowOpen_ = false;
    bool windowActive_ = false;
    bool forcedToRx_ = false;
    bool skipNextEnterCell_ = false;
    bool firstActivation_ = false;
    bool loaded_ = false;
    // Set while the program moves the cursor itself and the move must not count as entering
    // a cell.
    bool quietMove_ = false;
    // Set by a scroll-bar action of the user; scrolls the program causes (bringing the current
    // cell into view) do not move the cursor.
    bool userScroll_ = false;
    bool activationHooked_ = false;
};

}  // namespace hb
