#pragma once
// What the radio verbs share: usage errors and the document commands without windows.
#include <string>
#include <string_view>

#include "cli/link_args.h"
#include "cli/link_session.h"
#include "data/document.h"

namespace hb::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Prints "hb7210ctl VERB: error" and the usage line; returns kExitUsage.
int usageError(std::string_view verb, std::string_view usage, const std::string& error);

// The request for a transfer from the parsed options.
LinkRequest linkRequest(const AppState& app, const LinkArgs& args);

// The document commands of the command line: no windows, and no other program version is ever
// started (the incompatible-version question is answered No).
class CliDocument {
  public:
    CliDocument(AppState& app, Prompter& prompter);
    DocumentCommands& commands() { return commands_; }

  private:
    class NoLaunch : public ProcessLauncher {
      public:
        bool startDetached(const std::string&) override { return false; }
        void exitNow() override {}
    };
    NoLaunch launcher_;
    NoDocumentWindows windows_;
    DocumentCommands commands_;
};

}  // namespace hb::cli
