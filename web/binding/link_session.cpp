#include "link_session.h"

#include <ctime>

#include "data/document.h"
#include "data/handover.h"
#include "data/settings_file.h"
#include "lang/doctor_texts.h"
#include "link/image_layout.h"
#include "link/radio_ident.h"
#include "link/radio_image.h"
#include "link/transfer_words.h"
#include "link/write_check.h"
#include "wire.h"

namespace hb::web {

namespace {

// The backups live in the page's persistent folder (kept in the browser's storage).
constexpr const char* kBackupsFolder = "/persist/backups";

BackupTime now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

class PageLocker : public FileLocker {
  public:
    std::unique_ptr<FileLock> lock(const std::filesystem::path&) const override {
        return std::make_unique<FileLock>();
    }
};

const char* const kButtonNames[] = {"Ok", "OkCancel", "YesNo", "YesNoCancel", "RetryCancel"};
const char* const kIconNames[] = {"None", "Information", "Warning", "Question", "Error"};

val box(const char* kind, const MessageText& words) {
    val o = val::object();
    o.set("kind", kind);
    o.set("text", words.text);
    o.set("buttons", kButtonNames[static_cast<int>(words.buttons)]);
    o.set("icon", kIconNames[static_cast<int>(words.icon)]);
    o.set("detail", words.detail);
    return o;
}

val action(const char* kind) {
    val o = val::object();
    o.set("kind", kind);
    return o;
}

}  // namespace

std::string JsCodePageDecoder::toUtf8(std::string_view bytes, int codePage) const {
    return decode_(bytesToJs(bytes), codePage).as<std::string>();
}

LinkSession::LinkSession(AppState& app, ReplayPrompter& prompter, ProcessLauncher& launcher,
                         LinkHost host)
    : app_(app),
      prompter_(prompter),
      launcher_(launcher),
      host_(std::move(host)),
      engine_(app),
      backups_(kBackupsFolder, now) {}

const CodePageDecoder& LinkSession::decoder() const {
    if (decoder_) return *decoder_;
    return builtInDecoder_;
}

val LinkSession::start(int mode) {
    if (engine_.active()) return val::array();
    const auto linkMode = static_cast<LinkMode>(mode);
    // The value still being typed in an editor belongs to what is written.
    if (linkMode == LinkMode::Write) host_.commitEdits();
    checkFailed_ = false;
    writeKept_ = false;
    writeBackup_.clear();
    return carryOut(engine_.start(linkMode));
}

val LinkSession::portOpened(bool opened, const std::string& reason, const std::string& kind) {
    OpenProblem problem;
    problem.reason = reason;
    // A port that went away has the doctor say so; for the rest the browser's words serve.
    if (kind == "gone") {
        problem.device.known = true;
        problem.device.exists = false;
    }
    if (engine_.mode() == LinkMode::Search) return carryOut(engine_.onPortOpened(opened));
    return carryOut(engine_.onPortOpened(opened, problem));
}

val LinkSession::portsListed(const std::vector<std::string>& ports) {
    return carryOut(engine_.onPortsListed(ports));
}

val LinkSession::received(const std::vector<std::uint8_t>& bytes) {
    return carryOut(engine_.onReceived(bytes));
}

val LinkSession::timeout() {
    return carryOut(engine_.onTimeout());
}

val LinkSession::answer(int question, Answer reply, bool checked) {
    const auto asked = static_cast<Question>(question);
    if (asked == Question::ConfirmWrite) {
        // The write confirmation offers the check after the write; the choice is kept.
        if (checked != app_.settings.VerifyAfterWrite) {
            app_.settings.VerifyAfterWrite = checked;
            writeVerifyAfterWrite(host_.settingsPath(), checked, PageLocker());
        }
        checkWrite_ = checked;
    }
    return carryOut(engine_.answer(asked, reply));
}

void LinkSession::choosePort(const std::string& device, const std::string& usbId) {
    app_.settings.PortDevice = device;
    app_.settings.Adapter = {};
    app_.settings.Adapter.usbId = usbId;
    writePortChoice(host_.settingsPath(), app_.settings, PageLocker());
}

val LinkSession::backups() const {
    val out = val::array();
    for (const std::filesystem::path& path : backups_.list()) {
        val entry = val::object();
        entry.set("name", path.filename().string());
        entry.set("path", path.string());
        out.call<void>("push", entry);
    }
    return out;
}

val LinkSession::carryOut(Actions actions) {
    val out = val::array();
    for (const Action& a : actions) carryOut(a, out);
    // The write is over and its port closed: the read that checks it begins.
    if (checkDue_) {
        checkDue_ = false;
        Actions readBack = engine_.startReadBack();
        if (readBack.empty()) {
            endWriteCheck(false, out);
        } else {
            for (const Action& a : readBack) carryOut(a, out);
        }
    }
    return out;
}

void LinkSession::carryOut(const Action& a, val& out) {
    const Lang lang = app_.lang();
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
                o.set("frame",
                      bytesToJs(std::string_view(reinterpret_cast<const char*>(send.frame.data()),
                                                 send.frame.size())));
                o.set("answerLength", send.answerLength);
                o.set("waitMs", send.waitMs);
                out.call<void>("push", o);
            },
            [&](const act::Ask& ask) {
                val o = box("ask", questionText(ask, app_, writeBackup_));
                o.set("question", static_cast<int>(ask.question));
                if (ask.question == Question::ConfirmWrite) {
                    o.set("checkLabel", doctor::CheckWriteLabel.str(lang));
                    o.set("checked", app_.settings.VerifyAfterWrite);
                }
                out.call<void>("push", o);
            },
            [&](const act::Tell& tell) {
                out.call<void>("push", box("tell", noticeText(tell, app_)));
            },
            [&](const act::OpenProgress&) {
                // What a write is about to send is kept before its first block goes out.
                if (engine_.mode() == LinkMode::Write && !writeKept_) {
                    writeKept_ = true;
                    writeBackup_ = keepBackup("write", out);
                }
                val o = action("openProgress");
                o.set("caption", captionText(false, engine_.mode(), lang));
                out.call<void>("push", o);
            },
            [&](const act::Progress& p) {
                val o = action("progress");
                o.set("percent", p.percent);
                out.call<void>("push", o);
            },
            [&](const act::Caption& c) {
                val o = action("caption");
                o.set("caption", captionText(c.searching, engine_.mode(), lang));
                out.call<void>("push", o);
            },
            [&](const act::CloseProgress&) { out.call<void>("push", action("closeProgress")); },
            [&](const act::SaveSettings&) {
                writeCommSettings(host_.settingsPath(), app_.settings, PageLocker());
            },
            [&](const act::StartMatchingSoftware& s) {
                startMatchingSoftware(app_, prompter_, launcher_, s.dataVersion, "hb7210", {});
            },
            [&](const act::Finished& f) { finished(f, out); },
        },
        a);
}

