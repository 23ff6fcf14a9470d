#pragma once
// One transfer of the engine run to its end from the command line: the Qt serial port and
// wait timer, the answers of LinkPrompter and a progress bar, inside a Qt event loop.
#include <filesystem>
#include <optional>
#include <string>

#include "cli/cli_session.h"
#include "cli/link_args.h"
#include "cli/link_prompter.h"
#include "link/transfer_actions.h"

namespace hb::cli {

struct LinkRequest {
    // --port: this device instead of the stored one, and no serial-settings search.
    std::optional<std::string> port;
    LinkAnswers answers;
    // write --verify: the radio is read back after the write and compared with what was sent.
    bool checkWrite = false;
    // --trace FILE.
    std::optional<std::string> trace;
};

inline LinkRequest linkRequest(const LinkArgs& args) {
    return {args.port, {args.yes, args.retries}, false, args.trace};
}

// Runs a read, write or radio-information read (a QCoreApplication must exist). The result is
// in session.app: the document after a read, the radio-information fields after a
// radio-information read. True when the transfer finished successfully.
bool runTransfer(CliSession& session, LinkMode mode, const LinkRequest& request);

}  // namespace hb::cli
