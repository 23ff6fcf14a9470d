// Costs of the byte conversions: record <-> radio memory image, record <-> data file.
#include <benchmark/benchmark.h>

#include <string>

#include "data/record_layout.h"
#include "link/radio_image.h"

namespace {

using namespace hb;

// Every channel of every group in use, every option set: the most work a conversion can get.
RadioData fullRecord() {
    RadioData r;
    for (int g = 0; g < kGroups; ++g) {
        r.BandChCount[g] = kChannelsPerGroup;
        for (int c = 1; c <= kChannelsPerGroup; ++c) {
            ChInfo& e = r.Ch[g][c - 1];
            e.ChNo = static_cast<std::int16_t>(c);
            e.ChUsed = 1;
            e.RxFre.set(std::to_string(28000000 + 10 * (g * 1000 + c * 17)));
            e.TxFre.set(std::to_string(29000000 + 10 * (g * 1000 + c * 13)));
            e.Scan = static_cast<std::int16_t>(c % 2);
            e.Busy = e.Echo = e.NbAnl = 1;
            e.DecType = 1;
            e.EncType = 2;
            e.DecQt = e.EncQt = static_cast<std::int16_t>(c);
        }
    }
    for (const OptionByte& o : optionTable()) r.Opt[o.word] = o.kind == OptKind::Bit ? 1 : 20;
    r.MsgLine1.set("CQ CQ CQ");
    r.MsgLine2.set("HB7210");
    return r;
}

void BM_PackRadioImage(benchmark::State& state) {
    const RadioData source = fullRecord();
    RadioImage image;
    for (auto _ : state) {
        RadioData record = source;
        ClearRadioImage(image);
        PackRadioImage(record, image);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_PackRadioImage);

void BM_UnpackRadioImage(benchmark::State& state) {
    RadioData source = fullRecord();
    RadioImage image;
    ClearRadioImage(image);
    PackRadioImage(source, image);
    RadioData record;
    ModelIdentity id;
    for (auto _ : state) {
        UnpackRadioImage(image, 0, record, id);
        benchmark::DoNotOptimize(record.BandChCount.data());
    }
}
BENCHMARK(BM_UnpackRadioImage);

void BM_EncodeRecord(benchmark::State& state) {
    const RadioData record = fullRecord();
    for (auto _ : state) {
        auto bytes = encodeRecord(record);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeRecord);

void BM_DecodeRecord(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = encodeRecord(fullRecord());
    for (auto _ : state) {
        RadioData record = decodeRecord(std::span<const std::uint8_t>(bytes));
        benchmark::DoNotOptimize(record.BandChCount.data());
    }
}
BENCHMARK(BM_DecodeRecord);

}  // namespace
