/*
 * Checks RadioSim, one simulated radio, frame by frame: the handshake of PROGRAM, identify and
 * acknowledgment, block reads and writes with their checksums, and the faults that can be injected
 * into its answers. receive() takes any piece of the incoming byte stream and returns what the
 * radio answers, empty for silence, so frames may be split or preceded by noise.
 * dropPartialFrame() forgets a half-received frame. A table of FaultCase entries runs each fault
 * once and with setFaultsAlways(true), comparing against a fault-free reference radio. The
 * SimOptions tests check the command-line parser for identity and fault settings.
 */
#include "radio_sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_frames.h"
#include "sim_options.h"

namespace hb::sim {
namespace {

// A radio that has answered "PROGRAM".
RadioSim inSession(RadioSim radio = RadioSim(Identity{})) {
    // Tests that read or write start here, since identify goes unanswered before PROGRAM.
    EXPECT_EQ(radio.receive(ascii("PROGRAM")), kAck);
    return radio;
}

TEST(RadioSim, AnswersTheHandshakeOfASession) {
    // The first four identity fields come back at bytes 1 to 4, 6, 7 and 8 to 11 of the
    // identification.
    RadioSim radio(Identity{"W614", 249, 1, "V600", ""});
    EXPECT_TRUE(radio.receive(Bytes{0x02}).empty()) << "identify before PROGRAM";
    // Noise and a half "PROGRAM" before the real one, which arrives in two pieces.
    EXPECT_TRUE(radio.receive(cat({0x00, 'P', 'R', 'X'}, ascii("PROG"))).empty());
    EXPECT_EQ(radio.receive(ascii("RAM")), kAck);
    EXPECT_TRUE(radio.inSession());

    const Bytes ident = radio.receive(Bytes{0x02});
    ASSERT_EQ(ident.size(), 14u);
    EXPECT_EQ(ident[0], 'P');
    EXPECT_EQ(std::string(ident.begin() + 1, ident.begin() + 5), "W614");
    EXPECT_EQ(ident[6], 249);
    EXPECT_EQ(ident[7], 1);
    EXPECT_EQ(std::string(ident.begin() + 8, ident.begin() + 12), "V600");
    EXPECT_EQ(radio.receive(kAck), kAck);

    // The end frame is acknowledged, closes the session and adds one to completedSessions(). A
    // read after it gets no answer.
    EXPECT_EQ(radio.receive(Bytes{'E'}), kAck);
    EXPECT_FALSE(radio.inSession());
    EXPECT_EQ(radio.completedSessions(), 1);
    EXPECT_TRUE(radio.receive(readFrame(0, 16)).empty()) << "a read after the end frame";
}

TEST(RadioSim, BlankMemoryHoldsTheIdentificationAnswer) {
    const Identity id{"KQ47", 248, 0, "V700", ""};
    // Blank memory is 0xFF everywhere except the 14-byte identification at 0x1D90 to 0x1D9D, so
    // 0x1D9E is 0xFF again. 0x1FFF is the last byte.
    const Memory m = RadioSim::blankMemory(id);
    const Bytes ident = RadioSim::identificationAnswer(id);
    EXPECT_TRUE(std::equal(ident.begin(), ident.end(), m.begin() + 0x1D90));
    EXPECT_EQ(m[0x0000], 0xFF);
    EXPECT_EQ(m[0x1D9E], 0xFF);
    EXPECT_EQ(m[0x1FFF], 0xFF);
}

TEST(RadioSim, ReadsAnswerWithTheBlockAndItsChecksum) {
    RadioSim radio = inSession();
    // Byte i of the block holds i * 7, truncated to 8 bits, so each position is checked against a
    // distinct pattern.
    for (int i = 0; i < 64; ++i) radio.memory()[0x1D80 + i] = std::uint8_t(i * 7);

    const Bytes answer = radio.receive(readFrame(0x1D80, 64));
    // The 69 bytes are a 4-byte header ('W', high and low address byte, length), 64 data bytes and
    // a checksum over the bytes after the 'W'.
    ASSERT_EQ(answer.size(), 69u);
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 4), (Bytes{'W', 0x1D, 0x80, 64}));
    EXPECT_TRUE(std::equal(answer.begin() + 4, answer.end() - 1, radio.memory().begin() + 0x1D80));
    EXPECT_EQ(answer.back(), sumOf(answer, 1, 68));
    EXPECT_EQ(radio.receive(kAck), kAck);

