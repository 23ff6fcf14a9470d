#pragma once
// What this computer tells about a serial device that would not open: the device's status and
// group, this user's groups, and who holds the device, from lock files and /proc. On systems
// without these (Windows) it tells nothing.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "link/port_facts.h"
#include "platform/port_locks.h"

namespace hb {

class HostSystemFacts : public SystemFacts {
  public:
    // Lock files and /proc are looked for below root; tests give a folder of their own.
    explicit HostSystemFacts(std::filesystem::path root = "/")
        : root_(std::move(root)), locks_(root_) {}

    DeviceFacts device(const std::string& path) override;

    // The processes other than this one that hold the device: the running processes named by
    // its lock files (PortLocks), then the processes with the device open, as far as /proc
    // shows them to this user.
    std::vector<PortHolder> holders(const std::string& path) const;

  private:
    std::vector<PortHolder> openHolders(const std::string& path) const;

    std::filesystem::path root_;
    PortLocks locks_;
};

}  // namespace hb
