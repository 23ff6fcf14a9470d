#pragma once
// The language setup: which languages are offered and what choosing one changes. Chinese is
// offered only where the system's own language is Chinese; English always, first.
#include <vector>

#include "data/app_state.h"

namespace hb {

std::vector<Lang> offeredLanguages(const LanguageState& language);

// Makes the chosen language the current one, remembering the one before so that the windows
// are relabelled; true when it changed.
bool chooseLanguage(LanguageState& language, Lang chosen);

}  // namespace hb
