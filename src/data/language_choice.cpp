/*
 * Decides which languages the setup offers and records a change of language.
 */
#include "data/language_choice.h"

namespace hb {

std::vector<Lang> offeredLanguages(const LanguageState& language) {
    if (language.system == Lang::English) return {Lang::English};
    return {Lang::English, Lang::Chinese};
}

bool chooseLanguage(LanguageState& language, Lang chosen) {
    // Choosing the current one leaves previous untouched.
    if (chosen == language.current) return false;
    language.previous = language.current;
    language.current = chosen;
    return true;
}

}  // namespace hb
