/*
 * Exercises the transfer engine end to end through LinkRig, which joins it to a fake serial link,
 * fake radio, timer, prompter and progress display, and in a few tests calls start, onPortOpened,
 * answer, onReceived and onTimeout directly. Whole reads, writes and radio-information reads are
 * checked by the frames sent, the boxes shown, the progress reported and the record left behind.
 * Tamper functions drop or alter the radio's answer to chosen frames, forcing each recovery path:
 * repeated requests, the port search, the connection prompt and the restart. The last test checks
 * the text and mid-write flag each kind of failure carries.
 */
#include "link/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lang/link_texts.h"
#include "link_rig.h"

namespace hb {
namespace {

using testing::ByteVec;
using testing::LinkRig;

// Exact box texts, including their CR LF line breaks, that the prompter must show.
const std::string kConfirmRead = "Read data from radio.\r\nDo you wish continue?";
const std::string kConfirmWrite = "Write data to radio.\r\nDo you wish continue?";
const std::string kCheckConnection = "Check Connection. Retry or Cancel?";

// Frames of a clean read: the handshake, then a 64-byte request plus the PC's acknowledge for each
// block from 0x0000 to 0x1DC0, then the end frame. That makes 120 blocks covering 0x0000 to
// 0x1DFF.
std::vector<ByteVec> readFrames() {
    std::vector<ByteVec> f{programFrame(), identifyFrame(), ackFrame()};
    for (int a = 0; a <= 0x1DC0; a += 64) {
        f.push_back(readBlockFrame(a, 64));
        f.push_back(ackFrame());
    }
    f.push_back(endFrame());
    return f;
}

// A radio memory holding a few channels, options and a message line.
void fillRadio(testing::FakeRadio& radio) {
    // Packs a record of three band-0 channels into the fake radio's memory. Each receive frequency
    // is 28500050 + 1000 * channel number, so channel 7 gives 28507050.
    RadioData r;
    for (int c : {3, 7, 60}) {
        const int k = r.appendSlot(0);
        ChInfo& e = r.slot(0, k);
        e.ChNo = static_cast<std::int16_t>(c);
        e.RxFre.set(std::to_string(28500050 + 1000 * c));
        e.TxFre.set("29000000");
        e.Scan = 1;
    }
    r.Opt[Tot] = 5;
    r.MsgLine1.set("HELLO");
    // Clearing first means no bytes from an earlier fill remain where the record packs nothing.
    ClearRadioImage(radio.memory);
    PackRadioImage(r, radio.memory);
    const ByteVec ident = radio.identAnswer();
    // The identification answer goes at 0x1D90, inside the range a read fetches.
    std::copy(ident.begin(), ident.end(), radio.memory.begin() + 0x1D90);
    // The radio-information area gets ASCII digits, '0' + address % 10, so tests can predict every
    // byte.
    for (int a = 0x1F00; a < 0x2000; ++a) radio.memory[a] = static_cast<std::uint8_t>('0' + a % 10);
}

// ---- Whole transfers ----

TEST(Engine, AReadFetchesEveryBlockAndUnpacksAtTheFinish) {
    LinkRig rig;
    fillRadio(rig.radio);
    rig.app.doc.CurFileName = "old.dat";
    rig.app.doc.IsNewDoc = false;
    const RadioData before = rig.app.doc.CurData;
    std::vector<std::string> order;
    // Checks the record at both hooks: the read must unpack only between finishing and finished.
    rig.face.onFinishing = [&](const act::Finished&) {
        order.push_back(rig.app.doc.CurData == before ? "finishing, record untouched"
                                                      : "finishing, record changed");
    };
    rig.face.onFinished = [&](const act::Finished&) {
        order.push_back(rig.app.doc.CurData == before ? "finished, record untouched"
                                                      : "finished, record changed");
        // At finished only the confirmation box has been shown and the port is still open. The
        // completion box and the closing come after.
        order.push_back(std::to_string(rig.prompter.shown.size()) + " boxes so far");
        order.push_back(rig.link.isOpen() ? "port open" : "port closed");
    };

    rig.run(LinkMode::Read);
    EXPECT_TRUE(rig.finishedIdle);
    EXPECT_EQ(rig.link.frames(), readFrames());
    // A clean read never waits out a timeout.
    EXPECT_EQ(rig.timer.expired, 0);
    EXPECT_EQ(rig.prompter.texts(),
              (std::vector<std::string>{kConfirmRead, "Read Data Completed."}));
    EXPECT_EQ(rig.prompter.shown[0].icon, Icon::Question);
    EXPECT_EQ(rig.prompter.shown[1].buttons, Buttons::Ok);
    EXPECT_EQ(rig.prompter.shown[1].icon, Icon::None);
    EXPECT_EQ(order,
              (std::vector<std::string>{"finishing, record untouched", "finished, record changed",
                                        "1 boxes so far", "port open"}));
    // The engine's image of the first 0x1E00 bytes must equal the radio's memory, the range the
    // 120 blocks cover.
    EXPECT_TRUE(std::equal(rig.radio.memory.begin(), rig.radio.memory.begin() + 0x1E00,
                           rig.engine.image().begin()));

    const RadioData& r = rig.app.doc.CurData;
    EXPECT_EQ(r.BandChCount[0], 3);
    EXPECT_EQ(r.Ch[0][1].ChNo, 7);
    EXPECT_EQ(r.Ch[0][1].RxFre.code(), "28507050");
    EXPECT_EQ(r.Ch[0][2].ChNo, 60);
    EXPECT_EQ(r.Opt[Tot], 5);
    EXPECT_EQ(r.MsgLine1.code(), "HELLO");
    EXPECT_EQ(r.Model.ModelCode.code(), "KQ47");
    // A read replaces the document: the file name becomes new.dat and the document counts as new.
    EXPECT_EQ(rig.app.doc.CurFileName, "new.dat");
    EXPECT_TRUE(rig.app.doc.IsNewDoc);
    EXPECT_EQ(rig.engine.lastResult(), true);
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_EQ(rig.engine.mode(), LinkMode::Idle);
    EXPECT_EQ(rig.engine.step(), Step::None);
}

TEST(Engine, ProgressGrowsByWholePercentsUpTo100) {
    for (LinkMode mode : {LinkMode::Read, LinkMode::Write}) {
        LinkRig rig;
        rig.run(mode);
        const std::vector<int>& p = rig.progress.values;
        ASSERT_FALSE(p.empty());
        // Each report must be at least one percent above the previous one.
        for (std::size_t i = 1; i < p.size(); ++i) EXPECT_GE(p[i], p[i - 1] + 1);
        EXPECT_EQ(p.back(), 100);
        EXPECT_EQ(rig.engine.lastPercent(), 100);
    }
}

TEST(Engine, AWriteSendsBlocks0x0010To0x1DD0AndLeavesTheRestOfTheRadioAlone) {
    LinkRig rig;
    // The 0xAA fill makes visible any byte the write touches outside its range.
    rig.radio.memory.fill(0xAA);
    RadioData& r = rig.app.doc.CurData;
    r.BandChCount[0] = 1;
    r.Ch[0][0].ChNo = 1;
    // A seven-digit frequency. After the write the record holds "28500250", checked below.
    r.Ch[0][0].RxFre.set("2850025");
    r.Ch[0][0].TxFre.set("FFFFFFFF");
    r.MsgLine2.set("CQ");
    const std::string fileName = rig.app.doc.CurFileName;

    rig.run(LinkMode::Write);
    EXPECT_TRUE(rig.finishedIdle);
    const std::vector<ByteVec> frames = rig.link.frames();
    // 3 handshake frames, 477 blocks and the end frame. The 477 blocks of 16 bytes start at
    // 0x0010, and the last starts at 0x0010 + 16 * 476 = 0x1DD0, covering up to 0x1DDF.
    ASSERT_EQ(frames.size(), 3u + 477u + 1u);
    EXPECT_EQ(frames[0], programFrame());
    EXPECT_EQ(frames[1], identifyFrame());
    EXPECT_EQ(frames[2], ackFrame());
    for (int i = 0; i < 477; ++i) {
        const ByteVec& f = frames[3 + i];
        const int address = 0x0010 + 16 * i;
        ASSERT_EQ(f.size(), 21u);
        ASSERT_EQ(f[0], 'W');
        ASSERT_EQ((f[1] << 8) | f[2], address);
        // A 21-byte write frame is 4 header bytes, 16 data bytes and one checksum. Its data must
        // equal the engine's image at that address.
        ASSERT_TRUE(std::equal(f.begin() + 4, f.end() - 1, rig.engine.image().begin() + address));
    }
    EXPECT_EQ(frames.back(), endFrame());
    EXPECT_EQ(rig.radio.blocksWritten, 477);
    // Bytes below 0x10 and from 0x1DE0 on are never written, so they keep the 0xAA fill.
    for (int a = 0; a < 0x10; ++a) EXPECT_EQ(rig.radio.memory[a], 0xAA);
    for (int a = 0x1DE0; a < 0x2000; ++a) ASSERT_EQ(rig.radio.memory[a], 0xAA);
    EXPECT_TRUE(std::equal(rig.radio.memory.begin() + 0x10, rig.radio.memory.begin() + 0x1DE0,
                           rig.engine.image().begin() + 0x10));
    EXPECT_EQ(rig.radio.memory[0x10 + 3], 0x05);  // fine offset of the 10 Hz digit
    // The first character of MsgLine2 lands at 0x1DC0.
    EXPECT_EQ(rig.radio.memory[0x1DC0], 'C');
    EXPECT_EQ(r.Ch[0][0].RxFre.raw(), "28500250");
    EXPECT_EQ(rig.prompter.texts(),
              (std::vector<std::string>{kConfirmWrite, "Write Data Completed."}));
    EXPECT_EQ(rig.log, (std::vector<std::string>{"finishing Write ok", "finished Write ok"}));
    // A write leaves the document's file name alone.
    EXPECT_EQ(rig.app.doc.CurFileName, fileName);
}

TEST(Engine, TheIdentificationIsKeptInTheImageAndGivesTheDataVersion) {
    LinkRig rig;
    rig.radio.firmware = "V600";
    // With a pair containing V600 known, the radio's firmware V600 becomes the data version.
    rig.app.versions.FirmPairs = {{"V700", "V600"}};
    rig.run(LinkMode::Write);
    EXPECT_EQ(rig.app.id.DataVer, "V600");
    const ByteVec ident = rig.radio.identAnswer();
    // The identification answer is kept in the image at 0x1D90, inside the written range.
    EXPECT_TRUE(std::equal(ident.begin(), ident.end(), rig.engine.image().begin() + 0x1D90));
    // ...and goes back to the radio unchanged, so its model code survives a write.
    EXPECT_TRUE(std::equal(ident.begin(), ident.end(), rig.radio.memory.begin() + 0x1D90));
    EXPECT_EQ(rig.engine.radioIdent().modelCode, "KQ47");
}

// ---- The radio leaves things out ----

TEST(Engine, ProgramIsRepeatedOnceAndThenTheSearchStarts) {
    LinkRig rig;
    // Every answer is dropped. start() only starts the transfer, so each timer expiry below is
    // taken one at a time.
    rig.link.tamper = [](const ByteVec&, ByteVec) { return ByteVec{}; };
    rig.start(LinkMode::Read);
    // The first expiry resends PROGRAM and stays in read mode; the second starts the search.
    rig.timer.expire();
    EXPECT_EQ(rig.engine.mode(), LinkMode::Read);
    rig.timer.expire();
    EXPECT_EQ(rig.engine.mode(), LinkMode::Search);
    // Two PROGRAM sends 300 ms apart, then a third at 600 ms once the search has begun.
    ASSERT_EQ(rig.link.sent.size(), 3u);
    EXPECT_EQ(rig.link.sent[0].at, 0);
    EXPECT_EQ(rig.link.sent[1].at, 300);
    EXPECT_EQ(rig.link.sent[2].at, 600);
    for (const auto& s : rig.link.sent) EXPECT_EQ(s.bytes, programFrame());
    // During the search the progress caption shows the search text. It returns to the transfer
    // caption once the connection prompt is shown.
    EXPECT_EQ(rig.progress.current, port::SearchCaption.en);

    rig.prompter.answers = {Answer::Cancel};
    // With Cancel queued, the rest of the run must finish and end at the connection prompt.
    EXPECT_TRUE(testing::runToIdle(rig.driver, rig.link, rig.timer));
    EXPECT_EQ(rig.prompter.texts().back(), kCheckConnection);
    EXPECT_EQ(rig.progress.current, "Read data from radio");
}

TEST(Engine, WithoutTheSearchTheSecondUnansweredProgramAsksAboutTheConnection) {
    LinkRig rig;
    // A named port skips the search, so two unanswered PROGRAM frames lead straight to the
    // connection prompt.
    rig.portNamed = true;
    rig.link.tamper = [](const ByteVec&, ByteVec) { return ByteVec{}; };
    rig.prompter.answers = {Answer::Ok, Answer::Cancel};
    rig.run(LinkMode::Write);
    EXPECT_TRUE(rig.finishedIdle);
    EXPECT_EQ(rig.link.frames(), (std::vector<ByteVec>{programFrame(), programFrame()}));
    EXPECT_EQ(rig.prompter.texts(), (std::vector<std::string>{kConfirmWrite, kCheckConnection}));
    EXPECT_EQ(rig.log,
              (std::vector<std::string>{"finishing Write failed", "finished Write failed"}));
}

TEST(Engine, AnUnansweredIdentificationIsAskedOnceMore) {
    LinkRig rig;
    int idents = 0;
    // Only the first identification is lost. The engine asks again, and the read continues with
    // the acknowledge.
    rig.link.tamper = [&](const ByteVec& f, ByteVec a) {
        if (f == identifyFrame() && ++idents == 1) return ByteVec{};
        return a;
    };
    rig.run(LinkMode::Read);
    EXPECT_EQ(rig.engine.lastResult(), true);
    const auto frames = rig.link.frames();
    EXPECT_EQ(frames[1], identifyFrame());
    EXPECT_EQ(frames[2], identifyFrame());
    EXPECT_EQ(frames[3], ackFrame());
}

TEST(Engine, MissingAcknowledgesOfThePcsAcknowledgesAreNotNeeded) {
    for (LinkMode mode : {LinkMode::Read, LinkMode::Write}) {
        LinkRig rig;
        fillRadio(rig.radio);
        // Drops the radio's answer to every acknowledge the PC sends, and the transfer must still
        // succeed.
        rig.link.tamper = [](const ByteVec& f, ByteVec a) {
            return f == ackFrame() ? ByteVec{} : a;
        };
        rig.run(mode);
        EXPECT_EQ(rig.engine.lastResult(), true);
        // One wait after the identification, and in a read one after every block.
        EXPECT_EQ(rig.timer.expired, mode == LinkMode::Read ? 121 : 1);
        if (mode == LinkMode::Read) {
            EXPECT_EQ(rig.link.frames(), readFrames());
            EXPECT_EQ(rig.app.doc.CurData.BandChCount[0], 3);
        }
    }
}

TEST(Engine, AnUnansweredEndFrameStillFinishesTheTransfer) {
    for (LinkMode mode : {LinkMode::Read, LinkMode::Write, LinkMode::RadioInfo}) {
        LinkRig rig;
        // Only the end frame goes unanswered. One 300 ms timeout then finishes the transfer as a
        // success.
        rig.link.tamper = [](const ByteVec& f, ByteVec a) {
            return f == endFrame() ? ByteVec{} : a;
        };
        rig.run(mode);
        EXPECT_EQ(rig.engine.lastResult(), true);
        EXPECT_EQ(rig.timer.expired, 1);
        if (mode != LinkMode::RadioInfo) {
            EXPECT_EQ(rig.prompter.texts().back(),
                      mode == LinkMode::Read ? "Read Data Completed." : "Write Data Completed.");
        }
    }
}

// ---- Hostile links: every one ends in the connection prompt, never in a hang ----

using Tamper = std::function<ByteVec(const ByteVec&, ByteVec)>;

// A read request is exactly four bytes starting with 'R'. A write block is longer and starts with
// 'W'.
bool isBlockRequest(const ByteVec& f) {
    return f.size() == 4 && f[0] == 'R';
}
bool isBlock(const ByteVec& f) {
    return f.size() > 4 && f[0] == 'W';
}

struct Hostile {
    const char* what;
    LinkMode mode;
    Tamper tamper;
};

std::vector<Hostile> hostileLinks() {
    // Applies a change only to answers to read requests, leaving the handshake intact.
    const auto onBlocks = [](std::function<ByteVec(ByteVec)> change) -> Tamper {
        return [change](const ByteVec& f, ByteVec a) { return isBlockRequest(f) ? change(a) : a; };
    };
    return {
        {"silence", LinkMode::Read, [](const ByteVec&, ByteVec) { return ByteVec{}; }},
        {"garbage for PROGRAM", LinkMode::Read,
         [](const ByteVec& f, ByteVec a) {
             // PROGRAM is answered with three unexpected bytes.
             return f == programFrame() ? ByteVec{0x15, 0x00, 0x42} : a;
         }},
        {"noise after every acknowledge", LinkMode::Write,
         [](const ByteVec&, ByteVec a) {
             // A lone acknowledge becomes two bytes: the acknowledge and a trailing zero.
             if (a == ByteVec{0x06}) a.push_back(0x00);
             return a;
         }},
        {"identification one byte short", LinkMode::Read,
         [](const ByteVec& f, ByteVec a) {
             if (f == identifyFrame()) a.pop_back();
             return a;
         }},
        {"identification with another first byte", LinkMode::Write,
         [](const ByteVec& f, ByteVec a) {
             if (f == identifyFrame()) a[0] = 'Q';
             return a;
         }},
        {"block one byte short", LinkMode::Read, onBlocks([](ByteVec a) {
             a.pop_back();
             return a;
         })},
        {"block checksum off by one", LinkMode::Read, onBlocks([](ByteVec a) {
             a.back() = static_cast<std::uint8_t>(a.back() + 1);
             return a;
         })},
        {"block for another address", LinkMode::Read, onBlocks([](ByteVec a) {
             a[2] = static_cast<std::uint8_t>(a[2] + 0x40);
             // Recomputing the checksum after changing the address byte leaves the address as the
             // only fault. The same holds for the length at 681.
             a.back() = blockChecksum(a);
             return a;
         })},
        {"block of another length", LinkMode::Read, onBlocks([](ByteVec a) {
             a[3] = 0x10;
             a.back() = blockChecksum(a);
             return a;
         })},
        {"block with another command byte", LinkMode::Read, onBlocks([](ByteVec a) {
             a[0] = 'w';
             return a;
         })},
        {"block and acknowledge in one receive event", LinkMode::Read, onBlocks([](ByteVec a) {
             // A valid block followed by an acknowledge in the same receive event.
             a.push_back(0x06);
             return a;
         })},
        {"lost after ten blocks", LinkMode::Read,
         [](const ByteVec& f, ByteVec a) {
             // 0x280 is 10 blocks of 64 bytes, so the first ten requests are answered and the rest
             // are not.
             return isBlockRequest(f) && ((f[1] << 8) | f[2]) >= 0x280 ? ByteVec{} : a;
         }},
        {"block acknowledge lost", LinkMode::Write,
         [](const ByteVec& f, ByteVec a) { return isBlock(f) ? ByteVec{} : a; }},
        {"block acknowledged twice at once", LinkMode::Write,
         [](const ByteVec& f, ByteVec a) {
             // Two acknowledges arrive at once instead of one.
             return isBlock(f) ? ByteVec{0x06, 0x06} : a;
         }},
        {"block answered with garbage", LinkMode::Write,
         [](const ByteVec& f, ByteVec a) { return isBlock(f) ? ByteVec{0x15} : a; }},
    };
}

TEST(Engine, HostileLinksEndInTheConnectionPrompt) {
    for (const Hostile& h : hostileLinks()) {
        LinkRig rig;
        fillRadio(rig.radio);
        rig.ports.names.clear();  // the search finds nothing at once
        rig.link.tamper = h.tamper;
        // OK to the confirmation and Cancel to the connection prompt, so each case ends failed
        // after exactly two boxes.
        rig.prompter.answers = {Answer::Ok, Answer::Cancel};
        const RadioData before = rig.app.doc.CurData;
        rig.run(h.mode);
        EXPECT_TRUE(rig.finishedIdle) << h.what;
        ASSERT_EQ(rig.prompter.shown.size(), 2u) << h.what;
        EXPECT_EQ(rig.prompter.shown[1].text, kCheckConnection) << h.what;
        EXPECT_EQ(rig.prompter.shown[1].buttons, Buttons::OkCancel) << h.what;
        EXPECT_EQ(rig.prompter.shown[1].icon, Icon::Question) << h.what;
        EXPECT_EQ(rig.engine.lastResult(), false) << h.what;
        // A write has packed the record (normalised texts); a read must not have touched it.
        if (h.mode == LinkMode::Read) {
            EXPECT_TRUE(rig.app.doc.CurData == before) << h.what;
        }
        // The port must be closed whatever failed.
        EXPECT_FALSE(rig.link.isOpen()) << h.what;
    }
}

TEST(Engine, OkAtTheConnectionPromptRestartsFromTheFirstBlock) {
    for (LinkMode mode : {LinkMode::Read, LinkMode::Write}) {
        LinkRig rig;
        fillRadio(rig.radio);
        bool spoiled = false;
        // Spoils the second block once: 0x40 in a read, with blocks of 64, and 0x20 in a write,
        // with blocks of 16 from 0x10. A read gets an answer with the low bit of its checksum
        // flipped; a write block gets no answer at all.
        rig.link.tamper = [&](const ByteVec& f, ByteVec a) {
            const bool second =
                f.size() >= 4 && ((f[1] << 8) | f[2]) == (mode == LinkMode::Read ? 0x40 : 0x20);
            if ((isBlockRequest(f) || isBlock(f)) && second && !spoiled) {
                spoiled = true;
                a.back() = static_cast<std::uint8_t>(a.back() ^ 1);
                if (isBlock(f)) a = {};
            }
            return a;
        };
        rig.run(mode);
        EXPECT_EQ(rig.engine.lastResult(), true);
        // No answers are queued here, yet the run ends in success after the restart, and the
        // second box is the connection prompt.
        EXPECT_EQ(rig.prompter.texts()[1], kCheckConnection);
        const auto frames = rig.link.frames();
        const int first = mode == LinkMode::Read ? 0x00 : 0x10;
        const std::vector<ByteVec> restart{programFrame(), identifyFrame(), ackFrame()};
        // The handshake, the first block (and its acknowledge in a read), the spoiled block,
        // then the handshake again and the first block again.
        const std::size_t at = mode == LinkMode::Read ? 3 + 2 + 1 : 3 + 1 + 1;
        // For a read, 3 + 2 + 1 = 6 frames come before the restarted handshake; for a write, 3 + 1
        // + 1 = 5.
        EXPECT_EQ(std::vector<ByteVec>(frames.begin() + at, frames.begin() + at + 3), restart);
        // The first block after the restart is again 0x00 for a read and 0x10 for a write.
        EXPECT_EQ((frames[at + 3][1] << 8) | frames[at + 3][2], first);
        // The progress went back to 0 and up to 100 again.
        const auto& p = rig.progress.values;
        EXPECT_NE(std::find(p.begin(), p.end(), 0), p.end());
        EXPECT_EQ(p.back(), 100);
        if (mode == LinkMode::Read) {
            EXPECT_EQ(rig.app.doc.CurData.BandChCount[0], 3);
        }
    }
}

// ---- The identification check inside the transfer ----

TEST(Engine, ARadioOfAnotherModelGetsOnlyTheHandshakeAndTheEndFrame) {
    LinkRig rig;
    // Only the model code differs. The engine sends the end frame and shows the refusal box naming
    // both models.
    rig.radio.modelCode = "W614";
    const RadioData before = rig.app.doc.CurData;
    rig.run(LinkMode::Read);
    EXPECT_EQ(rig.link.frames(),
              (std::vector<ByteVec>{programFrame(), identifyFrame(), ackFrame(), endFrame()}));
    EXPECT_EQ(rig.prompter.texts(),
              (std::vector<std::string>{kConfirmRead,
                                        "Model type is wrong.\r\nPC:HB7210\r\nRadio:W614"}));
    EXPECT_EQ(rig.log, (std::vector<std::string>{"finishing Read failed", "finished Read failed"}));
    // Nothing is unpacked from a refused read.
    EXPECT_TRUE(rig.app.doc.CurData == before);
}

TEST(Engine, TheEndFrameAfterARefusalFailsEvenUnanswered) {
    LinkRig rig;
    rig.radio.modelCode = "W614";
    // After a refusal, the unanswered end frame costs one timeout but cannot turn the result into
    // success.
    rig.link.tamper = [](const ByteVec& f, ByteVec a) { return f == endFrame() ? ByteVec{} : a; };
    rig.run(LinkMode::Write);
    EXPECT_EQ(rig.engine.lastResult(), false);
    EXPECT_EQ(rig.timer.expired, 1);
}

TEST(Engine, TheBandMattersOnlyWhenWriting) {
    LinkRig write;
    // Band code 1 refuses a write after the handshake: 4 frames go out and no block is written. In
    // a read the same code is accepted and recorded in both the band text and the record.
    write.radio.bandCode = 1;
    write.run(LinkMode::Write);
    EXPECT_EQ(write.prompter.texts().back(), "Frequency band type is wrong.");
    EXPECT_EQ(write.link.frames().size(), 4u);
    EXPECT_EQ(write.radio.blocksWritten, 0);

    LinkRig read;
    read.radio.bandCode = 1;
    read.run(LinkMode::Read);
    EXPECT_EQ(read.engine.lastResult(), true);
    EXPECT_EQ(read.app.id.BandText, kBandText1);
    EXPECT_EQ(read.app.doc.CurData.Model.BandType, 1);
}

TEST(Engine, YesToTheVersionQuestionHandsOverAndEndsTheTransfer) {
    LinkRig rig;
    // The second queued answer, Yes, goes to the question raised by firmware V600. The log shows
    // "start V600" before the failed finish, and the end frame is still sent.
    rig.radio.firmware = "V600";
    rig.prompter.answers = {Answer::Ok, Answer::Yes};
    rig.run(LinkMode::Read);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start V600", "finishing Read failed",
                                                 "finished Read failed"}));
    EXPECT_EQ(rig.link.frames().back(), endFrame());
}

