#include "platform/qt_serial_link.h"

#include "platform/port_locks.h"

namespace hb {

QSerialPort::FlowControl flowControlOf(int handshaking) {
    switch (handshaking) {
        case 1:
            return QSerialPort::SoftwareControl;
        case 2:
        case 3:
            return QSerialPort::HardwareControl;
        default:
            return QSerialPort::NoFlowControl;
    }
}

QtSerialLink::QtSerialLink(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialLink::takeArrivals);
}

QtSerialLink::~QtSerialLink() {
    close();
}

bool QtSerialLink::open(const SerialSettings& settings) {
    close();
    port_.setPortName(QString::fromStdString(settings.device));
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(flowControlOf(settings.handshaking));
    // Another program's lock file keeps the device for it while that program runs, whatever
    // form it is written in; a lock file whose program is gone must not stand in the way.
    const PortLocks locks;
    if (const auto holders = locks.holders(settings.device); !holders.empty()) {
        lastError_ = QStringLiteral("The device is locked by another program (process %1)")
                         .arg(holders.front().pid);
        return false;
    }
    locks.removeStale(settings.device);
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = port_.errorString();
        return false;
    }
    lastError_.clear();
    answerLength_ = 1;
    held_.clear();
    return true;
}

void QtSerialLink::close() {
    if (port_.isOpen()) port_.close();
    held_.clear();
}

bool QtSerialLink::isOpen() const {
    return port_.isOpen();
}

void QtSerialLink::send(const std::vector<std::uint8_t>& frame, int answerLength) {
    held_.clear();
    answerLength_ = answerLength;
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::AllDirections);
    port_.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    // Hands the bytes to the driver now rather than on the next pass of the event loop.
    port_.flush();
}

void QtSerialLink::takeArrivals() {
    held_.append(port_.readAll());
    if (answerLength_ <= 0 || held_.size() < answerLength_ || !onReceived) return;
    std::vector<std::uint8_t> bytes(held_.begin(), held_.end());
    held_.clear();
    // The handler may send the next frame, await another answer or close the port.
    onReceived(std::move(bytes));
}

}  // namespace hb
