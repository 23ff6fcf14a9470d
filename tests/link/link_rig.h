#pragma once
// An engine wired to fakes: one radio on COM1, the version pair V700/V700, English texts.
#include <string>
#include <vector>

#include "link/engine.h"
#include "link/ports.h"
#include "support/link_fakes.h"
#include "support/scripted_prompter.h"

namespace hb::testing {

struct LinkRig {
    AppState app;
    FakeTimer timer;
    FakeLink link{timer};
    FakePorts ports;
    ScriptedPrompter prompter;
    FakeProgress progress;
    FakeRadio radio;
    // "finishing Read ok", "finished Write failed", "save COM3 2 2", "start V600", in order.
    std::vector<std::string> log;
    TransferEngine engine{app, link, timer, prompter, ports};

    LinkRig() {
        app.versions.FirmPairs = {{"V700", "V700"}};
        app.settings.ComPort = 1;
        app.settings.PortDevice = "COM1";
        link.world["COM1"] = FakeLink::Port(true, &radio);
        ports.names = {"COM1"};
        EngineHooks hooks;
        hooks.finishing = [this](LinkMode m, bool ok) {
            log.push_back("finishing " + name(m, ok));
        };
        hooks.finished = [this](LinkMode m, bool ok) { log.push_back("finished " + name(m, ok)); };
        hooks.startMatchingSoftware = [this](std::string_view v) {
            log.push_back("start " + std::string(v));
        };
        hooks.saveCommSettings = [this] {
            log.push_back("save " + portDeviceName(app.settings) + " " +
                          std::to_string(app.settings.Handshaking) + " " +
                          std::to_string(app.settings.StopBit));
        };
        engine.setHooks(hooks);
    }

    static std::string name(LinkMode m, bool ok) {
        const char* mode = m == LinkMode::Read        ? "Read"
                           : m == LinkMode::Write     ? "Write"
                           : m == LinkMode::RadioInfo ? "Info"
                                                      : "Other";
        return std::string(mode) + (ok ? " ok" : " failed");
    }

    // The command and the whole exchange; false when the command stopped before the first
    // frame. The engine must end idle (never stuck).
    bool run(LinkMode mode) {
        if (!engine.beginTransfer(mode)) return false;
        if (mode != LinkMode::RadioInfo) engine.setProgressSink(&progress);
        engine.sendProgramCommand();
        finishedIdle = runToIdle(engine, link, timer);
        return true;
    }
    bool finishedIdle = false;
};

}  // namespace hb::testing
