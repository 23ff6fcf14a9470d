#pragma once
// A transfer driver wired to fakes: one radio on COM1, the version pair V700/V700, English
// texts. The face shows every question and notice through a scripted prompter, records the
// progress and logs the rest.
#include <functional>
#include <string>
#include <vector>

#include "link/link_driver.h"
#include "link/ports.h"
#include "support/link_fakes.h"
#include "support/scripted_prompter.h"

namespace hb::testing {

class RigFace : public LinkFace {
  public:
    RigFace(const AppState& app, Prompter& shows) : prompter(&shows), app_(app) {}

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
    void finished(const act::Finished& f) override {
        if (onFinished) return onFinished(f);
        log.push_back("finished " + name(f));
    }
    void saveCommSettings() override {
        log.push_back(describe(act::SaveSettings{serialSettingsOf(app_.settings)}));
    }
    void startMatchingSoftware(std::string_view version) override {
        log.push_back(describe(act::StartMatchingSoftware{std::string(version)}));
    }

    static std::string name(const act::Finished& f) {
        return std::string(modeName(f.mode)) + (f.ok() ? " ok" : " failed");
    }

  private:
    const AppState& app_;
};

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
    LinkDriver driver{app, link, timer, ports, face};
    TransferEngine& engine = driver.engine();

    LinkRig() {
        app.versions.FirmPairs = {{"V700", "V700"}};
        app.settings.ComPort = 1;
        app.settings.PortDevice = "COM1";
        link.world["COM1"] = FakeLink::Port(true, &radio);
        ports.names = {"COM1"};
        driver.setSystemFacts(&facts);
    }

    // The command and the whole exchange. The transfer must end (never stuck).
    void run(LinkMode mode) {
        driver.start(mode);
        finishedIdle = runToIdle(driver, link, timer);
    }
    bool finishedIdle = false;
};

}  // namespace hb::testing
