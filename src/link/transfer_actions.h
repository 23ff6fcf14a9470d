#pragma once
// What the transfer engine and the transfer job tell their driver to do, as plain values, and
// what they report when something goes wrong. Neither touches a port, a timer, a file or a
// window; the driver of each face (link_driver.h) carries these actions out and turns
// questions, notices and failures into words, once, at the edge.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/bytes.h"
#include "data/radio_data.h"
#include "data/series_log.h"
#include "data/state_parts.h"
#include "link/frames.h"
#include "link/image_layout.h"
#include "link/link_io.h"
#include "link/port_facts.h"
#include "link/radio_ident.h"

namespace hb {

enum class LinkMode : int { Idle = 0, Read = 1, Write = 2, RadioInfo = 3, Search = 9 };

// Where a transfer stands: the frame last sent and the answer awaited.
enum class Step {
    None,      // no exchange yet
    Program,   // "PROGRAM" sent, acknowledge awaited
    Identify,  // identify sent, identification awaited
    IdentAck,  // the PC acknowledged the identification; the radio's acknowledge awaited
    Block,     // a block request (read) or a block (write) sent
    BlockAck,  // the PC acknowledged a data block; the radio's acknowledge awaited
    End,       // end frame sent after the last block; success follows
    Refused,   // end frame sent after a refused identification; failure follows
    Count,     // the number of steps: tables indexed by step have this many rows
};

// How long the engine waits for each answer.
inline constexpr int kAnswerWaitMs = 300;

// Questions put to the user; the reply comes back through TransferEngine::answer.
enum class Question {
    ConfirmRead,           // OK or Cancel before a read
    ConfirmWrite,          // OK or Cancel before a write
    RestartTransfer,       // a read or write lost the radio: OK starts again, Cancel gives up
    RetryRadioInfo,        // a radio-information read lost the radio: Retry or Cancel
    StartMatchingVersion,  // the radio's firmware needs another program version: Yes or No
    Count,                 // the number of questions
};

// Messages that need no decision (one OK button).
enum class Notice {
    CannotOpenPort,
    ModelMismatch,
    BandMismatch,
    ReadCompleted,
    WriteCompleted,
    // Told by the driver from the policy's actions: the outcome of a read-back after a write
    // (act::WriteChecked) and a backup that could not be kept (act::KeepBackup); and by the
    // driver itself, a serial trace that could not be written to the end.
    Verified,
    VerifyFailed,
    BackupNotKept,
    TraceLost,
};

// What the system said when a port would not open.
struct OpenProblem {
    std::string reason;  // the system's words
    DeviceFacts device;
    // The ports listed now, where the transfer job looks for the remembered adapter.
    std::vector<PortInfo> ports;
    // The adapter remembered in the settings, when it is listed under another device name.
    std::string adapterNowAt;
};

enum class FailureKind {
    PortNotOpened,  // the port did not open; reason holds the system's words
    NoAnswer,       // nothing came back for the request of the step
    WrongAnswer,    // bytes came back but fit no answer awaited; firstBytes holds them
    Refused,        // the identification check refused the radio; refusal says why
    Cancelled,      // the user declined the confirmation
};

// What went wrong, with what the engine knew at that moment.
struct Failure {
    FailureKind kind = FailureKind::NoAnswer;
    LinkMode mode = LinkMode::Idle;  // the transfer: read, write or radio information
    Step step = Step::None;
    int address = -1;  // the block asked for or sent, in the block steps
    std::string device;
    std::string reason;                    // PortNotOpened
    DeviceFacts facts;                     // PortNotOpened: what the system tells of the device
    std::string adapterNowAt;              // PortNotOpened: see OpenProblem
    std::vector<std::uint8_t> firstBytes;  // WrongAnswer: the first bytes of the answer
    Refusal refusal = Refusal::None;       // Refused
    bool searched = false;  // the stored settings failed and the search found no radio either

