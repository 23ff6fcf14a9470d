#pragma once
// Every text the page's own controls show, by key, in one language: the core's texts (src/lang)
// under names the page looks them up by.
#include <emscripten/val.h>

#include "lang/text.h"

namespace hb::web {

emscripten::val pageTexts(Lang lang);

}  // namespace hb::web
