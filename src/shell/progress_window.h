#pragma once
// FrmProgress: the modal window of a read or a write. It shows the caption of the transfer,
// "Completion percentage:" with the percentage to its right, and a bar. It has no buttons and
// cannot be closed by the user: the transfer's finish takes it down.
#include <QDialog>
#include <QString>
#include <string>

#include "lang/text.h"

class QLabel;
class QProgressBar;

namespace hb {

class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    // reading picks the caption: "Read data from radio" or "Write data to radio".
    ProgressWindow(Lang lang, bool reading, QWidget* parent = nullptr);

    // The bar and the percentage label ("42%"); values are kept within 0-100.
    void setProgress(int percent);
    // The caption, replaced while the serial settings are searched.
    void setCaption(const std::string& caption);
    std::string caption() const;

    // Takes the window down; from now on it may close.
    void finish();

    int progress() const;
    QString percentText() const;
    QLabel* completionLabel() const { return completion_; }
    QLabel* percentLabel() const { return percent_; }
    QProgressBar* bar() const { return bar_; }

  public slots:
    // Escape and the window's close box do nothing while the transfer runs.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* completion_;
    QLabel* percent_;
    QProgressBar* bar_;
    bool finished_ = false;
};

}  // namespace hb
