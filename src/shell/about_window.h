#pragma once
// The about window: frmAbout in Chinese, with its system-information button, and FrmAbout2 in
// English. Both show the program title and its version.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "data/handover.h"
#include "data/prompter.h"
#include "lang/text.h"

class QLabel;
class QPushButton;

namespace hb {

// "7.0.1": the program's major, minor and revision numbers.
QString programVersionText();

class AboutWindow : public QDialog {
    Q_OBJECT

  public:
    AboutWindow(Lang lang, Prompter& prompter, ProcessLauncher& launcher,
                std::function<std::optional<std::string>()> findSystemInfo,
                QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* versionLabel() const { return version_; }
    QPushButton* okButton() const { return ok_; }
    // Only the Chinese window has one; nullptr in the English window.
    QPushButton* sysInfoButton() const { return sysInfo_; }

    // Starts the system-information program, or says that there is none.
    void showSystemInfo();

  private:
    Lang lang_;
    Prompter& prompter_;
    ProcessLauncher& launcher_;
    std::function<std::optional<std::string>()> findSystemInfo_;
    QLabel* title_;
    QLabel* version_;
    QPushButton* ok_;
    QPushButton* sysInfo_ = nullptr;
};

}  // namespace hb
