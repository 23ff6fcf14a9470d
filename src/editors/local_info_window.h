#pragma once
// FrmEmbMsg, shown as "Local Information": a child window of the main window that edits the two
// 32-character message lines of the record. Only ASCII can be typed; the clipboard keys, the
// context menu and pasting with the mouse are refused; Enter moves to the next control. A line
// is stored when its box loses the focus and when the window commits its edits.
#include <QWidget>
#include <array>

#include "data/app_state.h"
#include "data/edit_step.h"

class QLineEdit;
class QPushButton;

namespace hb {

class LocalInfoWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLineLength = 32;

    // Every line stored is one step for the recorder.
    explicit LocalInfoWindow(AppState& app, EditRecorder& recorder = noEditRecorder(),
                             QWidget* parent = nullptr);

    // Stores the box that has the focus and every box edited since it was last stored, as
    // before a write; closing the window does the same.
    void commitEdits();
    // Shows the lines the record holds now, dropping what was typed (after an undo).
    void reload();

    // Text1(0) for line 1, Text1(1) for line 2.
    QLineEdit* lineBox(int index) const { return boxes_[index]; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* helpButton() const { return help_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void store(int index);

    AppState& app_;
    EditRecorder& recorder_;
    std::array<QLineEdit*, 2> boxes_{};
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    bool shownBefore_ = false;
};

}  // namespace hb
