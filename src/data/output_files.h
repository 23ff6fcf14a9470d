#pragma once
// The one rule for every file a command writes: it never replaces one of the files the command
// reads, and no two outputs share a file. A file counts as the same whatever name reaches it: a
// relative path, "./" and "../", a symbolic link, a hard link. Checked before anything is
// written; the command line refuses such a call as wrong usage, the desktop program refuses the
// file chosen in a dialog.
#include <optional>
#include <span>
#include <string>

#include "data/app_state.h"
#include "lang/text.h"

namespace hb {

// The two names reach the same file: one file on the disk, or, for names of files that are not
// there yet, the same place once links and dots are resolved.
bool sameFile(const std::string& a, const std::string& b);

// An output that is the same file as another file of the command.
struct FileClash {
    std::string output;
    std::string other;
    bool otherIsOutput = false;  // else it is an input
};

// The first output that is the same file as one of the inputs or as an output before it.
std::optional<FileClash> findFileClash(std::span<const std::string> inputs,
                                       std::span<const std::string> outputs);

// A file chosen in the desktop program to write to: it may not be the document's data file
// (except for saving the document itself) nor a file the program keeps writing to.
std::optional<FileClash> chosenOutputClash(const AppState& app, const std::string& path,
                                           bool savesTheDocument = false);

// The line that refuses it, in the language.
std::string fileClashText(const FileClash& clash, Lang lang);

}  // namespace hb
