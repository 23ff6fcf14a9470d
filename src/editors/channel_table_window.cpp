#include "editors/channel_table_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "data/numbers.h"
#include "lang/channel_texts.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

// Sizes are kept in twips, as the window was laid out, and shown at 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr std::array<int, kChColumns> kColumnTwips{500,  1200, 1200, 1000, 1000, 1000,
                                                   1000, 1000, 1000, 1000, 1150, 1150};
constexpr int kSwitchColumnTwips = 1000;
constexpr int kHeaderTwips = 510;
constexpr int kGridTwipsWide = 12520;
constexpr int kWindowTwipsWide = 12560;
constexpr int kWindowTwipsHigh = 9500;
constexpr int kLabelGapTwips = 100;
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

constexpr int kFocusDelayMs = 10;
constexpr int kScrollHoldMs = 500;
constexpr int kMaxFrequencyChars = 9;

bool isFrequencyColumn(int col) {
    return col == ColRx || col == ColTx;
}
bool isListColumn(int col) {
    return col >= ColBusy && col <= ColEncode;
}
bool isSwitchColumn(int col) {
    return col >= ColBusy && col <= ColRb;
}
bool isReturn(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A table whose typing never jumps to a matching cell: keys are meant for the cell editors.
class ChannelGrid : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;

  protected:
    void keyboardSearch(const QString&) override {}
};

}  // namespace

template <class F>
void ChannelTableWindow::guarded(std::string_view tag, F&& body) {
    try {
        body();
    } catch (...) {
        try {
            prompter_.ask(tag, Buttons::Ok, Icon::None);
        } catch (...) {
        }
    }
}

ChannelTableWindow::ChannelTableWindow(AppState& app, Prompter& prompter, QWidget* parent)
    : QWidget(parent), app_(app), prompter_(prompter) {
    grid_ = new ChannelGrid(kChRows, kChColumns, this);
    grid_->installEventFilter(this);

    textEditor_ = new QLineEdit(grid_->viewport());
    textEditor_->setMaxLength(kMaxFrequencyChars);
    textEditor_->setFrame(false);
    textEditor_->setAlignment(Qt::AlignCenter);
    // Nothing reaches the editor but typed digits and points: no context menu, no drops, no
    // input method, and a validator behind the key filter.
    textEditor_->setContextMenuPolicy(Qt::PreventContextMenu);
    textEditor_->setAcceptDrops(false);
    textEditor_->setAttribute(Qt::WA_InputMethodEnabled, false);
    textEditor_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]*")), textEditor_));
    textEditor_->installEventFilter(this);

    for (std::size_t i = 0; i < listEditors_.size(); ++i) {
        auto* combo = new QComboBox(grid_->viewport());
        combo->setFocusPolicy(Qt::StrongFocus);
        combo->installEventFilter(this);
        listEditors_[i] = combo;
    }
    for (const std::string& tone : cellListTexts(ColDecode, Lang::English)) {
        listEditor(ColDecode)->addItem(qtText(tone));
        listEditor(ColEncode)->addItem(qtText(tone));
    }

    groupLabel_ = new QLabel(this);
    groupSelector_ = new QComboBox(this);
    for (std::string_view name : channel::kGroupNames) groupSelector_->addItem(qtText(name));
    groupSelector_->setGeometry(kGroupSelectorLeft, kSelectorTop, kGroupSelectorWidth,
                                kSelectorHeight);

    bandLabel_ = new QLabel(this);
    bandSelector_ = new QComboBox(this);
    bandSelector_->addItem(qtText(kBandText0));
    bandSelector_->addItem(qtText(kBandText1));
    bandSelector_->setGeometry(kBandSelectorLeft, kSelectorTop, kBandSelectorWidth,
                               kSelectorHeight);

    for (int g = 0; g < kGroups; ++g) {
        emergencyLabels_[g] = new QLabel(this);
        auto* combo = new QComboBox(this);
        combo->setGeometry(kEmergencySelectorLeft, kSelectorTop, kEmergencySelectorWidth,
                           kSelectorHeight);
        connect(combo, &QComboBox::activated, this,
                [this, g](int index) { onEmergencyActivated(g, index); });
        emergencySelectors_[g] = combo;
    }

    closeButton_ = new QPushButton(this);
    connect(closeButton_, &QPushButton::clicked, this, &ChannelTableWindow::closeWindow);

    timerFocus_ = new QTimer(this);
    timerFocus_->setSingleShot(true);
    timerFocus_->setInterval(kFocusDelayMs);
    connect(timerFocus_, &QTimer::timeout, this, &ChannelTableWindow::onTimerFocus);
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setSingleShot(true);
    scrollTimer_->setInterval(kScrollHoldMs);

    connect(grid_, &QTableWidget::currentCellChanged, this, &ChannelTableWindow::onEnterCell);
    // A click on the current cell after its editor was closed (the focus went elsewhere) opens
    // the editor again; a click on any other cell opens it through the cell change.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row + 1 != currentRow() || col != currentCol()) return;
        const QWidget* editor =
            isFrequencyColumn(col) ? static_cast<QWidget*>(textEditor_) : listEditor(col);
        if (editor != nullptr && editor->isHidden()) EnterGridEdit();
    });
    connect(grid_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { userScroll_ = true; });
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ChannelTableWindow::onScroll);
    connect(groupSelector_, &QComboBox::currentIndexChanged, this,
            &ChannelTableWindow::onGroupChanged);
    connect(bandSelector_, &QComboBox::activated, this, &ChannelTableWindow::onBandActivated);

    Form_Load();
}