// ---- Starting ----

TEST(Engine, APortThatDoesNotOpenStopsTheCommand) {
    LinkRig rig;
    // With an empty world of ports, no device opens.
    rig.link.world.clear();
    rig.run(LinkMode::Read);
    EXPECT_EQ(rig.prompter.texts(), std::vector<std::string>{"Cannot Open Communication Port."});
    EXPECT_EQ(rig.prompter.shown[0].icon, Icon::Error);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"finishing Read failed", "finished Read failed"}));
    EXPECT_EQ(rig.engine.mode(), LinkMode::Idle);
    // Nothing is sent when the port never opened.
    EXPECT_TRUE(rig.link.sent.empty());
}

TEST(Engine, CancelledConfirmationClosesThePortAndSendsNothing) {
    LinkRig rig;
    rig.prompter.answers = {Answer::Cancel};
    // A text with an embedded NUL, which packing would normalise. Equality with the copy below
    // shows no packing happened.
    rig.app.doc.CurData.MsgLine1.set(std::string_view("X\0", 2));
    const RadioData before = rig.app.doc.CurData;
    rig.run(LinkMode::Write);
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_EQ(rig.engine.mode(), LinkMode::Idle);
    EXPECT_TRUE(rig.link.sent.empty());
    EXPECT_TRUE(rig.app.doc.CurData == before);  // nothing was packed
    EXPECT_TRUE(rig.progress.current.empty());   // no progress came up
    EXPECT_EQ(rig.log,
              (std::vector<std::string>{"finishing Write failed", "finished Write failed"}));
}

