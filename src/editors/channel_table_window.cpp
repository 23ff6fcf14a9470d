/*
 * Hosts the channel table editor: it builds the grid view, the cell editors, the group, band and
 * emergency selectors, the row menu and three timers. It forwards user events to the grid model
 * model_. model_ is given the window itself and paints its state through the window's show, open,
 * hide and focus methods. The event filter, installed on the grid, its viewport, the text editor
 * and every combo box and its popup, decides which keys a widget keeps and which become row
 * commands or model actions. quietMove_ and userScroll_ tell apart the moves and scrolls the
 * program makes from those the user makes.
 */
#include "editors/channel_table_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "editors/channel_table_model.h"
#include "editors/close_window.h"
#include "editors/fill_dialog.h"
#include "editors/typed_input_only.h"
#include "lang/channel_texts.h"
#include "lang/main_texts.h"
#include "platform/accessible_names.h"
#include "platform/font_scale.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

// Sizes are kept in twips, as the window was laid out, and shown at 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
// Rounds to the nearest pixel: 510 twips give (510 + 7) / 15 = 34 pixels, and 500 twips give 33.
constexpr int pixelsOfTwips(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// The widths of the 12 columns in twips; at 15 twips per pixel the 500-twip number column is 33
// pixels before font scaling.
constexpr std::array<int, kChColumns> kColumnTwips{500,  1200, 1200, 1000, 1000, 1000,
                                                   1000, 1000, 1000, 1000, 1150, 1150};
// The width given to each switch column whenever showSwitchColumns shows it, in place of its
// kColumnTwips width.
constexpr int kSwitchColumnTwips = 1000;
constexpr int kHeaderTwips = 510;
constexpr int kGridTwipsWide = 12520;
constexpr int kWindowTwipsWide = 12560;
constexpr int kWindowTwipsHigh = 9500;
constexpr int kLabelGapTwips = 100;
// The number of rows visible without scrolling; InitShowGrid computes the grid's height from it.
constexpr int kVisibleRows = 25;

// Row height: room for a drop-down list laid over a cell.
constexpr int kRowPx = 20;
constexpr int kSelectorTop = 8;
constexpr int kSelectorHeight = 22;
constexpr int kGroupSelectorLeft = 48;
constexpr int kGroupSelectorWidth = 50;
constexpr int kBandSelectorLeft = 262;
constexpr int kBandSelectorWidth = 215;
constexpr int kEmergencySelectorLeft = 642;
constexpr int kEmergencySelectorWidth = 60;
constexpr int kCloseButtonWidth = 75;
constexpr int kCloseButtonHeight = 24;
constexpr int kGridTop = 38;
constexpr int kCloseButtonGap = 10;

// Delays in milliseconds for the single-shot focus, scroll-hold and announcement timers built in
// buildControls.
constexpr int kFocusDelayMs = 10;
constexpr int kScrollHoldMs = 500;
constexpr int kAnnounceDelayMs = 300;
// The text editor's length limit, applied with setMaxLength.
constexpr int kMaxFrequencyChars = 9;

// Treats the main Return key and the keypad Enter key alike.
bool isReturn(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A table whose typing never jumps to a matching cell: keys are meant for the cell editors.
class GridWidget : public QTableView {
  public:
    using QTableView::QTableView;

  protected:
    void keyboardSearch(const QString&) override {}
};

}  // namespace

ChannelTableWindow::ChannelTableWindow(AppState& app, Prompter& prompter, EditRecorder& recorder,
                                       QWidget* parent)
    : QWidget(parent),
      app_(app),
      model_(app, prompter, *this, recorder),
      rows_(app, prompter, model_, *this, recorder),
      fontScale_(fontScale()) {
    // The order matters: connectControls needs the widgets that buildControls creates, and
    // Form_Load fills and lays out those widgets.
    buildControls();
    connectControls();
    Form_Load();
}

ChannelTableWindow::~ChannelTableWindow() = default;

void ChannelTableWindow::buildControls() {
    grid_ = new GridWidget(this);
    table_ = new ChannelTableModel(app_, model_, *grid_, this);
    grid_->setModel(table_);
    // The view's default selection model is replaced by CursorSelection. Qt does not delete a
    // replaced selection model, so it is deleted here after the swap.
    QItemSelectionModel* usual = grid_->selectionModel();
    // Parented to grid_, so it lives exactly as long as the view.
    grid_->setSelectionModel(new CursorSelection(table_, model_, grid_));
    delete usual;
    grid_->setItemDelegate(new CursorOnlyLook(grid_));
    grid_->installEventFilter(this);
    // Mouse presses arrive at the viewport, not at the view, so clicks on the row numbers are
    // filtered there.
    grid_->viewport()->installEventFilter(this);
    buildCellEditors();
    buildSelectors();
    // Every list keeps its own keys, closed or open (keepsKey).
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        combo->installEventFilter(this);
        combo->view()->installEventFilter(this);
    }
    buildRowCommands();
    closeButton_ = new QPushButton(this);

    // All three timers are single-shot, and starting one again before it fires restarts its delay.
    timerFocus_ = new QTimer(this);
    timerFocus_->setSingleShot(true);
    timerFocus_->setInterval(kFocusDelayMs);
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setSingleShot(true);
    scrollTimer_->setInterval(kScrollHoldMs);
    announceTimer_ = new QTimer(this);
    announceTimer_->setSingleShot(true);
    announceTimer_->setInterval(kAnnounceDelayMs);
}

