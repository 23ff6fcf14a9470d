#pragma once
// The clock, the locale and the standard streams as the system reports them.
#include "data/defaults.h"
#include "data/settings_file.h"

namespace hb {

class SystemClock : public Clock {
  public:
    Date today() const override;
};

// The system's default locale: its identifier on Windows, its name ("zh_CN") everywhere.
SystemLocale systemLocale();

// True when standard error is a terminal (a console on Windows), where a progress bar can be
// redrawn in place.
bool standardErrorIsTerminal();

}  // namespace hb