TEST(Engine, ThePortIsOpenedWithTheStoredSettings) {
    LinkRig rig;
    // Non-default handshaking and stop bits must reach the open attempt unchanged.
    rig.app.settings.Handshaking = 2;
    rig.app.settings.StopBit = 2;
    rig.start(LinkMode::RadioInfo);
    ASSERT_EQ(rig.link.openAttempts.size(), 1u);
    EXPECT_EQ(rig.link.openAttempts[0].device, "COM1");
    EXPECT_EQ(rig.link.openAttempts[0].handshaking, 2);
    EXPECT_EQ(rig.link.openAttempts[0].stopBits, 2);
    // Radio information sets up its own transfer window and shows no box.
    EXPECT_EQ(rig.engine.window(), (TransferWindow{16, 0x1EF0, 0x2000, 0x1EF0}));
    EXPECT_TRUE(rig.prompter.shown.empty());
}

// Drives the engine directly: each call made before its turn returns no actions.
TEST(Engine, NothingIsTakenBeforeTheFirstFrameOrWhileAQuestionIsOpen) {
    TransferEngine engine;
    const ByteVec ack{0x06};
    // Before start, received bytes and timeouts are ignored.
    EXPECT_TRUE(engine.onReceived(ack).empty());
    EXPECT_TRUE(engine.onTimeout().empty());
    EXPECT_EQ(describe(engine.start(testing::engineSetup(LinkMode::Read))),
              std::vector<std::string>{"open COM1 0 1"});
    // A second start while a transfer runs is refused.
    EXPECT_TRUE(engine.start(testing::engineSetup(LinkMode::Write)).empty())
        << "one transfer at a time";
    EXPECT_TRUE(engine.onReceived(ack).empty());
    EXPECT_TRUE(engine.answer(Question::ConfirmRead, Answer::Ok).empty()) << "not asked yet";
    EXPECT_EQ(describe(engine.onPortOpened(true)), std::vector<std::string>{"ask ConfirmRead"});
    // While the confirmation is open, a repeated port-open report, bytes, a timeout and an answer
    // to another question all do nothing.
    EXPECT_TRUE(engine.onPortOpened(true).empty());
    EXPECT_TRUE(engine.onReceived(ack).empty());
    EXPECT_TRUE(engine.onTimeout().empty());
    EXPECT_TRUE(engine.answer(Question::ConfirmWrite, Answer::Ok).empty());
    EXPECT_EQ(engine.step(), Step::None);
    // Only the right answer moves on: the progress appears and PROGRAM goes out.
    EXPECT_EQ(describe(engine.answer(Question::ConfirmRead, Answer::Ok)),
              (std::vector<std::string>{"progress shown", "send PROGRAM, 1 bytes within 300 ms"}));

    // Through the driver: a message box whose event loop delivers an answer and a timeout.
    LinkRig rig;
    std::vector<Step> steps;
    // The ask hook feeds a byte and a timeout while a box is open, as an event loop running under
    // a message box could. The step must be the same before and after.
    rig.face.onAsk = [&](Question) {
        steps.push_back(rig.engine.step());
        rig.driver.onReceived(ack);
        rig.driver.onTimeout();
        steps.push_back(rig.engine.step());
    };
    rig.prompter.answers = {Answer::Ok, Answer::Cancel};
    // Answers to read requests are dropped, so the read stops at block 0 and the second box is the
    // connection prompt.
    rig.link.tamper = [](const ByteVec& f, ByteVec a) {
        return f.size() == 4 && f[0] == 'R' ? ByteVec{} : a;
    };
    rig.run(LinkMode::Read);
    EXPECT_TRUE(rig.finishedIdle);
    // None twice at the confirmation, then Block twice at the connection prompt.
    EXPECT_EQ(steps, (std::vector<Step>{Step::None, Step::None, Step::Block, Step::Block}));
    EXPECT_EQ(rig.engine.lastResult(), false);
}

