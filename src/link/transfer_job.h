#pragma once
// One transfer as the user asks for it: the engine's exchange with what the program does around
// it. Every face runs its transfers through a job, which decides
// - where the port is: the remembered adapter is looked for under another device name first;
// - what is kept: what a write is about to send, and what a read brought, as backups;
// - which adapter to remember when the serial-settings search finds a port;
// - whether a write is checked: a read that follows it compares what the radio holds with
//   what was sent;
// - what the transfer hands back to the program's state, in its Finished, which the face that
//   owns that state applies (applyTransferResult).
//
// Like the engine it does no input or output: events come in as calls, actions go out, and it
// never needs an answer at once: a face that hears of the user's reply later passes it to
// answer() then. The actions of the engine pass through, joined by KeepBackup, UsePort and
// WriteChecked; the engine's contract holds for every list it returns.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/model.h"
#include "data/radio_data.h"
#include "data/radio_info.h"
#include "data/state_parts.h"
#include "lang/text.h"
#include "link/engine.h"
#include "link/radio_info_area.h"

namespace hb {

// What the program asks of a transfer, and what it knows when the transfer starts.
struct TransferRequest {
    LinkMode mode = LinkMode::Idle;
    // The stored port and line settings, with the adapter remembered behind the port.
    Settings settings;
    // The configuration and its identity: a write sends them, backups keep them, and the
    // identification check compares the radio with them.
    RadioData record;
    ModelIdentity id;
    VersionTable versions;
    // The radio's serial number that backups are named by; empty when not known.
    std::string serialNo;
    // A port named for this run (--port, --demo): no serial-settings search, and the
    // remembered adapter is not looked for under another name.
    bool portNamed = false;
    // Read the radio back after a successful write and compare.
    bool checkWrite = false;
};

class TransferJob {
  public:
    // Starts the transfer; ignored while one runs.
    Actions start(TransferRequest request);
    // The events of the engine (engine.h), and the port list asked for by ListPorts.
    Actions onPortOpened(bool opened, OpenProblem problem = {});
    Actions onPortsListed(std::vector<PortInfo> ports);
    Actions onReceived(Bytes bytes);
    Actions onTimeout();
    Actions answer(Question question, Answer reply);
    // Whether a successful write is checked; may change until the write ends (the check box of
    // the write confirmation).
    void setCheckWrite(bool check) { request_.checkWrite = check; }

    // From start to the last Finished, the check after a write included.
    bool active() const { return phase_ != Phase::Idle; }
    // The last transfer finished successfully, the check after a write included.
    bool succeeded() const { return succeeded_; }
    const TransferRequest& request() const { return request_; }
    const TransferEngine& engine() const { return engine_; }

  private:
    enum class Phase { Idle, Following, Transfer, Checking };

    Actions startEngine();
    // The engine's actions with the policy's joined in.
    Actions policy(Actions actions);
    void policy(Action action, Actions& out);
    void finished(act::Finished finish, Actions& out);
    void checked(const act::Finished& readBack, Actions& out);
    act::KeepBackup backup(std::string kind) const;

    TransferRequest request_;
    Phase phase_ = Phase::Idle;
    TransferEngine engine_;
    bool succeeded_ = false;
    // The device of the last port opened, and the ports of the last list.
    std::string device_;
    std::vector<PortInfo> ports_;
    // A write that was confirmed: the record as it packed it, and the image it sent.
    std::shared_ptr<const RadioData> written_;
    RadioImage sent_{};
    // The end of a write being checked, handed on once the check is told.
    std::optional<act::Finished> writeEnd_;
    // The read-back waits for the write's last actions (its port closed).
    bool checkDue_ = false;
};

// Applies what a finished transfer hands back to the configuration: the radio's firmware as the
// data version, a version answer as FirmVer, the record as a confirmed write packed it, and a
// successful read. True when the record now holds what a read brought.
bool applyToRecord(const act::Finished& finish, RadioData& record, ModelIdentity& id);
// The same, to the program's state: after a read the document is the radio's, under no file
// yet ("new.dat"); a radio-information read fills the fields, decoded in the code page of lang.
void applyTransferResult(const act::Finished& finish, Document& doc, ModelIdentity& id,
                         RadioInfo& info, Lang lang, const CodePageDecoder& decoder);
// The settings the search found, with their adapter, into the program's settings.
void applyFoundSettings(const act::SaveSettings& found, Settings& settings);

}  // namespace hb
