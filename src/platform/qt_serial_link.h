#pragma once
// The serial port on the user-interface thread: QSerialPort behind the link's interface.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include "link/link_io.h"

namespace hb {

class QtSerialLink : public QObject, public SerialLink {
    Q_OBJECT
  public:
    explicit QtSerialLink(QObject* parent = nullptr);
    ~QtSerialLink() override;

    // 9600 baud, no parity, 8 data bits. Handshaking 3 (RTS/CTS together with XON/XOFF) has no
    // Qt equivalent and opens with RTS/CTS alone.
    bool open(const SerialSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    // Drops the driver's buffers in both directions and the bytes held back below the
    // threshold.
    void discardBuffers() override;
    void write(const std::vector<std::uint8_t>& bytes) override;
    // Received bytes are held back until at least n are there, then all of them are handed
    // over at once. Zero or less holds everything back. Lowering the threshold does not hand
    // over bytes already held; the next arrival does.
    void setReceiveThreshold(int n) override;

    // Why the last open failed, in the system's words.
    std::string openError() const override { return lastError_.toStdString(); }

  private:
    void takeArrivals();

    QSerialPort port_;
    QByteArray held_;
    int threshold_ = 1;
    QString lastError_;
};

QSerialPort::FlowControl flowControlOf(int handshaking);

}  // namespace hb
