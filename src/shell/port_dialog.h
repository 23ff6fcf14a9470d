#pragma once
// FrmComSet: the modal port dialog. It lists the serial ports the system reports, reads the
// list again every second (so an adapter plugged in meanwhile shows up), and keeps the user's
// choice while its port is listed. Below the list it shows what the system knows of the chosen
// port's adapter. OK stores the chosen port and its adapter in memory and in the settings file;
// handshaking and stop bits stay as they are.
#include <QDialog>
#include <QString>
#include <filesystem>

#include "data/app_state.h"
#include "link/link_io.h"
#include "link/ports.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace hb {

class PortDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kRefreshMs = 1000;

    PortDialog(Settings& settings, PortLister& ports, Lang lang, std::filesystem::path settingsFile,
               QWidget* parent = nullptr);

    // The once-a-second work of the refresh timer.
    void refresh();

    QComboBox* portList() const { return list_; }
    // The adapter's description, maker, USB id and serial number, one per line.
    QLabel* details() const { return details_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QTimer* refreshTimer() const { return timer_; }
    // The selected entry, empty when nothing is selected.
    QString selectedPort() const;

  public slots:
    void accept() override;

  protected:
    void done(int result) override;

  private:
    // Puts the model's entries and selection into the list control.
    void showModel();
    void showDetails();

    Settings& settings_;
    PortLister& ports_;
    std::filesystem::path settingsFile_;
    PortDialogModel model_;
    Lang lang_;
    QLabel* label_;
    QComboBox* list_;
    QLabel* details_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QTimer* timer_;
};

}  // namespace hb