void LinkSession::finished(const act::Finished& finish, val& out) {
    if (finish.readBack) {
        endWriteCheck(finish.ok(), out);
        return;
    }
    if (finish.ok() && finish.mode == LinkMode::Read) {
        // Editors close before the record is replaced, so an edit they commit on closing comes
        // first and is then overwritten by what the radio holds.
        host_.closeChildWindows();
        UnpackRadioImage(engine_.image(), engine_.radioIdent().bandCode, app_.doc.CurData, app_.id);
        app_.doc.CurFileName = "new.dat";
        app_.doc.IsNewDoc = true;
        keepBackup("read", out);
        host_.documentFromRadio();
    } else if (finish.ok() && finish.mode == LinkMode::RadioInfo) {
        ParseRadioInfo(engine_.image(), app_.lang(), decoder(), app_.radioInfo);
        // From now on the radio information can be printed.
        app_.radioInfoRead = true;
    } else if (finish.ok() && finish.mode == LinkMode::Write && checkWrite_) {
        sent_ = engine_.image();
        writeFinish_ = finish;
        checkDue_ = true;
        return;
    }
    val o = action("finished");
    o.set("mode", static_cast<int>(finish.mode));
    o.set("ok", finish.ok());
    out.call<void>("push", o);
}

void LinkSession::endWriteCheck(bool read, val& out) {
    // The addresses the write covers; the rest of what the read brings was never sent.
    constexpr std::size_t kShownDifferences = 5;
    std::vector<ImageDifference> differences;
    if (read)
        differences = imageDifferences(sent_, engine_.image(), image::kSlotBase,
                                       image::kTransferEnd, kShownDifferences);
    checkFailed_ = !read || !differences.empty();
    out.call<void>("push", box("tell", writeCheckWords(read, differences, app_.lang())));
    if (writeFinish_) {
        val o = action("finished");
        o.set("mode", static_cast<int>(writeFinish_->mode));
        o.set("ok", !checkFailed_);
        out.call<void>("push", o);
    }
    writeFinish_.reset();
}

std::string LinkSession::keepBackup(std::string_view kind, val& out) {
    FileFailure why;
    const std::string serial = app_.radioInfoRead ? app_.radioInfo.RiSerialNo : std::string();
    const auto kept = backups_.keep(kind, RadioModelDisplayName(app_.id.ModelType), serial,
                                    documentFileBytes(app_), &why);
    if (kept) {
        out.call<void>("push", action("backupKept"));
        return *kept;
    }
    const Lang lang = app_.lang();
    out.call<void>("push", box("tell", {doctor::BackupNotKept.str(lang), Buttons::Ok, Icon::Warning,
                                        describeFailure(why, backups_.folder().string(), lang)}));
    return {};
}

}  // namespace hb::web
