#pragma once
// Options that more than one program takes, declared once with their rules: the installation
// root and the interface language (hb7210, hb7210ctl), the serial device and the serial trace
// (hb7210 and the radio verbs of hb7210ctl). Each program gives them the help lines its usage
// text needs (explained()).
#include <optional>
#include <string_view>

#include "cmdline/parser.h"
#include "lang/text.h"

namespace hb::cmdline {

// "en" or "zh", in any case.
std::optional<Lang> parseLang(std::string_view value);

inline constexpr Option kRootOption{
    .name = "--root",
    .valueName = "DIR",
    .help = "installation root (holds Version.ini and the V700 program folder)",
    .rule = {"a folder", notEmpty}};
inline constexpr Option kLangOption{
    .name = "--lang",
    .valueName = "en|zh",
    .help = "language of the messages (default: the settings file,\nelse the system locale)",
    .rule = {"en or zh", [](std::string_view v) { return parseLang(v).has_value(); }}};
inline constexpr Option kPortOption{
    .name = "--port", .valueName = "DEVICE", .rule = {"a device name", notEmpty}};
// Every byte of the serial link, with times, modes and steps, goes to FILE.
inline constexpr Option kTraceOption{.name = "--trace",
                                     .valueName = "FILE",
                                     .rule = {"a file name", notEmpty},
                                     .file = FileUse::Written};

}  // namespace hb::cmdline
