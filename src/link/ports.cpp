#include "link/ports.h"

#include <algorithm>
#include <cctype>

namespace hb {

namespace {
constexpr std::size_t kMaxListedPorts = 256;
}

std::string portDeviceName(const Settings& settings) {
    if (!settings.PortDevice.empty()) return settings.PortDevice;
    if (settings.ComPort < 1) return {};
#ifdef _WIN32
    return std::string(kComPrefix) + std::to_string(settings.ComPort);
#else
    return "/dev/ttyS" + std::to_string(settings.ComPort - 1);
#endif
}

SerialSettings serialSettingsOf(const Settings& settings) {
    return {portDeviceName(settings), settings.Handshaking, settings.StopBit};
}

std::optional<int> comPortNumber(std::string_view name) {
    if (name.size() < 4 || name.size() > 6) return std::nullopt;
    for (std::size_t i = 0; i < kComPrefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != kComPrefix[i]) return std::nullopt;
    int n = 0;
    for (char c : name.substr(kComPrefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

void assignPort(Settings& settings, std::string_view device) {
    const auto n = comPortNumber(device);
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
        if (const auto n = comPortNumber(name))
            entries.push_back(std::string(kComPrefix) + std::to_string(*n));
        else
            entries.push_back(name);
    }
    return entries;
}

std::string FindListText(const std::vector<std::string>& entries, std::string_view text) {
    if (entries.empty()) return {};
    const auto it = std::find(entries.begin(), entries.end(), text);
    return it != entries.end() ? *it : entries.front();
}

void PortDialogModel::load(const std::vector<std::string>& systemPorts, const Settings& settings) {
    entries_ = ListSerialPorts(systemPorts);
    selectText(portDeviceName(settings));
}

void PortDialogModel::refresh(const std::vector<std::string>& systemPorts) {
    const std::string keep = selected_;
    entries_ = ListSerialPorts(systemPorts);
    selectText(keep);
}

void PortDialogModel::select(int index) {
    selected_ =
        index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index] : std::string();
}

int PortDialogModel::selectedIndex() const {
    const auto it = std::find(entries_.begin(), entries_.end(), selected_);
    return selected_.empty() || it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

bool PortDialogModel::accept(Settings& settings) const {
    if (selected_.empty()) {
        settings.ComPort = 0;
        settings.PortDevice.clear();
        return false;
    }
    assignPort(settings, selected_);
    return true;
}

void PortDialogModel::selectText(std::string_view text) {
    selected_ = FindListText(entries_, text);
}

}  // namespace hb
