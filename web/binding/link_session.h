#pragma once
// The radio for the web page: the core's transfer job, whose actions the page carries out on
// Web Serial and a timer, and whose questions and notices it shows in the words of the core.
// It does what the desktop program's link driver does with the job's actions, except that the
// page's dialogs answer later: a list of actions goes to the page, and the page's reply (a port
// opened, bytes, a timeout, a button) comes back as the next call.
#include <emscripten/val.h>

#include <functional>
#include <optional>
#include <string>

#include "data/app_state.h"
#include "data/backups.h"
#include "data/handover.h"
#include "link/radio_info_area.h"
#include "link/transfer_actions.h"
#include "link/transfer_job.h"
#include "replay_prompter.h"

namespace hb::web {

using emscripten::val;

// The decoder of the radio-information fields: the browser's TextDecoder (CP936, CP1252).
class JsCodePageDecoder : public CodePageDecoder {
  public:
    explicit JsCodePageDecoder(val decode) : decode_(std::move(decode)) {}
    std::string toUtf8(std::string_view bytes, int codePage) const override;

  private:
    val decode_;
};

// What the link needs of the session: the windows around a read, and the settings file.
struct LinkHost {
    std::function<void()> commitEdits;
    std::function<void()> closeChildWindows;
    // A read replaced the document: a fresh history, the channel table on the radio's data.
    std::function<void()> documentFromRadio;
    std::function<std::filesystem::path()> settingsPath;
};

class LinkSession {
  public:
    LinkSession(AppState& app, ReplayPrompter& prompter, ProcessLauncher& launcher, LinkHost host);

    void setDecoder(val decode) { decoder_.emplace(std::move(decode)); }

    // Each returns the actions for the page to carry out, in order; only the last waits.
    val start(int mode);
    val portOpened(bool opened, const std::string& reason, const std::string& kind);
    val portsListed(const std::vector<std::string>& ports);
    val received(const std::vector<std::uint8_t>& bytes);
    val timeout();
    val answer(int question, Answer reply, bool checked);

    // The port the user chose in the browser: its name in messages, and the adapter's USB id.
    void choosePort(const std::string& device, const std::string& usbId);
    // The backups, newest first: {name, path}.
    val backups() const;
    bool active() const { return job_.active(); }

  private:
    val carryOut(Actions actions);
    void carryOut(const Action& action, val& out);
    void keep(const act::KeepBackup& backup, val& out);
    void finished(const act::Finished& finish, val& out);
    const CodePageDecoder& decoder() const;

    AppState& app_;
    ReplayPrompter& prompter_;
    ProcessLauncher& launcher_;
    LinkHost host_;
    TransferJob job_;
    BackupShelf backups_;
    std::optional<JsCodePageDecoder> decoder_;
    BuiltInCodePageDecoder builtInDecoder_;
    // The backup of the write under way, which the message of a write stopped midway names.
    std::string writeBackup_;
};

}  // namespace hb::web
