#pragma once
// FrmSetLanguage: the modal dialog that picks the interface language and stores the choice in
// the settings file. The main window applies a change when it becomes active again.
#include <QDialog>
#include <filesystem>

#include "data/app_state.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace hb {

class LanguageDialog : public QDialog {
    Q_OBJECT

  public:
    LanguageDialog(LanguageState& language, std::filesystem::path settingsFile,
                   QWidget* parent = nullptr);

    QComboBox* list() const { return list_; }
    QLabel* label() const { return label_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void confirm();

    LanguageState& language_;
    std::filesystem::path settingsFile_;
    QComboBox* list_;
    QLabel* label_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace hb
