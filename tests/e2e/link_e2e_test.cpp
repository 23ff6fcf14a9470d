// hb7210ctl against hb7210-sim through a real pseudo-terminal (POSIX only).
#ifndef _WIN32
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/document.h"
#include "data/record_layout.h"
#include "installation_root.h"
#include "link/radio_image.h"
#include "process.h"

namespace hb::testing {
namespace {

namespace fs = std::filesystem;
using Memory = std::vector<std::uint8_t>;

// Size of the memory file the simulator loads and saves; every saved memory is checked against it
// before its bytes are compared.
constexpr std::size_t kMemorySize = 8192;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}
Memory readMemory(const fs::path& p) {
    const std::string s = readAll(p);
    return Memory(s.begin(), s.end());
}
void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
int count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping hits count: "aa" in "aaa"
    // counts 2.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Today, as the program's clock gives it: a read starts from the start-up configuration, whose
// model-block date is the day the read ran.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form; tm counts years from 1900 and months from 0, hence
    // the additions.
    localtime_r(&now, &local);
    return dateDigits(Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

// The model-block date of a record, "20240131", as a date.
Date dateOf(const RadioData& r) {
    const std::string digits = r.Model.MakeDate.code();
    // A code of any length but eight gives a default Date; std::stoi throws when a part holds no
    // digits.
    if (digits.size() != 8) return {};
    return Date{std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)),
                std::stoi(digits.substr(6, 2))};
}

// A configuration with something in every part the radio holds: channels in several groups,
// out of order and on the 10 Hz raster, flags, tones, options and both message lines. Its
// model-block date is `made`.
RadioData sampleRecord(Date made = {2024, 1, 31}) {
    ModelIdentity id;
    // Starts from the built-in record for the given date and the default identity, with the model
    // block packed from it.
    RadioData r = builtInRecord(id, made);
    packModelBlock(r, id);
    r.Version.set("V700");
    struct Entry {
        int group;
        int chNo;
        const char* rx;
        const char* tx;
    };
    // Group 0 gets channels 7, 3 and 60 in that order, so the checks after a read show whether
    // they come back sorted; groups 2 and 5 get one each.
    const Entry entries[] = {
        {0, 7, "28012340", "28012340"},  {0, 3, "28500000", "29100000"},
        {0, 60, "29699990", "29699990"}, {2, 1, "28000010", "FFFFFFFF"},
        {5, 60, "28765430", "28765430"},
    };
    // Counts start at 0, so each group fills from its first slot, the running count giving the
    // slot.
    r.BandChCount.fill(0);
    for (const auto& e : entries) {
        ChInfo& c = r.Ch[e.group][r.BandChCount[e.group]++];
        // Reset so nothing of the built-in channel in that slot remains.
        c = ChInfo{};
        c.ChNo = static_cast<std::int16_t>(e.chNo);
        c.ChUsed = 1;
        c.RxFre.set(e.rx);
        c.TxFre.set(e.tx);
        // Scan follows the channel number's parity and HiCut the group's, so both values of each
        // flag appear.
        c.Scan = static_cast<std::int16_t>(e.chNo % 2);
        c.Busy = 1;
        c.HiCut = static_cast<std::int16_t>(e.group % 2);
        c.Rb = 1;
        c.DecType = 1;
        c.DecQt = 12;
        c.EncType = 2;
        c.EncDqt = 99;
    }
    // Options get set values, so an option lost or moved shows in the byte comparisons.
    r.Opt[Tot] = 5;
    r.Opt[RbFreq] = 1234;
    r.Opt[FmEnable] = 0;
    r.Opt[ComEcho] = 1;
    r.Opt[BeepVol] = 17;
    r.MsgLine1.setWithNul("CQ CQ");
    r.MsgLine2.setWithNul("HB-7210 TEST");
    return r;
}

class LinkE2E : public InstallationRoot {
  protected:
    // Every run gets the temporary installation root and the fixture's language before the given
    // arguments; input is fed to the program's standard input.
    RunResult ctl(std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.begin(), {"--root", root.string(), "--lang", lang});
        return run(programPath("hb7210ctl"), args, input);
    }
    fs::path file(const std::string& name) const { return dir.path() / name; }
    // Writes the encoded sample anew on each call and returns its path.
    std::string sampleFile() {
        const auto path = file("sample.dat");
        writeBytes(path, encodeRecord(sampleRecord()));
        return path.string();
    }
    RadioData readRecord(const fs::path& p) {
        const Memory bytes = readMemory(p);
        // A wrong size is recorded as a failure, and a default record comes back, so decodeRecord
        // never gets a short buffer.
        EXPECT_EQ(bytes.size(), kRecordSize) << p;
        if (bytes.size() != kRecordSize) return {};
        return decodeRecord(std::span<const std::uint8_t>(bytes));
    }

    std::string lang = "en";
};