ChannelTableWindow::~ChannelTableWindow() = default;

void ChannelTableWindow::setNewDocumentHandler(std::function<void()> handler) {
    newDocumentHandler_ = std::move(handler);
}

QComboBox* ChannelTableWindow::listEditor(int col) const {
    return isListColumn(col) ? listEditors_[static_cast<std::size_t>(col - ColBusy)] : nullptr;
}

QComboBox* ChannelTableWindow::emergencySelector(int group) const {
    return emergencySelectors_[static_cast<std::size_t>(RadioData::groupIndex(group))];
}

QLabel* ChannelTableWindow::emergencyLabel(int group) const {
    return emergencyLabels_[static_cast<std::size_t>(RadioData::groupIndex(group))];
}

FreqRules ChannelTableWindow::freqRules() const {
    return FreqRules(app_.id, lang(), prompter_);
}

int ChannelTableWindow::currentRow() const {
    return grid_->currentRow() + 1;
}

int ChannelTableWindow::currentCol() const {
    return std::max(grid_->currentColumn(), 0);
}

bool ChannelTableWindow::isColumnShown(int col) const {
    return !grid_->isColumnHidden(col);
}

void ChannelTableWindow::setCurrentCellQuietly(int row, int col) {
    quietMove_ = true;
    if (row < 1 || col < 1)
        grid_->setCurrentIndex(QModelIndex());
    else
        grid_->setCurrentCell(row - 1, col);
    quietMove_ = false;
}

// ---- Load, activation, unload ----------------------------------------------------------

void ChannelTableWindow::Form_Load() {
    guarded(channel::errtag::kFormLoad, [&] {
        loaded_ = false;
        setFixedSize(px(kWindowTwipsWide), px(kWindowTwipsHigh));
        const int band = bandSelector_->findText(qtText(app_.id.BandText));
        bandSelector_->setCurrentIndex(band < 0 ? 0 : band);
        InitShowGrid();
        InitComboList();
        ChangShowByLanguage();
        SetGridData();
        firstActivation_ = true;
        windowOpen_ = true;
        setCurrentCellQuietly(1, ColRx);
        loaded_ = true;
        setSwitchColumnsVisible(app_.doc.CurData.Opt[SingleChgData] != 0);
    });
}

void ChannelTableWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Inside the main window the sub-window reports activation; on its own the window does.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activationHooked_) {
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
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        Form_Activate();
}

void ChannelTableWindow::Form_Activate() {
    windowActive_ = true;
    if (!firstActivation_) return;
    firstActivation_ = false;
    onEnterCell();
}

void ChannelTableWindow::closeEvent(QCloseEvent* event) {
    guarded(channel::errtag::kFormUnload, [&] {
        // A value still being typed is kept, as leaving the cell would keep it.
        SaveShowGridData();
        windowOpen_ = false;
        windowActive_ = false;
        timerFocus_->stop();
    });
    event->accept();
}

void ChannelTableWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// ---- Layout and texts ------------------------------------------------------------------

void ChannelTableWindow::InitShowGrid() {
    guarded(channel::errtag::kInitShowGrid, [&] {
        grid_->verticalHeader()->hide();
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
        rows->setMinimumSectionSize(1);
        rows->setSectionResizeMode(QHeaderView::Fixed);
        rows->setDefaultSectionSize(kRowPx);
        for (int col = 0; col < kChColumns; ++col)
            grid_->setColumnWidth(col, px(kColumnTwips[col]));

        const QBrush fixedBack = palette().brush(QPalette::Button);
        const QBrush fixedText = palette().brush(QPalette::ButtonText);
        for (int r = 0; r < kChRows; ++r) {
            for (int col = 0; col < kChColumns; ++col) {
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                if (col == ColChNo) {
                    // The channel-number column is fixed: it never becomes the current cell.
                    item->setFlags(Qt::NoItemFlags);
                    item->setBackground(fixedBack);
                    item->setForeground(fixedText);
                } else {
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                }
                grid_->setItem(r, col, item);
            }
        }

        const int frame = 2 * grid_->frameWidth();
        grid_->setGeometry(1, kGridTop, px(kGridTwipsWide),
                           kVisibleRows * kRowPx + header->height() + frame);
        // The Close button sits below the grid, at its right edge.
        closeButton_->setGeometry(grid_->geometry().right() - kCloseButtonWidth,
                                  grid_->geometry().bottom() + kCloseButtonGap, kCloseButtonWidth,
                                  kCloseButtonHeight);
        SetEditNoVisable();
    });
}

void ChannelTableWindow::ChangShowByLanguage() {
    guarded(channel::errtag::kChangShowByLanguage, [&] {
        const Lang l = lang();
        {
            const QSignalBlocker block(groupSelector_);
            groupSelector_->setCurrentIndex(app_.doc.CurData.currentGroup());
        }
        onGroupChanged();
        updateCaption();

        groupLabel_->setText(qtText(channel::GroupLabel.in(l)));
        bandLabel_->setText(qtText(channel::BandSelectLabel.in(l)));

        QStringList headers;
        for (const Text& t : channel::kHeaders) headers << qtText(t.in(l));
        grid_->setHorizontalHeaderLabels(headers);
        for (int r = 1; r <= kChRows; ++r) grid_->item(r - 1, ColChNo)->setText(QString::number(r));

        for (int col = ColBusy; col <= ColScan; ++col) {
            QComboBox* combo = listEditor(col);
            combo->clear();
            for (const std::string& text : cellListTexts(col, l)) combo->addItem(qtText(text));
        }

        for (int g = 0; g < kGroups; ++g) {
            emergencyLabels_[g]->setText(qtText(channel::EmergencyLabel.in(l)) + QLatin1Char(' ') +
                                         qtText(channel::kGroupNames[g]));
            emergencySelectors_[g]->setGeometry(emergencySelectors_[0]->geometry());
        }
        placeLabels();
        closeButton_->setText(qtText(button::Close.in(l)));
    });
}

