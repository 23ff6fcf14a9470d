// The transfer job driven directly, as a face whose user answers later would drive it: each
// action list is carried out by hand and every reply comes in a call of its own.
#include "link/transfer_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "data/document.h"
#include "data/record_layout.h"
#include "link_rig.h"

namespace hb {
namespace {

using testing::ByteVec;

struct JobWalk {
    TransferJob job;
    testing::FakeRadio radio;
    // The user's replies, in order; the port list the system gives.
    std::deque<Answer> replies;
    std::vector<PortInfo> ports;
    // Runs after the radio has taken a frame, before its answer goes back.
    std::function<void(const ByteVec&)> afterFrame;
    // Every action, described, and every action list as it came.
    std::vector<std::string> log;
    std::vector<Actions> lists;

    static TransferRequest request(LinkMode mode) {
        TransferRequest r;
        r.mode = mode;
        r.settings.PortDevice = "COM1";
        r.versions.FirmPairs = {{"V700", "V700"}};
        return r;
    }

    void run(TransferRequest request) {
        Actions next = job.start(std::move(request));
        while (!next.empty()) {
            EXPECT_TRUE(onlyLastWaits(next)) << ::testing::PrintToString(describe(next));
            lists.push_back(next);
            for (const Action& a : next) log.push_back(describe(a));
            next = carryOutLast(next.back());
        }
        EXPECT_FALSE(job.active());
    }
    Actions carryOutLast(const Action& last) {
        if (const auto* send = std::get_if<act::Send>(&last)) {
            const ByteVec answer = radio.answer(send->frame);
            if (afterFrame) afterFrame(send->frame);
            return answer.empty() ? job.onTimeout() : job.onReceived(answer);
        }
        if (const auto* ask = std::get_if<act::Ask>(&last)) {
            const Answer reply = replies.empty() ? Answer::Cancel : replies.front();
            if (!replies.empty()) replies.pop_front();
            return job.answer(ask->question, reply);
        }
        if (std::holds_alternative<act::OpenPort>(last)) return job.onPortOpened(true);
        if (std::holds_alternative<act::ListPorts>(last)) return job.onPortsListed(ports);
        return {};
    }

    // The lines of the log from the first that starts with `from`, up to `count` of them.
    std::vector<std::string> around(const std::string& from, std::size_t count) const {
        const auto at = std::find_if(log.begin(), log.end(),
                                     [&](const std::string& l) { return l.rfind(from, 0) == 0; });
        const auto end = at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                  count, static_cast<std::size_t>(log.end() - at)));
        return {at, end};
    }
    template <class A>
    std::vector<A> all() const {
        std::vector<A> out;
        for (const Actions& list : lists)
            for (const Action& a : list)
                if (const auto* x = std::get_if<A>(&a)) out.push_back(*x);
        return out;
    }
};

TEST(TransferJob, AReplyMayComeLongAfterTheQuestionAndEventsMeanwhileAreIgnored) {
    JobWalk walk;
    TransferJob& job = walk.job;
    EXPECT_EQ(describe(job.start(JobWalk::request(LinkMode::Read))),
              std::vector<std::string>{"open COM1 0 1"});
    EXPECT_EQ(describe(job.onPortOpened(true)), std::vector<std::string>{"ask ConfirmRead"});
    // The question is still open: bytes, timeouts and other replies change nothing.
    EXPECT_TRUE(job.onReceived(ByteVec{0x06}).empty());
    EXPECT_TRUE(job.onTimeout().empty());
    EXPECT_TRUE(job.answer(Question::ConfirmWrite, Answer::Ok).empty());
    EXPECT_TRUE(job.active());
    EXPECT_EQ(describe(job.answer(Question::ConfirmRead, Answer::Ok)),
              (std::vector<std::string>{"progress shown", "send PROGRAM, 1 bytes within 300 ms"}));
}

