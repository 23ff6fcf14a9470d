#pragma once
// Serial port names and the logic of the port dialog. On Windows a port is "COMn" and the
// settings keep n in ComPort; elsewhere the system's device names are listed and the chosen
// device is kept in PortDevice beside ComPort.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/state_parts.h"
#include "lang/text.h"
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
// The names of ports described.
std::vector<std::string> portNames(const std::vector<PortInfo>& ports);

// "0403:6001": a USB vendor and product in four hexadecimal digits each; empty without both.
std::string usbIdText(const PortInfo& port);
// How the adapter of a port is remembered: by its serial number (with its USB id) when it has
// one, else by its USB id and place on the bus; empty for a port without USB details.
AdapterId adapterIdOf(const PortInfo& port);
// The port that holds the remembered adapter, if one is listed. An adapter remembered without
// a serial number must be at its place on the bus; where the system names no places, it must
// be the only one of its USB id.
std::optional<std::string> findAdapter(const AdapterId& adapter,
                                       const std::vector<PortInfo>& ports);
// What the system tells of a port's adapter, as label and value, in the order shown; only the
// details it knows.
struct PortDetail {
    const Text* label;
    std::string value;
};
std::vector<PortDetail> portDetails(const PortInfo& port);

// The port list for scripts: a JSON array with one object per entry (of ListSerialPorts, beside
// the ports it came from), with the members port, description, manufacturer, vendorId,
// productId (four hexadecimal digits), serialNumber and busPlace; null for what the system does
// not know.
std::string portsToJson(const std::vector<std::string>& entries,
                        const std::vector<PortInfo>& ports);

// When the remembered adapter is listed under another device name than the settings hold (it
// was unplugged and came back under a new name), that name becomes the settings' port, in
// memory only. Returns the new name.
std::optional<std::string> followAdapter(Settings& settings, const std::vector<PortInfo>& ports);
// The entry equal to text; the first entry when none is; empty when the list is empty.
std::string FindListText(const std::vector<std::string>& entries, std::string_view text);

// The port dialog without the window: the list, the selection and what OK stores.
class PortDialogModel {
  public:
    // Fills the list and selects the configured port (where its remembered adapter is now, when
    // that is listed under another name), or the first entry when it is not listed.
    void load(const std::vector<PortInfo>& systemPorts, const Settings& settings);
    // The list is read again every second; the selection survives while its port is listed,
    // follows its adapter to another name, and falls back to the first entry when it is gone.
    void refresh(const std::vector<PortInfo>& systemPorts);
    // The user picks an entry; an index outside the list selects nothing.
    void select(int index);

    const std::vector<std::string>& entries() const { return entries_; }
    // The index of the selected entry, or -1.
    int selectedIndex() const;
    const std::string& selected() const { return selected_; }
    // What the system tells of the selected port's adapter; nothing when none is selected.
    std::optional<PortInfo> selectedPort() const;

    // OK: stores the selection and its adapter in the settings. Nothing selected sets ComPort to
    // 0 (and clears PortDevice and the adapter) in memory only. Returns true when the settings
    // file should be written (a port was selected); handshaking and stop bits are never changed
    // here.
    bool accept(Settings& settings) const;

  private:
    void take(const std::vector<PortInfo>& systemPorts);
    void selectText(std::string_view text);

    std::vector<std::string> entries_;
    std::vector<PortInfo> ports_;  // beside the entries
    std::string selected_;
};

}  // namespace hb