void ChannelTableWindow::placeLabels() {
    const auto place = [](QLabel* label, const QWidget* selector) {
        label->adjustSize();
        const int left = selector->x() - label->width() - px(kLabelGapTwips);
        label->move(std::max(left, 0), selector->y() + (selector->height() - label->height()) / 2);
    };
    place(groupLabel_, groupSelector_);
    place(bandLabel_, bandSelector_);
    for (int g = 0; g < kGroups; ++g) place(emergencyLabels_[g], emergencySelectors_[g]);
}

void ChannelTableWindow::updateCaption() {
    const std::string caption =
        std::string(channel::CaptionStart.in(lang())) + " " + std::to_string(currentChannel_) +
        std::string(channel::kCaptionChannelEnd) + std::string(channel::kCaptionGroupSeparator);
    setWindowTitle(qtText(caption) + groupSelector_->currentText());
}

void ChannelTableWindow::ReShowChInfoByLanguage() {
    ChangShowByLanguage();
    SetGridData();
}

void ChannelTableWindow::setSwitchColumnsVisible(bool visible) {
    if (!visible && isSwitchColumn(editCol_)) {
        // The open editor would sit in a column that disappears: keep its value and close it.
        SaveShowGridData();
        SetEditNoVisable();
        editRow_ = 0;
        editCol_ = 0;
        if (isSwitchColumn(currentCol())) setCurrentCellQuietly(0, 0);
    }
    for (int col = ColBusy; col <= ColRb; ++col) {
        grid_->setColumnHidden(col, !visible);
        if (visible) grid_->setColumnWidth(col, px(kSwitchColumnTwips));
    }
    placeOpenEditor();
}

// ---- Grid contents ---------------------------------------------------------------------

void ChannelTableWindow::SetGridData() {
    guarded(channel::errtag::kSetGridData, [&] {
        for (int r = 1; r <= kChRows; ++r) showChannelRow(r);
        const int group = app_.doc.CurData.currentGroup();
        for (int g = 0; g < kGroups; ++g) {
            emergencySelectors_[g]->setVisible(g == group);
            emergencyLabels_[g]->setVisible(g == group);
        }
        refreshEmergencySelectors();
    });
}

void ChannelTableWindow::SetGridData2() {
    SetGridData();
}

void ChannelTableWindow::showChannelRow(int row) {
    guarded(channel::errtag::kShowChIfoData, [&] {
        const RadioData& record = app_.doc.CurData;
        const RowTexts cells =
            channelRowTexts(record, freqRules(), lang(), record.currentGroup(), row);
        for (int col = ColRx; col < kChColumns; ++col)
            grid_->item(row - 1, col)->setText(qtText(cells[col]));
    });
}

void ChannelTableWindow::refreshEmergencySelectors() {
    for (int g = 0; g < kGroups; ++g) {
        const int index =
            emergencyListIndex(emergencyLists_[g], emergencyChannel(app_.doc.CurData, g));
        if (index >= 0) emergencySelectors_[g]->setCurrentIndex(index);
    }
}

void ChannelTableWindow::InitComboList() {
    emergencyLists_ = hb::InitComboList(app_.doc.CurData);
    for (int g = 0; g < kGroups; ++g) {
        QComboBox* combo = emergencySelectors_[g];
        combo->clear();
        for (int chNo : emergencyLists_[g]) combo->addItem(QString::number(chNo));
    }
}

void ChannelTableWindow::reShowGrid(int row) {
    guarded(channel::errtag::kReShowGrid, [&] {
        if (row < 1 || row > kChRows) return;
        refreshEmergencySelectors();
        showChannelRow(row);
        const RadioData& record = app_.doc.CurData;
        if (record.findSlot(record.currentGroup(), row) == 0) textEditor_->clear();
    });
}

// ---- Editors ---------------------------------------------------------------------------

void ChannelTableWindow::SetEditNoVisable() {
    textEditor_->hide();
    for (QComboBox* combo : listEditors_) combo->hide();
}

