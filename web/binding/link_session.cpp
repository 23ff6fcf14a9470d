/*
 * Turns the core transfer job's actions into plain JavaScript objects for the page, and feeds the
 * page's replies back into the job. Each entry point (start, portOpened, portsListed, received,
 * timeout, answer) passes its event to job_ and sends the actions that come back through carryOut.
 * carryOut visits each action in turn. Port and send actions become {kind, ...} objects pushed in
 * order, and questions and notices become message boxes in the app's language. Actions such as
 * SaveSettings, UsePort and KeepBackup change the settings or the backups at once. A finished
 * transfer updates the document through applyTransferResult and the host callbacks. writeBackup_
 * is filled when a write backup is kept and cleared when a job starts.
 */
#include "link_session.h"

#include <ctime>

#include "data/document.h"
#include "data/handover.h"
#include "data/settings_file.h"
#include "lang/doctor_texts.h"
#include "link/ports.h"
#include "link/transfer_words.h"
#include "link/write_check.h"
#include "wire.h"

namespace hb::web {

namespace {

// The backups live in the page's persistent folder (kept in the browser's storage).
constexpr const char* kBackupsFolder = "/persist/backups";

// Gives the BackupShelf its clock in local wall-clock time. Year and month are shifted to calendar
// values because tm_year counts from 1900 and tm_mon from 0, so a tm_year of 125 with a tm_mon of
// 0 becomes year 2025, month 1.
BackupTime now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// A FileLocker whose lock holds nothing: it returns a default FileLock for any path. Each settings
// write in this file passes a fresh one.
class PageLocker : public FileLocker {
  public:
    std::unique_ptr<FileLock> lock(const std::filesystem::path&) const override {
        return std::make_unique<FileLock>();
    }
};

// box looks up the name of a Buttons or Icon value by its position, so these lists follow the
// order of those enums.
const char* const kButtonNames[] = {"Ok", "OkCancel", "YesNo", "YesNoCancel", "RetryCancel"};
const char* const kIconNames[] = {"None", "Information", "Warning", "Question", "Error"};

// Builds a message-box object for the page: kind ("ask" or "tell" in this file), text, detail, and
// the buttons and icon as names. For example, a Buttons value of 1 gives "OkCancel".
val box(const char* kind, const MessageText& words) {
    val o = val::object();
    o.set("kind", kind);
    o.set("text", words.text);
    o.set("buttons", kButtonNames[static_cast<int>(words.buttons)]);
    o.set("icon", kIconNames[static_cast<int>(words.icon)]);
    o.set("detail", words.detail);
    return o;
}

// The bare {kind} object every page action starts from; callers add their own fields after it.
val action(const char* kind) {
    val o = val::object();
    o.set("kind", kind);
    return o;
}

}  // namespace

// Passes the bytes to the page's decode function through bytesToJs and reads its JavaScript result
// back as a std::string.
std::string JsCodePageDecoder::toUtf8(std::string_view bytes, int codePage) const {
    return decode_(bytesToJs(bytes), codePage).as<std::string>();
}

LinkSession::LinkSession(AppState& app, ReplayPrompter& prompter, ProcessLauncher& launcher,
                         LinkHost host)
    : app_(app),
      prompter_(prompter),
      launcher_(launcher),
      host_(std::move(host)),
      backups_(kBackupsFolder, now) {}

// Uses the page's decoder once setDecoder has supplied one, and the built-in decoder before that.
const CodePageDecoder& LinkSession::decoder() const {
    if (decoder_) return *decoder_;
    return builtInDecoder_;
}

// Only one job runs at a time, so a start while a job is active returns an empty action list. The
// int mode is taken as a LinkMode value. The request carries the radio's serial number only after
// radio information has been read, and an empty string otherwise.
val LinkSession::start(int mode) {
    if (job_.active()) return val::array();
    const auto linkMode = static_cast<LinkMode>(mode);
    // The value still being typed in an editor belongs to what is written.
    if (linkMode == LinkMode::Write) host_.commitEdits();
    // Cleared so that a message from this job never names the backup of an earlier write.
    writeBackup_.clear();
    TransferRequest request{
        linkMode, app_.settings, app_.doc.CurData,
        app_.id,  app_.versions, app_.radioInfoRead ? app_.radioInfo.RiSerialNo : std::string()};
    // The browser hands over the one port the user chose: the search stays on it (portsListed),
    // and there is no other device name to look for the adapter under.
    return carryOut(job_.start(std::move(request)));
}

// On success the job continues at once. On failure the browser's reason goes into an OpenProblem,
// and any kind other than "gone" leaves the device unknown.
val LinkSession::portOpened(bool opened, const std::string& reason, const std::string& kind) {
    if (opened) return carryOut(job_.onPortOpened(true));
    OpenProblem problem;
    problem.reason = reason;
    // A port that went away has the doctor say so; for the rest the browser's words serve.
    if (kind == "gone") {
        problem.device.known = true;
        problem.device.exists = false;
    }
    return carryOut(job_.onPortOpened(false, std::move(problem)));
}

val LinkSession::portsListed(const std::vector<std::string>& ports) {
    // Each name becomes a PortInfo with only its name set, so the job learns nothing else about
    // the ports.
    std::vector<PortInfo> listed;
    for (const std::string& name : ports) listed.push_back(PortInfo{.name = name});
    return carryOut(job_.onPortsListed(std::move(listed)));
}

val LinkSession::received(const std::vector<std::uint8_t>& bytes) {
    return carryOut(job_.onReceived(bytes));
}

val LinkSession::timeout() {
    return carryOut(job_.onTimeout());
}

val LinkSession::answer(int question, Answer reply, bool checked) {
    const auto asked = static_cast<Question>(question);
    if (asked == Question::ConfirmWrite) {
        // The write confirmation offers the check after the write; the choice is kept.
        if (checked != app_.settings.VerifyAfterWrite) {
            app_.settings.VerifyAfterWrite = checked;
            writeVerifyAfterWrite(host_.settingsPath(), checked, PageLocker());
        }
        job_.setCheckWrite(checked);
    }
    // setCheckWrite runs before answer, so the job already holds the check choice when the
    // confirmation lets the write go on.
    return carryOut(job_.answer(asked, reply));
}

void LinkSession::choosePort(const std::string& device, const std::string& usbId) {
    app_.settings.PortDevice = device;
    // The adapter is reset to its defaults before the USB id is stored, so no field of an earlier
    // adapter remains. The choice is written to the settings file at once.
    app_.settings.Adapter = {};
    app_.settings.Adapter.usbId = usbId;
    writePortChoice(host_.settingsPath(), app_.settings, PageLocker());
}

val LinkSession::backups() const {
    val out = val::array();
    // Builds one {name, path} object per backup in the order backups_.list() gives; name is the
    // file name alone, and path is the full path.
    for (const std::filesystem::path& path : backups_.list()) {
        val entry = val::object();
        entry.set("name", path.filename().string());
        entry.set("path", path.string());
        out.call<void>("push", entry);
    }
    return out;
}

// Converts all the actions, in order, into one array. Actions that only change state push nothing,
// so the array can be shorter than the list, or even empty.
val LinkSession::carryOut(Actions actions) {
    val out = val::array();
    for (const Action& a : actions) carryOut(a, out);
    return out;
}

void LinkSession::carryOut(const Action& a, val& out) {
    const Lang lang = app_.lang();
    // The identity is the one in the job's request, so messages name the model the transfer is
    // for, not whatever identity the app holds later.
    const ModelIdentity& ours = job_.request().id;
    std::visit(
        Overloaded{
            [&](const act::OpenPort& open) {
                val o = action("open");
                o.set("device", open.settings.device);
                o.set("handshaking", open.settings.handshaking);
                o.set("stopBits", open.settings.stopBits);
                out.call<void>("push", o);
            },
            [&](const act::ClosePort&) { out.call<void>("push", action("close")); },
            [&](const act::ListPorts&) { out.call<void>("push", action("listPorts")); },
            [&](const act::Send& send) {
                val o = action("send");
                // The frame's bytes are viewed as chars without copying, only to pass them to
                // bytesToJs. answerLength and waitMs go with the frame to the page.
                o.set("frame",
                      bytesToJs(std::string_view(reinterpret_cast<const char*>(send.frame.data()),
                                                 send.frame.size())));
                o.set("answerLength", send.answerLength);
                o.set("waitMs", send.waitMs);
                out.call<void>("push", o);
            },
            [&](const act::Ask& ask) {
                // Questions are worded with writeBackup_, so a write stopped midway can name its
                // backup. ConfirmWrite also carries the checkbox label and the current
                // VerifyAfterWrite, which return through answer.
                val o = box("ask", questionText(ask, ours, lang, writeBackup_));
                o.set("question", static_cast<int>(ask.question));
                if (ask.question == Question::ConfirmWrite) {
                    o.set("checkLabel", doctor::CheckWriteLabel.str(lang));
                    o.set("checked", app_.settings.VerifyAfterWrite);
                }
                out.call<void>("push", o);
            },
            [&](const act::Tell& tell) {
                out.call<void>("push", box("tell", noticeText(tell, ours, lang)));
            },
            [&](const act::OpenProgress&) {
                val o = action("openProgress");
                o.set("caption", captionText(false, job_.engine().mode(), lang));
                out.call<void>("push", o);
            },
            [&](const act::Progress& p) {
                val o = action("progress");
                o.set("percent", p.percent);
                out.call<void>("push", o);
            },
            [&](const act::Caption& c) {
                val o = action("caption");
                o.set("caption", captionText(c.searching, job_.engine().mode(), lang));
                out.call<void>("push", o);
            },
            [&](const act::CloseProgress&) { out.call<void>("push", action("closeProgress")); },
            [&](const act::SaveSettings& found) {
                // Settings found during a search are applied and written to the settings file
                // immediately; nothing is pushed for the page.
                applyFoundSettings(found, app_.settings);
                writeCommSettings(host_.settingsPath(), app_.settings, PageLocker());
            },
            [&](const act::UsePort& use) { assignPort(app_.settings, use.device); },
            [&](const act::KeepBackup& backup) { keep(backup, out); },
            [&](const act::StartMatchingSoftware& s) {
                // Starts the matching software for the radio's data version through the launcher;
                // the page gets no action for it.
                startMatchingSoftware(app_, prompter_, launcher_, s.dataVersion, "hb7210", {});
            },
            [&](const act::WriteChecked& check) {
                out.call<void>("push",
                               box("tell", writeCheckWords(check.readBack, check.differences, lang)));
            },
            [&](const act::Finished& f) { finished(f, out); },
            // The page writes one radio at a time; only a series job sends these.
            [](const act::SeriesRadio&) {},
            [](const act::SeriesEnded&) {},
        },
        a);
}

void LinkSession::keep(const act::KeepBackup& backup, val& out) {
    FileFailure why;
    const auto kept = backups_.keep(backup.kind, backup.model, backup.serial, backup.bytes, &why);
    // A kept backup pushes backupKept, and a write backup's path is also remembered for later
    // messages. A failure instead pushes a warning whose detail describes the failure with the
    // backup folder's path.
    if (kept) {
        if (backup.kind == "write") writeBackup_ = *kept;
        out.call<void>("push", action("backupKept"));
        return;
    }
    const Lang lang = app_.lang();
    out.call<void>("push", box("tell", {doctor::BackupNotKept.str(lang), Buttons::Ok, Icon::Warning,
                                        describeFailure(why, backups_.folder().string(), lang)}));
}

void LinkSession::finished(const act::Finished& finish, val& out) {
    // read holds only for a successful read. A failed read, or any other mode, neither closes the
    // windows nor calls documentFromRadio.
    const bool read = finish.ok() && finish.mode == LinkMode::Read;
    // Editors close before the record is replaced, so an edit they commit on closing comes
    // first and is then overwritten by what the radio holds.
    if (read) host_.closeChildWindows();
    // Runs for every finish, successful or not; it decodes radio-information text with decoder(),
    // so the page's TextDecoder is used once it has been set.
    applyTransferResult(finish, app_.doc, app_.id, app_.radioInfo, app_.lang(), decoder());
    if (read) host_.documentFromRadio();
    // From now on the radio information can be printed.
    if (finish.ok() && finish.mode == LinkMode::RadioInfo) app_.radioInfoRead = true;
    // The page gets the mode as its number together with the ok flag.
    val o = action("finished");
    o.set("mode", static_cast<int>(finish.mode));
    o.set("ok", finish.ok());
    out.call<void>("push", o);
}

}  // namespace hb::web
