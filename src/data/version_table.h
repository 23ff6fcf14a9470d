#pragma once
// The version table of Version.ini: which data versions each software version handles.
#include <iostream>
#include <string>
#include <string_view>

#include "data/state_parts.h"

namespace hb {

// Reads <root>/Version.ini. When the file is missing, larger than a profile file may be (said
// in a line on log), or a count is missing, zero or not a number, the built-in table is used.
VersionTable loadVersionTable(const std::string& iniPath, std::ostream& log = std::clog);
// CurrentVersion V700, software V700, pairs V700V700 and V700V600.
VersionTable builtInVersionTable();

// "V" followed by three characters that form a number, read as a code ("V700", "V700\0  ").
bool isValidVersionForm(std::string_view version);
// True when the table holds exactly this (software, data) pair; comparisons are exact.
bool isCompatible(const VersionTable& table, std::string_view softVer, std::string_view dataVer);
// The software version of the first pair whose data version matches; empty when none.
std::string softwareForDataVersion(const VersionTable& table, std::string_view dataVer);

}  // namespace hb