    // A 32-byte block from 0x1FF0 runs past 0x1FFF and gets no answer. A 16-byte block ends
    // exactly at the memory's end and gets 4 + 16 + 1 = 21 bytes.
    EXPECT_TRUE(radio.receive(readFrame(0x1FF0, 32)).empty()) << "past the end of the memory";
    EXPECT_EQ(radio.receive(readFrame(0x1FF0, 16)).size(), 21u);
}

TEST(RadioSim, WritesAreStoredOnlyWithTheRightChecksum) {
    RadioSim radio = inSession();
    const Bytes data{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(radio.receive(writeFrame(0x0010, data)), kAck);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), radio.memory().begin() + 0x0010));

    // Flipping the checksum's low bit makes the radio stay silent and leaves 0x0020 at its blank
    // 0xFF.
    Bytes bad = writeFrame(0x0020, data);
    bad.back() ^= 0x01;
    EXPECT_TRUE(radio.receive(bad).empty());
    EXPECT_EQ(radio.memory()[0x0020], 0xFF);

    // A frame that arrives byte by byte is the same frame.
    Bytes out;
    // Only the final byte completes the frame, so the collected answers equal a single kAck, and
    // 0x1DDF gets the data's last value, 16.
    for (const std::uint8_t b : writeFrame(0x1DD0, data)) {
        const Bytes part = radio.receive(Bytes{b});
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(out, kAck);
    EXPECT_EQ(radio.memory()[0x1DDF], 16);
}

TEST(RadioSim, ProgramInTheMiddleOfASessionStartsOver) {
    RadioSim radio = inSession();
    // A second PROGRAM is acknowledged again, and the session goes on to a full 14-byte
    // identification.
    EXPECT_EQ(radio.receive(ascii("PROGRAM")), kAck);
    EXPECT_TRUE(radio.inSession());
    EXPECT_EQ(radio.receive(Bytes{0x02}).size(), 14u);
}

TEST(RadioSim, AHalfFrameIsForgottenAfterAPause) {
    RadioSim radio = inSession();
    // 'R' and 0x00 begin a read frame that is never finished. dropPartialFrame() discards them, so
    // the following read gets its full 69-byte answer.
    EXPECT_TRUE(radio.receive(Bytes{'R', 0x00}).empty());
    radio.dropPartialFrame();
    EXPECT_EQ(radio.receive(readFrame(0x0040, 64)).size(), 69u);
}

// One row of the fault table. It holds the fault and its address (-1 where none is needed), the
// request that triggers the fault, and a check comparing the faulty answer with a fault-free one.
struct FaultCase {
    const char* name;
    Fault fault;
    int address;
    Bytes request;  // sent after "PROGRAM" (the PROGRAM fault sends nothing more)
    // What the faulty answer looks like: empty means silence.
    std::function<void(const Bytes& faulty, const Bytes& good)> check;
};

// Lets googletest print a parameter by its name instead of its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class RadioSimFaults : public ::testing::TestWithParam<FaultCase> {};

// The two PROGRAM faults act on PROGRAM itself. Every other fault acts on the case's request sent
// inside a session.
Bytes answerTo(RadioSim& radio, const FaultCase& c) {
    if (c.fault == Fault::SilentProgram || c.fault == Fault::NoisyProgram)
        return radio.receive(ascii("PROGRAM"));
    return radio.receive(c.request);
}

