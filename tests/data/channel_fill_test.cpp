// Filling a range of channels: the plan the preview shows, applying it, and what refuses it.
#include "data/channel_fill.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/channel_edit.h"

namespace hb {
namespace {

// Each test starts from group 0 (the first group) holding two channels: channel 5 at 28.300000 MHz
// with an RX fine offset, and channel 50 at 29.000000 MHz. The problem text checked below names
// the default identity's band as 28.000000 - 29.700000 MHz.
class ChannelFillTest : public ::testing::Test {
  protected:
    ChannelFillTest() {
        // Group A: channels 5 (with fine offsets) and 50; channel 50 is the emergency channel.
        appendChannel(data, 0, 5, "28.300000");
        // Slots count from 1, so slot 1 is channel 5, the only channel appended so far. Its fine
        // offset of 4 is checked after the fill to show that a replaced channel keeps it.
        data.slot(0, 1).RxFine = 4;
        appendChannel(data, 0, 50, "29.000000");
        // The value 49 stands for channel 50, so the emergency value counts channels from zero.
        setEmergencyChannel(data, 0, 49);
    }
    ModelIdentity id;
    RadioData data;
};

TEST_F(ChannelFillTest, FortyChannelsInTenKilohertzStepsWithOffsetTonesAndSwitches) {
    FillRequest request;  // channels 1-40 from 28.000000 MHz in 10 kHz steps
    // The offset is in kHz, so channel 1 transmits on 28.000000 - 0.005 = 27.995000, which lies
    // below the band's lower edge.
    request.txOffset = "-5";
    request.decode = 10;
    request.encode = 40;
    request.switches = {1, 0, 1, 0, 0, 1};
    request.scan = 0;

    // A refused plan still carries every row, so the preview can show each frequency and mark
    // which ones fall outside the band.
    const FillPlan plan = planFill(request, data, 0, id);
    EXPECT_EQ(plan.problem, FillPlan::Problem::OutOfBand);
    ASSERT_EQ(plan.rows.size(), 40u);
    EXPECT_EQ(plan.rows.front().rx, "28.000000");
    EXPECT_EQ(plan.rows.front().tx, "27.995000");  // shown, but outside the band
    EXPECT_FALSE(plan.rows.front().inBand);
    // Row index 4 is channel 5. It already exists in the group, so the plan marks it as replaced;
    // channel 6 is new.
    EXPECT_EQ(plan.rows[4].chNo, 5);
    EXPECT_TRUE(plan.rows[4].replaces);
    EXPECT_FALSE(plan.rows[5].replaces);

    // With +5 kHz every TX lies inside the band. The last TX is 28.390000 + 0.005 = 28.395000.
    request.txOffset = "5";
    ASSERT_TRUE(planFill(request, data, 0, id).ok());
    ASSERT_TRUE(applyFill(data, 0, id, request));
    // The fill writes 40 channels. Channel 5 is overwritten rather than added, and channel 50 lies
    // outside 1-40 and stays, so 40 + 1 = 41.
    EXPECT_EQ(data.channelCount(0), 41);
    const ChInfo& last = data.slot(0, data.findSlot(0, 40));
    EXPECT_EQ(last.RxFre.code(), "28390000");
    EXPECT_EQ(last.TxFre.code(), "28395000");
    // The nine list columns from ColBusy to ColEncode are the six switches in the order given,
    // then scan 0, decode 10 and encode 40.
    for (int col = ColBusy; col <= ColEncode; ++col) {
        const int expected[] = {1, 0, 1, 0, 0, 1, 0, 10, 40};
        EXPECT_EQ(ChFieldListIndex(last, col), expected[col - ColBusy]) << "column " << col;
    }
    const ChInfo& replaced = data.slot(0, data.findSlot(0, 5));
    // Channel 5 is the fifth in the fill: 28.000000 + 4 × 0.010 = 28.040000. Its fine offset
    // survives the new frequency.
    EXPECT_EQ(replaced.RxFre.code(), "28040000");
    EXPECT_EQ(replaced.RxFine, 4);
    // A channel outside the filled range keeps both its frequency and its emergency status.
    EXPECT_EQ(data.slot(0, data.findSlot(0, 50)).RxFre.code(), "29000000");
    EXPECT_EQ(emergencyChannel(data, 0), 49);
}

TEST_F(ChannelFillTest, ANegativeStepCountsDown) {
    FillRequest request;
    // Channels 58 to 60 count down in steps of 12.5 kHz: 29.700000, 29.687500, 29.675000. Every
    // one of them stays inside the band.
    request.first = 58;
    request.last = 60;
    request.start = "29.7";
    request.step = "-12.5";
    const FillPlan plan = planFill(request, data, 0, id);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.rows.back().rx, "29.675000");
}

// Each case alters one field of the default request. Planning must report exactly that problem,
// both languages must have text for it, and applying must fail and leave the data equal to a copy
// taken beforehand.
TEST_F(ChannelFillTest, WhatCannotApplyChangesNothingAndIsSaid) {
    struct Case {
        const char* name;
        std::function<void(FillRequest&)> change;
        FillPlan::Problem problem;
    };
    using P = FillPlan::Problem;
    // Valid channels run from 1 to 60, and "first 41" is only wrong against the default last of
    // 40. A comma is not a decimal point. "1e400" overflows a double, and the 20-digit offset is
    // also refused as not a number. A step of -0.000 counts as zero.
    const Case cases[] = {
        {"channel 0", [](FillRequest& r) { r.first = 0; }, P::BadRange},
        {"channel 61", [](FillRequest& r) { r.last = 61; }, P::BadRange},
        {"first after last", [](FillRequest& r) { r.first = 41; }, P::BadRange},
        {"start not a number", [](FillRequest& r) { r.start = "28,5"; }, P::StartNotANumber},
        {"empty step", [](FillRequest& r) { r.step = ""; }, P::StepNotANumber},
        {"huge step", [](FillRequest& r) { r.step = "1e400"; }, P::StepNotANumber},
        {"huge offset", [](FillRequest& r) { r.txOffset = "99999999999999999999"; },
         P::OffsetNotANumber},
        {"start between raster steps", [](FillRequest& r) { r.start = "28.000005"; },
         P::StartOffRaster},
        {"step between raster steps", [](FillRequest& r) { r.step = "0.005"; }, P::StepOffRaster},
        {"offset between raster steps", [](FillRequest& r) { r.txOffset = "1.001"; },
         P::OffsetOffRaster},
        {"step of 0", [](FillRequest& r) { r.step = "0"; }, P::ZeroStep},
        {"step of 0.000", [](FillRequest& r) { r.step = "-0.000"; }, P::ZeroStep},
        {"last RX above the band", [](FillRequest& r) { r.start = "29.5"; }, P::OutOfBand},
        {"TX below the band", [](FillRequest& r) { r.txOffset = "-10"; }, P::OutOfBand},
        {"start below the band", [](FillRequest& r) { r.start = "27"; }, P::OutOfBand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRequest request;
        c.change(request);
        // The copy is taken fresh for each case, so a failed apply that changed anything is caught
        // for that case alone.
        const RadioData before = data;
        const FillPlan plan = planFill(request, data, 0, id);
        EXPECT_EQ(plan.problem, c.problem);
        EXPECT_FALSE(fillProblemText(plan, id, Lang::English).empty());
        EXPECT_FALSE(fillProblemText(plan, id, Lang::Chinese).empty());
        EXPECT_FALSE(applyFill(data, 0, id, request));
        EXPECT_EQ(data, before);
    }

    FillRequest above;
    above.start = "29.5";
    // The start of 29.5 puts channel 22 at 29.5 + 21 × 0.010 = 29.710000 MHz, the first RX above
    // 29.700000. The plan names that channel rather than the last one.
    const FillPlan plan = planFill(above, data, 0, id);
    EXPECT_EQ(plan.channel, 22);
    EXPECT_EQ(fillProblemText(plan, id, Lang::English),
              "Channel 22: 29.710000 MHz is outside the band 28.000000 - 29.700000 MHz.");
    EXPECT_EQ(plan.rows.size(), 40u);  // the preview still lists them all

    // One channel has no step.
    FillRequest one;
    // With a single channel no step is ever added, so a zero step is no problem here.
    one.first = one.last = 7;
    one.step = "0";
    EXPECT_TRUE(planFill(one, data, 0, id).ok());
}

TEST_F(ChannelFillTest, AGroupWhoseSlotsAreFullTakesNoMoreChannels) {
    // Sixty slots from a damaged file, most of them numbered outside the rows.
    for (int k = 3; k <= kChannelsPerGroup; ++k) appendChannel(data, 0, 100 + k, "28.100000");
    const RadioData before = data;
    FillRequest request;
    request.first = request.last = 1;
    EXPECT_EQ(planFill(request, data, 0, id).problem, FillPlan::Problem::GroupFull);
    EXPECT_FALSE(applyFill(data, 0, id, request));
    EXPECT_EQ(data, before);
}

}  // namespace
}  // namespace hb
