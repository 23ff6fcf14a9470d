#pragma once
// One transfer of the engine run to its end from the command line: the Qt serial port and
// wait timer, the answers of LinkPrompter and a progress bar, inside a Qt event loop.
#include <filesystem>
#include <optional>
#include <string>

#include "cli/link_prompter.h"
#include "data/app_state.h"
#include "data/prompter.h"
#include "link/engine.h"

namespace hb::cli {

struct LinkRequest {
    // --port: this device instead of the stored one, and no serial-settings search.
    std::optional<std::string> port;
    LinkAnswers answers;
    // Where the search stores the settings that worked.
    std::filesystem::path settingsPath;
};

// Runs a read, write or radio-information read (a QCoreApplication must exist). The result is
// in app (the document after a read, app.radioInfo after a radio-information read). True when
// the transfer finished successfully.
bool runTransfer(AppState& app, Prompter& terminal, LinkMode mode, const LinkRequest& request);

}  // namespace hb::cli
