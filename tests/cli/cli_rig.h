#pragma once
// hb7210ctl run in-process, as the executable runs it, against a temporary installation root
// whose version table knows the data version V700 and the firmware V700 and V600.
#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "support/document_fakes.h"
#include "support/temp_dir.h"

namespace hb::testing {

class CliRig : public ::testing::Test {
  protected:
    explicit CliRig(std::span<const Verb> verbs) : verbs_(verbs) {
        dir.write("root/Version.ini",
                  "[Version]\nCurrentVersion=V700\nSoftVersionCount=1\nFirmVersionCount=2\n"
                  "[Soft]\nVersion0=V700\n[Firm]\nFirm0=V700V700\nFirm1=V700V600\n");
    }

    // The arguments as given after the program name; input is standard input.
    int run(const std::vector<std::string>& args, const std::string& input = {}) {
        out.str({});
        err.str({});
        std::istringstream in(input);
        return runCli(args, verbs_, {in, out, err},
                      {clock, locale, dir.file("elsewhere/V700"), launcher});
    }
    std::string root() const { return dir.file("root"); }

    TempDir dir;
    FixedClock clock;
    SystemLocale locale{std::nullopt, "en_US"};
    RecordingLauncher launcher;
    std::ostringstream out, err;

  private:
    std::span<const Verb> verbs_;
};

}  // namespace hb::testing
