#pragma once
// The optional-features window: one drop-down list or check box per radio-wide setting, made
// from the table in data/option_features.h. Every change is stored into the document at once.
#include <QWidget>
#include <array>
#include <functional>

#include "data/app_state.h"
#include "data/edit_step.h"
#include "data/option_features.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace hb {

class FrmOptFeatures : public QWidget {
    Q_OBJECT
  public:
    // Every change goes to the recorder as one step.
    explicit FrmOptFeatures(AppState& app, EditRecorder& recorder = noEditRecorder(),
                            QWidget* parent = nullptr);

    // Rebuilds the lists and texts in the current language and shows the record's values.
    void ReShowData();
    // Gives the focus to a control as SaveOptFeat numbers it (selectors 0..27, check boxes from
    // 100).
    void focusControl(int id);

    // Called after "Single Change Data" was clicked, with whether the channel table's
    // per-channel function columns are to be shown. The main window applies it when the
    // channel table is the active window.
    std::function<void(bool visible)> onSwitchColumnsChanged;

    QComboBox* selector(int i) const { return combos_.at(i); }
    QLabel* label(int i) const { return labels_.at(i); }
    QCheckBox* checkBox(int i) const { return checks_.at(i); }
    QGroupBox* modeFrame() const { return modeFrame_; }
    QGroupBox* functionFrame() const { return functionFrame_; }
    QPushButton* closeButton() const { return close_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void applyTexts();
    void SaveOptFeat(int id, int value);
    void apply(const opt::OptEffects& fx);

    AppState& app_;
    EditRecorder& recorder_;
    std::array<QComboBox*, opt::kSelectorCount> combos_{};
    std::array<QLabel*, opt::kSelectorCount> labels_{};
    std::array<QCheckBox*, opt::kCheckCount> checks_{};
    QGroupBox* modeFrame_ = nullptr;
    QGroupBox* functionFrame_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace hb
