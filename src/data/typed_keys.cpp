/*
 * Accepts code points up to 127, except three excluded control codes.
 */
#include "data/typed_keys.h"

namespace hb {

bool isMessageLineKey(char32_t c) {
    return c != 3 && c != 22 && c != 24 && c <= 127;
}

}  // namespace hb
