#pragma once
// The clock and the locale as the system reports them.
#include "data/defaults.h"
#include "data/settings_file.h"

namespace hb {

class SystemClock : public Clock {
  public:
    Date today() const override;
};

// The system's default locale: its identifier on Windows, its name ("zh_CN") everywhere.
SystemLocale systemLocale();

}  // namespace hb
