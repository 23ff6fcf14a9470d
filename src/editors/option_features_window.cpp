/*
 * Builds the optional-features window: selectors in two columns of labelled grids above three
 * groups of check boxes, all filled from the opt tables. ReShowData sets every text for the
 * current language, then shows the record's values and which controls are enabled. A selector
 * choice or a check-box click goes through SaveOptFeat to opt::changeOption, and apply copies the
 * returned effects onto the other controls it names, passing a column change on through
 * onSwitchColumnsChanged. An event filter on every selector and check box turns Enter into a move
 * to the next control.
 */
#include "editors/option_features_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>
#include <vector>

#include "editors/close_window.h"
#include "lang/main_texts.h"
#include "lang/option_texts.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

// 100 twips at 15 twips per pixel: the gap between a label's right edge and its selector.
constexpr int kLabelGap = 7;
// Space between the two selector columns; half of it also separates the selectors from the check
// boxes below.
constexpr int kColumnGap = 24;
constexpr int kRowGap = 6;
// Selectors 0..13 fill the left column, 14..27 the right one.
constexpr int kSelectorsPerColumn = 14;

// Check boxes by where they sit.
constexpr int kModeBoxes[] = {0, 1, 2, 3, 4, 5};
constexpr int kFunctionBoxes[] = {9, 11, 12, 13, 14, 15};  // the hidden VOIC (10) sits nowhere
constexpr int kWindowBoxes[] = {7, 8, 16, 17};

}  // namespace

FrmOptFeatures::FrmOptFeatures(AppState& app, EditRecorder& recorder, QWidget* parent)
    : QWidget(parent), app_(app), recorder_(recorder) {
    // Must come after buildControls, since ReShowData writes into combos_ and checks_, which stay
    // null until built.
    buildControls();
    ReShowData();
}

