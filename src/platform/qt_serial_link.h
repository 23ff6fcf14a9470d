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
    // Drops the driver's buffers in both directions and the bytes held back, writes the frame,
    // then holds received bytes back until at least answerLength are there and hands all of
    // them over at once. Zero or less holds everything back.
    void send(const std::vector<std::uint8_t>& frame, int answerLength) override;

    // Why the last open failed, in the system's words.
    std::string openError() const override { return lastError_.toStdString(); }

  private:
    void takeArrivals();

    QSerialPort port_;
    QByteArray held_;
    int answerLength_ = 1;
    QString lastError_;
};

QSerialPort::FlowControl flowControlOf(int handshaking);

}  // namespace hb
