#pragma once
// What the system can tell about a serial device that would not open: whether it exists, who
// may use it and who holds it. The link driver asks when an open fails, so that the message
// can say what went wrong and what to do; tests answer with the case they want.
#include <string>
#include <vector>

namespace hb {

// A process that has the device open, or holds its lock file.
struct PortHolder {
    int pid = 0;
    std::string program;  // its name, empty when the system does not tell
    bool operator==(const PortHolder&) const = default;
};

struct DeviceFacts {
    // False when the system told nothing (no such facts on this platform): only the system's
    // own words about the failed open are shown then.
    bool known = false;
    bool exists = true;
    // This user may read and write the device.
    bool mayOpen = true;
    std::string user;   // this user's login name
    std::string group;  // the group the device belongs to
    // The device's group may read and write it, so that joining the group gives access.
    bool groupMayOpen = false;
    // The group database lists this user as a member of the group.
    bool userInGroup = false;
    // This login has the group already (a membership added later counts from the next login).
    bool loginHasGroup = false;
    std::vector<PortHolder> holders;
    bool operator==(const DeviceFacts&) const = default;
};

class SystemFacts {
  public:
    virtual ~SystemFacts() = default;
    virtual DeviceFacts device(const std::string& path) = 0;
};

// For systems that tell nothing.
class NoSystemFacts : public SystemFacts {
  public:
    DeviceFacts device(const std::string&) override { return {}; }
};

}  // namespace hb