void ChannelTableWindow::buildCellEditors() {
    // The editors are children of the viewport, so their geometry uses the same coordinates that
    // visualRect returns.
    textEditor_ = new QLineEdit(grid_->viewport());
    textEditor_->setMaxLength(kMaxFrequencyChars);
    textEditor_->setFrame(false);
    // A thin line in the highlight colour shows where the editor is, even over an empty cell.
    textEditor_->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid palette(highlight); }"));
    textEditor_->setAlignment(Qt::AlignCenter);
    // Nothing reaches the editor but typed digits and points: the key filter sees every
    // character, and a validator stands behind it.
    acceptTypedInputOnly(textEditor_);
    textEditor_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]*")), textEditor_));
    textEditor_->installEventFilter(this);

    // One combo box per list column from ColBusy on; listEditor finds a column's slot by
    // subtracting ColBusy.
    for (QComboBox*& combo : listEditors_) {
        combo = new QComboBox(grid_->viewport());
        combo->setFocusPolicy(Qt::StrongFocus);
        // Its size hint is then the width its longest entry needs.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->installEventFilter(this);
    }
    // Decode and Encode share one list of tone texts, filled once here in English.
    for (const std::string& tone : cellListTexts(ColDecode, Lang::English)) {
        listEditor(ColDecode)->addItem(qtText(tone));
        listEditor(ColEncode)->addItem(qtText(tone));
    }
}

void ChannelTableWindow::buildSelectors() {
    groupLabel_ = new QLabel(this);
    groupSelector_ = new QComboBox(this);
    // The entries follow kGroupNames, so the index passed to groupChosen is a position in that
    // list.
    for (std::string_view name : channel::kGroupNames) groupSelector_->addItem(qtText(name));
    groupSelector_->setGeometry(scaled(kGroupSelectorLeft), scaled(kSelectorTop),
                                scaled(kGroupSelectorWidth), scaled(kSelectorHeight));

    bandLabel_ = new QLabel(this);
    bandSelector_ = new QComboBox(this);
    bandSelector_->addItem(qtText(kBandText0));
    bandSelector_->addItem(qtText(kBandText1));
    bandSelector_->setGeometry(scaled(kBandSelectorLeft), scaled(kSelectorTop),
                               scaled(kBandSelectorWidth), scaled(kSelectorHeight));

    // Screen readers name each list by the label beside it.
    groupLabel_->setBuddy(groupSelector_);
    bandLabel_->setBuddy(bandSelector_);
    for (int g = 0; g < kGroups; ++g) {
        emergencyLabels_[g] = new QLabel(this);
        emergencySelectors_[g] = new QComboBox(this);
        emergencyLabels_[g]->setBuddy(emergencySelectors_[g]);
        // All the emergency selectors share one position; showEmergencyGroup makes only one of
        // them visible at a time.
        emergencySelectors_[g]->setGeometry(scaled(kEmergencySelectorLeft), scaled(kSelectorTop),
                                            scaled(kEmergencySelectorWidth),
                                            scaled(kSelectorHeight));
    }
}

