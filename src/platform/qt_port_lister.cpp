#include "platform/qt_port_lister.h"

#include <QSerialPortInfo>
#include <filesystem>
#include <system_error>

namespace hb {
namespace {

std::string nameOf(const QSerialPortInfo& info) {
#ifdef _WIN32
    return info.portName().toStdString();
#else
    return info.systemLocation().toStdString();
#endif
}

// The sysfs folder of the device behind a tty (for a USB adapter, its USB interface), which
// names the place on the bus: it stays when the tty comes back under another name.
std::string busPlaceOf(const QSerialPortInfo& info) {
#ifdef __linux__
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path place =
        fs::canonical(fs::path("/sys/class/tty") / info.portName().toStdString() / "device", ec);
    if (ec) return {};
    // Some drivers put the tty below the interface, under its own name.
    if (place.filename() == info.portName().toStdString()) place = place.parent_path();
    return place.string();
#else
    (void)info;
    return {};
#endif
}

}  // namespace

std::vector<std::string> QtPortLister::ports() {
    std::vector<std::string> names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.push_back(nameOf(info));
    return names;
}

std::vector<PortInfo> QtPortLister::adapters() {
    std::vector<PortInfo> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortInfo port;
        port.name = nameOf(info);
        port.description = info.description().toStdString();
        port.manufacturer = info.manufacturer().toStdString();
        if (info.hasVendorIdentifier()) port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier()) port.productId = info.productIdentifier();
        port.serialNumber = info.serialNumber().toStdString();
        if (port.vendorId) port.busPlace = busPlaceOf(info);
        out.push_back(std::move(port));
    }
    return out;
}

}  // namespace hb
