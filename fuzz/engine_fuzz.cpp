// Feeds the transfer engine, through its driver, arbitrary answers, timeouts and replies to its
// questions, and checks that it never touches memory it should not, never leaves the port open
// when idle, and always comes to rest once the radio falls silent and every question is
// answered with Cancel.
//
// Input: one configuration byte, then operations, one byte each (some followed by operands):
//   0 the wait timer runs out        1 n bytes: a receive event with n arbitrary bytes
//   2 the fake radio's answer        3 a canned answer (acknowledge, identification, version)
// Questions take their answer from the next input byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../tests/support/link_fakes.h"
#include "link/link_driver.h"

namespace {

using namespace hb;
using hb::testing::ByteVec;

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return pos_ < size_; }
    std::uint8_t byte() { return more() ? data_[pos_++] : 0; }
    ByteVec take(std::size_t n) {
        ByteVec out;
        while (n-- > 0 && more()) out.push_back(data_[pos_++]);
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class FuzzFace : public LinkFace {
  public:
    explicit FuzzFace(Input& in) : in_(in) {}
    bool cancelAll = false;
    int finishes = 0;

    Answer ask(Question, const MessageText& words) override {
        const bool first = !cancelAll && (in_.byte() & 1) == 0;
        switch (words.buttons) {
            case Buttons::OkCancel:
                return first ? Answer::Ok : Answer::Cancel;
            case Buttons::RetryCancel:
                return first ? Answer::Retry : Answer::Cancel;
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return first ? Answer::Yes : Answer::No;
            default:
                return Answer::Ok;
        }
    }
    Lang lang() const override { return Lang::English; }
    void tell(Notice, const MessageText&) override {}
    void apply(const act::Finished&) override {}
    void finished(const act::Finished&) override { ++finishes; }

  private:
    Input& in_;
};

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t config = in.byte();

    TransferRequest request;
    request.versions.FirmPairs = {{"V700", "V700"}};
    request.settings.PortDevice = "COM1";
    request.portNamed = (config & 4) == 0;
    hb::testing::FakeTimer timer;
    hb::testing::FakeLink link(timer);
    hb::testing::FakePorts ports;
    hb::testing::FakeRadio radio;
    hb::testing::FakeRadio stranger;
    stranger.modelCode = "W614";
    radio.bandCode = (config >> 6) & 1;
    radio.firmware = (config & 0x80) ? "V600" : "V700";
    for (std::size_t a = 0; a < radio.memory.size(); ++a)
        radio.memory[a] = static_cast<std::uint8_t>(a * 7 + (a >> 8));
    link.world["COM1"] = hb::testing::FakeLink::Port(true, (config & 0x20) ? &stranger : &radio);
    link.world["COM2"] = hb::testing::FakeLink::Port(false);
    link.world["COM3"] = hb::testing::FakeLink::Port(true, &radio, 2, 2);
    const int portCount = (config >> 3) & 3;
    const char* names[] = {"COM2", "COM1", "COM3"};
    for (int i = 0; i < portCount; ++i) ports.names.push_back(names[i]);

    FuzzFace face(in);
    LinkDriver driver(link, timer, ports, face);
    const TransferEngine& engine = driver.engine();
    request.mode = config % 3 == 0   ? LinkMode::Read
                   : config % 3 == 1 ? LinkMode::Write
                                     : LinkMode::RadioInfo;
    driver.start(std::move(request));

    const ByteVec canned[] = {
        {0x06},
        radio.identAnswer(),
        stranger.identAnswer(),
        {'V', 'V', '7', '0', '0', 0xFF, 0, 0, 0, 0},
    };
    while (in.more() && driver.active()) {
        switch (in.byte() % 4) {
            case 0:
                timer.armed() ? timer.expire() : driver.onTimeout();
                break;
            case 1:
                driver.onReceived(in.take(in.byte() % 80));
                break;
            case 2:
                link.deliver();
                break;
            case 3:
                driver.onReceived(canned[in.byte() % 4]);
                break;
        }
        check(engine.active() || !link.isOpen());
        // Only the last action of every list carried out waits for something.
        check(driver.contractKept());
        check(engine.lastPercent() >= 0 && engine.lastPercent() <= 100);
    }

    // The radio falls silent and the user cancels everything: the engine must come to rest.
    face.cancelAll = true;
    link.tamper = [](const ByteVec&, ByteVec) { return ByteVec{}; };
    check(hb::testing::runToIdle(driver, link, timer, 100000));
    check(!link.isOpen());
    check(driver.contractKept());
    // Every transfer that starts ends exactly once.
    check(face.finishes == 1);
    return 0;
}