TEST_F(LinkE2E, ReadSavesTheRadioAsADataFile) {
    // A radio with channels A3 and A7 and a message line.
    Memory m(kMemorySize, 0xFF);
    std::fill(m.begin() + 0x1D00, m.begin() + 0x1D60, 0x00);
    const std::uint8_t a3[] = {0x28, 0x50, 0x00, 0x19, 0x00, 0x29,
                               0x00, 0x00, 0x00, 0x00, 0xFA, 0x09};
    const std::uint8_t a7[] = {0x28, 0x00, 0x00, 0x19, 0x80, 0x28,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::copy(std::begin(a3), std::end(a3), m.begin() + image::slotAddress(0, 3));
    std::copy(std::begin(a7), std::end(a7), m.begin() + image::slotAddress(0, 7));
    m[0x1D00] = 0x44;  // channels 3 and 7 of group A
    m[0x1DA0] = 'H';
    m[0x1DA1] = 'I';
    writeBytes(file("radio.bin"), m);
    SimulatedRadio radio(dir.path(), "radio", {"--load", file("radio.bin").string()});
    ASSERT_TRUE(radio.ready());

    // --yes answers the confirmation that is otherwise asked on the terminal.
    const auto r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string(), "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Read Data Completed."), std::string::npos) << r.err;

    const RadioData got = readRecord(file("out.dat"));
    // The two channels come back in number order in the first two slots, with the frequencies and
    // flags their rows give.
    EXPECT_EQ(got.BandChCount[0], 2);
    EXPECT_EQ(got.Ch[0][0].ChNo, 3);
    EXPECT_EQ(got.Ch[0][0].RxFre.code(), "28500250");
    EXPECT_EQ(got.Ch[0][0].TxFre.code(), "29000000");
    EXPECT_EQ(got.Ch[0][0].Rb, 1);
    EXPECT_EQ(got.Ch[0][0].EncType, 2);
    EXPECT_EQ(got.Ch[0][1].ChNo, 7);
    EXPECT_EQ(got.Ch[0][1].RxFre.code(), "27999750");
    EXPECT_EQ(got.MsgLine1.code(), "HI");
    for (int g = 1; g < 6; ++g) EXPECT_EQ(got.BandChCount[g], 0) << g;

    // The radio saw exactly one session: handshake, 120 reads, the end.
    EXPECT_TRUE(radio.stop());
    const std::string log = radio.log();
    // 120 reads from 0x0000 to 0x1DC0 make one per 64 bytes: 0x1DC0 / 64 + 1 = 120.
    EXPECT_EQ(count(log, "read 0x"), 120);
    EXPECT_NE(log.find("read 0x0000"), std::string::npos);
    EXPECT_NE(log.find("read 0x1DC0"), std::string::npos);
    // A single PROGRAM means no retry and no second session.
    EXPECT_EQ(count(log, "PROGRAM"), 1);
}

TEST_F(LinkE2E, WriteSendsThePackedImageAndLeavesTheFirstBytesAlone) {
    const std::string sample = sampleFile();
    // --save has the simulator write its memory to mem.bin for the comparison below.
    SimulatedRadio radio(dir.path(), "radio", {"--save", file("mem.bin").string()});
    ASSERT_TRUE(radio.ready());

    const auto r = ctl({"write", "--port", radio.device(), sample, "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Write Data Completed."), std::string::npos) << r.err;
    EXPECT_TRUE(radio.stop());

    RadioData record = sampleRecord();
    // The expected image is made from the same sample record: cleared, then packed.
    RadioImage expected{};
    ClearRadioImage(expected);
    PackRadioImage(record, expected);
    const Memory mem = readMemory(file("mem.bin"));
    ASSERT_EQ(mem.size(), kMemorySize);
    // The identification area goes back to the radio as the radio's own identification
    // answer, which the handshake put into the image after packing.
    for (std::size_t i = 0x0010; i < 0x1DE0; ++i) {
        if (i >= 0x1D90 && i < 0x1D9E) continue;
        ASSERT_EQ(mem[i], expected[i]) << "at " << i;
    }
    EXPECT_EQ(std::string(mem.begin() + 0x1D90, mem.begin() + 0x1D95), "PKQ47");
    // The first 16 bytes are never written and keep the simulator's 0xFF.
    EXPECT_TRUE(std::all_of(mem.begin(), mem.begin() + 0x0010, [](auto b) { return b == 0xFF; }));
    const std::string log = radio.log();
    // 477 writes from 0x0010 to 0x1DD0 make one per 16 bytes: (0x1DD0 − 0x0010) / 16 + 1 = 477.
    EXPECT_EQ(count(log, "write 0x"), 477);
    EXPECT_NE(log.find("write 0x0010"), std::string::npos);
    EXPECT_NE(log.find("write 0x1DD0"), std::string::npos);
}

