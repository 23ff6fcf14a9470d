// The PC's own share of a transfer: a whole read or write through the link driver and the
// engine against the fake radio, with no line and no waiting.
#include <benchmark/benchmark.h>

#include "../tests/support/link_fakes.h"
#include "link/link_driver.h"

namespace {

using namespace hb;

class AgreeingFace : public LinkFace {
  public:
    Lang lang() const override { return Lang::English; }
    Answer ask(Question, const MessageText&) override { return Answer::Ok; }
    void tell(Notice, const MessageText&) override {}
    void apply(const act::Finished&) override {}
};

void runTransfer(benchmark::State& state, LinkMode mode) {
    TransferRequest request;
    request.mode = mode;
    request.versions.FirmPairs = {{"V700", "V700"}};
    request.settings.PortDevice = "COM1";
    hb::testing::FakeTimer timer;
    hb::testing::FakeLink link(timer);
    hb::testing::FakePorts ports;
    hb::testing::FakeRadio radio;
    link.world["COM1"] = hb::testing::FakeLink::Port(true, &radio);
    AgreeingFace face;
    LinkDriver driver(link, timer, ports, face);
    for (auto _ : state) {
        link.sent.clear();
        driver.start(request);
        if (!hb::testing::runToIdle(driver, link, timer)) state.SkipWithError("stuck");
        benchmark::DoNotOptimize(driver.engine().lastResult());
    }
}

void BM_ReadThroughTheDriver(benchmark::State& state) {
    runTransfer(state, LinkMode::Read);
}
BENCHMARK(BM_ReadThroughTheDriver);

void BM_WriteThroughTheDriver(benchmark::State& state) {
    runTransfer(state, LinkMode::Write);
}
BENCHMARK(BM_WriteThroughTheDriver);

}  // namespace
