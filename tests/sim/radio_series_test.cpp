/*
 * Drives a RadioSeries, which puts several simulated radios on one line in turn, through the frame
 * exchanges a programming PC sends, and checks the option parser that builds such a series. Each
 * test feeds frames to receive() and reads its answers, where empty means silence. A radio's turn
 * ends once it has answered leaveAfter identifications and the session holding the last one is
 * over, or at leave(). Then `pause` unanswered "PROGRAM"s pass before the next radio answers.
 * present(), lastServed(), completedSessions() and the log show which radio the series is on, and
 * poll() and session() are the two PC dialogues the tests repeat.
 */
#include "radio_series.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sim_frames.h"
#include "sim_options.h"

namespace hb::sim {
namespace {

// The one-byte identify request and the end frame. Identify is answered by a 14-byte
// identification and the end frame by kAck.
const Bytes kIdentify{0x02};
const Bytes kEnd{'E'};

// Builds a radio for a series with no faults. The defaults give model KQ47 on band 0, which
// identified() reports as "KQ47/0".
SeriesRadio radio(const std::string& serial, const std::string& model = "KQ47", int band = 0) {
    Identity id;
    id.serialNo = serial;
    id.modelCode = model;
    id.band = band;
    return {id, {}};
}

// The model code and band in an identification answer; empty when there was none.
std::string identified(const Bytes& answer) {
    // Only a 14-byte answer counts as an identification. Bytes 1 to 4 hold the model code and byte
    // 7 the band, so a W614 on band 1 gives "W614/1".
    if (answer.size() != 14) return {};
    return std::string(answer.begin() + 1, answer.begin() + 5) + "/" + std::to_string(answer[7]);
}

// What the PC's poll sees: "PROGRAM", identify, acknowledge, without an end frame. The
// identification, or empty when "PROGRAM" went unanswered.
std::string poll(RadioSeries& series) {
    // When no radio is on the line, "PROGRAM" gets no kAck and the poll stops before sending
    // identify.
    if (series.receive(ascii("PROGRAM")) != kAck) return {};
    const std::string ident = identified(series.receive(kIdentify));
    // The PC's acknowledgment of the identification must itself be answered with kAck.
    EXPECT_EQ(series.receive(kAck), kAck);
    return ident;
}

// A whole session closed by the end frame, with one write block; the identification.
std::string session(RadioSeries& series) {
    if (series.receive(ascii("PROGRAM")) != kAck) return {};
    const std::string ident = identified(series.receive(kIdentify));
    EXPECT_EQ(series.receive(kAck), kAck);
    // One 16-byte write of 0x42 at 0x0010, which later checks find in the memory of the radio that
    // took it.
    EXPECT_EQ(series.receive(writeFrame(0x0010, Bytes(16, 0x42))), kAck);
    EXPECT_EQ(series.receive(kEnd), kAck);
    return ident;
}

// Uses leaveAfter 1 with pause 0, 1 and 3. The first session ends radio 1's turn, present() stays
// empty through exactly `pause` unanswered polls, and with pause 0 index 1 is present at once.
TEST(RadioSeries, RadiosAnswerInTurnWithAPauseCountedInUnansweredPrograms) {
    for (const int pause : {0, 1, 3}) {
        SCOPED_TRACE(pause);
        RadioSeries series({radio("1001"), radio("1002", "W614", 1)},
                           {.leaveAfter = 1, .pause = pause});
        EXPECT_EQ(session(series), "KQ47/0");
        EXPECT_EQ(series.present(), pause > 0 ? std::nullopt : std::optional<std::size_t>(1));
        for (int i = 0; i < pause; ++i) EXPECT_EQ(poll(series), "") << "pause, PROGRAM " << i;
        EXPECT_EQ(session(series), "W614/1");
        // Radio 0 keeps the block written in its session after it has left the line.
        EXPECT_EQ(series.radio(0).memory()[0x0010], 0x42);
        // Each of the two radios has completed one session.
        EXPECT_EQ(series.completedSessions(), 2);
        // After the last radio nothing answers any more.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(poll(series), "");
        EXPECT_EQ(series.present(), std::nullopt);
    }
}

TEST(RadioSeries, ATurnCountsIdentificationsAndEndsWithTheSessionOfTheLast) {
    // Three identifications: a poll, the write and its read-back; the radio stays for all of
    // them, and the next poll finds it gone.
    RadioSeries series({radio("1001"), radio("1002", "W614")}, {.leaveAfter = 3, .pause = 1});
    EXPECT_EQ(poll(series), "KQ47/0");
    EXPECT_EQ(session(series), "KQ47/0");
    EXPECT_EQ(session(series), "KQ47/0");
    EXPECT_EQ(poll(series), "");
    EXPECT_EQ(poll(series), "W614/0");

    // A turn whose last identification was a poll ends at the next "PROGRAM", which is the
    // pause's first; with no pause the next radio answers that very "PROGRAM".
    for (const int pause : {1, 0}) {
        SCOPED_TRACE(pause);
        RadioSeries polled({radio("1001"), radio("1002", "W614")},
                           {.leaveAfter = 1, .pause = pause});
        EXPECT_EQ(poll(polled), "KQ47/0");
        if (pause == 1) {
            EXPECT_EQ(poll(polled), "");
        }
        EXPECT_EQ(poll(polled), "W614/0");
        // lastServed() is index 1, the W614 that has just answered, whether or not a pause came
        // first.
        EXPECT_EQ(polled.lastServed(), 1u);
    }
}

TEST(RadioSeries, LeaveEndsATurnAtOnceEvenInTheMiddleOfASession) {
    // No leaveAfter is given, so radio 1 stays through five sessions, and its turn ends here only
    // by leave().
    RadioSeries series({radio("1001"), radio("1002", "W614")}, {.pause = 1});
    // Without a count a radio stays, session after session.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(session(series), "KQ47/0");
    EXPECT_EQ(series.receive(ascii("PROGRAM")), kAck);
    EXPECT_TRUE(series.inSession());
    // leave() ends the session as well as the turn, so identify and a read frame get no answer.
    series.leave();
    EXPECT_FALSE(series.inSession());
    EXPECT_TRUE(series.receive(kIdentify).empty()) << "the radio is gone";
    EXPECT_TRUE(series.receive(readFrame(0x0040, 64)).empty());
    // A "PROGRAM" split across the pause's receives still counts.
    EXPECT_TRUE(series.receive(ascii("PROG")).empty());
    series.dropPartialFrame();
    EXPECT_TRUE(series.receive(ascii("RAM")).empty());
    EXPECT_EQ(series.present(), std::nullopt) << "half a PROGRAM, forgotten after a gap";
    // After the gap, the first whole PROGRAM is the pause's unanswered one, and the next one
    // reaches radio 2.
    EXPECT_EQ(poll(series), "");
    EXPECT_EQ(poll(series), "W614/0");
    // Radio 2 is the last radio. Once it leaves, and leave() is called again with no radio
    // present, the line stays silent.
    series.leave();
    series.leave();
    EXPECT_EQ(poll(series), "");
}

// Both radios load the same 0x5A image, then each gets its own identification at 0x1D90 and its
// own serial number at 0x1F10.
TEST(RadioSeries, EachRadioHasItsOwnMemorySerialNumberAndFaults) {
    Memory start{};
    start.fill(0x5A);
    std::vector<SeriesRadio> radios{radio("1001"), radio("SN-0000000000002", "W614", 1)};
    radios[0].faults.emplace_back(Fault::DropBlock, 0x0010);
    RadioSeries series(std::move(radios), {.leaveAfter = 1, .pause = 0}, start);

    for (std::size_t i = 0; i < 2; ++i) {
        const Memory& m = series.radio(i).memory();
        EXPECT_EQ(m[0x0000], 0x5A) << "the loaded image";
        EXPECT_EQ(m[0x1F00], 0x5A) << "the information area outside the serial number";
        // Bytes 0x1D90 to 0x1D9D hold the radio's own 14-byte identification answer, as in a blank
        // memory.
        EXPECT_EQ(Bytes(m.begin() + 0x1D90, m.begin() + 0x1D9E),
                  RadioSim::identificationAnswer(series.radio(i).identity()));
    }
    const Memory& first = series.radio(0).memory();
    EXPECT_EQ(std::string(first.begin() + 0x1F10, first.begin() + 0x1F14), "1001");
    // The byte after the 4-character serial is 0xFF rather than the image's 0x5A.
    EXPECT_EQ(first[0x1F14], 0xFF) << "the rest of the field unwritten";
    const Memory& second = series.radio(1).memory();
    // A 16-character serial fills the field from 0x1F10 to 0x1F1F exactly.
    EXPECT_EQ(std::string(second.begin() + 0x1F10, second.begin() + 0x1F20), "SN-0000000000002");

    // The first radio drops the block, the second one stores it.
    EXPECT_EQ(series.receive(ascii("PROGRAM")), kAck);
    EXPECT_EQ(identified(series.receive(kIdentify)), "KQ47/0");
    EXPECT_EQ(series.receive(kAck), kAck);
    // Radio 0's DropBlock fault at 0x0010 leaves the write unanswered, yet its end frame is still
    // acknowledged.
    EXPECT_TRUE(series.receive(writeFrame(0x0010, Bytes(16, 0x42))).empty());
    EXPECT_EQ(series.receive(kEnd), kAck);
    // With pause 0, radio 2 answers the very next PROGRAM.
    EXPECT_EQ(session(series), "W614/1");
    EXPECT_EQ(series.radio(0).memory()[0x0010], 0x5A);
    EXPECT_EQ(series.radio(1).memory()[0x0010], 0x42);
}

TEST(RadioSeries, LogsRadiosArrivingAndLeaving) {
    // The second radio has an empty serial number, which its log line leaves out.
    RadioSeries series({radio("1001"), radio("", "W614")}, {.leaveAfter = 1, .pause = 1});
    std::vector<std::string> lines;
    series.log = [&lines](const std::string& line) { lines.push_back(line); };
    session(series);
    poll(series);
    poll(series);
    // Each frame is logged by name. The leave follows the end frame of the last identification's
    // session, and the arrival is logged just before the PROGRAM the new radio answers.
    const std::vector<std::string> expected{
        "PROGRAM",
        "identify",
        "acknowledge",
        "write 0x0010",
        "end",
        "radio 1 (serial number 1001, model KQ47, band 0) leaves",
        "PROGRAM (no radio on the line)",
        "radio 2 (model W614, band 0) arrives",
        "PROGRAM",
        "identify",
        "acknowledge",
    };
    EXPECT_EQ(lines, expected);
}

// --silent-end given before any --radio goes to every radio, while --drop-block after "--radio
// 1001" goes to that radio only. --radio takes a serial, then an optional model and band, which
// default to --model and --band.
TEST(SimOptions, RadiosOfASeriesTakeTheirOwnFaultsAndThoseGivenBeforeThem) {
    std::string error;
    const auto o = parseSimOptions({"--link",
                                    "r",
                                    "--model",
                                    "W614",
                                    "--band",
                                    "1",
                                    "--silent-end",
                                    "--radio",
                                    "1001",
                                    "--drop-block",
                                    "16",
                                    "--radio",
                                    "1002,KQ47",
                                    "--radio",
                                    "1003,KQ47,0",
                                    "--leave-after",
                                    "3",
                                    "--pause",
                                    "0",
                                    "--save",
                                    "dir/m.bin"},
                                   error);
    ASSERT_TRUE(o) << error;
    ASSERT_EQ(o->series.size(), 3u);
    EXPECT_EQ(o->leaveAfter, 3);
    EXPECT_EQ(o->pause, 0);
    const auto radios = radiosOf(*o);
    ASSERT_EQ(radios.size(), 3u);
    EXPECT_EQ(radios[0].identity.serialNo, "1001");
    EXPECT_EQ(radios[0].identity.modelCode, "W614") << "the --model default";
    EXPECT_EQ(radios[0].identity.band, 1);
    EXPECT_EQ(radios[1].identity.modelCode, "KQ47");
    // The model number follows the model code given to --radio, here 248 for KQ47.
    EXPECT_EQ(radios[1].identity.modelNo, 248);
    EXPECT_EQ(radios[1].identity.band, 1);
    EXPECT_EQ(radios[2].identity.band, 0);
    using F = std::vector<std::pair<Fault, int>>;
    EXPECT_EQ(radios[0].faults, (F{{Fault::SilentEnd, -1}, {Fault::DropBlock, 16}}));
    EXPECT_EQ(radios[1].faults, (F{{Fault::SilentEnd, -1}}));
    // For a series, the save path gets the radio's number counted from 1 before its extension, so
    // index 1 gives "dir/m-2.bin".
    EXPECT_EQ(savePathFor(*o, 1), "dir/m-2.bin");

    // Without --radio, one radio is built from the plain options, its save path is used as given,
    // and leaveAfter and pause keep their defaults of 0 and 1.
    const auto single = parseSimOptions({"--link", "r", "--silent-end", "--save", "m.bin"}, error);
    ASSERT_TRUE(single) << error;
    EXPECT_EQ(radiosOf(*single).size(), 1u);
    EXPECT_EQ(radiosOf(*single)[0].faults, (F{{Fault::SilentEnd, -1}}));
    EXPECT_EQ(savePathFor(*single, 0), "m.bin");
    EXPECT_EQ(single->leaveAfter, 0);
    EXPECT_EQ(single->pause, 1);
}

}  // namespace
}  // namespace hb::sim