TEST_F(LinkE2E, RoundTripThroughTwoRadios) {
    // The sample goes to the first radio and is read back into back.dat, and that file goes to the
    // second radio; both memories must then agree byte for byte from 0x0010 up to 0x1DE0.
    const std::string sample = sampleFile();
    // The days the read may have run on, should it cross midnight.
    std::set<std::string> readDays;
    {
        SimulatedRadio first(dir.path(), "first", {"--save", file("first.bin").string()});
        ASSERT_TRUE(first.ready());
        auto r = ctl({"write", "--port", first.device(), sample, "--yes"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        readDays.insert(today());
        r = ctl({"read", "--port", first.device(), "-o", file("back.dat").string(), "--yes"});
        readDays.insert(today());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // The first simulator has gone out of scope before the second is made.
    SimulatedRadio second(dir.path(), "second", {"--save", file("second.bin").string()});
    ASSERT_TRUE(second.ready());
    const auto r = ctl({"write", "--port", second.device(), file("back.dat").string(), "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(second.stop());

    const Memory a = readMemory(file("first.bin"));
    const Memory b = readMemory(file("second.bin"));
    ASSERT_EQ(a.size(), kMemorySize);
    ASSERT_EQ(b.size(), kMemorySize);
    for (std::size_t i = 0x0010; i < 0x1DE0; ++i)
        ASSERT_EQ(a[i], b[i]) << "the radios differ at " << i;

    // The radio holds no model-block date: the read took the start-up configuration's.
    const RadioData back = readRecord(file("back.dat"));
    const Date readOn = dateOf(back);
    EXPECT_EQ(readDays.count(dateDigits(readOn)), 1u) << back.Model.MakeDate.code();
    // With the read's date put into the sample, nothing differs from what was read back: the
    // record survived the write and the read whole.
    EXPECT_FALSE(hasUnsavedChanges(back, sampleRecord(readOn)));
    // The channel on the 10 Hz raster came back to the last digit.
    EXPECT_EQ(back.Ch[0][0].ChNo, 3);
    EXPECT_EQ(back.Ch[0][1].RxFre.code(), "28012340");
    EXPECT_EQ(back.Ch[2][0].RxFre.code(), "28000010");
}

TEST_F(LinkE2E, InfoPrintsTheFieldsWithTheirLabels) {
    Memory m(kMemorySize, 0xFF);
    // put copies raw bytes into the memory at an address, with no terminator added.
    const auto put = [&](int at, const std::string& bytes) {
        std::copy(bytes.begin(), bytes.end(), m.begin() + at);
    };
    put(0x1F08, "0595");
    put(0x1F10, "1234");
    put(0x1F80, "\xD5\xC5\xC8\xFD");  // a seller's name in GBK
    // The output must show all 96 characters of this field.
    put(0x1F90, std::string(96, 'x'));
    writeBytes(file("radio.bin"), m);
    SimulatedRadio radio(dir.path(), "radio", {"--load", file("radio.bin").string()});
    ASSERT_TRUE(radio.ready());

    auto r = ctl({"info", "--port", radio.device()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Area Code: 0595\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Serial Number: 1234\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Maintained: " + std::string(96, 'x') + "\n"), std::string::npos);
    // An all-0xFF field prints as an empty value after its label.
    EXPECT_NE(r.out.find("Producted Date: \n"), std::string::npos) << "an unwritten field";
    EXPECT_NE(r.out.find("Frequency: 28.000000 - 29.700000 MHz\n"), std::string::npos);

    // lang is passed as --lang by ctl: the labels change, and the GBK bytes come out as UTF-8
    // text.
    lang = "zh";
    r = ctl({"info", "--port", radio.device()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("序列号: 1234\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("经手人: 张三\n"), std::string::npos) << r.out;
}

TEST_F(LinkE2E, ASeriesOfRadiosAnswersInTurnWithAPauseBetween) {
    const std::string sample = sampleFile();
    // Two radios answer one after the other; --leave-after 2 sends each away after two
    // identifications, and the second is given a model and band after its serial number, as the
    // log lines show. --save mem.bin gives one memory file per radio, mem-1.bin and mem-2.bin.
    SimulatedRadio radio(dir.path(), "radio",
                         {"--radio", "1001", "--radio", "1002,KQ47,1", "--leave-after", "2",
                          "--save", file("mem.bin").string()});
    ASSERT_TRUE(radio.ready());

    // The first radio takes a write and tells its information; then it leaves, the read finds
    // nobody on the line, asks again and meets the second radio.
    auto r = ctl({"write", "--port", radio.device(), sample, "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = ctl({"info", "--port", radio.device()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Serial Number: 1001\n"), std::string::npos) << r.out;
    r = ctl({"read", "--port", radio.device(), "-o", file("back.dat").string(), "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err << radio.log();
    r = ctl({"info", "--port", radio.device()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Serial Number: 1002\n"), std::string::npos) << r.out;
    EXPECT_TRUE(radio.stop());

    // Each radio kept its own memory: the first holds the written channels, the second was
    // only read and is as blank as it came.
    const Memory first = readMemory(file("mem-1.bin"));
    const Memory second = readMemory(file("mem-2.bin"));
    ASSERT_EQ(first.size(), kMemorySize);
    ASSERT_EQ(second.size(), kMemorySize);
    EXPECT_EQ(std::string(first.begin() + 0x1F10, first.begin() + 0x1F14), "1001");
    EXPECT_EQ(std::string(second.begin() + 0x1F10, second.begin() + 0x1F14), "1002");
    RadioImage written{};
    ClearRadioImage(written);
    RadioData record = sampleRecord();
    PackRadioImage(record, written);
    // Compared up to 0x1D90, where the identification range starts.
    EXPECT_TRUE(
        std::equal(first.begin() + 0x0010, first.begin() + 0x1D90, written.begin() + 0x0010));
    EXPECT_TRUE(
        std::all_of(second.begin(), second.begin() + 0x1D90, [](auto b) { return b == 0xFF; }));
    // back.dat came from the second, blank radio, so its message line is not the sample's.
    EXPECT_NE(readRecord(file("back.dat")).MsgLine1.code(), record.MsgLine1.code());

    // One "PROGRAM" went unanswered between the radios; after the last one the line is silent.
    const std::string log = radio.log();
    // Each search starts where the one before matched, so the three must appear in this order;
    // once one is missing, the later ones are missing too.
    const auto left = log.find("radio 1 (serial number 1001, model KQ47, band 0) leaves");
    const auto silent = log.find("PROGRAM (no radio on the line)", left);
    const auto arrived =
        log.find("radio 2 (serial number 1002, model KQ47, band 1) arrives", silent);
    EXPECT_NE(left, std::string::npos) << log;
    EXPECT_NE(silent, std::string::npos) << log;
    EXPECT_NE(arrived, std::string::npos) << log;
    EXPECT_EQ(count(log, "PROGRAM (no radio on the line)"), 1) << log;
    EXPECT_NE(log.find("no radio left: the line stays silent"), std::string::npos) << log;
}

TEST_F(LinkE2E, TheNextRadioOfASeriesAnswersWhenTheOneOnTheLineIsSentAway) {
    // --pause 0 lets the next radio answer at once when leaveLine sends the current one away.
    SimulatedRadio radio(dir.path(), "radio",
                         {"--radio", "1001", "--radio", "1002,W614", "--pause", "0"});
    ASSERT_TRUE(radio.ready());
    // info alone does not send the first radio away: two runs meet 1001, and only after leaveLine
    // does 1002 answer.
    for (const char* serial : {"1001", "1001", "1002"}) {
        if (std::string(serial) == "1002") radio.leaveLine();
        const auto r = ctl({"info", "--port", radio.device()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("Serial Number: " + std::string(serial) + "\n"), std::string::npos)
            << r.out;
    }
    EXPECT_TRUE(radio.stop());
}

// Faults of the radio, each of which must end in the connection prompt or be ridden out.
struct FaultCase {
    const char* name;
    std::vector<std::string> simOptions;
    std::string verb;  // read or write
    // Options added after the verb's own arguments, such as --retries.
    std::vector<std::string> extra;
    // Exit code expected: 0 when the transfer ended well, 1 otherwise.
    int exitCode;
    // Whether "Check Connection. Retry or Cancel?" must appear in the error output.
    bool connectionPrompt;
    // A line the connection doctor adds below the prompt; empty when none is looked for.
    std::string doctor = {};
};

// Names a failing case by its name in the test output instead of a dump of its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkE2EFaults : public LinkE2E, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LinkE2EFaults, EndAsTheUserAllows) {
    const FaultCase& c = GetParam();
    SimulatedRadio radio(dir.path(), "radio", c.simOptions);
    ASSERT_TRUE(radio.ready());
    std::vector<std::string> args{c.verb, "--port", radio.device(), "--yes"};
    // A read needs the output file and a write the sample file; the extra options follow either.
    if (c.verb == "read") {
        args.insert(args.end(), {"-o", file("out.dat").string()});
    } else {
        args.push_back(sampleFile());
    }
    args.insert(args.end(), c.extra.begin(), c.extra.end());

    const auto r = ctl(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.err.find("Check Connection. Retry or Cancel?") != std::string::npos,
              c.connectionPrompt)
        << r.err;
    if (!c.doctor.empty()) {
        // The doctor's line must start right after the prompt's question mark and a line break.
        EXPECT_NE(r.err.find("?\n" + c.doctor), std::string::npos) << r.err;
    }
    if (c.verb == "read") {
        // A read leaves its output file exactly when it succeeded.
        EXPECT_EQ(fs::exists(file("out.dat")), c.exitCode == 0);
    }
}

// --always repeats a fault on every attempt; without it the fault fires once and is ridden out, as
// the Once cases show. With --retries a one-off fault still brings the prompt, but the transfer
// then completes with exit 0. The last argument names each instance by its case name.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkE2EFaults,
    ::testing::Values(
        FaultCase{"SilentProgram",
                  {"--silent-program", "--always"},
                  "read",
                  {},
                  1,
                  true,
                  "No byte came back from the radio on "},
        FaultCase{"NoisyProgram",
                  {"--noisy-program", "--always"},
                  "read",
                  {},
                  1,
                  true,
                  "Bytes came back that fit no answer of the radio: 3F FF 00 55 AA 0D."},
        FaultCase{"SilentProgramOnce", {"--silent-program"}, "read", {}, 0, false},
        FaultCase{"SilentIdentifyOnce", {"--silent-identify"}, "write", {}, 0, false},
        // Blocks came through before: the line broke down, the setup is not to blame.
        FaultCase{"CorruptBlock",
                  {"--corrupt-block", "0x0400"},
                  "read",
                  {},
                  1,
                  true,
                  "The link to the radio broke down at address 0x0400 after the blocks before it "
                  "had come through: bytes came back that fit no answer of the radio ("},
        FaultCase{"WrongAddress",
                  {"--wrong-address", "0x1DC0", "--always"},
                  "read",
                  {},
                  1,
                  true,
                  "The link to the radio broke down at address 0x1DC0 after the blocks before it "
                  "had come through"},
        FaultCase{"CorruptBlockRetried",
                  {"--corrupt-block", "0x0400"},
                  "read",
                  {"--retries", "1"},
                  0,
                  true},
        FaultCase{"WrongAddressRetried",
                  {"--wrong-address", "0x1DC0"},
                  "read",
                  {"--retries", "1"},
                  0,
                  true},
        FaultCase{"DroppedWriteRetried",
                  {"--drop-block", "0x1000"},
                  "write",
                  {"--retries", "1"},
                  0,
                  true},
        FaultCase{"DroppedAlwaysGivesUp",
                  {"--drop-block", "0x1000", "--always"},
                  "write",
                  {"--retries", "2"},
                  1,
                  true,
                  "The radio stopped answering at address 0x1000 during the write: it now holds a "
                  "partly written configuration."},
        FaultCase{"NoAckAck", {"--no-ack-ack"}, "read", {}, 0, false},
        FaultCase{"SilentEnd", {"--silent-end"}, "write", {}, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LinkE2E, WriteVerifyCatchesABlockTheRadioDroppedSilently) {
    // The radio acknowledges the first block of message line 1 without storing it.
    SimulatedRadio radio(dir.path(), "radio", {"--ignore-block", "0x1DA0"});
    ASSERT_TRUE(radio.ready());
    // --verify reads the radio back after the write.
    const std::vector<std::string> args{"write",      "--port", radio.device(),
                                        sampleFile(), "--yes",  "--verify"};
    auto r = ctl(args);
    // The block the radio ignored makes the check fail and the exit code 1, although the write
    // itself completed.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Named and shown as diff shows them, the address after.
    EXPECT_NE(r.err.find("Write Data Completed.\nThe radio was read back and does not hold what "
                         "was written.\nAs written -> as the radio holds it:\nMsgLine1: \""),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("\" (address 0x1DA0)\n"), std::string::npos) << r.err;
    // The fault fired once: written again, the radio holds it all.
    r = ctl(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("The radio was read back: it holds what was written."), std::string::npos)
        << r.err;
}

TEST_F(LinkE2E, ReadsAndWritesKeepBackupsThatTheBackupsVerbLists) {
    SimulatedRadio radio(dir.path(), "radio", {});
    ASSERT_TRUE(radio.ready());
    // With no read or write done yet, the list is empty.
    auto r = ctl({"backups"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");

    const std::string sample = sampleFile();
    r = ctl({"write", "--port", radio.device(), sample, "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string(), "--yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    r = ctl({"backups"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // Newest first, in the backups folder, named by time, kind and model.
    const fs::path folder = dir.path() / "user-data" / "hb7210" / "backups";
    // Date, time, kind, then a model text of letters, digits, '.', '+' or '-'.
    const std::regex name(R"(\d{4}-\d\d-\d\d_\d{6}_(read|write)_[A-Za-z0-9.+-]+\.dat)");
    for (const std::string& line : lines) {
        // The folder is under XDG_DATA_HOME, which InstallationRoot points into the temporary
        // folder.
        EXPECT_EQ(fs::path(line).parent_path(), folder);
        EXPECT_TRUE(std::regex_match(fs::path(line).filename().string(), name)) << line;
    }
    EXPECT_NE(lines[0].find("_read_"), std::string::npos) << r.out;
    EXPECT_NE(lines[1].find("_write_"), std::string::npos) << r.out;
    // The read's backup is what the read saved; the write's holds the sample's channels and
    // options (its texts as the radio holds them).
    EXPECT_EQ(readMemory(lines[0]), readMemory(file("out.dat")));
    r = ctl({"diff", lines[1], sample});
    // No line naming a channel or an option means the write's backup holds the sample's channels
    // and options.
    EXPECT_EQ(r.out.find("Ch["), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Opt"), std::string::npos) << r.out;
}

TEST_F(LinkE2E, TraceHoldsTheFramesOfARead) {
    SimulatedRadio radio(dir.path(), "radio", {});
    ASSERT_TRUE(radio.ready());
    const auto r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string(), "--yes",
                        "--trace", file("trace.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(file("trace.txt"));
    std::vector<std::string> frames;
    // Only lines with an arrow are frames; each keeps the text after the line's first double
    // space, which drops whatever comes before it.
    for (std::string line; std::getline(in, line);)
        if (line.find("  -> ") != std::string::npos || line.find("  <- ") != std::string::npos)
            frames.push_back(line.substr(line.find("  ") + 2));
    // PROGRAM, identify and the acknowledge of the identification, then 120 blocks of 64 bytes,
    // each acknowledged, and the end: each frame with its answer.
    ASSERT_EQ(frames.size(), 2u * (3 + 2 * 120 + 1)) << frames.size();
    EXPECT_EQ(frames.front(), "Read/Program  -> 50 52 4F 47 52 41 4D");
    // frames[6] is the first block request: the six lines before it are the three opening frames
    // and their answers.
    EXPECT_EQ(frames[6], "Read/Block  -> 52 00 00 40");
    EXPECT_EQ(frames.back(), "Read/End  <- 06");

    // A trace file that cannot be made stops the command before the radio is asked.
    const auto bad = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string(), "--yes",
                          "--trace", file("no-folder/trace.txt").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("The trace file"), std::string::npos) << bad.err;
}

TEST_F(LinkE2E, ATraceThatCannotBeWrittenIsToldOnceAndTheTransferStands) {
    // Writes to /dev/full fail for lack of space, so the trace fails while the port works.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    SimulatedRadio radio(dir.path(), "radio", {});
    ASSERT_TRUE(radio.ready());
    const std::string lost =
        "The trace file /dev/full could not be written to the end; the transfer itself is not "
        "affected.\n/dev/full: no space left on the disk\n";
    auto r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string(), "--yes",
                  "--trace", "/dev/full"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The trace failure is told once for the whole run, the read still completes, and its file is
    // saved.
    EXPECT_EQ(count(r.err, lost), 1) << r.err;
    EXPECT_EQ(count(r.err, "Read Data Completed."), 1) << r.err;
    EXPECT_TRUE(fs::exists(file("out.dat")));

    // A write and the read that checks it: still told once, at the end.
    r = ctl({"write", "--port", radio.device(), file("out.dat").string(), "--yes", "--verify",
             "--trace", "/dev/full"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r.err, lost), 1) << r.err;
    // Across the write and its check read, the message is still told once and comes after the
    // write's completion line.
    EXPECT_GT(r.err.find(lost), r.err.find("Write Data Completed.")) << r.err;
}

TEST_F(LinkE2E, SilentRadioWithAPortIsRetriedOnceThenPrompted) {
    // --always leaves PROGRAM unanswered on each attempt.
    SimulatedRadio radio(dir.path(), "radio", {"--silent-program", "--always"});
    ASSERT_TRUE(radio.ready());
    const auto r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string(), "--yes"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(radio.stop());
    // "PROGRAM" twice, then the prompt instead of the search.
    EXPECT_EQ(count(radio.log(), "PROGRAM (fault: not answered)"), 2) << radio.log();
    EXPECT_EQ(count(r.err, "Check Connection. Retry or Cancel?"), 1) << r.err;
}

TEST_F(LinkE2E, AMissingPortCannotBeOpened) {
    const auto r = ctl(
        {"read", "--port", file("nothing-here").string(), "-o", file("out.dat").string(), "--yes"});
    EXPECT_EQ(r.exitCode, 1);
    // The message names the device that does not exist, and no output file is made.
    EXPECT_NE(r.err.find("Cannot Open Communication Port.\nThe device " +
                         file("nothing-here").string() + " does not exist"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(file("out.dat")));
}

TEST_F(LinkE2E, APortLockedByARunningProgramIsLeftToItUntilTheProgramIsGone) {
    SimulatedRadio radio(dir.path(), "radio", {});
    ASSERT_TRUE(radio.ready());
    // A terminal program has the radio's device open and its lock file in the system's lock
    // folder, written as such programs write it and dated when it started, minutes ago.
    std::string name = fs::canonical(radio.device()).string().substr(std::strlen("/dev/"));
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path lock = fs::path("/var/lock") / ("LCK.." + name);
    if (access(lock.parent_path().c_str(), W_OK) != 0) GTEST_SKIP() << "no writable lock folder";
    // The program, and its lock file, go when the test ends however it ends.
    struct Holder {
        pid_t pid = -1;
        fs::path lock;
        // end() kills and reaps only a live process and sets pid to -1, so a second call, from the
        // destructor, does nothing.
        void end() {
            if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
            pid = -1;
        }
        ~Holder() {
            end();
            std::error_code ec;
            fs::remove(lock, ec);
        }
    } holder{-1, lock};
    std::vector<std::string> sleeper{"sleep", "600"};
    // posix_spawnp takes a null-terminated array of mutable strings, so the arguments live in
    // strings and their data pointers are passed.
    std::vector<char*> argv{sleeper[0].data(), sleeper[1].data(), nullptr};
    ASSERT_EQ(posix_spawnp(&holder.pid, "sleep", nullptr, nullptr, argv.data(), environ), 0);
    char text[16];
    // The process number right-aligned in ten characters and a line break: eleven characters,
    // which fit the buffer with the terminating zero.
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(holder.pid));
    std::ofstream(lock, std::ios::binary) << text;
    fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::minutes(5));

    auto r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string(), "--yes"});
    EXPECT_EQ(r.exitCode, 1);
    // The message names the program holding the port and its process number.
    EXPECT_NE(r.err.find("is in use by another program: sleep (process " +
                         std::to_string(holder.pid) + ")"),
              std::string::npos)
        << r.err;
    // The lock file of a running program is left exactly as written.
    EXPECT_EQ(readAll(lock), text);
    EXPECT_FALSE(fs::exists(file("out.dat")));

    // Once the program is gone its lock file is stale: it is removed and the read goes ahead.
    holder.end();
    r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string(), "--yes"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(lock));
    EXPECT_TRUE(radio.stop());
    EXPECT_EQ(count(radio.log(), "PROGRAM"), 1) << "nothing was sent while the port was held";
}

TEST_F(LinkE2E, StoredPortIsUsedWithoutPortOption) {
    SimulatedRadio radio(dir.path(), "radio", {});
    ASSERT_TRUE(radio.ready());
    // The stored device is the simulator's, so the read finds the radio with no --port.
    std::ofstream(root / "language" / "mysetup.ini")
        << "[language]\r\nIsFirstRun=0\r\nCurrentLanguage=1\r\ncomPort=1\r\ncomPortDevice="
        << radio.device() << "\r\nHandshaking=0\r\nStopBit=1\r\n";
    const auto r = ctl({"read", "-o", file("out.dat").string(), "--yes"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(file("out.dat")));
}

TEST_F(LinkE2E, WithoutYesTheConfirmationIsAskedOnTheTerminal) {
    SimulatedRadio radio(dir.path(), "radio", {});
    ASSERT_TRUE(radio.ready());
    // "c" on standard input cancels, with exit 1 and no file; "o" below consents, and the read
    // runs.
    auto r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string()}, "c\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Read data from radio."), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file("out.dat")));

    r = ctl({"read", "--port", radio.device(), "-o", file("out.dat").string()}, "o\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(file("out.dat")));
    EXPECT_TRUE(radio.stop());
    EXPECT_EQ(count(radio.log(), "PROGRAM"), 1) << "nothing was sent before the consent";
}

TEST_F(LinkE2E, WrongUsageAndAFileThatDoesNotOpen) {
    // Wrong usage exits with 2, unlike a failed run, which exits with 1.
    EXPECT_EQ(ctl({"read", "--port", "x"}).exitCode, 2) << "no -o";
    EXPECT_EQ(ctl({"write", "--port", "x"}).exitCode, 2) << "no file";
    EXPECT_EQ(ctl({"read", "--port", "x", "-o", "f", "--retries", "many"}).exitCode, 2);
    EXPECT_EQ(ctl({"info", "--bogus"}).exitCode, 2);

    // A file too short to be a record is refused before any port traffic, with exit code 1.
    std::ofstream(file("short.dat")) << "too short";
    SimulatedRadio radio(dir.path(), "radio", {});
    ASSERT_TRUE(radio.ready());
    const auto r = ctl({"write", "--port", radio.device(), file("short.dat").string(), "--yes"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(radio.stop());
    EXPECT_EQ(count(radio.log(), "PROGRAM"), 0) << "nothing reaches the radio";
}

TEST_F(LinkE2E, PortsListsWhatTheSystemReports) {
    // The ports found depend on the machine, so the plain and JSON lists are compared with each
    // other rather than with fixed names.
    const auto r = ctl({"ports"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The same ports for scripts, one object each, in the same order.
    const auto json = ctl({"ports", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.out));
    ASSERT_TRUE(doc.isArray()) << json.out;
    std::string names;
    for (const QJsonValue& port : doc.array()) {
        ASSERT_TRUE(port.isObject());
        for (const char* key :
             {"description", "manufacturer", "vendorId", "productId", "serialNumber", "busPlace"})
            EXPECT_TRUE(port.toObject().contains(key)) << key;
        names += port["port"].toString().toStdString() + "\n";
    }
    std::string plain;
    std::istringstream lines(r.out);
    // The plain list's port name is the text before the first double space on each line.
    for (std::string line; std::getline(lines, line);)
        plain += line.substr(0, line.find("  ")) + "\n";
    EXPECT_EQ(names, plain);
}

// ---- Radio after radio (write --repeat) ----

// The log's lines with the time and the seconds cut out, which change from run to run.
std::vector<std::string> seriesLogLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> lines;
    // Keeps serial number, model, band and firmware, and puts T for the time and S for the
    // seconds; the header does not match and stays as it is, BOM included.
    const std::regex timed(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,(.*),(failed|done|refused),\d+\.\d,)");
    // Lines are split at CR LF only, and text after the last CR LF forms a line only when it is
    // not empty.
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find("\r\n", from);
        std::string line = text.substr(from, end - from);
        lines.push_back(std::regex_replace(line, timed, "T,$1,$2,S,"));
        if (end == std::string::npos) break;
        from = end + 2;
    }
    return lines;
}

TEST_F(LinkE2E, RepeatWritesRadioAfterRadioLogsEachAndSumsUp) {
    // Another model, one that drops a block of the write, one that drops a block silently (the
    // check finds it), a good one. Each answers four identifications: the poll that finds it,
    // the information, the write and its check, or the polls until it is taken away.
    SimulatedRadio radio(dir.path(), "radio",
                         {"--leave-after", "4", "--radio", "SN-A1,XX99", "--radio", "SN-B2",
                          "--drop-block", "0x0100", "--radio", "SN-C3", "--ignore-block", "0x1DA0",
                          "--radio", "SN-D4"});
    ASSERT_TRUE(radio.ready());
    // --count 4 ends the series after four radios; each output line names the radio by serial
    // number, or by model when no serial number was read, as radio 1 shows.
    const auto r = ctl({"write", sampleFile(), "--port", radio.device(), "--yes", "--repeat",
                        "--count", "4", "--verify", "--info", "--log", file("log.csv").string()});
    // One radio not done is enough for exit code 1.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // No "connect the next one" follows the fourth radio, the last that the count allows.
    EXPECT_EQ(r.out,
              "Radio 1 (XX99): refused: Model type is wrong. PC:HB7210 Radio:XX99\n"
              "Radio 1 done: connect the next one\n"
              "Radio 2 (SN-B2): failed: The radio stopped answering at address 0x0100 during the "
              "write: it now holds a partly written configuration. Writing again restores it.\n"
              "Radio 2 done: connect the next one\n"
              "Radio 3 (SN-C3): failed: MsgLine1: \"CQ CQ\" -> \"\" (address 0x1DA0)\n"
              "Radio 3 done: connect the next one\n"
              "Radio 4 (SN-D4): done\n"
              "1 done, 1 refused, 2 failed\n");
    const std::string band = "28.000000 - 29.700000 MHz";
    // The refused radio has empty serial number and firmware cells; a detail holding quotes is
    // quoted with its quotes doubled, so the empty quoted text becomes four quote marks.
    EXPECT_EQ(seriesLogLines(file("log.csv")),
              (std::vector<std::string>{
                  "\xEF\xBB\xBFTime,Serial Number,Model,Band,Firmware,Result,Seconds,Failure or "
                  "First Difference",
                  "T,,XX99," + band + ",,refused,S,Model type is wrong. PC:HB7210 Radio:XX99",
                  "T,SN-B2,HB7210," + band +
                      ",V700,failed,S,The radio stopped answering at address 0x0100 during the "
                      "write: it now holds a partly written configuration. Writing again restores "
                      "it.",
                  "T,SN-C3,HB7210," + band +
                      ",V700,failed,S,\"MsgLine1: \"\"CQ CQ\"\" -> \"\"\"\" (address 0x1DA0)\"",
                  "T,SN-D4,HB7210," + band + ",V700,done,S,",
              }));
    // Each write's backup is named by its radio's serial number.
    std::set<std::string> serials;
    for (const auto& entry :
         fs::directory_iterator(dir.path() / "user-data" / "hb7210" / "backups")) {
        const std::string name = entry.path().filename().string();
        // Only the three radios that were written are looked for.
        for (const std::string sn : {"SN-B2", "SN-C3", "SN-D4"})
            if (name.find("write") != std::string::npos && name.find(sn) != std::string::npos)
                serials.insert(sn);
    }
    EXPECT_EQ(serials, (std::set<std::string>{"SN-B2", "SN-C3", "SN-D4"}));
}

// Ctrl+C while a radio is being written: once, the radio is finished and the series ends
// there; twice, it stops at once and says the radio is half-written.
TEST_F(LinkE2E, RepeatCtrlCFinishesTheRadioBeingWrittenUnlessPressedTwice) {
    for (const int presses : {1, 2}) {
        SCOPED_TRACE(presses);
        // At the radio's pace a write takes seconds: the presses come while it runs.
        SimulatedRadio radio(dir.path(), "radio" + std::to_string(presses),
                             {"--pace", "--leave-after", "2", "--radio", "SN-1", "--radio", "SN-2"});
        ASSERT_TRUE(radio.ready());
        // The log, the simulator and the program get names of their own for each press count, so
        // the two rounds share no files.
        const fs::path log = file("log" + std::to_string(presses) + ".csv");
        BackgroundProgram ctlRun(programPath("hb7210ctl"),
                                 {"--root", root.string(), "--lang", lang, "write", sampleFile(),
                                  "--port", radio.device(), "--yes", "--repeat", "--log",
                                  log.string()},
                                 dir.path(), "ctl" + std::to_string(presses));
        ASSERT_TRUE(ctlRun.started());
        // Waiting for the write at 0x0100 makes the first press land while the write runs.
        ASSERT_TRUE(waitUntil([&] { return radio.log().find("write 0x0100") != std::string::npos; }));
        for (int i = 0; i < presses; ++i) {
            ctlRun.interrupt();
            if (i == 0 && presses == 2) {
                // Before the second press, the test waits until the program has written to its
                // error output, so the first press was taken before the second comes.
                ASSERT_TRUE(waitUntil([&] { return !ctlRun.err().empty(); }));
            }
        }
        const int status = ctlRun.wait();
        if (presses == 1) {
            EXPECT_EQ(status, 0) << ctlRun.err();
            // Without --info the line names the model.
            EXPECT_EQ(ctlRun.out(), "Radio 1 (HB7210): done\n1 done, 0 refused, 0 failed\n");
            EXPECT_EQ(seriesLogLines(log).size(), 2u);  // the header and radio 1
            // One press: the last block at 0x1DD0 was still written, the series ended after radio
            // 1, and the exit code is 0.
            EXPECT_NE(radio.log().find("write 0x1DD0"), std::string::npos);
        } else {
            EXPECT_EQ(status, 1) << ctlRun.err();
            EXPECT_NE(ctlRun.err().find("during the write: it now holds a partly written "
                                        "configuration."),
                      std::string::npos)
                << ctlRun.err();
            EXPECT_EQ(ctlRun.out(), "0 done, 0 refused, 0 failed\n");
            // Two presses: the write stopped before its last block, no radio was counted, and the
            // exit code is 1.
            EXPECT_EQ(radio.log().find("write 0x1DD0"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace hb::testing

#endif  // _WIN32