void ChannelTableWindow::connectControls() {
    // quietMove_ is set while showCursor moves the index, so only moves the user makes reach
    // cellEntered. An invalid index gives row 0, and its column of -1 is raised to 0.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!quietMove_)
                    model_.cellEntered(current.row() + 1, std::max(current.column(), 0));
            });
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        model_.cellClicked(index.row() + 1, index.column());
    });
    // actionTriggered marks the valueChanged that follows as a user scroll; onScroll reads the
    // mark and clears it.
    connect(grid_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { userScroll_ = true; });
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ChannelTableWindow::onScroll);
    // currentIndexChanged also fires when the program sets the index, which is why showGroup
    // blocks signals; the band and emergency lists use activated, which fires only on a user's
    // choice.
    connect(groupSelector_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.groupChosen(index); });
    connect(bandSelector_, &QComboBox::activated, this, &ChannelTableWindow::onBandActivated);
    for (int g = 0; g < kGroups; ++g)
        connect(emergencySelectors_[g], &QComboBox::activated, this,
                [this, g](int index) { model_.emergencyChosen(g, index); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeEditorWindow(this); });
    connect(timerFocus_, &QTimer::timeout, this, [this] { model_.focusTimerExpired(); });
    connect(scrollTimer_, &QTimer::timeout, this, [this] { model_.scrollHoldExpired(); });
    connect(announceTimer_, &QTimer::timeout, this,
            [this] { hb::announce(*this, pendingAnnouncement_); });
}

void ChannelTableWindow::setNewDocumentHandler(
    std::function<void(const EditCapture& before)> handler) {
    // The handler may be left empty; onBandActivated checks for it before calling.
    newDocumentHandler_ = std::move(handler);
}

void ChannelTableWindow::buildRowCommands() {
    rowMenu_ = new QMenu(this);
    std::size_t i = 0;
    for (const RowCommandInfo& info : rowCommands()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(info.menuItem));
        action->setShortcut(info.key);
        // The keys work wherever the focus is in this window; a cell editor and the selectors
        // keep the keys they use themselves (keepsKey).
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this,
                [this, command = info.command] { runRowCommand(command); });
        // A separator is added before each command that starts a group in the menu.
        if (info.startsGroup) rowMenu_->addSeparator();
        rowMenu_->addAction(action);
        // rowActions_ is filled in rowCommands() order, and rowAction casts a RowCommand to an
        // index into it, so the two orders must match.
        rowActions_[i++] = action;
    }
}

QAction* ChannelTableWindow::rowAction(RowCommand command) const {
    return rowActions_[static_cast<std::size_t>(command)];
}

bool ChannelTableWindow::onRowNumberPress(const QMouseEvent* press) {
    // Only presses on the channel-number column are taken; any other press returns false and
    // reaches the view as usual.
    const QModelIndex index = grid_->indexAt(press->position().toPoint());
    if (!index.isValid() || index.column() != ColChNo) return false;
    const int row = index.row() + 1;
    if (press->button() == Qt::LeftButton) {
        const Qt::KeyboardModifiers mods = press->modifiers();
        // The Shift and Ctrl states are passed on, and rowHeaderClicked decides what they do.
        model_.rowHeaderClicked(row, mods.testFlag(Qt::ShiftModifier),
                                mods.testFlag(Qt::ControlModifier));
    } else if (press->button() == Qt::RightButton) {
        model_.rowHeaderMenu(row);
        rowMenu_->popup(press->globalPosition().toPoint());
    }
    // Any button press on the number column is consumed. A double click arrives here too and
    // counts as one more press.
    return true;
}

