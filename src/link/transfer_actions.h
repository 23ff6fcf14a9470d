#pragma once
// What the transfer engine tells its driver to do, as plain values, and what it reports when
// something goes wrong. The engine never touches a port, a timer or a window; the driver of
// each face (link_driver.h) carries these actions out and turns questions, notices and
// failures into words, once, at the edge.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/bytes.h"
#include "link/frames.h"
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
};

// Messages that need no decision (one OK button).
enum class Notice {
    CannotOpenPort,
    ModelMismatch,
    BandMismatch,
    ReadCompleted,
    WriteCompleted,
    // Told by the driver rather than the engine: the outcome of a read-back after a write, a
    // backup that could not be kept, and a serial trace that could not be written to the end.
    Verified,
    VerifyFailed,
    BackupNotKept,
    TraceLost,
};

// What the system said when a port would not open.
struct OpenProblem {
    std::string reason;  // the system's words
    DeviceFacts device;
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
};

namespace act {
// Open the port (closing it first when open); reply with TransferEngine::onPortOpened.
struct OpenPort {
    SerialSettings settings;
};
struct ClosePort {};
// List the system's serial ports; reply with TransferEngine::onPortsListed.
struct ListPorts {};
// Start the wait for the answer (replacing any earlier one), hand over received bytes once
// answerLength are there, drop anything buffered, then write the frame.
struct Send {
    Frame frame;
    int answerLength = 1;
    int waitMs = kAnswerWaitMs;
};
// Ask the user; reply with TransferEngine::answer.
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
// The search stored the settings that worked in the program's settings: write them out.
struct SaveSettings {
    SerialSettings settings;
};
// The user chose to start the program version that suits this data version.
struct StartMatchingSoftware {
    std::string dataVersion;
};
// The transfer is over. On success the driver applies the result (a read replaces the
// document, a radio-information read fills the fields) between telling the face that the
// transfer is finishing and that it finished.
struct Finished {
    LinkMode mode = LinkMode::Idle;
    std::optional<Failure> failure;
    // A read that checks a write (TransferEngine::startReadBack): nothing is applied.
    bool readBack = false;
    bool ok() const { return !failure; }
};
}  // namespace act

using Action =
    std::variant<act::OpenPort, act::ClosePort, act::ListPorts, act::Send, act::Ask, act::Tell,
                 act::OpenProgress, act::Progress, act::Caption, act::CloseProgress,
                 act::SaveSettings, act::StartMatchingSoftware, act::Finished>;
// In the order to carry them out. At most one action of a list waits for something (a Send,
// or one that needs a reply), and it comes last.
using Actions = std::vector<Action>;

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
