/*
 * Checks the mapping between the record of channels, options and message lines and the radio's
 * memory image. The slot table describes each channel's 18-byte slot field by field,
 * PackRadioImage writes a record into an image prepared by ClearRadioImage, and UnpackRadioImage
 * rebuilds a record from an image. Group g, channel c has its slot at 0x0010 + 18 × (60g + c − 1).
 * Its bit is (c − 1) % 8 of byte 8g + (c − 1) / 8, in the present bitmap at 0x1D00 and the scan
 * bitmap at 0x1D30. Options start at 0x1D60, the identification area at 0x1D90, and the two
 * 32-byte message lines at 0x1DA0 and 0x1DC0.
 */
#include "link/radio_image.h"

#include <gtest/gtest.h>

#include "link/frames.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace hb {
namespace {

using V = std::vector<std::uint8_t>;

RadioImage clearedImage() {
    RadioImage img;
    ClearRadioImage(img);
    return img;
}

// Copies n bytes starting at at; the caller keeps at + n within the image.
V bytesAt(const RadioImage& img, int at, int n) {
    return V(img.begin() + at, img.begin() + at + n);
}

ChInfo& addChannel(RadioData& r, int group, int chNo, const char* rx, const char* tx) {
    // appendSlot gives the index of a new entry in the group, and the entry is reset before the
    // number, the used flag and both frequency texts are set. The returned reference lets a test
    // adjust the entry, or read back what packing stored in it.
    const int k = r.appendSlot(group);
    ChInfo& e = r.slot(group, k);
    e = ChInfo{};
    e.ChNo = static_cast<std::int16_t>(chNo);
    e.ChUsed = 1;
    e.RxFre.set(rx);
    e.TxFre.set(tx);
    return e;
}

// ---- The slot table ----

TEST(RadioImage, SlotTableCoversEveryBitOfTheSlotAtMostOnceAndEveryByte) {
    std::array<int, image::kSlotSize> owned{};  // bit mask of each byte already given out
    int previousOffset = 0;
    for (const SlotField& f : slotTable()) {
        SCOPED_TRACE(f.name);
        EXPECT_GE(f.offset, previousOffset) << "in offset order";
        previousOffset = f.offset;
        ASSERT_GE(f.offset, 0);
        ASSERT_GT(f.width, 0);
        ASSERT_LE(f.offset + f.width, image::kSlotSize);
        const bool bits = f.kind == SlotKind::Bits;
        if (bits) {
            ASSERT_EQ(f.width, 1);
            ASSERT_GT(f.bits, 0);
            ASSERT_LE(f.bit + f.bits, 8);
        }
        // Each field claims bits in a per-byte mask: 0xFF for a whole byte, or ((1 << bits) − 1)
        // << bit for a bit field, so 2 bits at bit 2 give 0x0C. An overlap shows as a nonzero AND,
        // and a byte still 0 at the end belongs to no field.
        const int mask = bits ? ((1 << f.bits) - 1) << f.bit : 0xFF;
        for (int a = f.offset; a < f.offset + f.width; ++a) {
            EXPECT_EQ(owned[a] & mask, 0) << "byte " << a << " given out twice";
            owned[a] |= mask;
        }
    }
    for (int a = 0; a < image::kSlotSize; ++a) EXPECT_NE(owned[a], 0) << "byte " << a;
}

TEST(RadioImage, SlotTableNamesEachEntryFieldOnceAndPairsEachFrequencyWithItsFineOffset) {
    // Text and word members are checked for duplicates by their member pointers. Each BcdDigits
    // field must be followed directly by a FineOffset on the same text.
    const auto table = slotTable();
    std::vector<std::int16_t ChInfo::*> words;
    std::vector<FixedText<8> ChInfo::*> texts;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SlotField& f = table[i];
        SCOPED_TRACE(f.name);
        switch (f.kind) {
            case SlotKind::BcdDigits:
                ASSERT_NE(f.text, nullptr);
                EXPECT_EQ(std::count(texts.begin(), texts.end(), f.text), 0);
                texts.push_back(f.text);
                // Unpacking completes the text with the fine offset right after the digits.
                ASSERT_LT(i + 1, table.size());
                EXPECT_EQ(table[i + 1].kind, SlotKind::FineOffset);
                EXPECT_EQ(table[i + 1].text, f.text);
                break;
            case SlotKind::FineOffset:
                ASSERT_GT(i, 0u);
                EXPECT_EQ(table[i - 1].kind, SlotKind::BcdDigits);
                [[fallthrough]];
            case SlotKind::Bits:
            case SlotKind::Byte:
                ASSERT_NE(f.word, nullptr);
                EXPECT_EQ(std::count(words.begin(), words.end(), f.word), 0);
                words.push_back(f.word);
                break;
            case SlotKind::Unused:
                break;
        }
    }
    // The digits that decide whether a slot is a channel come first, so a slot that is none
    // changes nothing else of its entry.
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(table.front().required);
}

