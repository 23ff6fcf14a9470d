#pragma once
// Texts of the demonstration mode, in which a simulated radio stands in for a real one.
#include "lang/text.h"

namespace hb::demo {

inline constexpr Text CannotStart{"The simulated radio could not be started:",
                                  "无法启动模拟对讲机："};

}  // namespace hb::demo
