#pragma once
// Fill Channels: a range of the group on show filled from a start frequency and a step, with a
// TX offset and the tones and switches every channel gets. The preview lists every channel the
// fill would write and says why it cannot apply; Apply is possible only when it can. The rules
// are the core's (data/channel_fill.h).
#include <QDialog>
#include <array>

#include "data/app_state.h"
#include "data/channel_fill.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace hb {

class FillDialog : public QDialog {
    Q_OBJECT
  public:
    FillDialog(const AppState& app, int group, const FillRequest& proposed,
               QWidget* parent = nullptr);

    FillRequest request() const;

    QSpinBox* firstBox() const { return first_; }
    QSpinBox* lastBox() const { return last_; }
    QLineEdit* startBox() const { return start_; }
    QLineEdit* stepBox() const { return step_; }
    QLineEdit* offsetBox() const { return offset_; }
    QComboBox* decodeBox() const { return decode_; }
    QComboBox* encodeBox() const { return encode_; }
    // BUSY to RB, 0..5.
    QComboBox* switchBox(int i) const { return switches_.at(static_cast<std::size_t>(i)); }
    QComboBox* scanBox() const { return scan_; }
    QTableWidget* preview() const { return preview_; }
    QLabel* problemLabel() const { return problem_; }
    QPushButton* applyButton() const { return apply_; }

  private:
    void updatePreview();

    const AppState& app_;
    int group_;
    QSpinBox* first_ = nullptr;
    QSpinBox* last_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* step_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QComboBox* decode_ = nullptr;
    QComboBox* encode_ = nullptr;
    std::array<QComboBox*, 6> switches_{};
    QComboBox* scan_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace hb
