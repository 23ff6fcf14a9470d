#pragma once
// A failed file operation as a value: what went wrong, with the system's own error, turned
// into words only where it is shown.
#include <string>
#include <system_error>

#include "lang/text.h"

namespace hb {

enum class FileProblem {
    NotFound,        // the file, or a folder on its path, does not exist
    IsFolder,        // the path names a folder
    NotFolder,       // a folder was wanted, and the path names something else
    NotRegularFile,  // a device, FIFO or socket: never opened, never replaced
    NoPermission,    // this user may not read or write it, or create files in its folder
    NoSpace,
    ReadOnlyDisk,
    NameTooLong,
    TooLarge,  // larger than its reader accepts
    Other,     // any other error the system reports
};

struct FileFailure {
    FileProblem problem = FileProblem::Other;
    std::error_code cause;  // empty when the program itself refused
};

// The problem that a system error stands for.
FileFailure failureOf(std::error_code cause);

// "<path>: <why>" in the language; an unnamed system error adds the system's own words.
std::string describeFailure(const FileFailure& failure, const std::string& path, Lang lang);

}  // namespace hb
