/*
 * Checks the tone list, which maps a position to its display text and to a ToneRecord of kind,
 * CTCSS index and DCS index: position 0 is Off, CTCSS follows and DCS comes after it. Every
 * position must map back to itself.
 */
#include "data/tone.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(ToneList, PositionsTextsAndRecords) {
    struct Case {
        int position;
        std::string text;
        ToneRecord record;
    };
    const Case cases[] = {
        {0, "Off", {ToneOff, 0, 0}},       {1, "67.0", {ToneCtcss, 0, 0}},
        {38, "250.3", {ToneCtcss, 37, 0}}, {39, "D023N", {ToneDcs, 0, 0}},
        {143, "D754N", {ToneDcs, 0, 104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(toneText(c.position), c.text);
        EXPECT_EQ(toneFromPosition(c.position), c.record);
        EXPECT_EQ(tonePosition(c.record.kind, c.record.ctcss, c.record.dcs), c.position);
    }
}

TEST(ToneList, EveryPositionRoundTrips) {
    for (int p = 0; p < kTonePositions; ++p) {
        const ToneRecord r = toneFromPosition(p);
        EXPECT_EQ(tonePosition(r.kind, r.ctcss, r.dcs), p);
    }
}

TEST(ToneList, ValuesFromBytesStayInsideTheList) {
    // An index past either end of its list is held at that list's last or first entry, 200 giving
    // 38 and -3 giving 1; an unknown kind gives Off, and positions outside the list give Off and
    // an empty record.
    EXPECT_EQ(tonePosition(ToneCtcss, 200, 0), 38);
    EXPECT_EQ(tonePosition(ToneCtcss, -3, 0), 1);
    EXPECT_EQ(tonePosition(ToneDcs, 0, 32767), 143);
    EXPECT_EQ(tonePosition(3, 5, 5), 0);
    EXPECT_EQ(tonePosition(-1, 5, 5), 0);
    EXPECT_EQ(toneText(144), "Off");
    EXPECT_EQ(toneText(-1), "Off");
    EXPECT_EQ(toneFromPosition(500), ToneRecord{});
}

}  // namespace
}  // namespace hb
