// hb7210ctl read: reads a radio and saves the document as a data file.
#include "cli/link_verbs.h"
#include "cli/verb_support.h"

namespace hb::cli {

int readVerb(AppState& app, Prompter& terminal, const std::vector<std::string>& args) {
    constexpr std::string_view kUsage = "read [--port DEVICE] -o FILE [--yes] [--retries N]";
    std::string error;
    const auto parsed = parseLinkArgs(args, {.output = true, .confirmation = true}, error);
    if (!parsed) return usageError("read", kUsage, error);

    const LinkRequest request = linkRequest(app, *parsed);
    if (!runTransfer(app, terminal, LinkMode::Read, request)) return kExitFailed;

    // The read made a new document; it is saved under the name given.
    LinkPrompter prompter(terminal, app.lang(), request.answers);
    CliDocument document(app, prompter);
    app.doc.CurFileName = *parsed->output;
    return document.commands().saveToCurFileName() ? kExitOk : kExitFailed;
}

}  // namespace hb::cli