bool ChannelTableWindow::onRowKey(const QKeyEvent* key) {
    // The keypad flag is dropped, so Shift with a keypad arrow counts as Shift alone.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // The Menu key, or Shift+F10, opens the row menu.
    if ((key->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
        (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        openRowMenuByKey();
        return true;
    }
    if (mods != Qt::ShiftModifier) return false;
    const int row = model_.currentRow();
    // A current row below 1 means there is no row to choose from.
    if (row < 1) return false;
    switch (key->key()) {
        case Qt::Key_Space:
            model_.rowHeaderClicked(row, false, false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The first step chooses the cursor's row, from which the choice then grows.
            if (!model_.isRowChosen(row)) model_.rowHeaderClicked(row, false, false);
            // The step is clamped: at row 1, Shift+Up stays on row 1, and at row 60, Shift+Down
            // stays on row 60.
            const int next = std::clamp(row + (key->key() == Qt::Key_Up ? -1 : 1), 1, kChRows);
            model_.rowHeaderClicked(next, true, false);
            return true;
        }
        default:
            return false;
    }
}

void ChannelTableWindow::openRowMenuByKey() {
    const int row = model_.currentRow();
    if (row < 1) return;
    model_.rowHeaderMenu(row);
    const QRect number = cellRect(row, ColChNo);
    // The menu opens at the centre of the current row's number cell, mapped from viewport to
    // screen coordinates.
    rowMenu_->popup(grid_->viewport()->mapToGlobal(number.center()));
}

QComboBox* ChannelTableWindow::listEditor(int col) const {
    // List columns map to slots counted from ColBusy; any other column gives nullptr, which
    // eventFilter checks for.
    return isListColumn(col) ? listEditors_[static_cast<std::size_t>(col - ColBusy)] : nullptr;
}

QComboBox* ChannelTableWindow::emergencySelector(int group) const {
    return emergencySelectors_[static_cast<std::size_t>(RadioData::groupIndex(group))];
}

QLabel* ChannelTableWindow::emergencyLabel(int group) const {
    return emergencyLabels_[static_cast<std::size_t>(RadioData::groupIndex(group))];
}

// ---- Load, activation, unload ----------------------------------------------------------

void ChannelTableWindow::Form_Load() {
    model_.guarded(channel::errtag::kFormLoad, [&] {
        // beginLoad and finishLoad bracket the filling. The grid is laid out first, the list texts
        // are set by ChangShowByLanguage, and SetGridData runs after both.
        model_.beginLoad();
        setFixedSize(px(kWindowTwipsWide), px(kWindowTwipsHigh));
        InitShowGrid();
        model_.InitComboList();
        ChangShowByLanguage();
        model_.SetGridData();
        model_.finishLoad();
        // The switch columns are shown only when option SingleChgData is non-zero.
        model_.setSwitchColumnsVisible(app_.doc.CurData.Opt[SingleChgData] != 0);
    });
}

void ChannelTableWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Inside the main window the sub-window reports activation; on its own the window does.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activationHooked_) {
        // activationHooked_ keeps later show events from connecting the signal again, which would
        // run Form_Activate more than once per activation.
        activationHooked_ = true;
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates, Qt::WindowStates now) {
                    if (now & Qt::WindowActive) Form_Activate();
                });
        // The sub-window may have become the active one before this window was shown.
        if ((sub->windowState() & Qt::WindowActive) ||
            (sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub))
            Form_Activate();
    }
}

void ChannelTableWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // For a top-level window, ActivationChange reports activation; a window inside a sub-window is
    // not isWindow and is handled by the connection in showEvent.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        Form_Activate();
}

void ChannelTableWindow::Form_Activate() {
    model_.activate();
}

void ChannelTableWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted after model_.unload, whatever unload did.
    model_.unload();
    event->accept();
}

// ---- Layout and texts ------------------------------------------------------------------

void ChannelTableWindow::InitShowGrid() {
    model_.guarded(channel::errtag::kInitShowGrid, [&] {
        grid_->verticalHeader()->hide();
        // Single selection only limits what clicks ask for; CursorSelection still decides the real
        // selection.
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        // With no edit triggers, cells are changed only through the editors the model opens.
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // With Tab navigation off, Tab leaves the grid instead of walking through the cells.
        grid_->setTabKeyNavigation(false);
        grid_->setWordWrap(false);
        grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

        QHeaderView* header = grid_->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) |
                                    Qt::Alignment(Qt::TextWordWrap));
        header->setFixedHeight(px(kHeaderTwips));
        QHeaderView* rows = grid_->verticalHeader();
        // A minimum of 1 lets the scaled row height apply even when it is below the style's
        // default minimum section size.
        rows->setMinimumSectionSize(1);
        rows->setSectionResizeMode(QHeaderView::Fixed);
        rows->setDefaultSectionSize(scaled(kRowPx));
        for (int col = 0; col < kChColumns; ++col)
            grid_->setColumnWidth(col, px(kColumnTwips[col]));

        // The height fits exactly kVisibleRows rows. At scale 1 that is 25 × 20 = 500 pixels, plus
        // the 34-pixel header and both frame edges.
        const int frame = 2 * grid_->frameWidth();
        grid_->setGeometry(1, scaled(kGridTop), px(kGridTwipsWide),
                           kVisibleRows * scaled(kRowPx) + header->height() + frame);
        // The Close button sits below the grid, at its right edge.
        const int closeWidth = scaled(kCloseButtonWidth);
        // right() and bottom() are the grid's last pixel, so the button's right edge sits one
        // pixel inside the grid's, and the gap is measured below the grid.
        closeButton_->setGeometry(grid_->geometry().right() - closeWidth,
                                  grid_->geometry().bottom() + scaled(kCloseButtonGap), closeWidth,
                                  scaled(kCloseButtonHeight));
        model_.SetEditNoVisable();
    });
}

