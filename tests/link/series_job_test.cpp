// The series job driven directly over a line of fake radios that take the cable one after
// another, with a pause between them in which "PROGRAM" goes unanswered: each action list is
// carried out by hand and every reply comes in a call of its own.
#include "link/series_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "link_rig.h"
#include "support/radio_line.h"

namespace hb {
namespace {

using testing::ByteVec;

using testing::blockAddress;
using testing::Line;
using testing::LineRadio;

struct SeriesWalk {
    explicit SeriesWalk(Line line_) : line(std::move(line_)) {}

    TransferJob job;
    SeriesJob series{job};
    Line line;
    bool portOpens = true;
    std::deque<Answer> replies;
    // Runs after the line has taken a frame, before its answer goes back.
    std::function<void(const ByteVec&)> afterFrame;
    std::vector<std::string> log;
    std::vector<Action> actions;

    static SeriesRequest request() {
        SeriesRequest r;
        r.write.settings.PortDevice = "COM1";
        r.write.versions.FirmPairs = {{"V700", "V700"}};
        r.write.id.ModelType = "KQ47";
        // Something at the block a radio of the table acknowledges without storing.
        r.write.record.MsgLine1.setWithNul("CQ CQ");
        r.write.checkWrite = true;
        r.readInfo = true;
        r.confirmed = true;
        return r;
    }

    void run(SeriesRequest request) {
        Actions next = series.start(std::move(request));
        // Bounded: a series that never ends fails the test instead of hanging it.
        for (int steps = 0; !next.empty() && steps < 100000; ++steps) {
            EXPECT_TRUE(onlyLastWaits(next)) << ::testing::PrintToString(describe(next));
            for (const Action& a : next) {
                log.push_back(describe(a));
                actions.push_back(a);
            }
            next = carryOutLast(next.back());
        }
        EXPECT_FALSE(series.active());
    }
    Actions carryOutLast(const Action& last) {
        if (const auto* send = std::get_if<act::Send>(&last)) {
            const ByteVec answer = line.answer(send->frame);
            if (afterFrame) afterFrame(send->frame);
            return answer.empty() ? series.onTimeout() : series.onReceived(answer);
        }
        if (const auto* ask = std::get_if<act::Ask>(&last)) {
            const Answer reply = replies.empty() ? Answer::Cancel : replies.front();
            if (!replies.empty()) replies.pop_front();
            return series.answer(ask->question, reply);
        }
        if (std::holds_alternative<act::OpenPort>(last)) return series.onPortOpened(portOpens);
        return {};
    }