    // A write that lost the radio after at least one block went in: the radio now holds a
    // partly written configuration.
    bool stoppedMidWrite() const;
    // Lost at a block after the transfer's first one, which means that blocks had come through.
    bool afterGoodBlocks() const;
};

// A field the radio holds otherwise than a write sent it, as the check after the write finds
// it: the record's field name and display values (those of record_diff.h) and the address of
// its first differing byte. Bytes that change nothing the record reads are named by the image
// field they lie in, with their bytes in hexadecimal as the values.
struct WriteDifference {
    std::string field;
    std::optional<std::string> sent;
    std::optional<std::string> held;
    int address = 0;
    bool operator==(const WriteDifference&) const = default;
};

namespace act {
// Open the port (closing it first when open); reply with onPortOpened, and when it does not
// open with what the system tells of it (OpenProblem), unless quiet.
struct OpenPort {
    SerialSettings settings;
    // A port tried by the serial-settings search, which needs no reasons.
    bool quiet = false;
};
struct ClosePort {};
// List the system's serial ports with what it tells of their adapters; reply with
// onPortsListed.
struct ListPorts {};
// Start the wait for the answer (replacing any earlier one), then send the frame on the link
// (SerialLink::send), which hands over what arrives once answerLength bytes are there.
struct Send {
    Frame frame;
    int answerLength = 1;
    int waitMs = kAnswerWaitMs;
};
// Ask the user; reply with answer().
struct Ask {
    Question question;
    std::optional<Failure> failure;  // RestartTransfer, RetryRadioInfo: why the link was lost
    RadioIdent radio;                // StartMatchingVersion: what the radio said
};
struct Tell {
    Notice notice;
    std::optional<Failure> failure;  // CannotOpenPort
    RadioIdent radio;                // ModelMismatch
};
// A read or write has begun: show its progress at 0 under the caption of the transfer.
struct OpenProgress {};
struct Progress {
    int percent = 0;
};
// The caption of the progress: the search's while it runs, the transfer's otherwise.
struct Caption {
    bool searching = false;
};
struct CloseProgress {};
// The settings the search found: the program's settings take them, with the adapter on that
// port, and the settings file keeps them.
struct SaveSettings {
    SerialSettings settings;
    AdapterId adapter;
};
// The remembered adapter is listed under another device name: the transfer opens that one, and
// the program's settings take it as their port, in memory only.
struct UsePort {
    std::string device;
};
// Keep the bytes of a data file as a backup of a transfer ("read" or "write"; BackupShelf).
struct KeepBackup {
    std::string kind;
    std::string model;
    std::string serial;
    std::vector<std::uint8_t> bytes;
};
// The read that checks a write is over: readBack false when the radio could not be read back;
// otherwise the fields that differ from what was sent, none when it holds what was written.
struct WriteChecked {
    bool readBack = false;
    std::vector<WriteDifference> differences;
};
// The user chose to start the program version that suits this data version.
struct StartMatchingSoftware {
    std::string dataVersion;
};
// The transfer is over, with what it hands back to the program's state (applyTransferResult).
struct Finished {
    LinkMode mode = LinkMode::Idle;
    std::optional<Failure> failure;
    // The radio's identification, when one came: its firmware version is the data version.
    std::optional<RadioIdent> radio;
    // The text of a version answer, when one came: the record's FirmVer.
    std::optional<std::string> versionText;
    // A read or radio-information read that succeeded: the image read.
    std::shared_ptr<const RadioImage> image;
    // A write that was confirmed: the record as packed, its frequency texts and message lines
    // normalised as the radio holds them.
    std::shared_ptr<const RadioData> written;
    bool ok() const { return !failure; }
};
// A radio of a series (series_job.h): it answered (over false), or it is finished, with what
// became of it (over true).
struct SeriesRadio {
    int number = 0;  // in the series, from 1
    bool over = false;
    RadioIdent radio;
    // From the radio-information read, when it was asked for and succeeded.
    std::string serialNo;
    bool infoRead = false;
    SeriesResult result = SeriesResult::Done;
    // Why it was refused (Refused), or why its transfer failed (Failed).
    Refusal refusal = Refusal::None;
    std::optional<Failure> failure;
    // The write's check (Failed): the radio could not be read back, or the first field that
    // differs.
    bool readBack = true;
    std::optional<WriteDifference> difference;
};
// The series is over: every radio asked for is finished, or it was stopped.
struct SeriesEnded {
    SeriesTally tally;
};
}  // namespace act

using Action = std::variant<act::OpenPort, act::ClosePort, act::ListPorts, act::Send, act::Ask,
                            act::Tell, act::OpenProgress, act::Progress, act::Caption,
                            act::CloseProgress, act::SaveSettings, act::UsePort, act::KeepBackup,
                            act::StartMatchingSoftware, act::WriteChecked, act::Finished,
                            act::SeriesRadio, act::SeriesEnded>;
// In the order to carry them out. At most one action of a list waits for something (see
// waits), and it comes last.
using Actions = std::vector<Action>;

// Whether the action waits for something before the machine can go on: an answer of the radio
// or its wait running out (Send), a reply (Ask, OpenPort, ListPorts).
bool waits(const Action& action);
// The contract of every list of actions: no action but the last waits.
bool onlyLastWaits(const Actions& actions);

// Visits an Action with one lambda per kind.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// "0x1D60": a radio memory address as the messages and traces show it.
std::string hexAddress(int address);
// "50 52 4F": bytes in hexadecimal, two digits each, separated by spaces.
std::string hexBytes(Bytes bytes);

// One line per action or failure, for tests and traces: "send read 0x0040+64, 69 bytes within
// 300 ms", "ask RestartTransfer: no answer at Block 0x0040 on COM1".
std::string describe(const Action& action);
std::vector<std::string> describe(const Actions& actions);
std::string describe(const Failure& failure);
std::string_view stepName(Step step);
std::string_view modeName(LinkMode mode);

}  // namespace hb