// ---- Answers that are not in the request tables ----

TEST(Engine, AVersionAnswerSetsTheFirmwareVersionOfTheRecord) {
    LinkRig rig;
    // PROGRAM gets an answer starting with 'V' instead of an acknowledge. The write still
    // succeeds, and the firmware version reaches the record.
    rig.link.tamper = [](const ByteVec& f, ByteVec a) {
        if (f == programFrame()) return ByteVec{'V', 'V', '6', '0', '0', 0xFF, 'x', 'x', 'x', 'x'};
        return a;
    };
    rig.run(LinkMode::Write);
    EXPECT_EQ(rig.engine.lastResult(), true);
    // raw() keeps a trailing NUL, so it is compared with an explicit five-character string.
    EXPECT_EQ(rig.app.doc.CurData.Model.FirmVer.raw(), std::string("V600\0", 5));
}

// ---- Radio information ----

TEST(Engine, RadioInformationReadsSixteenBlocksWithoutAnyBox) {
    LinkRig rig;
    fillRadio(rig.radio);
    // A serial number ended by 0xFF, placed at 0x1F10. RiSerialNo must hold only the four digits.
    const ByteVec serial{'1', '2', '3', '4', 0xFF};
    std::copy(serial.begin(), serial.end(), rig.radio.memory.begin() + 0x1F10);
    bool openWhileShown = false;
    // Notes whether the port is still open when a successful radio-information finish is reported.
    rig.face.onFinished = [&](const act::Finished& f) {
        openWhileShown = f.mode == LinkMode::RadioInfo && f.ok() && rig.link.isOpen();
    };
    const RadioData before = rig.app.doc.CurData;

    rig.run(LinkMode::RadioInfo);
    std::vector<ByteVec> expected{programFrame(), identifyFrame(), ackFrame()};
    // 16 requests of 16 bytes cover 0x1F00 to 0x1FFF, each followed by the PC's acknowledge.
    for (int a = 0x1F00; a < 0x2000; a += 16) {
        expected.push_back(readBlockFrame(a, 16));
        expected.push_back(ackFrame());
    }
    expected.push_back(endFrame());
    EXPECT_EQ(rig.link.frames(), expected);
    EXPECT_TRUE(rig.prompter.shown.empty());
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(rig.app.radioInfo.RiSerialNo, "1234");
    std::string area;
    // The area code is the four bytes at 0x1F08 to 0x1F0B as filled by fillRadio. 0x1F08 is 7944,
    // so the digits are 4567.
    for (int a = 0x1F08; a < 0x1F0C; ++a) area.push_back(static_cast<char>('0' + a % 10));
    EXPECT_EQ(rig.app.radioInfo.RiAreaCode, area);
    // Radio information leaves the document untouched.
    EXPECT_TRUE(rig.app.doc.CurData == before);
    EXPECT_FALSE(rig.link.isOpen());
}

