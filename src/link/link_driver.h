#pragma once
// Carries a transfer job's actions out: on the serial port, the wait timer, the port list and
// the backup shelf, and on the face that serves the user (the desktop program's windows, the
// command line's terminal, a test), which answers questions at once with a button. It decides
// nothing: every action becomes a call, and what the call gives back goes to the job.
// Questions, notices and the job's findings reach the face in words. Shared by the desktop
// program and the command line; no Qt here, only the seams of link_io.h.
#include <string>
#include <string_view>

#include "data/backups.h"
#include "data/bytes.h"
#include "data/prompter.h"
#include "lang/text.h"
#include "link/link_io.h"
#include "link/link_trace.h"
#include "link/port_facts.h"
#include "link/series_job.h"
#include "link/transfer_actions.h"
#include "link/transfer_job.h"
#include "link/transfer_words.h"

namespace hb {

// What a face does for a transfer. ask, tell, lang and apply are required.
class LinkFace {
  public:
    virtual ~LinkFace() = default;
    // The interface language, asked whenever words are made.
    virtual Lang lang() const = 0;
    // Shows the question and returns the button pressed.
    virtual Answer ask(Question question, const MessageText& words) = 0;
    virtual void tell(Notice notice, const MessageText& words) = 0;
    // A read or write begins: its progress display comes up at 0%.
    virtual void openProgress(LinkMode /*mode*/) {}
    virtual void showProgress(int /*percent*/) {}
    virtual void showCaption(const std::string& /*caption*/) {}
    virtual void closeProgress() {}
    // The transfer is over: finishing, then apply, then finished, with the port that was open
    // still open. Apply gives the program's state what the transfer hands back
    // (applyTransferResult); before it, a read that succeeded closes the editors, so that an
    // edit they commit on closing does not overwrite what the radio holds.
    virtual void finishing(const act::Finished& /*finish*/) {}
    virtual void apply(const act::Finished& finish) = 0;
    virtual void finished(const act::Finished& /*finish*/) {}
    // The search found a radio with these settings: the program's settings take them
    // (applyFoundSettings) and the settings file keeps them.
    virtual void saveCommSettings(const act::SaveSettings& /*found*/) {}
    // The remembered adapter is now this device: the program's settings take it, in memory.
    virtual void usePort(const std::string& /*device*/) {}
    // The user chose to start the program version for this data version; that program is
    // started with the serial port closed, and this process ends when it starts.
    virtual void startMatchingSoftware(std::string_view /*dataVersion*/) {}
    // A radio of a series answered, or is finished (series_job.h); the series is over.
    virtual void seriesRadio(const act::SeriesRadio& /*radio*/) {}
    virtual void seriesEnded(const act::SeriesEnded& /*ended*/) {}
};

class LinkDriver {
  public:
    // Takes over link.onReceived and timer.onTimeout for as long as it lives.
    LinkDriver(SerialLink& link, OneShotTimer& timer, PortLister& ports, LinkFace& face);
    ~LinkDriver();
    LinkDriver(const LinkDriver&) = delete;
    LinkDriver& operator=(const LinkDriver&) = delete;

    // What the system tells of a port that would not open; nothing by default.
    void setSystemFacts(SystemFacts* facts);
    // Where every successful read and every write about to begin are kept; none by default.
    void setBackups(const BackupShelf* backups) { backups_ = backups; }
    // Where the serial trace goes (--trace FILE); none by default.
    void setTrace(LinkTrace* trace) { trace_ = trace; }

    // Starts a read, write or radio-information read; returns once it waits for the radio or
    // is over. Ignored while a transfer runs.
    void start(TransferRequest request);
    // Starts a series of radios (series_job.h); ignored while a transfer or series runs.
    void startSeries(SeriesRequest request);
    // The user wants the series to stop: after the radio being programmed, if one is. Asked
    // while the driver carries actions out (from the face), it takes effect once they are.
    void stopSeries();
    // Whether a successful write is checked by reading it back; see TransferJob::setCheckWrite.
    void setCheckWrite(bool check) { job_.setCheckWrite(check); }
    // A transfer runs: the job's, until the driver has carried out its last actions (the face
    // may still show the result, with the port open).
    bool active() const { return carrying_ || job_.active() || series_.active(); }
    // The last transfer finished successfully, the check after a write included.
    bool succeeded() const { return job_.succeeded(); }
    // Every list of actions carried out kept the contract that only its last action waits.
    bool contractKept() const { return contractKept_; }
    const TransferJob& job() const { return job_; }
    const TransferEngine& engine() const { return job_.engine(); }
    const SeriesJob& series() const { return series_; }
    // The backup of the write under way or last begun; empty when none was kept.
    const std::string& writeBackup() const { return writeBackup_; }

    // The serial port's bytes and the wait timer's end, as the seams deliver them. While the
    // driver is still carrying actions out (a message box runs its own event loop) they are
    // dropped: the job has not sent the frame they could answer yet, or waits for the user.
    void onReceived(Bytes bytes);
    void onTimeout();

  private:
    void carryOut(Actions actions);
    // One action; returns the job's reply when the action gives it something back.
    Actions carryOut(const Action& action);
    // The events of the port, the timer and the face, to the series while one runs.
    Actions portOpened(bool opened, OpenProblem problem = {});
    Actions answered(Question question, Answer reply);
    // Keeps a backup; one that cannot be kept is told and the transfer goes on.
    void keep(const act::KeepBackup& backup);
    // A serial trace that could not be written to the end is told once, as the transfer ends.
    void tellLostTrace();

    SerialLink& link_;
    OneShotTimer& timer_;
    PortLister& ports_;
    LinkFace& face_;
    NoSystemFacts noFacts_;
    SystemFacts* facts_ = &noFacts_;
    const BackupShelf* backups_ = nullptr;
    LinkTrace* trace_ = nullptr;
    // The backup of the write under way, which the message of a write stopped midway names.
    std::string writeBackup_;
    TransferJob job_;
    SeriesJob series_{job_};
    bool carrying_ = false;
    // stopSeries was asked while carrying actions out.
    bool stopDue_ = false;
    bool contractKept_ = true;
};

}  // namespace hb