TEST(TransferJob, AWriteIsKeptBeforeItsFirstBlockAndHandsBackTheRecordAsPacked) {
    JobWalk walk;
    TransferRequest request = JobWalk::request(LinkMode::Write);
    request.record.BandChCount[0] = 1;
    request.record.Ch[0][0].ChNo = 1;
    request.record.Ch[0][0].RxFre.set("285");
    request.serialNo = "SN42";
    walk.replies = {Answer::Ok};
    walk.run(request);

    EXPECT_EQ(walk.around("keep", 3),
              (std::vector<std::string>{"keep write backup", "progress shown",
                                        "send PROGRAM, 1 bytes within 300 ms"}));
    const auto backups = walk.all<act::KeepBackup>();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].model, "HB7210");
    EXPECT_EQ(backups[0].serial, "SN42");
    const auto finishes = walk.all<act::Finished>();
    ASSERT_EQ(finishes.size(), 1u);
    ASSERT_TRUE(finishes[0].written);
    EXPECT_EQ(finishes[0].written->Ch[0][0].RxFre.raw(), "28500000");
    // The backup holds the record as it was packed, the way a save writes it.
    auto saved = std::make_unique<RadioData>(*finishes[0].written);
    prepareForSaving(*saved, ModelIdentity{});
    EXPECT_EQ(backups[0].bytes, encodeRecord(*saved));
    EXPECT_TRUE(walk.job.succeeded());

    // Declined, nothing was packed for the program: nothing comes back.
    JobWalk declined;
    declined.replies = {Answer::Cancel};
    declined.run(request);
    ASSERT_EQ(declined.all<act::Finished>().size(), 1u);
    EXPECT_FALSE(declined.all<act::Finished>()[0].written);
    EXPECT_TRUE(declined.all<act::KeepBackup>().empty());
}

TEST(TransferJob, ACheckedWriteEndsAfterTheReadThatChecksIt) {
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "every block stored" : "a block acknowledged and not stored");
        JobWalk walk;
        TransferRequest request = JobWalk::request(LinkMode::Write);
        request.checkWrite = true;
        request.record.MsgLine1.setWithNul("CHECKED");
        walk.replies = {Answer::Ok};
        if (!stored)
            walk.afterFrame = [&walk](const ByteVec& f) {
                if (f.size() > 4 && f[0] == 'W' && ((f[1] << 8) | f[2]) == 0x1DA0)
                    std::fill_n(walk.radio.memory.begin() + 0x1DA0, 16, 0x00);
            };
        walk.run(request);

        // The write's end: its completion, its port closed, then the read-back opens the port
        // again without a question.
        EXPECT_EQ(walk.around("tell WriteCompleted", 3),
                  (std::vector<std::string>{"tell WriteCompleted", "close", "open COM1 0 1"}));
        EXPECT_EQ(std::count(walk.log.begin(), walk.log.end(), "ask ConfirmRead"), 0);
        EXPECT_EQ(std::count(walk.log.begin(), walk.log.end(), "tell ReadCompleted"), 0);
        // The face hears of the write's end once, after the check.
        EXPECT_EQ(walk.around("write checked", 3),
                  (std::vector<std::string>{
                      stored ? "write checked: 0 differences" : "write checked: 1 differences",
                      "finished Write ok", "close"}));
        EXPECT_EQ(walk.all<act::Finished>().size(), 1u);
        EXPECT_EQ(walk.job.succeeded(), stored);
    }
}

TEST(TransferJob, AReadIsKeptOnceItHasBeenAppliedAndTheAdapterFollowedFirst) {
    JobWalk walk;
    TransferRequest request = JobWalk::request(LinkMode::Read);
    request.settings.PortDevice = "/dev/ttyUSB0";
    request.settings.Adapter = {"A50285BI", "0403:6001", ""};
    PortInfo back;
    back.name = "/dev/ttyUSB5";
    back.vendorId = 0x0403;
    back.productId = 0x6001;
    back.serialNumber = "A50285BI";
    walk.ports = {back};
    walk.radio.memory[0x1DA0] = 'H';
    walk.radio.memory[0x1DA1] = 'I';
    walk.replies = {Answer::Ok};
    walk.run(request);

    EXPECT_EQ(
        walk.around("list ports", 3),
        (std::vector<std::string>{"list ports", "use /dev/ttyUSB5", "open /dev/ttyUSB5 0 1"}));
    EXPECT_EQ(
        walk.around("finished", 3),
        (std::vector<std::string>{"finished Read ok", "keep read backup", "tell ReadCompleted"}));
    const auto finish = walk.all<act::Finished>().at(0);
    RadioData record;
    ModelIdentity id;
    EXPECT_TRUE(applyToRecord(finish, record, id));
    EXPECT_EQ(record.MsgLine1.code(), "HI");
    prepareForSaving(record, id);
    EXPECT_EQ(walk.all<act::KeepBackup>().at(0).bytes, encodeRecord(record));
}

}  // namespace
}  // namespace hb