void ChannelTableWindow::SaveShowGridData() {
    guarded(channel::errtag::kSaveShowGridData, [&] {
        if (editRow_ == 0 || editCol_ == 0) return;
        if (isFrequencyColumn(editCol_)) {
            saveTextEditor(true);
            return;
        }
        QComboBox* combo = listEditor(editCol_);
        if (combo == nullptr || combo->isHidden()) return;
        const int row = editRow_;
        grid_->item(row - 1, editCol_)->setText(combo->currentText());
        const CellChange change =
            StoreChCell(app_.doc.CurData, row, editCol_, combo->currentIndex());
        if (change == CellChange::Added || change == CellChange::Deleted) InitComboList();
        reShowGrid(row);
    });
}

void ChannelTableWindow::saveTextEditor(bool formatCell) {
    if (textEditor_->isHidden() || !isFrequencyColumn(editCol_) || editRow_ == 0) return;
    // Hidden first: a message box shown while storing takes the focus, and the editor must not
    // be saved a second time for that.
    textEditor_->hide();
    const int row = editRow_;
    const std::string text = textEditor_->text().toStdString();
    if (formatCell) {
        const auto value = parseDecimal(text);
        grid_->item(row - 1, editCol_)->setText(qtText(value ? formatMhz(*value) : text));
    }
    const CellChange change = StoreChCell(app_.doc.CurData, freqRules(), row, editCol_, text);
    if (change == CellChange::Added || change == CellChange::Deleted) InitComboList();
    reShowGrid(row);
}

void ChannelTableWindow::commitPendingEdit() {
    SaveShowGridData();
}

void ChannelTableWindow::onEnterCell() {
    guarded(channel::errtag::kEnterCell, [&] {
        if (quietMove_) return;
        const int row = currentRow();
        const int col = currentCol();
        if (row == 0 || col == 0) return;
        if (skipNextEnterCell_) {
            skipNextEnterCell_ = false;
            return;
        }
        currentChannel_ = row;
        updateCaption();
        if (col == ColRx && forcedToRx_) {
            forcedToRx_ = false;
        } else {
            if (editRow_ > 0 && editCol_ > 0) SaveShowGridData();
            if (col >= ColTx && col <= ColDecode && !FlexConcludeRx()) return;
        }
        EnterGridEdit();
    });
}

bool ChannelTableWindow::FlexConcludeRx() {
    bool hasRx = false;
    guarded(channel::errtag::kFlexConcludeRx, [&] {
        const int row = currentRow();
        if (row == 0) return;
        hasRx = !grid_->item(row - 1, ColRx)->text().isEmpty();
        if (hasRx) return;
        editRow_ = row;
        forcedToRx_ = true;
        grid_->setCurrentCell(row - 1, ColRx);
    });
    return hasRx;
}

void ChannelTableWindow::EnterGridEdit() {
    guarded(channel::errtag::kEnterGridEdit, [&] {
        savedTopRow_ = std::max(grid_->rowAt(0), 0) + 1;
        editCol_ = currentCol();
        editRow_ = currentRow();
        if (editRow_ == 0 || editCol_ == 0) return;
        const QString cellText = grid_->item(editRow_ - 1, editCol_)->text();
        if (isFrequencyColumn(editCol_)) {
            textEditor_->setGeometry(grid_->visualItemRect(grid_->item(editRow_ - 1, editCol_)));
            textEditor_->show();
            textEditor_->raise();
            textEditor_->setText(cellText);
            SetGridFocus(editCol_);
            if (!cellText.isEmpty()) textEditor_->selectAll();
            return;
        }
        QComboBox* combo = listEditor(editCol_);
        if (combo == nullptr) return;
        combo->setGeometry(grid_->visualItemRect(grid_->item(editRow_ - 1, editCol_)));
        // A text the list does not hold shows its first entry.
        combo->setCurrentIndex(std::max(combo->findText(cellText), 0));
        combo->show();
        combo->raise();
        SetGridFocus(editCol_);
    });
}

