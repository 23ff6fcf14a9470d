#pragma once
// Lock files of serial devices ("LCK..ttyUSB0"), the way programs on one computer keep each
// other off a device they use. They hold the number of the process that has the device:
// terminal programs write it as ASCII text padded to ten characters ("      1234\n") or as a
// binary number, Qt's serial port (QLockFile) on the first of its lines. A lock file whose
// process still runs keeps the device for it; only one whose process is gone may be removed.
//
// Qt's serial port reads only its own form and takes over any lock file older than 30 seconds
// that it cannot read as its own, so the serial link asks here first.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "link/port_facts.h"

namespace hb {

class PortLocks {
  public:
    // Lock folders and /proc are looked for below root; tests give a folder of their own.
    explicit PortLocks(std::filesystem::path root = "/") : root_(std::move(root)) {}

    // The lock files that exist for the device, under every name a program may give one: the
    // device's file name ("LCK..ttyUSB0"), its path without "/dev/" and with its slashes as
    // underscores ("LCK..pts_3", "LCK.._tmp_radio", as Qt names them), both also for the device
    // a symbolic link leads to; in /var/lock, /run/lock and the other folders programs use.
    std::vector<std::filesystem::path> lockFiles(const std::string& device) const;

    // The running processes other than this one that hold the device through a lock file.
    std::vector<PortHolder> holders(const std::string& device) const;

    // Removes the device's lock files whose process is gone. A lock file of a running process,
    // and one that names no process, stay.
    void removeStale(const std::string& device) const;

    // The process's name, empty when the system does not tell.
    std::string programOf(int pid) const;
    // The process runs, as /proc tells.
    bool runs(int pid) const;

  private:
    std::filesystem::path root_;
};

// The process number a lock file holds in any of the forms above; 0 when it holds none.
int lockFilePid(const std::filesystem::path& file);
// This process's number; -1 where the system gives none.
int ownProcessNumber();
// A process number written in decimal digits only (a lock file's, a /proc entry's); 0 for any
// other text.
int processNumberOf(std::string_view text);

}  // namespace hb