void ChannelTableWindow::ChangShowByLanguage() {
    model_.guarded(channel::errtag::kChangShowByLanguage, [&] {
        const Lang l = app_.lang();
        model_.groupChosen(app_.doc.CurData.currentGroup());

        groupLabel_->setText(qtText(channel::GroupLabel.in(l)));
        bandLabel_->setText(qtText(channel::BandSelectLabel.in(l)));
        nameControl(*grid_, menu::mnuChannelInfo, l);
        table_->languageChanged();

        for (int col = ColBusy; col <= ColScan; ++col) {
            QComboBox* combo = listEditor(col);
            // Each list is cleared before it is refilled, so it holds only the current language's
            // entries.
            combo->clear();
            for (const std::string& text : cellListTexts(col, l)) combo->addItem(qtText(text));
        }

        for (int g = 0; g < kGroups; ++g) {
            emergencyLabels_[g]->setText(qtText(channel::EmergencyLabel.in(l)) + QLatin1Char(' ') +
                                         qtText(channel::kGroupNames[g]));
            // Each selector is put on the first one's geometry, which keeps the stacked selectors
            // aligned.
            emergencySelectors_[g]->setGeometry(emergencySelectors_[0]->geometry());
        }
        // The labels are placed after their texts are set, because a label's width depends on its
        // text.
        placeLabels();
        closeButton_->setText(qtText(button::Close.in(l)));
        for (const RowCommandInfo& info : rowCommands())
            rowAction(info.command)->setText(qtText(info.caption, l));
    });
}

void ChannelTableWindow::ReShowChInfoByLanguage() {
    // SetGridData follows so that the cell texts are refilled in the new language.
    ChangShowByLanguage();
    model_.SetGridData();
}

void ChannelTableWindow::placeLabels() {
    const auto place = [this](QLabel* label, const QWidget* selector) {
        label->adjustSize();
        // A label ends kLabelGapTwips to the left of its selector and is centred on it vertically;
        // a negative left is raised to 0 so a long label stays inside the window.
        const int left = selector->x() - label->width() - px(kLabelGapTwips);
        label->move(std::max(left, 0), selector->y() + (selector->height() - label->height()) / 2);
    };
    place(groupLabel_, groupSelector_);
    place(bandLabel_, bandSelector_);
    for (int g = 0; g < kGroups; ++g) place(emergencyLabels_[g], emergencySelectors_[g]);
}

int ChannelTableWindow::scaled(int pixels) const {
    return scaledPixels(pixels, fontScale_);
}

// Twips become pixels first and the font scale applies after, so the rounding happens before the
// scaling.
int ChannelTableWindow::px(int twips) const {
    return scaled(pixelsOfTwips(twips));
}

QRect ChannelTableWindow::cellRect(int row, int col) const {
    return grid_->visualRect(table_->cell(row, col));
}

QRect ChannelTableWindow::listEditorRect(const QComboBox* combo, int row, int col) const {
    // As wide as the cell, and never narrower than its longest entry needs.
    QRect rect = cellRect(row, col);
    // With AdjustToContents, sizeHint covers the longest entry, so a list wider than its cell
    // overlaps the next column.
    rect.setWidth(std::max(rect.width(), combo->sizeHint().width()));
    return rect;
}