// ---- Clearing and packing ----

TEST(RadioImage, ClearLeavesBothBitmapsZeroAndEverythingElseFF) {
    RadioImage img;
    // Filling with 0x12 first means every byte must be written by the clear: the 96 bytes of the
    // two bitmaps become 0x00, and all other bytes 0xFF.
    img.fill(0x12);
    ClearRadioImage(img);
    for (int a = 0; a < static_cast<int>(kImageSize); ++a) {
        const bool bitmap = a >= 0x1D00 && a < 0x1D60;
        ASSERT_EQ(img[a], bitmap ? 0x00 : 0xFF) << a;
    }
}

TEST(RadioImage, PackPutsOneChannelIntoItsSlotAndBitmaps) {
    RadioData r;
    addChannel(r, 0, 1, "28000000", "28000000").Scan = 1;
    RadioImage img = clearedImage();
    PackRadioImage(r, img);

    // Slot layout as checked here: bytes 0–2 RX digits, 3–4 RX fine offset, 5–7 TX digits, 8–9 TX
    // fine offset, 10 flags, 11 types, 12–15 the four Qt/Dqt bytes, and 16–17 left at 0xFF.
    // Channel 1 sets bit 0 of the first byte of each bitmap, the scan bitmap included because Scan
    // is 1.
    EXPECT_EQ(bytesAt(img, 0x0010, 18), (V{0x28, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(img[0x1D00], 0x01);
    EXPECT_EQ(img[0x1D30], 0x01);
    for (int a = 0x0022; a < 0x1D00; ++a) ASSERT_EQ(img[a], 0xFF) << a;
    for (int a = 0x1D01; a < 0x1D30; ++a) ASSERT_EQ(img[a], 0x00) << a;
    for (int a = 0x1D31; a < 0x1D60; ++a) ASSERT_EQ(img[a], 0x00) << a;
    // Identification area, unused option bytes and what follows the message lines stay 0xFF.
    for (int a : {0x1D7F, 0x1D8C, 0x1D8F, 0x1D90, 0x1D9F, 0x1DE0, 0x1EFF, 0x1F00})
        EXPECT_EQ(img[a], 0xFF) << a;
    for (int a = 0; a < 0x10; ++a) EXPECT_EQ(img[a], 0xFF);
}

TEST(RadioImage, ChannelSixtyOfGroupFIsTheLastSlotAndBitThreeOfTheLastBitmapByte) {
    RadioData r;
    addChannel(r, 5, 60, "29000000", "29000000");
    RadioImage img = clearedImage();
    PackRadioImage(r, img);
    // Worked address: 0x0010 + 18 × (60 × 5 + 59) = 0x194E, the last slot, whose final byte 0x195F
    // stays 0xFF. Its bit is 59 % 8 = 3 of byte 40 + 59 / 8 = 47, which is 0x1D2F.
    EXPECT_EQ(image::slotAddress(5, 60), 0x194E);
    EXPECT_EQ(bytesAt(img, 0x194E, 3), (V{0x29, 0x00, 0x00}));
    EXPECT_EQ(img[0x195F], 0xFF);
    EXPECT_EQ(img[0x1D2F], 0x08);
    EXPECT_EQ(img[0x1D5F], 0x00);  // Scan 0
}

TEST(RadioImage, PackNormalisesFrequencyTextsAndStoresThemBack) {
    RadioData r;
    // A short text is padded with zeros to eight digits, and an empty one becomes "FFFFFFFF". Both
    // normalised texts are written back into the entry, and the TX packs as FF FF FF with a zero
    // offset.
    ChInfo& e = addChannel(r, 0, 2, "2850", "");
    RadioImage img = clearedImage();
    PackRadioImage(r, img);
    const int slot = image::slotAddress(0, 2);
    EXPECT_EQ(bytesAt(img, slot, 10),
              (V{0x28, 0x50, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(e.RxFre.raw(), "28500000");
    EXPECT_EQ(e.TxFre.raw(), "FFFFFFFF");
}

TEST(RadioImage, FrequencyTextsOfAllKindsPackSafely) {
    const struct {
        std::string text;
        V bytes;  // digits and fine offset
        const char* stored;
    } cases[] = {
        {"28500250", {0x28, 0x50, 0x02, 0x05, 0x00}, "28500250"},
        {"29699990", {0x29, 0x69, 0x99, 0x09, 0x00}, "29699990"},
        {"28500255", {0x28, 0x50, 0x02, 0x05, 0x00}, "28500255"},  // the 1 Hz digit is lost
        {"FFFFFFFF", {0xFF, 0xFF, 0xFF, 0x00, 0x00}, "FFFFFFFF"},
        {"        ", {0xFF, 0xFF, 0xFF, 0x00, 0x00}, "FFFFFFFF"},
        {"28.5", {0xFF, 0xFF, 0xFF, 0x00, 0x00}, "28.50000"},
        {"2A500000", {0xFF, 0xFF, 0xFF, 0x00, 0x00}, "2A500000"},
        {std::string("285\0xxxx", 8), {0x28, 0x50, 0x00, 0x00, 0x00}, "28500000"},
        {"-2850000", {0xFF, 0xFF, 0xFF, 0x00, 0x00}, "-2850000"},
    };
    for (const auto& c : cases) {
        RadioData r;
        ChInfo& e = addChannel(r, 1, 9, "28000000", "28000000");
        e.RxFre.set(c.text);
        RadioImage img = clearedImage();
        PackRadioImage(r, img);
        EXPECT_EQ(bytesAt(img, image::slotAddress(1, 9), 5), c.bytes) << c.text.c_str();
        EXPECT_EQ(e.RxFre.raw(), c.stored) << c.text.c_str();
    }
}

TEST(RadioImage, EachEntryLandsAtItsOwnChannelNumberWhateverItsPlaceInTheList) {
    RadioData r;
    addChannel(r, 2, 7, "28700000", "28700000");
    addChannel(r, 2, 3, "28300000", "28300000");
    RadioImage img = clearedImage();
    PackRadioImage(r, img);
    // Slots are addressed by ChNo, not by list order. Channels 7 and 3 of group 2 set bits 6 and 2
    // of bitmap byte 16: 0x40 + 0x04 = 0x44.
    EXPECT_EQ(img[image::slotAddress(2, 7)], 0x28);
    EXPECT_EQ(img[image::slotAddress(2, 7) + 1], 0x70);
    EXPECT_EQ(img[image::slotAddress(2, 3) + 1], 0x30);
    EXPECT_EQ(img[0x1D00 + 16], 0x44);  // bits 2 and 6
}

TEST(RadioImage, MessageLinesAreCutTrimmedAndPaddedWithFF) {
    RadioData r;
    r.MsgLine1.set("CQ");
    r.MsgLine2.set(std::string("AB \0CD", 6));
    RadioImage img = clearedImage();
    PackRadioImage(r, img);
    V line1{0x43, 0x51};
    line1.resize(32, 0xFF);
    EXPECT_EQ(bytesAt(img, 0x1DA0, 32), line1);
    V line2{0x41, 0x42};
    line2.resize(32, 0xFF);
    EXPECT_EQ(bytesAt(img, 0x1DC0, 32), line2);
    EXPECT_EQ(r.MsgLine2.raw(), "AB" + std::string(30, ' '));
}

TEST(RadioImage, OptionWordsGoToTheirBytes) {
    RadioData r;
    r.Opt[Tot] = 3;
    r.Opt[RbFreq] = 0x1234;
    r.Opt[CwSideTone] = 700;
    r.Opt[BattProtectMin] = 10;
    r.Opt[BattProtectMax] = 11;
    r.Opt[LsbEnable] = 1;
    r.Opt[FmEnable] = 1;
    r.Opt[PaEnable] = 1;
    r.Opt[CwEnable] = 1;
    for (int w = ComBusy; w <= ComRb; ++w) r.Opt[w] = 1;
    r.Opt[SingleTone] = 1750;
    r.Opt[CommonOption] = 99;
    for (int w = 21; w <= 29; ++w) r.Opt[w] = static_cast<std::int16_t>(w);
    r.Opt[MicType] = 50;
    RadioImage img = clearedImage();
    PackRadioImage(r, img);

    // Two-byte words are written high byte first: 700 is 0x02 0xBC at 0x1D64, and 1750 is 0x06
    // 0xD6 at 0x1D7D. Battery protection max lands before min. The enable flags pack into 0x1D6C
    // as bits 0 to 5, in the order Lsb, Usb, Fm, Am, Pa, Cw, so Lsb, Fm, Pa and Cw give 1 + 4 + 16
    // + 32.
    EXPECT_EQ(img[0x1D60], 3);
    EXPECT_EQ(bytesAt(img, 0x1D61, 2), (V{0x12, 0x34}));
    EXPECT_EQ(bytesAt(img, 0x1D64, 2), (V{0x02, 0xBC}));
    EXPECT_EQ(img[0x1D6A], 11);
    EXPECT_EQ(img[0x1D6B], 10);
    EXPECT_EQ(img[0x1D6C], 1 + 4 + 16 + 32);
    EXPECT_EQ(img[0x1D6E], 2 + 8 + 16 + 32 + 64 + 128);
    for (int w = 21; w <= 29; ++w) EXPECT_EQ(img[0x1D72 + w - 21], w);
    EXPECT_EQ(bytesAt(img, 0x1D7D, 3), (V{0x06, 0xD6, 0xFF}));
    EXPECT_EQ(img[0x1D8B], 50);
    // Opt(19) has no place in the image.
    for (int a = 0x1D60; a < 0x1D8C; ++a) EXPECT_NE(img[a], 99) << a;
}

TEST(RadioImage, ValuesOutsideTheirRangesAreClampedAndBadEntriesSkipped) {
    RadioData r;
    ChInfo& e = addChannel(r, 0, 5, "28000000", "28000000");
    e.Busy = 5;
    e.Rb = -1;
    e.Scan = 7;
    e.DecType = 7;
    e.EncType = -1;
    e.DecQt = 300;
    e.EncQt = -5;
    addChannel(r, 0, 0, "28000000", "28000000");
    addChannel(r, 0, 61, "28000000", "28000000");
    addChannel(r, 0, -32768, "28000000", "28000000");
    r.BandChCount[1] = 32767;  // the count is clamped to 60
    r.BandChCount[2] = -3;
    r.Opt[Tot] = -3;
    r.Opt[RbTime] = 1000;
    r.Opt[RbFreq] = -1;
    r.Opt[LsbEnable] = 2;
    r.Opt[UsbEnable] = -1;
    RadioImage img = clearedImage();
    PackRadioImage(r, img);

    const int slot = image::slotAddress(0, 5);
    // Flags clamp to 0 or 1, so Busy 5 gives bit 1, value 0x02. Types clamp to 0..3: DecType 7
    // gives 3 and EncType −1 gives 0. Qt bytes clamp to 0..255: 300 gives 0xFF and −5 gives 0.
    EXPECT_EQ(img[slot + 10], 0x02);
    EXPECT_EQ(img[slot + 11], 0x03);
    EXPECT_EQ(img[slot + 12], 0xFF);
    EXPECT_EQ(img[slot + 14], 0x00);
    // Entries numbered 0, 61 or −32768 are not written, so only channel 5's bit 4 (0x10) is set in
    // either bitmap. Options clamp too: Tot −3 becomes 0, RbTime 1000 becomes 255, and RbFreq −1
    // becomes 0.
    EXPECT_EQ(img[0x1D00], 0x10);
    EXPECT_EQ(img[0x1D30], 0x10);
    EXPECT_EQ(img[0x1D60], 0);
    EXPECT_EQ(img[0x1D63], 255);
    EXPECT_EQ(bytesAt(img, 0x1D61, 2), (V{0x00, 0x00}));
    EXPECT_EQ(img[0x1D6C], 0x01);
}

// ---- Unpacking ----

void putSlot(RadioImage& img, int group, int channel, const V& bytes, bool scan = false) {
    // Writes raw slot bytes and sets the present bit, plus the scan bit when scan is set, without
    // going through the record.
    std::copy(bytes.begin(), bytes.end(), img.begin() + image::slotAddress(group, channel));
    const int byte = image::bitmapByte(group, channel);
    const auto bit = static_cast<std::uint8_t>(1 << image::bitmapBit(channel));
    img[image::kPresentBitmap + byte] |= bit;
    if (scan) img[image::kScanBitmap + byte] |= bit;
}

// RX and TX are both "28500000" with no fine offset, flags and types are 0, and the Qt bytes are 1
// to 4.
const V kPlainSlot{0x28, 0x50, 0x00, 0x00, 0x00, 0x28, 0x50, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF};

TEST(RadioImage, UnpackListsThePresentChannelsOfAGroupCompactly) {
    RadioImage img = clearedImage();
    putSlot(img, 0, 3, kPlainSlot, true);
    putSlot(img, 0, 7, kPlainSlot);
    RadioData r;
    ModelIdentity id;
    UnpackRadioImage(img, 0, r, id);
    // Entries are filled in channel order, so channel 3 becomes entry 0 and channel 7 entry 1.
    // Groups with no present bits get a count of 0.
    EXPECT_EQ(r.BandChCount[0], 2);
    EXPECT_EQ(r.Ch[0][0].ChNo, 3);
    EXPECT_EQ(r.Ch[0][1].ChNo, 7);
    EXPECT_EQ(r.Ch[0][0].Scan, 1);
    EXPECT_EQ(r.Ch[0][1].Scan, 0);
    EXPECT_EQ(r.Ch[0][0].ChUsed, 1);
    EXPECT_EQ(r.Ch[0][0].RxFre.raw(), "28500000");
    EXPECT_EQ(r.Ch[0][0].DecQt, 1);
    EXPECT_EQ(r.Ch[0][0].EncDqt, 4);
    for (int g = 1; g < kGroups; ++g) EXPECT_EQ(r.BandChCount[g], 0);
}

TEST(RadioImage, UnpackReadsSlotFieldsFromTheirBytes) {
    // The fine offset is little-endian, counted in tens, with the sign in bit 7 of its second
    // byte: 0x19 0x00 is 25 × 10 = +250, and 0x19 0x80 is −250. RxFine and TxFine keep the size
    // without the sign. 0x7F 0xFF gives 327670, which is added in full to the text but clipped to
    // 32767 in the field, and the sum is capped at "99999999". A non-decimal nibble reads as
    // "FFFFFFFF".
    const struct {
        const char* what;
        V slot;
        const char* rx;
        const char* tx;
        int rxFine;
        int txFine;
    } cases[] = {
        {"fine offset added",
         {0x28, 0x50, 0x00, 0x19, 0x00, 0x28, 0x50, 0x00, 0x00, 0x00},
         "28500250",
         "28500000",
         250,
         0},
        {"fine offset subtracted",
         {0x28, 0x50, 0x00, 0x19, 0x80, 0x28, 0x50, 0x00, 0x05, 0x80},
         "28499750",
         "28499950",
         250,
         50},
        {"fine offset too big for a word",
         {0x28, 0x50, 0x00, 0xFF, 0x7F, 0x28, 0x50, 0x00, 0x00, 0x00},
         "28827670",
         "28500000",
         32767,
         0},
        {"TX not decimal",
         {0x28, 0x50, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x05, 0x00},
         "28500000",
         "FFFFFFFF",
         0,
         50},
        {"TX with a hexadecimal nibble",
         {0x28, 0x50, 0x00, 0x00, 0x00, 0x2A, 0x50, 0x00, 0x00, 0x00},
         "28500000",
         "FFFFFFFF",
         0,
         0},
        {"leading zeros dropped",
         {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x80},
         "100",
         "0",
         0,
         10},
        {"largest eight-digit text",
         {0x99, 0x99, 0x99, 0xFF, 0x7F, 0x99, 0x99, 0x99, 0x00, 0x00},
         "99999999",
         "99999900",
         32767,
         0},
    };
    for (const auto& c : cases) {
        RadioImage img = clearedImage();
        V slot = c.slot;
        slot.resize(18, 0x00);
        putSlot(img, 1, 1, slot);
        RadioData r;
        // The old TX text shows that each case overwrites what the entry held.
        r.Ch[1][0].TxFre.set("28123450");  // what the entry held before the read
        ModelIdentity id;
        UnpackRadioImage(img, 0, r, id);
        ASSERT_EQ(r.BandChCount[1], 1) << c.what;
        EXPECT_EQ(r.Ch[1][0].RxFre.code(), c.rx) << c.what;
        EXPECT_EQ(r.Ch[1][0].TxFre.code(), c.tx) << c.what;
        EXPECT_EQ(r.Ch[1][0].RxFine, c.rxFine) << c.what;
        EXPECT_EQ(r.Ch[1][0].TxFine, c.txFine) << c.what;
    }
}

TEST(RadioImage, APresentSlotWithoutRxFrequencyIsNoChannel) {
    RadioImage img = clearedImage();
    V noRx = kPlainSlot;
    noRx[0] = noRx[1] = noRx[2] = 0xFF;
    putSlot(img, 0, 1, kPlainSlot);
    putSlot(img, 0, 2, noRx);
    putSlot(img, 0, 3, kPlainSlot);
    putSlot(img, 0, 4, noRx);
    RadioData r;
    r.Ch[0][2].TxFre.set("28123450");
    r.Ch[0][2].DecQt = 9;
    ModelIdentity id;
    UnpackRadioImage(img, 0, r, id);
    // Channels 2 and 4 are present in the bitmap but have FF RX digits, so only channels 1 and 3
    // are listed.
    EXPECT_EQ(r.BandChCount[0], 2);
    EXPECT_EQ(r.Ch[0][0].ChNo, 1);
    EXPECT_EQ(r.Ch[0][1].ChNo, 3);
    // The entry after the last channel is only marked with the number it was tried for.
    EXPECT_EQ(r.Ch[0][2].ChNo, 4);
    EXPECT_EQ(r.Ch[0][2].TxFre.raw(), "28123450");
    EXPECT_EQ(r.Ch[0][2].DecQt, 9);
}

TEST(RadioImage, UnpackReadsFlagAndTypeBits) {
    RadioImage img = clearedImage();
    V slot = kPlainSlot;
    // Flag byte 0xFA (bits 1 and 3–7) sets all six flags. Type byte 0x09 gives DecType from bits
    // 0–1 (1) and EncType from bits 2–3 (2). The second slot sets only the other bits, so no flags
    // result, and 0xF6 swaps the types to 2 and 1.
    slot[10] = 0xFA;
    slot[11] = 0x09;
    putSlot(img, 0, 1, slot);
    slot[10] = 0x05;  // bits 0 and 2 mean nothing
    slot[11] = 0xF6;  // bits 4-7 mean nothing
    putSlot(img, 0, 2, slot);
    RadioData r;
    ModelIdentity id;
    UnpackRadioImage(img, 0, r, id);
    const ChInfo& a = r.Ch[0][0];
    EXPECT_EQ((V{V::value_type(a.Busy), V::value_type(a.Echo), V::value_type(a.HiCut),
                 V::value_type(a.Plus10k), V::value_type(a.NbAnl), V::value_type(a.Rb)}),
              (V{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(a.DecType, 1);
    EXPECT_EQ(a.EncType, 2);
    const ChInfo& b = r.Ch[0][1];
    EXPECT_EQ(b.Busy + b.Echo + b.HiCut + b.Plus10k + b.NbAnl + b.Rb, 0);
    EXPECT_EQ(b.DecType, 2);
    EXPECT_EQ(b.EncType, 1);
}

TEST(RadioImage, UnpackReadsOptionsMessagesAndTheModelBlock) {
    RadioImage img = clearedImage();
    img[0x1D84] = 0x50;  // above 63 reads as 0
    img[0x1D85] = 0x3F;
    img[0x1D61] = 0xFF;  // a two-byte word above 0x7FFF is clipped
    img[0x1D62] = 0xFF;
    img[0x1D6C] = 0x2A;
    img[0x1DA0] = 'H';
    img[0x1DA1] = 'I';
    for (int i = 0; i < 32; ++i) img[0x1DC0 + i] = static_cast<std::uint8_t>('A' + i % 26);
    // The identification answer written at 0x1D90 fills the model fields. ModelCode is padded with
    // spaces to six characters, and the identity gets the trimmed model and its band text.
    const V ident = identAnswerFrame({"W614", 252, 1, "V600"});
    std::copy(ident.begin(), ident.end(), img.begin() + 0x1D90);

    RadioData r;
    r.Opt[CommonOption] = 77;
    r.Dtmf.DtmfSpeed = 5;
    r.Ch[3][10].ChNo = 42;  // above the count: keeps its bytes
    const RadioData before = r;
    ModelIdentity id;
    UnpackRadioImage(img, 1, r, id);

    EXPECT_EQ(r.Opt[CwSideVol], 0);
    EXPECT_EQ(r.Opt[BeepVol], 63);
    EXPECT_EQ(r.Opt[RbFreq], 32767);
    // Tot was left at the cleared 0xFF, so it reads as 255.
    EXPECT_EQ(r.Opt[Tot], 255);
    EXPECT_EQ((V{V::value_type(r.Opt[LsbEnable]), V::value_type(r.Opt[UsbEnable]),
                 V::value_type(r.Opt[FmEnable]), V::value_type(r.Opt[AmEnable]),
                 V::value_type(r.Opt[PaEnable]), V::value_type(r.Opt[CwEnable])}),
              (V{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(r.Opt[CommonOption], 77);
    EXPECT_EQ(r.MsgLine1.raw(), std::string("HI\0", 3) + std::string(29, ' '));
    EXPECT_EQ(r.MsgLine2.raw(), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF");
    EXPECT_EQ(r.Model.ModelCode.raw(), "W614  ");
    EXPECT_EQ(r.Model.ModelNo, 252);
    EXPECT_EQ(r.Model.BandType, 1);
    EXPECT_EQ(id.ModelType, "W614");
    EXPECT_EQ(id.BandText, kBandText1);
    EXPECT_DOUBLE_EQ(id.BandLo, 24.715);
    // Options without a place in the image, the DTMF settings, the version and entries beyond the
    // count all keep the values they had before.
    EXPECT_EQ(r.Dtmf, before.Dtmf);
    EXPECT_EQ(r.Ch[3][10], before.Ch[3][10]);
    EXPECT_EQ(r.Version, before.Version);
}

TEST(RadioImage, AnUnwrittenModelCodeReadsAsTheProgramsOwnModel) {
    RadioImage img = clearedImage();
    RadioData r;
    ModelIdentity id;
    id.ModelType = "XXXX";
    // An identification area left at 0xFF gives four NULs in the model code. The identity then
    // falls back to "KQ47" with the band 0 text, overwriting what id held.
    UnpackRadioImage(img, 0, r, id);
    EXPECT_EQ(r.Model.ModelCode.raw(), std::string(4, '\0') + "  ");
    EXPECT_EQ(id.ModelType, "KQ47");
    EXPECT_EQ(id.BandText, kBandText0);
}

// ---- Both ways ----

void expectSameInImage(const RadioData& a, const RadioData& b) {
    // Compares only what the image carries: the entries up to each group's count, the words in the
    // option table, and the message line texts.
    for (int g = 0; g < kGroups; ++g) {
        ASSERT_EQ(a.BandChCount[g], b.BandChCount[g]) << "group " << g;
        for (int k = 0; k < a.BandChCount[g]; ++k) {
            const ChInfo& x = a.Ch[g][k];
            const ChInfo& y = b.Ch[g][k];
            const std::string where =
                "group " + std::to_string(g) + " entry " + std::to_string(k + 1);
            EXPECT_EQ(x.ChNo, y.ChNo) << where;
            EXPECT_EQ(x.RxFre, y.RxFre) << where;
            EXPECT_EQ(x.TxFre, y.TxFre) << where;
            EXPECT_EQ((std::array{x.Scan, x.Busy, x.Echo, x.HiCut, x.Plus10k, x.NbAnl, x.Rb,
                                  x.DecType, x.EncType, x.DecQt, x.DecDqt, x.EncQt, x.EncDqt}),
                      (std::array{y.Scan, y.Busy, y.Echo, y.HiCut, y.Plus10k, y.NbAnl, y.Rb,
                                  y.DecType, y.EncType, y.DecQt, y.DecDqt, y.EncQt, y.EncDqt}))
                << where;
        }
    }
    for (const OptionByte& o : optionTable()) EXPECT_EQ(a.Opt[o.word], b.Opt[o.word]) << o.word;
    EXPECT_EQ(a.MsgLine1.code(), b.MsgLine1.code());
    EXPECT_EQ(a.MsgLine2.code(), b.MsgLine2.code());
}

TEST(RadioImage, PackThenUnpackGivesBackTheRecord) {
    RadioData r;
    int n = 0;
    for (int g = 0; g < kGroups; ++g) {
        for (int c : {1, 2, 9, 17, 33, 59, 60}) {
            // Channels are spread over every group, skipping those where (c + g) % 3 == 0. RX
            // texts are multiples of 10 (n = 1 gives 28012350), so no 1 Hz digit is lost.
            if ((c + g) % 3 == 0) continue;
            ++n;
            const std::string rx = std::to_string(28000000 + 12340 * n + 10 * (n % 10));
            ChInfo& e = addChannel(r, g, c, rx.c_str(), n % 4 == 0 ? "FFFFFFFF" : "29699990");
            e.Scan = static_cast<std::int16_t>(n % 2);
            e.Busy = static_cast<std::int16_t>(n % 2);
            e.Echo = static_cast<std::int16_t>((n / 2) % 2);
            e.HiCut = static_cast<std::int16_t>((n / 3) % 2);
            e.Plus10k = static_cast<std::int16_t>((n / 4) % 2);
            e.NbAnl = static_cast<std::int16_t>((n / 5) % 2);
            e.Rb = static_cast<std::int16_t>((n / 6) % 2);
            e.DecType = static_cast<std::int16_t>(n % 4);
            e.EncType = static_cast<std::int16_t>((n + 1) % 4);
            e.DecQt = static_cast<std::int16_t>(n * 7 % 256);
            e.DecDqt = static_cast<std::int16_t>(n * 11 % 256);
            e.EncQt = static_cast<std::int16_t>(n * 13 % 256);
            e.EncDqt = static_cast<std::int16_t>(n * 17 % 256);
        }
    }
    for (const OptionByte& o : optionTable()) {
        // Each value stays inside what its kind can hold: Bit options get 0 or 1, Word options get
        // 0x7000 + word, which is below the 0x7FFF clip, and ByteUpTo63 options get 60.
        const int v = o.kind == OptKind::Bit          ? o.word % 2
                      : o.kind == OptKind::Word       ? 0x7000 + o.word
                      : o.kind == OptKind::ByteUpTo63 ? 60
                                                      : 200 + o.word;
        r.Opt[o.word] = static_cast<std::int16_t>(v);
    }
    r.MsgLine1.set("CQ CQ DE HB7210");
    r.MsgLine2.set("0123456789ABCDEF0123456789ABCDEF");

    RadioImage img = clearedImage();
    PackRadioImage(r, img);
    RadioData back;
    // The list of the target is scrambled beforehand; unpacking rebuilds it.
    for (auto& group : back.Ch)
        for (auto& e : group) e.TxFre.set("12345678");
    ModelIdentity id;
    UnpackRadioImage(img, 0, back, id);
    expectSameInImage(r, back);
}

}  // namespace
}  // namespace hb
