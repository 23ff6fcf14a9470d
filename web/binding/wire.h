#pragma once
// The core's values as the page's JavaScript values and back, at the edge of the binding.
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/channel_fill.h"
#include "data/defaults.h"
#include "data/print_choice.h"
#include "data/printout.h"
#include "replay_prompter.h"

namespace hb::web {

using emscripten::val;

std::vector<Reply> repliesFrom(const val& replies);
Answer answerFrom(const std::string& name);
val promptsToJs(const std::vector<Prompt>& prompts);

val stringsToJs(const std::vector<std::string>& strings);
std::vector<std::uint8_t> bytesFrom(const val& array);
// A Uint8Array holding a copy of the bytes.
val bytesToJs(std::string_view bytes);

// Record text fields hold one byte per character: shown as the characters U+0000..U+00FF, and
// stored back the same way (anything beyond becomes '?', which the key filters never let in).
std::string latin1ToUtf8(std::string_view bytes);
std::string utf8ToLatin1(std::string_view text);

PrintChoice printChoiceFrom(const val& choice, const PrintChoice& fallback);
val printChoiceToJs(const PrintChoice& choice);
Date dateFrom(const val& date);
val printoutToJs(const Printout& printout);

FillRequest fillRequestFrom(const val& request);
val fillRequestToJs(const FillRequest& request);
val fillPlanToJs(const FillPlan& plan, const std::string& problem);

}  // namespace hb::web