TEST(Engine, RadioInformationGoesOnWithoutTheProgramAcknowledge) {
    LinkRig rig;
    // With PROGRAM unanswered, radio information moves on to the identification without repeating
    // PROGRAM.
    rig.link.tamper = [](const ByteVec& f, ByteVec a) {
        return f == programFrame() ? ByteVec{} : a;
    };
    rig.run(LinkMode::RadioInfo);
    EXPECT_EQ(rig.engine.lastResult(), true);
    EXPECT_EQ(rig.link.frames()[1], identifyFrame());
}

TEST(Engine, RadioInformationRetryReadsAllBlocksAgainAndCancelKeepsTheFields) {
    LinkRig rig;
    fillRadio(rig.radio);
    int lost = 0;
    rig.link.tamper = [&](const ByteVec& f, ByteVec a) {
        // Only the first request for 0x1F80 is lost.
        if (f == readBlockFrame(0x1F80, 16) && lost++ == 0) return ByteVec{};
        return a;
    };
    rig.run(LinkMode::RadioInfo);
    EXPECT_EQ(rig.engine.lastResult(), true);
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_EQ(rig.prompter.shown[0].text, kCheckConnection);
    // For radio information the prompt offers Retry and Cancel, without an icon.
    EXPECT_EQ(rig.prompter.shown[0].buttons, Buttons::RetryCancel);
    EXPECT_EQ(rig.prompter.shown[0].icon, Icon::None);
    const auto frames = rig.link.frames();
    const auto requests = std::count_if(frames.begin(), frames.end(), isBlockRequest);
    // Nine requests run up to and including the lost 0x1F80 (0x80 / 16 = 8 before it), then all
    // sixteen again from 0x1F00.
    EXPECT_EQ(requests, 9 + 16);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), readBlockFrame(0x1F00, 16)), 2);

    LinkRig cancelled;
    cancelled.app.radioInfo.RiSerialNo = "kept";
    // Every block request goes unanswered, and Cancel must keep the earlier serial number.
    cancelled.link.tamper = [](const ByteVec& f, ByteVec a) {
        return isBlockRequest(f) ? ByteVec{} : a;
    };
    cancelled.prompter.answers = {Answer::Cancel};
    cancelled.run(LinkMode::RadioInfo);
    EXPECT_TRUE(cancelled.finishedIdle);
    EXPECT_EQ(cancelled.engine.lastResult(), false);
    EXPECT_EQ(cancelled.app.radioInfo.RiSerialNo, "kept");
}