    std::vector<act::SeriesRadio> finished() const {
        std::vector<act::SeriesRadio> out;
        for (const Action& a : actions)
            if (const auto* r = std::get_if<act::SeriesRadio>(&a); r && r->over) out.push_back(*r);
        return out;
    }
    std::vector<std::string> finishedLines() const {
        std::vector<std::string> out;
        for (const Action& a : actions)
            if (const auto* r = std::get_if<act::SeriesRadio>(&a); r && r->over)
                out.push_back(describe(a) + (r->serialNo.empty() ? "" : " [" + r->serialNo + "]"));
        return out;
    }
    std::vector<std::string> backupSerials() const {
        std::vector<std::string> out;
        for (const Action& a : actions)
            if (const auto* k = std::get_if<act::KeepBackup>(&a); k && k->kind == "write")
                out.push_back(k->serial);
        return out;
    }
};

struct SeriesCase {
    const char* name;
    std::vector<LineRadio> radios;
    int pause = 2;
    int count = 0;
    bool readInfo = true;
    std::vector<std::string> results;
    std::vector<std::string> backupSerials;
};

class SeriesTable : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesTable, EachRadioGetsItsResult) {
    const SeriesCase& c = GetParam();
    SeriesWalk walk(Line(c.radios, c.pause));
    SeriesRequest request = SeriesWalk::request();
    request.count = c.count;
    request.readInfo = c.readInfo;
    walk.run(request);
    EXPECT_EQ(walk.finishedLines(), c.results);
    EXPECT_EQ(walk.backupSerials(), c.backupSerials);
    ASSERT_FALSE(walk.log.empty());
    EXPECT_EQ(walk.log.back().rfind("series over: ", 0), 0u) << walk.log.back();
    // Every poll and every transfer closes the port before the next one opens it.
    bool open = false;
    for (const Action& a : walk.actions) {
        if (std::holds_alternative<act::OpenPort>(a)) {
            EXPECT_FALSE(open);
            open = true;
        }
        if (std::holds_alternative<act::ClosePort>(a)) open = false;
    }
    // Nothing of a single transfer's end reaches the face: the series tells each radio.
    for (const std::string& line : walk.log) {
        EXPECT_EQ(line.rfind("finished", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("ask", 0), std::string::npos) << line;
        EXPECT_NE(line, "tell WriteCompleted");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, SeriesTable,
    ::testing::Values(
        SeriesCase{"FourRadiosOneOfEach",
                   {{"A1", "XX99"}, {"B2", "KQ47", 4, 0x0100}, {"C3", "KQ47", 4, -1, 0x1DA0},
                    {"D4"}},
                   2,
                   4,
                   true,
                   {"radio 1 refused: refused model",
                    "radio 2 failed: no answer at Block 0x0100 on COM1 [B2]",
                    "radio 3 failed: differs at MsgLine1 [C3]", "radio 4 done [D4]"},
                   // Each write's backup is named by its own radio, never by the one before.
                   {"B2", "C3", "D4"}},
        // A radio of the other band is read before it is refused, so its serial number is
        // known; without the information read it is refused at once.
        SeriesCase{"OtherBandNamedBySerial",
                   {{"A1", "KQ47", 4, -1, -1, 1}, {"B2"}}, 1, 2, true,
                   {"radio 1 refused: refused band [A1]", "radio 2 done [B2]"}, {"B2"}},
        SeriesCase{"OtherBandWithoutInformation",
                   {{"A1", "KQ47", 3, -1, -1, 1}, {"B2", "KQ47", 3}}, 1, 2, false,
                   {"radio 1 refused: refused band", "radio 2 done"}, {""}},
        // Without the information read no serial number is known, and none is made up.
        SeriesCase{"NoInformationRead", {{"A1", "KQ47", 3}, {"B2", "KQ47", 3}}, 1, 2, false,
                   {"radio 1 done", "radio 2 done"}, {"", ""}},
        // Long gaps before, between and after the radios: the polls go on until the count.
        SeriesCase{"LongPauses", {{"A1"}, {"B2"}}, 25, 2, true,
                   {"radio 1 done [A1]", "radio 2 done [B2]"}, {"A1", "B2"}},
        // A radio that answers many polls after its write is counted once.
        SeriesCase{"RadioLingers", {{"A1", "KQ47", 12}, {"B2"}}, 1, 2, true,
                   {"radio 1 done [A1]", "radio 2 done [B2]"}, {"A1", "B2"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SeriesJob, StopWhileARadioIsWrittenFinishesThatRadioFirst) {
    SeriesWalk walk(Line({{"A1"}, {"B2"}}, 1));
    walk.afterFrame = [&](const ByteVec& frame) {
        if (blockAddress(frame) == 0x0100) {
            EXPECT_TRUE(walk.series.stop().empty());
        }
    };
    walk.run(SeriesWalk::request());
    EXPECT_EQ(walk.finishedLines(), std::vector<std::string>{"radio 1 done [A1]"});
    EXPECT_EQ(walk.series.tally().done, 1);
    EXPECT_TRUE(walk.series.tally().allDone());
}

TEST(SeriesJob, StopWhileWaitingForARadioEndsAtOnce) {
    SeriesWalk walk(Line({{"A1"}}, 1000));
    int polls = 0;
    Actions ended;
    walk.afterFrame = [&](const ByteVec& frame) {
        if (frame == programFrame() && ++polls == 5) ended = walk.series.stop();
    };
    walk.run(SeriesWalk::request());
    EXPECT_EQ(describe(ended), (std::vector<std::string>{"close", "series over: 0 done, 0 refused, 0 failed"}));
    EXPECT_FALSE(walk.series.tally().allDone());
}

TEST(SeriesJob, ConfirmationIsAskedOnceForTheSeries) {
    for (const Answer reply : {Answer::Ok, Answer::Cancel}) {
        SeriesWalk walk(Line({{"A1"}, {"B2"}}, 1));
        walk.replies = {reply};
        SeriesRequest request = SeriesWalk::request();
        request.confirmed = false;
        request.count = 2;
        walk.run(request);
        EXPECT_EQ(walk.log.front(), "ask ConfirmWrite");
        EXPECT_EQ(std::count(walk.log.begin(), walk.log.end(), "ask ConfirmWrite"), 1);
        EXPECT_EQ(walk.series.tally().done, reply == Answer::Ok ? 2 : 0);
    }
}

TEST(SeriesJob, APortThatDoesNotOpenEndsTheSeries) {
    SeriesWalk walk(Line({{"A1"}}, 0));
    walk.portOpens = false;
    walk.run(SeriesWalk::request());
    EXPECT_EQ(walk.log, (std::vector<std::string>{
                            "open COM1 0 1", "tell CannotOpenPort: port not opened on COM1",
                            "series over: 0 done, 0 refused, 0 failed"}));
}

}  // namespace
}  // namespace hb