void ChannelTableWindow::placeOpenEditor() {
    const int row = model_.editRow();
    const int col = model_.editCol();
    // A row or column below 1 means there is no editor to place.
    if (row < 1 || col < 1) return;
    // Called after columns are shown or hidden, because cell rectangles shift then.
    if (isFrequencyColumn(col) && model_.textEditorShown())
        textEditor_->setGeometry(cellRect(row, col));
    if (QComboBox* combo = listEditor(col); combo && model_.listEditorShown(col))
        combo->setGeometry(listEditorRect(combo, row, col));
}

// ---- What the model paints -------------------------------------------------------------

int ChannelTableWindow::topRow() const {
    // rowAt(0) is -1 when no row is at the top edge; raising it to 0 makes topRow at least 1.
    return std::max(grid_->rowAt(0), 0) + 1;
}

std::string ChannelTableWindow::textEditorText() const {
    return textEditor_->text().toStdString();
}

int ChannelTableWindow::listEditorIndex(int col) const {
    const QComboBox* combo = listEditor(col);
    // Gives -1 for a column without a list, the same value QComboBox gives when nothing is
    // current.
    return combo != nullptr ? combo->currentIndex() : -1;
}

void ChannelTableWindow::showCursor(int row, int col) {
    // setCurrentIndex emits currentChanged before it returns, so setting the flag around the call
    // is enough to keep cellEntered from running.
    quietMove_ = true;
    // A row or column below 1 clears the current index.
    grid_->setCurrentIndex(row < 1 || col < 1 ? QModelIndex() : table_->cell(row, col));
    quietMove_ = false;
}

void ChannelTableWindow::showCell(int row, int col, const std::string&) {
    // The text is ignored: the table model reads the text back from the grid through data().
    table_->cellChanged(row, col);
}

void ChannelTableWindow::openTextEditor(int row, int col, const std::string& text) {
    textEditor_->setGeometry(cellRect(row, col));
    // The editor takes its cell's place as its name, so a screen reader says which cell is being
    // edited.
    nameControl(*textEditor_, table_->cellPlace(row, col));
    textEditor_->show();
    // raise puts the editor above the cells and the other editors.
    textEditor_->raise();
    textEditor_->setText(qtText(text));
    // Selecting the existing text lets the first typed key replace it; empty text has nothing to
    // select.
    if (!text.empty()) textEditor_->selectAll();
}

void ChannelTableWindow::openListEditor(int row, int col, int index) {
    QComboBox* combo = listEditor(col);
    combo->setGeometry(listEditorRect(combo, row, col));
    nameControl(*combo, table_->cellPlace(row, col));
    // The index is set before the list is shown, so it appears already on the cell's value.
    combo->setCurrentIndex(index);
    combo->show();
    combo->raise();
}

void ChannelTableWindow::clearTextEditor() {
    textEditor_->clear();
}

void ChannelTableWindow::hideTextEditor() {
    keepFocusInGrid(textEditor_);
    textEditor_->hide();
}

void ChannelTableWindow::hideListEditor(int col) {
    keepFocusInGrid(listEditor(col));
    listEditor(col)->hide();
}

void ChannelTableWindow::keepFocusInGrid(const QWidget* editor) {
    // Left to Qt, the focus of a hidden editor would pass to the next control in Tab order (a
    // list above the grid) on its way to the next cell's editor, and a screen reader would
    // announce that list at every Return.
    if (editor->hasFocus()) grid_->setFocus(Qt::OtherFocusReason);
}

void ChannelTableWindow::focusTextEditor() {
    // The focus timer can fire after the editor was hidden or disabled, and in that case the focus
    // stays where it is.
    if (textEditor_->isHidden() || !textEditor_->isEnabled()) return;
    textEditor_->setFocus();
    // Typing replaces the text: select it again in case showing the window in between dropped
    // the selection made when the editor opened.
    if (!textEditor_->text().isEmpty() && !textEditor_->hasSelectedText()) textEditor_->selectAll();
}

void ChannelTableWindow::focusListEditor(int col) {
    QComboBox* combo = listEditor(col);
    if (!combo->isHidden() && combo->isEnabled()) combo->setFocus();
}

void ChannelTableWindow::startFocusTimer() {
    timerFocus_->start();
}

void ChannelTableWindow::stopFocusTimer() {
    timerFocus_->stop();
}

void ChannelTableWindow::startScrollHold() {
    scrollTimer_->start();
}

