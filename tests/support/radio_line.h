#pragma once
// A line of fake radios that take the cable one after another, with a pause between them in
// which "PROGRAM" goes unanswered: what a dealer's bench looks like to a series of writes.
#include <string>
#include <utility>
#include <vector>

#include "link/radio_info_area.h"
#include "support/link_fakes.h"

namespace hb::testing {

inline int blockAddress(const ByteVec& frame) {
    return frame.size() > 4 && frame[0] == frame::kWrite ? (frame[1] << 8) | frame[2] : -1;
}

// One radio of the line: it answers this many identifications, then leaves at the next
// "PROGRAM".
struct LineRadio {
    std::string serialNo;
    std::string modelCode = "KQ47";
    int idents = 4;
    // A write block it does not answer (and does not store), and one it acknowledges without
    // storing; -1 for none. Each fires once.
    int dropBlock = -1;
    int ignoreBlock = -1;
    // 0 for 28-29.7 MHz, 1 for the wider band.
    int bandCode = 0;
};

class Line {
  public:
    Line(std::vector<LineRadio> radios, int pause) : specs_(std::move(radios)), pause_(pause) {
        for (const LineRadio& spec : specs_) {
            FakeRadio& radio = radios_.emplace_back();
            radio.modelCode = spec.modelCode;
            radio.bandCode = spec.bandCode;
            RadioInfo info;
            info.RiSerialNo = spec.serialNo;
            PackRadioInfo(info, radio.memory);
            identsLeft_.push_back(spec.idents);
        }
        pauseLeft_ = pause_;
    }

    ByteVec answer(const ByteVec& frame) {
        if (frame == programFrame()) {
            if (at_ < radios_.size() && identsLeft_[at_] == 0) {
                ++at_;
                pauseLeft_ = pause_;
            }
            if (pauseLeft_ > 0) {
                --pauseLeft_;
                return {};
            }
        }
        if (at_ >= radios_.size()) return {};
        LineRadio& spec = specs_[at_];
        if (frame == identifyFrame()) --identsLeft_[at_];
        const int address = blockAddress(frame);
        if (address >= 0 && address == spec.dropBlock) {
            spec.dropBlock = -1;
            return {};
        }
        if (address >= 0 && address == spec.ignoreBlock) {
            spec.ignoreBlock = -1;
            return {frame::kAck};
        }
        return radios_[at_].answer(frame);
    }

  private:
    std::vector<LineRadio> specs_;
    std::vector<FakeRadio> radios_;
    std::vector<int> identsLeft_;
    int pause_;
    int pauseLeft_ = 0;
    std::size_t at_ = 0;
};

}  // namespace hb::testing
