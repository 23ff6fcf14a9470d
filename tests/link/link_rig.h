#pragma once
// A transfer driver wired to fakes: one radio on COM1, the version pair V700/V700, English
// texts. The face shows every question and notice through a scripted prompter, records the
// progress and logs the rest.
#include <functional>
#include <string>
#include <vector>

#include "data/app_state.h"
#include "link/link_driver.h"
#include "link/ports.h"
#include "support/link_fakes.h"
#include "support/scripted_prompter.h"

namespace hb::testing {

class RigFace : public LinkFace {
  public:
    RigFace(AppState& app, Prompter& shows) : prompter(&shows), app_(app) {}

    Prompter* prompter;
    FakeProgress progress;
    // "finishing Read ok", "finished Write failed", "save COM3 2 2", "start V600", in order.
    std::vector<std::string> log;
    std::vector<Question> questions;
    std::vector<Notice> notices;
    // Runs when a question comes up, before the prompter answers it.
    std::function<void(Question)> onAsk;
    // Replace the logging of the finish.
    std::function<void(const act::Finished&)> onFinishing, onFinished;

    Lang lang() const override { return app_.lang(); }
    Answer ask(Question question, const MessageText& words) override {
        questions.push_back(question);
        if (onAsk) onAsk(question);
        return prompter->askWith(words.text, words.buttons, words.icon,
                                 BoxExtras::withDetail(words.detail));
    }
    void tell(Notice notice, const MessageText& words) override {
        notices.push_back(notice);
        prompter->askWith(words.text, words.buttons, words.icon,
                          BoxExtras::withDetail(words.detail));
    }
    void openProgress(LinkMode mode) override {
        progress.current = captionText(false, mode, app_.lang());
    }
    void showProgress(int percent) override { progress.values.push_back(percent); }
    void showCaption(const std::string& caption) override {
        progress.current = caption;
        progress.captions.push_back(caption);
    }
    void finishing(const act::Finished& f) override {
        if (onFinishing) return onFinishing(f);
        log.push_back("finishing " + name(f));
    }
    void apply(const act::Finished& f) override {
        applyTransferResult(f, app_.doc, app_.id, app_.radioInfo, app_.lang(), decoder_);
    }
    void finished(const act::Finished& f) override {
        if (onFinished) return onFinished(f);
        log.push_back("finished " + name(f));
    }
    void saveCommSettings(const act::SaveSettings& found) override {
        applyFoundSettings(found, app_.settings);
        log.push_back(describe(act::SaveSettings{serialSettingsOf(app_.settings), {}}));
    }
    void usePort(const std::string& device) override { assignPort(app_.settings, device); }
    void startMatchingSoftware(std::string_view version) override {
        log.push_back(describe(act::StartMatchingSoftware{std::string(version)}));
    }

    static std::string name(const act::Finished& f) {
        return std::string(modeName(f.mode)) + (f.ok() ? " ok" : " failed");
    }

  private:
    AppState& app_;
    BuiltInCodePageDecoder decoder_;
};

// What the engine is given for a transfer on COM1, with the version pair V700/V700.
inline TransferSetup engineSetup(LinkMode mode) {
    TransferSetup setup;
    setup.mode = mode;
    setup.port = {"COM1", 0, 1};
    VersionTable versions;
    versions.FirmPairs = {{"V700", "V700"}};
    setup.radio = radioCheckOf(ModelIdentity{}, versions);
    return setup;
}

struct LinkRig {
    AppState app;
    FakeTimer timer;
    FakeLink link{timer};
    FakePorts ports;
    FakeFacts facts;
    ScriptedPrompter prompter;
    FakeRadio radio;
    RigFace face{app, prompter};
    FakeProgress& progress = face.progress;
    std::vector<std::string>& log = face.log;
    LinkDriver driver{link, timer, ports, face};
    const TransferEngine& engine = driver.engine();
    // A port named for the run: no search, and the remembered adapter is not followed.
    bool portNamed = false;
    // A write is read back and compared.
    bool checkWrite = false;

    LinkRig() {
        app.versions.FirmPairs = {{"V700", "V700"}};
        app.settings.ComPort = 1;
        app.settings.PortDevice = "COM1";
        link.world["COM1"] = FakeLink::Port(true, &radio);
        ports.names = {"COM1"};
        driver.setSystemFacts(&facts);
    }

    // The transfer the program would start now.
    TransferRequest request(LinkMode mode) const {
        TransferRequest r{mode, app.settings, app.doc.CurData, app.id, app.versions, {}};
        r.portNamed = portNamed;
        r.checkWrite = checkWrite;
        return r;
    }
    // The command, up to its first wait.
    void start(LinkMode mode) { driver.start(request(mode)); }
    // The command and the whole exchange. The transfer must end (never stuck), and every list
    // of actions keeps the contract.
    void run(LinkMode mode) {
        start(mode);
        finishedIdle = runToIdle(driver, link, timer) && driver.contractKept();
    }
    bool finishedIdle = false;
};

}  // namespace hb::testing
