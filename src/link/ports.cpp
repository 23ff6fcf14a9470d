/*
 * Maps stored settings to serial device names and back, remembers USB adapters by serial number or
 * by USB id and bus place, and holds the port dialog's list and selection. ListSerialPorts turns
 * the system's names into list entries. adapterIdOf and findAdapter let followAdapter and
 * PortDialogModel find a remembered adapter again under a new device name. PortDialogModel keeps
 * ports_ at the same indices as entries_, so an entry's index also finds its PortInfo.
 */
#include "link/ports.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "lang/link_texts.h"

namespace hb {

namespace {
constexpr std::size_t kMaxListedPorts = 256;
}

std::string portDeviceName(const Settings& settings) {
    if (!settings.PortDevice.empty()) return settings.PortDevice;
    // A ComPort of 0 or below names no device.
    if (settings.ComPort < 1) return {};
#ifdef _WIN32
    return std::string(kComPrefix) + std::to_string(settings.ComPort);
#else
    // COM numbers count from 1 and ttyS numbers from 0, so ComPort 3 gives "/dev/ttyS2".
    return "/dev/ttyS" + std::to_string(settings.ComPort - 1);
#endif
}

SerialSettings serialSettingsOf(const Settings& settings) {
    return {portDeviceName(settings), settings.Handshaking, settings.StopBit};
}

std::optional<int> comPortNumber(std::string_view name) {
    // "COM" with one to three digits is four to six characters long, so "COM" alone and "COM1234"
    // are both refused.
    if (name.size() < 4 || name.size() > 6) return std::nullopt;
    for (std::size_t i = 0; i < kComPrefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != kComPrefix[i]) return std::nullopt;
    int n = 0;
    // Leading zeros are accepted: "com07" gives 7, and "COM0" gives 0.
    for (char c : name.substr(kComPrefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

void assignPort(Settings& settings, std::string_view device) {
    const auto n = comPortNumber(device);
    // At most three digits are accepted, so n is never above 999 and always fits the 16-bit field.
    if (n) settings.ComPort = static_cast<std::int16_t>(*n);
#ifdef _WIN32
    if (n) {
        settings.PortDevice.clear();
        return;
    }
#endif
    settings.PortDevice = std::string(device);
}

std::vector<std::string> ListSerialPorts(const std::vector<std::string>& systemPorts) {
    std::vector<std::string> entries;
    for (const std::string& name : systemPorts) {
        if (entries.size() == kMaxListedPorts) break;
        // "com07" is listed as "COM7", the same text that portDeviceName builds on Windows, so
        // stored settings can be found in the list.
        if (const auto n = comPortNumber(name))
            entries.push_back(std::string(kComPrefix) + std::to_string(*n));
        else
            entries.push_back(name);
    }
    return entries;
}

std::vector<std::string> portNames(const std::vector<PortInfo>& ports) {
    std::vector<std::string> names;
    names.reserve(ports.size());
    for (const PortInfo& p : ports) names.push_back(p.name);
    return names;
}

std::string usbIdText(const PortInfo& port) {
    if (!port.vendorId || !port.productId) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", *port.vendorId, *port.productId);
    return text;
}

namespace {

// A value the system reports that cannot be kept on one line of the settings file counts as
// unknown.
std::string oneLine(const std::string& value) {
    const bool control = std::any_of(value.begin(), value.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return control ? std::string() : value;
}

}  // namespace

AdapterId adapterIdOf(const PortInfo& port) {
    const std::string usbId = usbIdText(port);
    const std::string serial = oneLine(port.serialNumber);
    // With a serial number the bus place is left out, so the adapter is found in any socket.
    // Without one, the place is kept, so that two adapters of the same USB id can be told apart.
    if (!serial.empty()) return {serial, usbId, {}};
    if (usbId.empty()) return {};
    return {{}, usbId, oneLine(port.busPlace)};
}

std::optional<std::string> findAdapter(const AdapterId& adapter,
                                       const std::vector<PortInfo>& ports) {
    // An empty id finds no port, so ports without USB details are never followed.
    if (adapter.empty()) return std::nullopt;
    std::vector<const PortInfo*> found;
    for (const PortInfo& p : ports) {
        const AdapterId id = adapterIdOf(p);
        if (!adapter.serialNumber.empty()) {
            // Some adapters report no USB id beside the serial number: then the number decides.
            const bool sameUsb =
                adapter.usbId.empty() || id.usbId.empty() || adapter.usbId == id.usbId;
            // The first listed port whose serial number and USB id match is returned at once.
            if (id.serialNumber == adapter.serialNumber && sameUsb) return p.name;
        } else if (id.serialNumber.empty() && id.usbId == adapter.usbId &&
                   id.busPlace == adapter.busPlace) {
            // The port must also lack a serial number, because a port that has one would have been
            // remembered by it.
            found.push_back(&p);
        }
    }
    // Without places on the bus, two adapters of one kind cannot be told apart.
    if (found.size() == 1) return found.front()->name;
    return std::nullopt;
}

std::string portsToJson(const std::vector<std::string>& entries,
                        const std::vector<PortInfo>& ports) {
    using Json = nlohmann::ordered_json;
    // Empty strings become JSON null instead of "".
    const auto text = [](const std::string& t) { return t.empty() ? Json(nullptr) : Json(t); };
    const auto hex = [](const std::optional<std::uint16_t>& id) {
        if (!id) return Json(nullptr);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(*id));
        return Json(digits);
    };
    Json list = Json::array();
    // Entries and ports are paired by index, and the shorter list ends the array.
    for (std::size_t i = 0; i < entries.size() && i < ports.size(); ++i) {
        const PortInfo& p = ports[i];
        list.push_back({{"port", entries[i]},
                        {"description", text(p.description)},
                        {"manufacturer", text(p.manufacturer)},
                        {"vendorId", hex(p.vendorId)},
                        {"productId", hex(p.productId)},
                        {"serialNumber", text(p.serialNumber)},
                        {"busPlace", text(p.busPlace)}});
    }
    // What the system reports is shown as it is; a byte that is not UTF-8 becomes U+FFFD.
    return list.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::vector<PortDetail> portDetails(const PortInfo& port) {
    std::vector<PortDetail> out;
    const auto add = [&](const Text& label, const std::string& value) {
        // Values that are empty are left out, so a port the system knows nothing of gives an empty
        // list.
        if (!value.empty()) out.push_back({&label, value});
    };
    add(port::detail::Description, port.description);
    add(port::detail::Maker, port.manufacturer);
    add(port::detail::UsbId, usbIdText(port));
    add(port::detail::SerialNumber, port.serialNumber);
    return out;
}

std::optional<std::string> followAdapter(Settings& settings, const std::vector<PortInfo>& ports) {
    const auto at = findAdapter(settings.Adapter, ports);
    if (!at) return std::nullopt;
    // The found name is normalised like a list entry before the comparison. On Windows, "com3"
    // found for a stored ComPort 3 therefore counts as unchanged.
    const std::string entry = ListSerialPorts({*at}).front();
    if (entry == portDeviceName(settings)) return std::nullopt;
    assignPort(settings, *at);
    return *at;
}

std::string FindListText(const std::vector<std::string>& entries, std::string_view text) {
    if (entries.empty()) return {};
    const auto it = std::find(entries.begin(), entries.end(), text);
    return it != entries.end() ? *it : entries.front();
}

void PortDialogModel::take(const std::vector<PortInfo>& systemPorts) {
    entries_ = ListSerialPorts(portNames(systemPorts));
    // entries_ has at most 256 entries and one per reported name, so ports_ is cut to the same
    // length and stays index-aligned with it.
    ports_.assign(systemPorts.begin(),
                  systemPorts.begin() + static_cast<std::ptrdiff_t>(entries_.size()));
}

void PortDialogModel::load(const std::vector<PortInfo>& systemPorts, const Settings& settings) {
    take(systemPorts);
    // A copy is followed, so load changes no settings; only the selection moves to the adapter's
    // new name.
    Settings followed = settings;
    followAdapter(followed, ports_);
    selectText(portDeviceName(followed));
}

void PortDialogModel::refresh(const std::vector<PortInfo>& systemPorts) {
    std::string keep = selected_;
    // Read before take(), while ports_ still describes the previous list.
    const auto before = selectedPort();
    take(systemPorts);
    // An adapter that went away and came back under another name stays chosen.
    if (std::find(entries_.begin(), entries_.end(), keep) == entries_.end() && before) {
        if (const auto at = findAdapter(adapterIdOf(*before), ports_))
            keep = ListSerialPorts({*at}).front();
    }
    selectText(keep);
}

void PortDialogModel::select(int index) {
    selected_ =
        index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index] : std::string();
}

int PortDialogModel::selectedIndex() const {
    const auto it = std::find(entries_.begin(), entries_.end(), selected_);
    // An empty selection gives -1 even if the list held an empty entry.
    return selected_.empty() || it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

std::optional<PortInfo> PortDialogModel::selectedPort() const {
    const int index = selectedIndex();
    if (index < 0) return std::nullopt;
    // The index is valid for ports_ because ports_ has as many elements as entries_.
    return ports_[static_cast<std::size_t>(index)];
}

bool PortDialogModel::accept(Settings& settings) const {
    if (selected_.empty()) {
        settings.ComPort = 0;
        settings.PortDevice.clear();
        settings.Adapter = {};
        return false;
    }
    assignPort(settings, selected_);
    const auto port = selectedPort();
    // A port without USB details stores an empty adapter id, which findAdapter never follows.
    settings.Adapter = port ? adapterIdOf(*port) : AdapterId{};
    return true;
}

void PortDialogModel::selectText(std::string_view text) {
    selected_ = FindListText(entries_, text);
}

}  // namespace hb