void ChannelTableWindow::showCaption(const std::string& caption) {
    setWindowTitle(qtText(caption));
}

void ChannelTableWindow::showSwitchColumns(bool shown) {
    for (int col = ColBusy; col <= ColRb; ++col) {
        // Columns ColBusy..ColRb are hidden or shown together; only a column being shown gets its
        // width set.
        grid_->setColumnHidden(col, !shown);
        if (shown) grid_->setColumnWidth(col, px(kSwitchColumnTwips));
    }
    placeOpenEditor();
}

void ChannelTableWindow::showEmergencyLists(const EmergencyLists& lists) {
    for (int g = 0; g < kGroups; ++g) {
        QComboBox* combo = emergencySelectors_[g];
        combo->clear();
        // Each list is rebuilt from the model's channel numbers, so an index given to
        // showEmergencyChoice is a position in that list.
        for (int chNo : lists[static_cast<std::size_t>(g)]) combo->addItem(QString::number(chNo));
    }
}

void ChannelTableWindow::showEmergencyChoice(int group, int index) {
    emergencySelector(group)->setCurrentIndex(index);
}

void ChannelTableWindow::showGroup(int group) {
    // Blocking signals keeps this change by the program from calling groupChosen back.
    const QSignalBlocker block(groupSelector_);
    groupSelector_->setCurrentIndex(group);
}

void ChannelTableWindow::showBand(std::string_view bandText) {
    const int band = bandSelector_->findText(qtText(bandText));
    // A band text that is not in the list falls back to the first entry.
    bandSelector_->setCurrentIndex(band < 0 ? 0 : band);
}

// The row list is ignored: the table repaints its colours from the grid, and the selection model
// rebuilds itself from the grid.
void ChannelTableWindow::showRowSelection(const std::vector<int>&) {
    table_->chosenRowsChanged();
    static_cast<CursorSelection*>(grid_->selectionModel())->chosenRowsChanged();
}

void ChannelTableWindow::focusGrid() {
    grid_->setFocus(Qt::OtherFocusReason);
}

void ChannelTableWindow::announce(const std::string& text) {
    // Told once the storing and the move to the next cell have put their own events on the
    // bus: a screen reader that falls behind drops the older events of a burst.
    pendingAnnouncement_ = qtText(text);
    // Restarting the timer drops any earlier text still waiting, so only the last announcement of
    // a burst within 300 ms is spoken.
    announceTimer_->start();
}

std::string ChannelTableWindow::clipboardText() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void ChannelTableWindow::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(qtText(text));
}

std::optional<FillRequest> ChannelTableWindow::askFill(const FillRequest& proposed) {
    FillDialog dialog(app_, app_.doc.CurData.currentGroup(), proposed, this);
    // exec blocks until the dialog closes; a cancelled dialog gives no request.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.request();
}

void ChannelTableWindow::showEmergencyGroup(int group) {
    for (int g = 0; g < kGroups; ++g) {
        emergencySelectors_[g]->setVisible(g == group);
        emergencyLabels_[g]->setVisible(g == group);
    }
}

// ---- What the user does ----------------------------------------------------------------

void ChannelTableWindow::onScroll() {
    const bool byUser = userScroll_;
    // The mark is cleared on every value change, so it covers at most one change.
    userScroll_ = false;
    // Scrolls the program causes by bringing the current cell into view move nothing.
    if (byUser) model_.scrolled();
}

void ChannelTableWindow::onBandActivated(int index) {
    // The state is captured before the change is confirmed, so the handler gets the document as it
    // was before.
    const EditCapture before(app_);
    // The handler runs only when the model confirms the change and a handler was set.
    if (model_.confirmBandChange(bandSelector_->itemText(index).toStdString()) &&
        newDocumentHandler_)
        newDocumentHandler_(before);
}

bool ChannelTableWindow::onTextEditorKey(const QKeyEvent* key) {
    if (isReturn(key)) {
        model_.textEditorEnter();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        model_.editorEscaped();
        return true;
    }
    const QString text = key->text();
    // A key whose text is not a frequency key is eaten here; keys without text, such as arrows and
    // Backspace, pass on to the editor.
    return !text.isEmpty() && !isFrequencyKey(text.front().unicode());
}

