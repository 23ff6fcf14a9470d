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

// write --repeat: the file written to radio after radio (series_job.h).
struct SeriesOptions {
    // --count N; 0: until Ctrl+C.
    int count = 0;
    // --log LOG.csv.
    std::optional<std::string> log;
    // --info: each radio's information is read before its write.
    bool readInfo = false;
};

// Runs a read, write or radio-information read (a QCoreApplication must exist). The result is
// in session.app: the document after a read, the radio-information fields after a
// radio-information read. True when the transfer finished successfully.
bool runTransfer(CliSession& session, LinkMode mode, const LinkRequest& request);
// Writes the document to radio after radio until --count radios are finished or Ctrl+C, with
// a line for each radio on standard output (and in the log) and the summary last. True when
// every radio was done. The first Ctrl+C stops the series after the radio being written, the
// second at once.
bool runSeries(CliSession& session, const LinkRequest& request, const SeriesOptions& series);

}  // namespace hb::cli