// ---- What a failure tells ----

TEST(Engine, FailuresCarryTheirKindAndContext) {
    struct Case {
        const char* what;
        LinkMode mode;
        std::function<void(LinkRig&)> arrange;
        std::string finished;
        bool midWrite = false;
    };
    // Block frames whose bytes 1 and 2 give an address at or past `address` get an empty answer;
    // earlier blocks pass.
    const auto lostFrom = [](int address) {
        return [address](LinkRig& rig) {
            rig.link.tamper = [address](const ByteVec& f, ByteVec a) {
                const bool block = f.size() >= 4 && (f[0] == 'R' || f[0] == 'W');
                return block && ((f[1] << 8) | f[2]) >= address ? ByteVec{} : a;
            };
        };
    };
    // Each case names the describe() text of its Finished action. midWrite, false unless given, is
    // true only for the write lost at 0x0800 after earlier blocks went through.
    const Case cases[] = {
        {"the port does not open", LinkMode::Read,
         [](LinkRig& rig) { rig.app.settings.PortDevice = "COM9"; },
         "finished Read failed: port not opened (no such device) on COM9"},
        {"the confirmation declined", LinkMode::Write,
         [](LinkRig& rig) { rig.prompter.answers = {Answer::Cancel}; },
         "finished Write failed: cancelled"},
        {"a radio of another model", LinkMode::Write,
         [](LinkRig& rig) { rig.radio.modelCode = "W614"; },
         "finished Write failed: refused: model"},
        {"garbage for a block", LinkMode::Read,
         [](LinkRig& rig) {
             // The request for 0x0080 gets an answer whose first byte is 'w', and the failure
             // lists the answer's leading bytes starting with 77.
             rig.link.tamper = [](const ByteVec& f, ByteVec a) {
                 if (f == readBlockFrame(0x0080, 64)) a[0] = 'w';
                 return a;
             };
         },
         "finished Read failed: wrong answer at Block 0x0080 [77 00 80 40 FF FF FF FF FF FF FF FF "
         "FF FF FF "
         "FF] on COM1"},
        {"the first block of a write lost", LinkMode::Write, lostFrom(0x0010),
         "finished Write failed: no answer at Block 0x0010 on COM1", false},
        {"a write lost midway", LinkMode::Write, lostFrom(0x0800),
         "finished Write failed: no answer at Block 0x0800 on COM1", true},
        {"no radio on any port", LinkMode::Read,
         [](LinkRig& rig) {
             rig.link.world["COM1"].radio = nullptr;
             // COM2 gives the search a second port to try. With nothing found there either, the
             // failure still names COM1.
             rig.link.world["COM2"] = testing::FakeLink::Port(false);
             rig.ports.names = {"COM1", "COM2"};
         },
         "finished Read failed: no answer at Program on COM1, nothing found by the search"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        std::optional<act::Finished> finish;
        rig.face.onFinished = [&](const act::Finished& f) { finish = f; };
        // OK to the confirmation, Cancel to the connection prompt if there is one.
        rig.prompter.answers = {Answer::Ok, Answer::Cancel};
        c.arrange(rig);
        rig.run(c.mode);
        ASSERT_TRUE(finish);
        EXPECT_EQ(describe(*finish), c.finished);
        // Every case fails, so the failure is present when dereferenced here.
        EXPECT_EQ(finish->failure->stoppedMidWrite(), c.midWrite);
    }
}

}  // namespace
}  // namespace hb
