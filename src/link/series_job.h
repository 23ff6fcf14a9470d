#pragma once
// Programming radio after radio with one configuration, the cable staying on the port: for each
// radio the series waits until one answers, checks that it fits the configuration, reads its
// information when asked, writes (and checks the write when asked), reports what became of it
// and waits until it stops answering before it waits for the next one.
//
// The waiting is polling with the handshake the serial-settings search runs on each combination
// (handshake.h): the port is opened, "PROGRAM", the identification and its acknowledge go out,
// and the port is closed again, as the search ends a combination. A poll that goes unanswered
// means no radio (yet, or any more) and the next poll follows; the wait for each answer paces
// the polls. A port that does not open ends the series.
//
// Each radio's read and write run as transfer jobs (transfer_job.h) on the port the poll used,
// with no serial-settings search: the series answers their questions itself (the confirmation
// was asked once for the series; a lost radio is given up, and the radio has failed) and keeps
// their ends to itself, reporting each radio (act::SeriesRadio) and the end of the series
// (act::SeriesEnded) instead. Backups, progress and the check's outcome pass through.
//
// Sans-IO like the job: events come in as calls, actions go out, under the engine's contract.
#include <optional>
#include <vector>

#include "data/app_state.h"
#include "data/series_log.h"
#include "link/transfer_job.h"

namespace hb {

struct SeriesRequest {
    // What every radio gets: the configuration, its identity, the port and whether each write
    // is checked by reading it back (checkWrite).
    TransferRequest write;
    // Read each radio's information before its write: its serial number names the backup.
    bool readInfo = false;
    // Stop after this many radios; 0: until stopped.
    int count = 0;
    // The series was confirmed already (--yes); otherwise it asks ConfirmWrite once, first.
    bool confirmed = false;
};

// The series that writes the document: every radio gets the document as a save would write it,
// each backup named by that radio's own serial number, never by one the program read before.
// The rest of the request (check, information, count, confirmation) is the caller's.
SeriesRequest documentSeries(const AppState& app);

class SeriesJob {
  public:
    // The job each radio's transfers run on; the series drives it while the series runs.
    explicit SeriesJob(TransferJob& job) : job_(job) {}

    Actions start(SeriesRequest request);
    Actions onPortOpened(bool opened, OpenProblem problem = {});
    Actions onPortsListed(std::vector<PortInfo> ports);
    Actions onReceived(Bytes bytes);
    Actions onTimeout();
    Actions answer(Question question, Answer reply);
    // The user wants to stop: a radio being programmed is finished first and the series ends
    // after it; while the series waits for a radio it ends at once.
    Actions stop();

    bool active() const { return phase_ != Phase::Idle; }
    bool stopping() const { return stopping_; }
    // A radio's read or write runs.
    bool programming() const { return phase_ == Phase::Transfer; }
    const SeriesTally& tally() const { return tally_; }
    // The radio answering or last answered, from 1; 0 before the first.
    int number() const { return number_; }

  private:
    enum class Phase { Idle, Confirming, Polling, Transfer };

    void poll(Actions& out);
    void send(Step step, Actions& out);
    Actions pollEnded(bool answered);
    void arrived(Actions& out);
    // Refuses the radio that answered when it does not fit; true when it was refused.
    bool refused(bool writing, Actions& out);
    void startTransfer(LinkMode mode, Actions& out);
    // The job's actions with the series' answers and ends in place of its own.
    Actions fromJob(Actions actions);
    void transferEnded(const act::Finished& finish, Actions& out);
    void radioOver(Actions& out);
    void end(Actions& out);

    TransferJob& job_;
    SeriesRequest request_;
    Phase phase_ = Phase::Idle;
    bool stopping_ = false;
    SeriesTally tally_;
    int number_ = 0;
    // Polling: for a radio to arrive, or for the one just programmed to leave.
    bool awaitingDeparture_ = false;
    bool awaitingPort_ = false;
    Step step_ = Step::None;
    RadioIdent ident_;
    // The radio being programmed, and what its transfers found so far.
    act::SeriesRadio radio_;
    std::optional<act::WriteChecked> check_;
    // A transfer's end, acted on once the rest of its actions (its port closed) are out.
    std::optional<act::Finished> ended_;
};

}  // namespace hb