void ChannelTableWindow::onEditorFocusLost(QWidget* editor, QFocusEvent* focus) {
    // The focus left for a popup or another window: the edit is still going on.
    if (focus->reason() == Qt::PopupFocusReason || focus->reason() == Qt::ActiveWindowFocusReason)
        return;
    QWidget* next = QApplication::focusWidget();
    // Focus that moved outside this window, or to no widget at all, does not end the edit either.
    if (next == nullptr || !isAncestorOf(next)) return;
    // A disabled list editor that loses focus does not end the edit.
    if (editor == textEditor_)
        model_.textEditorLeft();
    else if (editor->isEnabled())
        model_.listEditorLeft(listEditorColumn(editor));
}

int ChannelTableWindow::listEditorColumn(const QObject* object) const {
    const auto found = std::find(listEditors_.begin(), listEditors_.end(), object);
    // 0 means the object is not a list editor; callers test for it with != 0.
    return found == listEditors_.end() ? 0
                                       : ColBusy + static_cast<int>(found - listEditors_.begin());
}

bool ChannelTableWindow::keepsKey(const QObject* watched, const QKeyEvent* key) const {
    // The key matters here only when it equals the shortcut of one of the row actions.
    const QKeySequence pressed(key->keyCombination());
    const bool rowKey = std::any_of(rowActions_.begin(), rowActions_.end(),
                                    [&](const QAction* a) { return a->shortcut() == pressed; });
    if (!rowKey) return false;
    // Inside a cell editor, and in an open list, the control's own key rules decide.
    if (watched == textEditor_ || listEditorColumn(watched) != 0) return true;
    // Any other item view, such as the popup of an open list, keeps the key as well.
    if (watched != grid_ && qobject_cast<const QAbstractItemView*>(watched) != nullptr) return true;
    // A closed selector opens its list with Alt+Down and steps through it with Alt+Up.
    return qobject_cast<const QComboBox*>(watched) != nullptr &&
           key->modifiers().testFlag(Qt::AltModifier);
}

bool ChannelTableWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride && keepsKey(watched, static_cast<QKeyEvent*>(event))) {
        // The key goes to the control as a key press instead of running a row command.
        event->accept();
        return true;
    }
    // inGrid covers the grid and its cell editors, but not the selectors above the grid.
    const bool inGrid = watched == grid_ || watched == textEditor_ || listEditorColumn(watched) != 0;
    // Row keys are checked before editor keys, so Shift+Space and Shift+arrows act on rows even
    // inside an editor.
    if (inGrid && type == QEvent::KeyPress && onRowKey(static_cast<QKeyEvent*>(event))) return true;
    if (inGrid && type == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        openRowMenuByKey();
        return true;
    }
    if (watched == textEditor_) {
        if (type == QEvent::KeyPress) return onTextEditorKey(static_cast<QKeyEvent*>(event));
        // FocusOut is seen but not consumed, so the editor still receives it.
        if (type == QEvent::FocusOut)
            onEditorFocusLost(textEditor_, static_cast<QFocusEvent*>(event));
        return false;
    }
    // Every press on the viewport goes through onRowNumberPress, which returns false outside the
    // number column.
    if (watched == grid_->viewport() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick))
        return onRowNumberPress(static_cast<QMouseEvent*>(event));
    if (watched == grid_ && type == QEvent::KeyPress && isReturn(static_cast<QKeyEvent*>(event))) {
        // Return on the grid itself goes to gridEnter and is consumed.
        model_.gridEnter();
        return true;
    }
    QComboBox* combo = listEditor(listEditorColumn(watched));
    // Events on anything that is not a list editor, including the selectors, go to the default
    // filter.
    if (combo == nullptr) return QWidget::eventFilter(watched, event);
    if (type == QEvent::KeyPress && isReturn(static_cast<QKeyEvent*>(event))) {
        model_.listEditorEnter();
        return true;
    }
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        model_.editorEscaped();
        return true;
    }
    if (type == QEvent::FocusOut) onEditorFocusLost(combo, static_cast<QFocusEvent*>(event));
    // The wheel event is forwarded to the viewport and consumed, so the list never receives it.
    if (type == QEvent::Wheel) {
        // The wheel scrolls the grid; a list value changes only when the user picks one.
        QCoreApplication::sendEvent(grid_->viewport(), event);
        return true;
    }
    return false;
}

}  // namespace hb
