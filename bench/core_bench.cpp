// Costs of the byte conversions (record <-> radio memory image, record <-> data file), of
// reading hostile profile files (every start-up reads Version.ini, and it must answer within a
// second whatever the file holds) and of loading the record's JSON text, which must answer
// within 0.1 s whatever text up to its size limit it is given.
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "../tests/support/temp_dir.h"
#include "data/channel_rows.h"
#include "data/edit_step.h"
#include "data/profile_file.h"
#include "data/record_json.h"
#include "data/record_layout.h"
#include "data/record_load.h"
#include "data/version_table.h"
#include "lang/edit_texts.h"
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

// A Version.ini written to a temporary folder for one benchmark, removed afterwards.
struct ProfileOnDisk {
    explicit ProfileOnDisk(const std::string& text) { dir.write("Version.ini", text); }
    std::string path() const { return dir.file("Version.ini"); }
    hb::testing::TempDir dir;
};

// Counts of 10000, then sections "Soft" and "Firm" filled with short lines up to `bytes` in
// all, none of them a key that the counts promise: every lookup misses in a long section.
std::string hostileVersionIni(std::size_t bytes) {
    std::string text =
        "[Version]\nCurrentVersion=V700\nSoftVersionCount=10000\nFirmVersionCount=10000\n"
        "[Soft]\n";
    while (text.size() + 4 <= bytes / 2) text += "x=1\n";
    text += "[Firm]\n";
    while (text.size() + 4 <= bytes) text += "x=1\n";
    return text;
}

// The largest file that is still read: as many short lines as fit under the limit.
void BM_LoadVersionTableAtTheSizeLimit(benchmark::State& state) {
    const std::string text = hostileVersionIni(kMostProfileBytes);
    const ProfileOnDisk file(text);
    std::ostringstream log;
    for (auto _ : state) {
        VersionTable table = loadVersionTable(file.path(), log);
        benchmark::DoNotOptimize(table.FirmPairs.data());
    }
    if (!log.str().empty()) state.SkipWithError("the file was not read");
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadVersionTableAtTheSizeLimit)->Unit(benchmark::kMillisecond);

// A million short lines (about 5 MB): above the limit, so the built-in table is used.
void BM_LoadVersionTableOfAMillionLines(benchmark::State& state) {
    const ProfileOnDisk file(hostileVersionIni(5500000));
    std::ostringstream log;
    for (auto _ : state) {
        VersionTable table = loadVersionTable(file.path(), log);
        benchmark::DoNotOptimize(table.FirmPairs.data());
    }
}
BENCHMARK(BM_LoadVersionTableOfAMillionLines)->Unit(benchmark::kMillisecond);

// A real table with its counts filled: the cost of the lookups themselves.
void BM_LoadVersionTableOfTenThousandPairs(benchmark::State& state) {
    std::string text =
        "[Version]\nCurrentVersion=V700\nSoftVersionCount=10000\nFirmVersionCount=10000\n"
        "[Soft]\n";
    for (int i = 0; i < 10000; ++i) text += "Version" + std::to_string(i) + "=V700\n";
    text += "[Firm]\n";
    for (int i = 0; i < 10000; ++i) text += "Firm" + std::to_string(i) + "=V700V600\n";
    const ProfileOnDisk file(text);
    for (auto _ : state) {
        VersionTable table = loadVersionTable(file.path());
        benchmark::DoNotOptimize(table.FirmPairs.data());
    }
}
BENCHMARK(BM_LoadVersionTableOfTenThousandPairs)->Unit(benchmark::kMillisecond);

}  // namespace

// An undoable edit: the record is taken before the edit, compared after it, and the changed
// bytes kept as the step. Counters: the bytes a step keeps, against the whole record's.
void BM_EditStepOfOneCell(benchmark::State& state) {
    AppState app;
    app.doc.CurData = fullRecord();
    std::size_t kept = 0;
    int n = 0;
    for (auto _ : state) {
        const EditCapture capture(app);
        app.doc.CurData.Ch[2][17].RxFre.set(++n % 2 ? "28500000" : "28510000");
        std::optional<EditStep> step = capture.finish(app, {edit::step::EditCell, {}}, {});
        kept = step ? step->record.storedBytes() : 0;
        benchmark::DoNotOptimize(step);
    }
    state.counters["stepBytes"] = static_cast<double>(kept);
    state.counters["recordBytes"] = static_cast<double>(encodeRecord(app.doc.CurData).size());
}
BENCHMARK(BM_EditStepOfOneCell);

void BM_EditStepOfASortedGroup(benchmark::State& state) {
    AppState app;
    app.doc.CurData = fullRecord();
    // Frequencies falling with the channel number, so that the sort moves every channel.
    auto& group = app.doc.CurData.Ch[0];
    for (int c = 0; c < kChannelsPerGroup / 2; ++c)
        std::swap(group[c].RxFre, group[kChannelsPerGroup - 1 - c].RxFre);
    const RadioData start = app.doc.CurData;
    std::size_t kept = 0;
    for (auto _ : state) {
        app.doc.CurData = start;
        const EditCapture capture(app);
        sortByRx(app.doc.CurData, 0);
        std::optional<EditStep> step = capture.finish(app, {edit::step::SortByRx, {}}, {});
        kept = step ? step->record.storedBytes() : 0;
        benchmark::DoNotOptimize(step);
    }
    state.counters["stepBytes"] = static_cast<double>(kept);
}
BENCHMARK(BM_EditStepOfASortedGroup);

namespace {

// Texts of the largest size load reads: the dump of a whole record, and texts made to give the
// parser the most work or memory (nesting, one endless number, text or name, a list or an object
// far longer than any the record has).
std::string textAtTheLimit(std::string head, std::string_view unit, std::string_view tail = "") {
    while (head.size() + unit.size() + tail.size() <= kMaxRecordTextBytes) head += unit;
    return head + std::string(tail);
}
const std::pair<const char*, std::string> kLoadTexts[] = {
    {"whole record", recordToJson(fullRecord())},
    {"nested arrays", textAtTheLimit("{\"Ch\":", "[")},
    {"nested objects", textAtTheLimit("{\"Nope\":", "{\"a\":")},
    {"long number", textAtTheLimit("{\"CurBand\":", "1", "}")},
    {"long text", textAtTheLimit("{\"MsgLine1\":\"", "a", "\"}")},
    {"long name", textAtTheLimit("{\"", "a", "\":1}")},
    {"long list", textAtTheLimit("{\"Opt\":[0", ",0", "]}")},
    {"unknown names", textAtTheLimit("{\"x\":0", ",\"x\":0", "}")},
    {"spaces", textAtTheLimit("{\"CurBand\":1", " ", "}")},
};

void BM_LoadRecordJson(benchmark::State& state) {
    const auto& [name, text] = kLoadTexts[state.range(0)];
    state.SetLabel(name);
    const RadioData base;
    for (auto _ : state) {
        LoadResult loaded = loadRecordJson(text, base);
        benchmark::DoNotOptimize(loaded.errors.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadRecordJson)
    ->DenseRange(0, static_cast<int>(std::size(kLoadTexts)) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
