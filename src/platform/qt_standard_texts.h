#pragma once
// Qt's own texts (the file dialogs' labels and buttons) in the interface language, from the
// translations that come with Qt.
#include "lang/text.h"

namespace hb {

// Installs Qt's Chinese texts for Lang::Chinese and removes them for English. Does nothing when
// the translation files are not installed; Qt then shows its English texts.
void useQtStandardTexts(Lang lang);

}  // namespace hb
