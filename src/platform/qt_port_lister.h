#pragma once
// The serial ports the system reports, through QSerialPortInfo.
#include "link/link_io.h"

namespace hb {

class QtPortLister : public PortLister {
  public:
    // "COM3" on Windows; the device path ("/dev/ttyUSB0") elsewhere.
    std::vector<std::string> ports() override;
};

}  // namespace hb