void ChannelTableWindow::placeOpenEditor() {
    if (editRow_ < 1 || editCol_ < 1) return;
    const QRect cell = grid_->visualItemRect(grid_->item(editRow_ - 1, editCol_));
    if (isFrequencyColumn(editCol_) && !textEditor_->isHidden()) textEditor_->setGeometry(cell);
    if (QComboBox* combo = listEditor(editCol_); combo && !combo->isHidden())
        combo->setGeometry(cell);
}

void ChannelTableWindow::SetGridFocus(int col) {
    pendingFocusCol_ = col;
    timerFocus_->start();
}

void ChannelTableWindow::onTimerFocus() {
    guarded(channel::errtag::kTimerFocus, [&] {
        timerFocus_->stop();
        const int col = pendingFocusCol_;
        if (isFrequencyColumn(col)) {
            if (!textEditor_->isHidden() && textEditor_->isEnabled()) {
                textEditor_->setFocus();
                // Typing replaces the text: select it again in case showing the window in
                // between dropped the selection made when the editor opened.
                if (!textEditor_->text().isEmpty() && !textEditor_->hasSelectedText())
                    textEditor_->selectAll();
            }
            for (QComboBox* combo : listEditors_) combo->hide();
        } else if (QComboBox* keep = listEditor(col)) {
            if (!keep->isHidden() && keep->isEnabled()) keep->setFocus();
            textEditor_->hide();
            for (QComboBox* combo : listEditors_)
                if (combo != keep) combo->hide();
        }
    });
}

// ---- Cursor movement -------------------------------------------------------------------

void ChannelTableWindow::GridNextLine() {
    guarded(channel::errtag::kGridNextLine, [&] {
        const int row = currentRow() >= kChRows ? 1 : currentRow() + 1;
        grid_->setCurrentCell(row - 1, std::max(currentCol(), static_cast<int>(ColRx)));
    });
}

void ChannelTableWindow::GridNextCol() {
    guarded(channel::errtag::kGridNextCol, [&] {
        int col = currentCol() + 1;
        // Hidden switch columns are passed over: an editor there could not be seen.
        while (col < kChColumns && !isColumnShown(col)) ++col;
        if (col < kChColumns) {
            grid_->setCurrentCell(currentRow() - 1, col);
            return;
        }
        skipNextEnterCell_ = true;
        grid_->setCurrentCell(currentRow() - 1, ColRx);
        // The cell did not change (a grid without other columns): nothing to skip.
        skipNextEnterCell_ = false;
        GridNextLine();
    });
}

void ChannelTableWindow::onScroll() {
    guarded(channel::errtag::kScroll, [&] {
        const bool byUser = userScroll_;
        userScroll_ = false;
        // Scrolls the program causes by bringing the current cell into view move nothing.
        if (!byUser || scrollTimer_->isActive()) return;
        scrollTimer_->start();
        if (currentRow() == 0) return;
        const int newTop = std::max(grid_->rowAt(0), 0) + 1;
        const int row = currentRow() - savedTopRow_ + newTop;
        if (row > 0 && row <= kChRows) {
            setCurrentCellQuietly(row, currentCol());
            if (currentRow() != editRow_) onEnterCell();
        }
    });
}

// ---- Selectors -------------------------------------------------------------------------

void ChannelTableWindow::onGroupChanged() {
    SaveShowGridData();
    setCurrentCellQuietly(0, 0);
    editRow_ = 0;
    SetEditNoVisable();
    app_.doc.CurData.CurBand =
        static_cast<std::int16_t>(std::max(groupSelector_->currentIndex(), 0));
    SetGridData();
    updateCaption();
}

void ChannelTableWindow::onBandActivated(int index) {
    if (!loaded_) return;
    const QString chosen = bandSelector_->itemText(index);
    if (chosen == qtText(app_.id.BandText)) return;
    const Answer answer =
        prompter_.ask(msg::AllDataCleared.in(lang()), Buttons::OkCancel, Icon::Warning);
    if (answer != Answer::Ok) {
        // Neither band nor data changes; the selector shows the band in force again.
        const int current = bandSelector_->findText(qtText(app_.id.BandText));
        bandSelector_->setCurrentIndex(current < 0 ? 0 : current);
        return;
    }
    app_.id.setBand(chosen.toStdString());
    if (newDocumentHandler_) newDocumentHandler_();
}

