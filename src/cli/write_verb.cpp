// hb7210ctl write: opens a data file as the program does and writes it to a radio.
#include "cli/link_verbs.h"
#include "cli/verb_support.h"

namespace hb::cli {

int writeVerb(AppState& app, Prompter& terminal, const std::vector<std::string>& args) {
    constexpr std::string_view kUsage = "write [--port DEVICE] FILE [--yes] [--retries N]";
    std::string error;
    const auto parsed = parseLinkArgs(args, {.confirmation = true, .positional = 1}, error);
    if (!parsed) return usageError("write", kUsage, error);

    const LinkRequest request = linkRequest(app, *parsed);
    {
        // The file's checks show their own messages; the version question is answered No.
        LinkPrompter prompter(terminal, app.lang(), request.answers);
        CliDocument document(app, prompter);
        const std::string& path = parsed->positional.front();
        if (document.commands().openDataFile(path) != OpenResult::Opened) return kExitFailed;
        app.doc.CurFileName = path;
        app.doc.IsNewDoc = false;
    }
    return runTransfer(app, terminal, LinkMode::Write, request) ? kExitOk : kExitFailed;
}

}  // namespace hb::cli
