#include "platform/qt_port_lister.h"

#include <QSerialPortInfo>

namespace hb {

std::vector<std::string> QtPortLister::ports() {
    std::vector<std::string> names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef _WIN32
        names.push_back(info.portName().toStdString());
#else
        names.push_back(info.systemLocation().toStdString());
#endif
    }
    return names;
}

}  // namespace hb