void FrmOptFeatures::buildControls() {
    auto* root = new QVBoxLayout(this);

    auto* selectorRow = new QHBoxLayout;
    selectorRow->setSpacing(kColumnGap);
    QGridLayout* column = nullptr;
    for (int i = 0; i < opt::kSelectorCount; ++i) {
        // Opens a new grid at i = 0 and i = 14, so column is never null when used: the first pass
        // always opens one.
        if (i % kSelectorsPerColumn == 0) {
            column = new QGridLayout;
            column->setHorizontalSpacing(kLabelGap);
            column->setVerticalSpacing(kRowGap);
            // Only the selector column takes spare width; the labels keep their own.
            column->setColumnStretch(1, 1);
            selectorRow->addLayout(column);
        }
        labels_[i] = new QLabel(this);
        labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        combos_[i] = new QComboBox(this);
        combos_[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The selectors of a column share the width of the widest.
        combos_[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        combos_[i]->installEventFilter(this);
        labels_[i]->setBuddy(combos_[i]);
        const int row = i % kSelectorsPerColumn;
        column->addWidget(labels_[i], row, 0);
        column->addWidget(combos_[i], row, 1);
        // activated fires only on a user's choice, not on setCurrentIndex, so ReShowData and apply
        // can set positions without storing them back.
        connect(combos_[i], &QComboBox::activated, this,
                [this, i](int pos) { SaveOptFeat(i, pos); });
    }
    root->addLayout(selectorRow);
    root->addSpacing(kColumnGap / 2);

    for (int i = 0; i < opt::kCheckCount; ++i) {
        checks_[i] = new QCheckBox(this);
        checks_[i]->installEventFilter(this);
        // Check boxes are numbered from opt::kCheckIdBase, apart from the selectors, so box 3 is
        // saved as kCheckIdBase + 3; clicked, like activated, ignores setChecked.
        connect(checks_[i], &QCheckBox::clicked, this,
                [this, i](bool on) { SaveOptFeat(opt::kCheckIdBase + i, on ? 1 : 0); });
    }
    // This box is put in no layout, so hiding it keeps it from showing at the window's corner;
    // ReShowData also skips it.
    checks_[opt::kVoicBox]->hide();

    auto* checkRow = new QHBoxLayout;
    modeFrame_ = new QGroupBox(this);
    auto* modeGrid = new QGridLayout(modeFrame_);
    for (int k = 0; k < static_cast<int>(std::size(kModeBoxes)); ++k)
        modeGrid->addWidget(checks_[kModeBoxes[k]], k % 3, k / 3);
    checkRow->addWidget(modeFrame_);

    functionFrame_ = new QGroupBox(this);
    auto* functionGrid = new QGridLayout(functionFrame_);
    // Single Change Data spans the top row; the function boxes fill two rows of three beneath it,
    // so k = 4 goes to row 2, column 1.
    functionGrid->addWidget(checks_[opt::kSingleChgDataBox], 0, 0, 1, 3);
    for (int k = 0; k < static_cast<int>(std::size(kFunctionBoxes)); ++k)
        functionGrid->addWidget(checks_[kFunctionBoxes[k]], 1 + k / 3, k % 3);
    checkRow->addWidget(functionFrame_);

    auto* windowBoxes = new QVBoxLayout;
    for (int b : kWindowBoxes) windowBoxes->addWidget(checks_[b]);
    windowBoxes->addStretch();
    checkRow->addLayout(windowBoxes);
    checkRow->addStretch();
    root->addLayout(checkRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    close_ = new QPushButton(this);
    connect(close_, &QPushButton::clicked, this, [this] { closeEditorWindow(this); });
    buttonRow->addWidget(close_);
    root->addLayout(buttonRow);

    // Tab goes as the eye reads: the selectors column by column (their order of making), then
    // each frame of check boxes whole, the check boxes beside them, and Close.
    std::vector<QWidget*> order{combos_.back()};
    for (int b : kModeBoxes) order.push_back(checks_[b]);
    order.push_back(checks_[opt::kSingleChgDataBox]);
    for (int b : kFunctionBoxes) order.push_back(checks_[b]);
    for (int b : kWindowBoxes) order.push_back(checks_[b]);
    order.push_back(close_);
    // Linking from the last selector keeps the selectors' own chain, which follows their order of
    // making.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmOptFeatures::applyTexts() {
    const Lang lang = app_.lang();
    setWindowTitle(qtText(option::Caption.in(lang)));
    for (int i = 0; i < opt::kSelectorCount; ++i) {
        labels_[i]->setText(qtText(opt::selectors()[i].label.in(lang)));
        QComboBox* combo = combos_[i];
        // Clearing empties the list and drops its position, so callers must set positions after
        // applyTexts, as ReShowData does.
        combo->clear();
        for (const std::string& e : opt::entries(i, lang))
            combo->addItem(QString::fromStdString(e));
    }
    for (int i = 0; i < opt::kCheckCount; ++i)
        checks_[i]->setText(qtText(opt::checkBoxes()[i].caption.in(lang)));
    modeFrame_->setTitle(qtText(option::ModeOptionFrame.in(lang)));
    close_->setText(qtText(button::Close.in(lang)));
}

void FrmOptFeatures::ReShowData() {
    applyTexts();
    const RadioData& rec = app_.doc.CurData;
    for (int i = 0; i < opt::kSelectorCount; ++i)
        combos_[i]->setCurrentIndex(opt::shownPosition(rec, i));
    for (int i = 0; i < opt::kCheckCount; ++i)
        if (i != opt::kVoicBox) checks_[i]->setChecked(opt::shownChecked(rec, i));
    // The enabled states depend on the record's other values, so they are worked out again on
    // every showing.
    combos_[opt::kVoxTimeSelector]->setEnabled(opt::voxTimeEnabled(rec));
    const bool functionsEnabled = opt::functionBoxesEnabled(rec);
    for (int b = opt::kFirstFunctionBox; b <= opt::kLastFunctionBox; ++b)
        checks_[b]->setEnabled(functionsEnabled);
}

void FrmOptFeatures::SaveOptFeat(int id, int value) {
    apply(opt::changeOption(app_, recorder_, id, value));
}

void FrmOptFeatures::focusControl(int id) {
    // Ids outside both ranges are ignored.
    if (id >= opt::kCheckIdBase && id - opt::kCheckIdBase < opt::kCheckCount)
        checks_[static_cast<std::size_t>(id - opt::kCheckIdBase)]->setFocus();
    else if (id >= 0 && id < opt::kSelectorCount)
        combos_[static_cast<std::size_t>(id)]->setFocus();
}

void FrmOptFeatures::apply(const opt::OptEffects& fx) {
    // Only what fx carries is touched; unset optional effects leave their controls as they are.
    for (auto [selector, position] : fx.selectorPositions)
        combos_[selector]->setCurrentIndex(position);
    for (auto [box, on] : fx.checkValues) checks_[box]->setChecked(on);
    if (fx.voxTimeEnabled) combos_[opt::kVoxTimeSelector]->setEnabled(*fx.voxTimeEnabled);
    if (fx.functionBoxesEnabled)
        for (int b = opt::kFirstFunctionBox; b <= opt::kLastFunctionBox; ++b)
            checks_[b]->setEnabled(*fx.functionBoxesEnabled);
    // The callback may be unset; the visibility is then dropped.
    if (fx.switchColumnsVisible && onSwitchColumnsChanged)
        onSwitchColumnsChanged(*fx.switchColumnsVisible);
}

bool FrmOptFeatures::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on to the next control, as in the other editors.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Consuming the key keeps Enter from reaching the selector or check box itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hb
