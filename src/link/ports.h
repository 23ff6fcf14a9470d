#pragma once
// Serial port names and the logic of the port dialog. On Windows a port is "COMn" and the
// settings keep n in ComPort; elsewhere the system's device names are listed and the chosen
// device is kept in PortDevice beside ComPort.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/app_state.h"
#include "link/link_io.h"

namespace hb {

// The prefix of every list entry that names a port by number.
inline constexpr std::string_view kComPrefix = "COM";

// The device the stored settings name: PortDevice when it is set; otherwise "COM" + ComPort
// on Windows and "/dev/ttyS" + (ComPort - 1) elsewhere (COM1 is the first serial port);
// empty for port numbers below 1.
std::string portDeviceName(const Settings& settings);
// The device and line settings the stored settings name.
SerialSettings serialSettingsOf(const Settings& settings);
// The number n of a "COMn" name (case-insensitive prefix, 1-3 digits), if it is one.
std::optional<int> comPortNumber(std::string_view name);
// Stores a device as the port of the settings: a "COMn" name sets ComPort to n. On Windows
// such a name clears PortDevice; every other name, and every name elsewhere, becomes
// PortDevice, so that portDeviceName gives back the same device.
void assignPort(Settings& settings, std::string_view device);

// The entries of the port list from the names the system reports, in its order: "COMn" names
// normalised to "COM" and the number, other device names unchanged; at most 256 entries.
std::vector<std::string> ListSerialPorts(const std::vector<std::string>& systemPorts);
// The entry equal to text; the first entry when none is; empty when the list is empty.
std::string FindListText(const std::vector<std::string>& entries, std::string_view text);

// The port dialog without the window: the list, the selection and what OK stores.
class PortDialogModel {
  public:
    // Fills the list and selects the configured port, or the first entry when it is not listed.
    void load(const std::vector<std::string>& systemPorts, const Settings& settings);
    // The list is read again every second; the selection survives while its port is listed and
    // falls back to the first entry when it is gone.
    void refresh(const std::vector<std::string>& systemPorts);
    // The user picks an entry; an index outside the list selects nothing.
    void select(int index);

    const std::vector<std::string>& entries() const { return entries_; }
    // The index of the selected entry, or -1.
    int selectedIndex() const;
    const std::string& selected() const { return selected_; }

    // OK: stores the selection in the settings. Nothing selected sets ComPort to 0 (and clears
    // PortDevice) in memory only. Returns true when the settings file should be written (a port
    // was selected); handshaking and stop bits are never changed here.
    bool accept(Settings& settings) const;

  private:
    void selectText(std::string_view text);

    std::vector<std::string> entries_;
    std::string selected_;
};

}  // namespace hb
