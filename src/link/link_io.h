#pragma once
// The outside world of a transfer: the serial port, the wait timer and the port list. The
// link driver carries the engine's actions out on them; the Qt adapters in src/platform
// implement them, tests use fakes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hb {

struct SerialSettings {
    // The device to open: "COM3" on Windows, "/dev/ttyUSB0" or a pseudo-terminal elsewhere.
    std::string device;
    int handshaking = 0;  // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 RTS/CTS and XON/XOFF
    int stopBits = 1;     // 1 or 2; always 9600 baud, no parity, 8 data bits
};

class SerialLink {
  public:
    virtual ~SerialLink() = default;
    // Closes the port first when it is open; false when the port cannot be opened.
    virtual bool open(const SerialSettings& settings) = 0;
    // Why the last open failed, in the system's words; empty when it cannot tell.
    virtual std::string openError() const { return {}; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Sends a frame whose answer has answerLength bytes: drops whatever is buffered in either
    // direction, writes the frame, and from then on hands over all buffered bytes once at least
    // answerLength are there. Nothing goes out on a closed port.
    virtual void send(const std::vector<std::uint8_t>& frame, int answerLength) = 0;
    // Called with all buffered bytes once the answer's length is reached.
    std::function<void(std::vector<std::uint8_t>)> onReceived;
};

class OneShotTimer {
  public:
    virtual ~OneShotTimer() = default;
    // Arming again replaces any earlier countdown.
    virtual void arm(int milliseconds) = 0;
    virtual void disarm() = 0;
    virtual bool armed() const = 0;
    std::function<void()> onTimeout;
};

// A serial port and what the system knows of the adapter behind it; empty where it knows
// nothing (a built-in port, a pseudo-terminal).
struct PortInfo {
    std::string name;  // as PortLister::ports() gives it
    std::string description;
    std::string manufacturer;
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;
    std::string serialNumber;
    // Where the adapter sits on its bus (on Linux the sysfs path of the USB interface), which
    // stays the same when the device comes back under another name.
    std::string busPlace;
    bool operator==(const PortInfo&) const = default;
};

class PortLister {
  public:
    virtual ~PortLister() = default;
    // The serial ports the system reports, in its order: "COM3" on Windows, device paths
    // elsewhere.
    virtual std::vector<std::string> ports() = 0;
    // The same ports with their adapters' details; only the names unless the system tells more.
    virtual std::vector<PortInfo> adapters() {
        std::vector<PortInfo> out;
        for (std::string& name : ports()) {
            PortInfo port;
            port.name = std::move(name);
            out.push_back(std::move(port));
        }
        return out;
    }
};

}  // namespace hb
