// The one binding of the core for the web page.
#include <emscripten/bind.h>

#include "session.h"

EMSCRIPTEN_BINDINGS(hb7210) {
    emscripten::class_<hb::web::Session>("Session")
        .constructor<std::string, std::string, int, int, int>()
        .function("run", &hb::web::Session::run)
        .function("query", &hb::web::Session::query)
        .function("setGridView", &hb::web::Session::setGridView);
}
