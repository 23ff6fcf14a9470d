#pragma once
// Program > Program Several Radios: the window of a series of writes, the document written to
// radio after radio on one cable (link/series_job.h). It shows the file written, the Verify and
// Read information switches, the log file, a table with a row per radio that fills as the
// series runs, a bar for the radio being programmed and a status line, and Start and Stop. It
// decides nothing: the link side runs the series and tells it what to show.
//
// Stop, and closing the window, stop as the first Ctrl+C of the command line does: a radio
// being programmed is finished first, and the window closes once the series is over; while the
// series waits for a radio it ends at once.
#include <QDialog>
#include <QString>
#include <string>

#include "data/series_log.h"
#include "lang/text.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace hb {

// What Start asks for.
struct SeriesChoice {
    bool verify = false;
    bool readInfo = false;
    // The log file; empty: no log.
    std::string log;
};

// The link side, which runs the series the window shows.
class SeriesControl {
  public:
    virtual ~SeriesControl() = default;
    // Begins the series (its confirmation first); false when it did not begin.
    virtual bool startSeries(const SeriesChoice& choice) = 0;
    // Stops after the radio being programmed, or at once while none is.
    virtual void stopSeries() = 0;
    virtual bool seriesRunning() const = 0;
    virtual bool radioBeingProgrammed() const = 0;
};

class SeriesWindow : public QDialog {
    Q_OBJECT
  public:
    // file: the document written, as the window names it; verify: the switch's first state.
    SeriesWindow(SeriesControl& control, Lang lang, const QString& file, bool verify,
                 QWidget* parent = nullptr);

    // The window's own texts in lang: title, labels, columns, buttons and names. (What the
    // series told stays in the language it was told in.)
    void applyTexts(Lang lang);

    // What the link side tells as the series runs. status: the status line's new text.
    void seriesStarted(const std::string& status);
    void radioAnswered(int number);
    void radioFinished(int number, const SeriesLogEntry& entry, const std::string& status);
    void showProgress(int percent);
    // The series is over: the summary in the status line, or, when it never began (its
    // confirmation declined), the window as before Start.
    void seriesEnded(const std::string& status);

    QLineEdit* fileField() const { return file_; }
    QCheckBox* verifySwitch() const { return verify_; }
    QCheckBox* infoSwitch() const { return info_; }
    QLineEdit* logField() const { return log_; }
    QPushButton* chooseLogButton() const { return chooseLog_; }
    QTableWidget* table() const { return table_; }
    QProgressBar* bar() const { return bar_; }
    QLabel* statusLine() const { return status_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* closeButton() const { return close_; }

  public slots:
    // Escape and the Close button: as the window's close box.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void start();
    void stop();
    void chooseLog();
    // Stops the series for a close that must wait; true when the window may close now.
    bool mayClose();
    // Start, Stop and the choices enabled as the series' state allows.
    void showState();
    void setRow(int number, int column, const QString& text);

    SeriesControl& control_;
    Lang lang_;
    QLabel* fileLabel_;
    QLineEdit* file_;
    QCheckBox* verify_;
    QCheckBox* info_;
    QLabel* logLabel_;
    QLineEdit* log_;
    QPushButton* chooseLog_;
    QTableWidget* table_;
    QProgressBar* bar_;
    QLabel* status_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* close_;
    // Stop was pressed (or the window closed) during this series.
    bool stopping_ = false;
    bool closeWhenOver_ = false;
};

}  // namespace hb
