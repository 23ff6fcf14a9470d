#pragma once
// Fakes of the link's outside world: a timer whose countdown the test expires, a serial link
// over a small world of ports, a radio that answers the programming protocol from its memory,
// a progress recorder and a port lister. No threads and no sleeping: runToIdle hands the
// driver the next answer, or expires the wait timer when nothing arrives.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "link/frames.h"
#include "link/link_driver.h"
#include "link/link_io.h"
#include "link/port_facts.h"
#include "link/radio_image.h"

namespace hb::testing {

using ByteVec = std::vector<std::uint8_t>;

// Virtual time: advances only when the test lets the wait timer expire.
class FakeTimer : public OneShotTimer {
  public:
    long long now = 0;  // ms
    int lastArmMs = 0;
    int expired = 0;

    void arm(int ms) override {
        armed_ = true;
        lastArmMs = ms;
    }
    void disarm() override { armed_ = false; }
    bool armed() const override { return armed_; }

    // The countdown runs out.
    void expire() {
        if (!armed_) return;
        armed_ = false;
        now += lastArmMs;
        ++expired;
        if (onTimeout) onTimeout();
    }

  private:
    bool armed_ = false;
};

// A radio on the other end of the cable, answering from an 8192-byte memory.
class FakeRadio {
  public:
    RadioImage memory{};
    std::string modelCode = "KQ47";
    int modelNo = 248;
    int bandCode = 0;
    std::string firmware = "V700";

    FakeRadio() { memory.fill(0xFF); }

    ByteVec identAnswer() const {
        return identAnswerFrame({modelCode, modelNo, bandCode, firmware});
    }

    // The answer to one frame; empty when the radio stays silent.
    ByteVec answer(const ByteVec& f) {
        if (f == programFrame() || f == ackFrame() || f == endFrame()) return {frame::kAck};
        if (f == identifyFrame()) return identAnswer();
        if (f.size() == 4 && f[0] == frame::kRead) {
            const int address = (f[1] << 8) | f[2], size = f[3];
            if (address + size > int(memory.size())) return {};
            return writeBlockFrame(address, Bytes(memory.data() + address, size));
        }
        if (f.size() >= 5 && f[0] == frame::kWrite && f.size() == f[3] + frame::kBlockOverhead) {
            const int address = (f[1] << 8) | f[2];
            if (f.back() != blockChecksum(f) || address + f[3] > int(memory.size())) return {};
            std::copy(f.begin() + 4, f.end() - 1, memory.begin() + address);
            ++blocksWritten;
            return {frame::kAck};
        }
        return {};
    }

    int blocksWritten = 0;
};

struct SentFrame {
    long long at;         // virtual ms
    SerialSettings line;  // the port and settings it went out on; an empty device when closed
    ByteVec bytes;
};

// A serial link over a world of ports. Bytes the radio sends are buffered; they reach the
// engine in one receive event once at least the answer's length is buffered, as with a real
// port.
class FakeLink : public SerialLink {
  public:
    struct Port {
        Port() = default;
        explicit Port(bool opens_, FakeRadio* radio_ = nullptr, int handshaking_ = -1,
                      int stopBits_ = -1)
            : opens(opens_), radio(radio_), handshaking(handshaking_), stopBits(stopBits_) {}

        bool opens = true;
        FakeRadio* radio = nullptr;
        // The only line settings the radio understands; -1 for any.
        int handshaking = -1;
        int stopBits = -1;
        // Some other device on the port, answering instead of a radio.
        std::function<ByteVec(const ByteVec&)> responder;
    };

    explicit FakeLink(const FakeTimer& clock) : clock_(clock) {}

    std::map<std::string, Port> world;
    std::vector<SerialSettings> openAttempts;
    std::vector<SentFrame> sent;
    // Changes what arrives for a frame (the radio's answer is passed in); may drop it, cut it,
    // corrupt it or add to it.
    std::function<ByteVec(const ByteVec& frame, ByteVec answer)> tamper;

    bool open(const SerialSettings& s) override {
        openAttempts.push_back(s);
        open_ = false;
        inbox_.clear();
        const auto it = world.find(s.device);
        if (it == world.end() || !it->second.opens) {
            openError_ = it == world.end() ? "no such device" : "permission denied";
            return false;
        }
        settings_ = s;
        open_ = true;
        return true;
    }
    std::string openError() const override { return openError_; }
    void close() override {
        open_ = false;
        inbox_.clear();
    }
    bool isOpen() const override { return open_; }
    void send(const std::vector<std::uint8_t>& bytes, int answerLength) override {
        inbox_.clear();
        answerLength_ = answerLength;
        sent.push_back({clock_.now, open_ ? settings_ : SerialSettings{}, bytes});
        if (!open_) return;
        const Port& port = world[settings_.device];
        ByteVec a;
        const bool understood =
            (port.handshaking < 0 || port.handshaking == settings_.handshaking) &&
            (port.stopBits < 0 || port.stopBits == settings_.stopBits);
        if (port.radio && understood) a = port.radio->answer(bytes);
        if (port.responder) a = port.responder(bytes);
        if (tamper) a = tamper(bytes, std::move(a));
        inbox_.insert(inbox_.end(), a.begin(), a.end());
    }

    // Hands over the buffered bytes once the answer's length is there; false when nothing goes.
    bool deliver() {
        if (!open_ || inbox_.empty() || int(inbox_.size()) < answerLength_) return false;
        ByteVec bytes;
        bytes.swap(inbox_);
        if (onReceived) onReceived(bytes);
        return true;
    }

    const SerialSettings& settings() const { return settings_; }
    // The frames sent, without their devices and times.
    std::vector<ByteVec> frames() const {
        std::vector<ByteVec> out;
        for (const auto& s : sent) out.push_back(s.bytes);
        return out;
    }

  private:
    const FakeTimer& clock_;
    SerialSettings settings_;
    std::string openError_;
    bool open_ = false;
    int answerLength_ = 1;
    ByteVec inbox_;
};

class FakePorts : public PortLister {
  public:
    std::vector<std::string> names;
    // What the system tells of the adapters; when empty, only the names are known.
    std::vector<PortInfo> details;
    std::vector<std::string> ports() override { return names; }
    std::vector<PortInfo> adapters() override {
        return details.empty() ? PortLister::adapters() : details;
    }
};

// What the system tells of a device that would not open: the same facts whatever is asked.
class FakeFacts : public SystemFacts {
  public:
    DeviceFacts facts;
    std::vector<std::string> asked;
    DeviceFacts device(const std::string& path) override {
        asked.push_back(path);
        return facts;
    }
};

// What a progress display was shown.
struct FakeProgress {
    std::vector<int> values;
    // Captions set after the display came up.
    std::vector<std::string> captions;
    std::string current;
};

// Drives a transfer until it is over: delivers the next answer, or lets the wait timer run
// out when nothing arrives. Returns false when the transfer is stuck (active, nothing to
// deliver and no timer armed) or still running after the step limit.
inline bool runToIdle(const LinkDriver& driver, FakeLink& link, FakeTimer& timer,
                      int limit = 200000) {
    for (int i = 0; i < limit && driver.active(); ++i) {
        if (link.deliver()) continue;
        if (!timer.armed()) return false;
        timer.expire();
    }
    return !driver.active();
}

}  // namespace hb::testing
