#pragma once
// The serial ports the system reports, through QSerialPortInfo.
#include "link/link_io.h"

namespace hb {

class QtPortLister : public PortLister {
  public:
    // "COM3" on Windows; the device path ("/dev/ttyUSB0") elsewhere.
    std::vector<std::string> ports() override;
    // With description, maker, USB vendor and product, serial number and, on Linux, the sysfs
    // path of the adapter's USB interface as its place on the bus.
    std::vector<PortInfo> adapters() override;
};

}  // namespace hb