TEST_P(RadioSimFaults, FireOnceOrAlways) {
    const FaultCase& c = GetParam();
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "always" : "once");
        // The fault-free reference yields the good answer. It must not be empty, or a silent fault
        // could not be told apart from it.
        RadioSim reference(Identity{});
        if (c.fault != Fault::SilentProgram && c.fault != Fault::NoisyProgram)
            reference.receive(ascii("PROGRAM"));
        const Bytes good = answerTo(reference, c);
        ASSERT_FALSE(good.empty());

        RadioSim radio(Identity{});
        radio.injectFault(c.fault, c.address);
        radio.setFaultsAlways(always);
        if (c.fault != Fault::SilentProgram && c.fault != Fault::NoisyProgram)
            radio.receive(ascii("PROGRAM"));
        // For a one-time fault, the second identical request gets the good answer again. With
        // faults always on, it fails the same way again.
        c.check(answerTo(radio, c), good);
        const Bytes second = answerTo(radio, c);
        if (always) {
            c.check(second, good);
        } else {
            EXPECT_EQ(second, good) << "a one-time fault fired twice";
        }
    }
}

void silent(const Bytes& faulty, const Bytes&) {
    EXPECT_TRUE(faulty.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RadioSimFaults,
    ::testing::Values(FaultCase{"SilentProgram", Fault::SilentProgram, -1, {}, silent},
                      FaultCase{"NoisyProgram",
                                Fault::NoisyProgram,
                                -1,
                                {},
                                [](const Bytes& faulty, const Bytes& good) {
                                    // NoisyProgram answers PROGRAM, but with bytes other than the
                                    // reference's answer.
                                    EXPECT_FALSE(faulty.empty());
                                    EXPECT_NE(faulty, good);
                                }},
                      FaultCase{"SilentIdentify", Fault::SilentIdentify, -1, {0x02}, silent},
                      FaultCase{"NoAckAck", Fault::NoAckAck, -1, {0x06}, silent},
                      FaultCase{"DropRead", Fault::DropBlock, 0x0050, readFrame(0x0040, 64),
                                silent},
                      FaultCase{"DropWrite", Fault::DropBlock, 0x0010,
                                writeFrame(0x0010, Bytes(16, 0x42)), silent},
                      FaultCase{"CorruptBlock", Fault::CorruptBlock, 0x0040, readFrame(0x0040, 64),
                                [](const Bytes& faulty, const Bytes& good) {
                                    // CorruptBlock keeps the header and data and raises only the
                                    // checksum by one, modulo 256.
                                    ASSERT_EQ(faulty.size(), good.size());
                                    EXPECT_EQ(std::uint8_t(faulty.back() - good.back()), 1);
                                    EXPECT_TRUE(
                                        std::equal(good.begin(), good.end() - 1, faulty.begin()));
                                }},
                      FaultCase{"WrongAddress", Fault::WrongAddress, 0x007F, readFrame(0x0040, 64),
                                [](const Bytes& faulty, const Bytes& good) {
                                    // The fault address 0x007F lies inside the block at 0x0040.
                                    // The answer names address 0x0080 and carries a matching
                                    // checksum, so only the address differs.
                                    ASSERT_EQ(faulty.size(), good.size());
                                    EXPECT_EQ(faulty[1], 0x00);
                                    EXPECT_EQ(faulty[2], 0x80);
                                    EXPECT_EQ(faulty.back(), sumOf(faulty, 1, faulty.size() - 1))
                                        << "the frame is well formed, only for another block";
                                }}),
    [](const auto& p) { return std::string(p.param.name); });

// A block fault fires for any block containing its address, as 0x0050 does for the table's
// DropRead. Here 0x0080 silences only the 64-byte block starting there, not its neighbours at
// 0x0040 and 0x00C0.
TEST(RadioSim, BlockFaultsHitOnlyTheirBlock) {
    RadioSim radio = inSession();
    radio.injectFault(Fault::DropBlock, 0x0080);
    radio.setFaultsAlways(true);
    EXPECT_EQ(radio.receive(readFrame(0x0040, 64)).size(), 69u);
    EXPECT_TRUE(radio.receive(readFrame(0x0080, 64)).empty());
    EXPECT_EQ(radio.receive(readFrame(0x00C0, 64)).size(), 69u);
}

TEST(RadioSim, AnIgnoredWriteBlockIsAcknowledgedButNotStored) {
    RadioSim radio = inSession();
    // 0x0015 lies in the 16-byte block written at 0x0010, so that write is acknowledged while
    // memory stays as it was.
    radio.injectFault(Fault::IgnoreBlock, 0x0015);
    const auto before = radio.memory();
    EXPECT_EQ(radio.receive(writeFrame(0x0010, Bytes(16, 0x42))), kAck);
    EXPECT_EQ(radio.memory(), before);
    // Once only: the same block written again is stored.
    EXPECT_EQ(radio.receive(writeFrame(0x0010, Bytes(16, 0x42))), kAck);
    EXPECT_EQ(radio.memory()[0x0015], 0x42);
}

TEST(RadioSim, SilentEndStillEndsTheSession) {
    RadioSim radio = inSession();
    // SilentEnd withholds only the end frame's acknowledgment. The session still closes and
    // counts.
    radio.injectFault(Fault::SilentEnd);
    EXPECT_TRUE(radio.receive(Bytes{'E'}).empty());
    EXPECT_FALSE(radio.inSession());
    EXPECT_EQ(radio.completedSessions(), 1);
}

TEST(SimOptions, ParsesRadioAndFaultOptions) {
    std::string error;
    const auto o = parseSimOptions(
        {"--link", "/tmp/r", "--model", "W61", "--band", "1", "--firmware", "V600", "--drop-block",
         "0x1D00", "--corrupt-block", "64", "--silent-end", "--always", "--pace"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->linkPath, "/tmp/r");
    // A model code shorter than four characters is padded with spaces to four.
    EXPECT_EQ(o->identity.modelCode, "W61 ");
    EXPECT_EQ(o->identity.band, 1);
    EXPECT_EQ(o->identity.firmware, "V600");
    ASSERT_EQ(o->faults.size(), 3u);
    // Block addresses are read as hexadecimal with "0x" and as decimal without it, and faults keep
    // their command-line order.
    EXPECT_EQ(o->faults[0], std::make_pair(Fault::DropBlock, 0x1D00));
    EXPECT_EQ(o->faults[1], std::make_pair(Fault::CorruptBlock, 64));
    EXPECT_EQ(o->faults[2].first, Fault::SilentEnd);
    EXPECT_TRUE(o->faultsAlways);
    EXPECT_TRUE(o->pace);
}

TEST(SimOptions, RefusesBadArguments) {
    // Each case must be refused with an error message. The cases are: no --link, a missing value,
    // band 2, a block address past 0x1FFF, a malformed number, model number 300, an unknown
    // option, and --radio values with an empty or 17-character serial, a 5-character or empty
    // model code, band 2 or a fourth field. Also refused are a negative --leave-after and a
    // non-numeric --pause.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--link"},
        {"--link", "x", "--band", "2"},
        {"--link", "x", "--drop-block", "0x2000"},
        {"--link", "x", "--drop-block", "12ab"},
        {"--link", "x", "--model-no", "300"},
        {"--link", "x", "--bogus"},
        {"--link", "x", "--radio", ""},
        {"--link", "x", "--radio", "12345678901234567"},
        {"--link", "x", "--radio", "1,KQ470"},
        {"--link", "x", "--radio", "1,,0"},
        {"--link", "x", "--radio", "1,KQ47,2"},
        {"--link", "x", "--radio", "1,KQ47,0,x"},
        {"--link", "x", "--leave-after", "-1"},
        {"--link", "x", "--pause", "x"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parseSimOptions(args, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace hb::sim