void ChannelTableWindow::onEmergencyActivated(int group, int index) {
    const QString text = emergencySelectors_[group]->itemText(index);
    if (const auto chNo = parseInteger(text.toStdString()))
        setEmergencyChannel(app_.doc.CurData, group, static_cast<int>(*chNo) - 1);
}

// ---- Keys and focus --------------------------------------------------------------------

bool ChannelTableWindow::onTextEditorKey(QKeyEvent* key) {
    bool swallow = false;
    guarded(channel::errtag::kTextKeyPress, [&] {
        if (isReturn(key)) {
            swallow = true;
            if (editCol_ == ColRx && textEditor_->text().isEmpty())
                GridNextLine();
            else if (editCol_ >= ColRx && editCol_ <= ColEncode)
                GridNextCol();
            return;
        }
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut)) {
            swallow = true;
            return;
        }
        const QString text = key->text();
        if (text.isEmpty()) return;
        const char16_t c = text.front().unicode();
        // Control characters (Backspace among them) pass; of the printable ones only digits and
        // the point; nothing beyond ASCII.
        if (c == 3 || c == 22 || c == 24 || c > 127) swallow = true;
        if (c >= 32 && c <= 126 && !(c >= u'0' && c <= u'9') && c != u'.') swallow = true;
    });
    return swallow;
}

bool ChannelTableWindow::onListEditorKey(QKeyEvent* key) {
    bool swallow = false;
    guarded(channel::errtag::kComboKeyPress, [&] {
        if (!isReturn(key)) return;
        swallow = true;
        if (editCol_ == ColRx && textEditor_->text().isEmpty())
            GridNextLine();
        else
            GridNextCol();
    });
    return swallow;
}

void ChannelTableWindow::onEditorFocusLost(QWidget* editor, QFocusEvent* focus) {
    // The focus left for a popup or another window: the edit is still going on.
    if (focus->reason() == Qt::PopupFocusReason || focus->reason() == Qt::ActiveWindowFocusReason)
        return;
    QWidget* next = QApplication::focusWidget();
    if (next == nullptr || !isAncestorOf(next)) return;
    // Only the editor of the edit cell holds a value not yet stored; an editor left behind by
    // the cell before was stored when that cell was left.
    if (editor == textEditor_) {
        if (!isFrequencyColumn(editCol_)) return;
        guarded(channel::errtag::kSaveShowGridData, [&] { saveTextEditor(false); });
        return;
    }
    if (editor != listEditor(editCol_) || !editor->isEnabled() || editor->isHidden()) return;
    guarded(channel::errtag::kComboValidate, [&] { SaveShowGridData(); });
}

bool ChannelTableWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == textEditor_) {
        if (type == QEvent::KeyPress) return onTextEditorKey(static_cast<QKeyEvent*>(event));
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick) {
            // A right click does nothing and a middle click pastes nothing.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton || mouse->button() == Qt::MiddleButton)
                return true;
        }
        if (type == QEvent::FocusOut)
            onEditorFocusLost(textEditor_, static_cast<QFocusEvent*>(event));
        return false;
    }
    if (watched == grid_ && type == QEvent::KeyPress && isReturn(static_cast<QKeyEvent*>(event))) {
        EnterGridEdit();
        return true;
    }
    for (QComboBox* combo : listEditors_) {
        if (watched != combo) continue;
        if (type == QEvent::KeyPress) return onListEditorKey(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusOut) onEditorFocusLost(combo, static_cast<QFocusEvent*>(event));
        if (type == QEvent::Wheel) {
            // The wheel scrolls the grid; a list value changes only when the user picks one.
            QCoreApplication::sendEvent(grid_->viewport(), event);
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hb
