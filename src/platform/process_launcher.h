#pragma once
// Starting another installed software version: the program is started directly, with no
// shell in between, and this process then ends at once.
#include <string>

#include "data/handover.h"

namespace hb {

class QtProcessLauncher : public ProcessLauncher {
  public:
    bool startDetached(const std::string& program) override;
    // Ends the process with exit code 0 without running any closing steps.
    [[noreturn]] void exitNow() override;
};

}  // namespace hb
