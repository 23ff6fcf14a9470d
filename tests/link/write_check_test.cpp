/*
 * Tests how a write is checked against what the radio holds. imageFieldName names an image address
 * by the field it lies in. imageDifferences and writeDifferences list what differs between the
 * sent and held images, and writeCheckWords turns that list into a message. Raw differences group
 * adjacent changed bytes of one field into a run. Record-level differences are shown as values,
 * with the field's address after them.
 */
#include "link/write_check.h"

#include <gtest/gtest.h>

#include "link/radio_image.h"

namespace hb {
namespace {

// Channel records are 18 bytes apart from 0x0010, with 60 per group. So 0x0010 + 18*61 + 12 is
// record 61, which is group 2 channel 2, at byte 12 (DecQt). An address past every known field
// falls back to its hex form.
TEST(WriteCheck, AddressesAreNamedByTheFieldTheyLieIn) {
    const struct {
        int address;
        const char* name;
    } cases[] = {
        {0x0010, "group 1 channel 1 RxFre"},
        {0x0013, "group 1 channel 1 RxFine"},
        {0x001A, "group 1 channel 1 Busy/Echo/HiCut/Plus10k/NbAnl/Rb"},
        {0x0010 + 18 * 61 + 12, "group 2 channel 2 DecQt"},
        {0x0010 + 18 * 360 - 1, "group 6 channel 60 unused"},
        {0x1D09, "present bitmap group 2"},
        {0x1D5F, "scan bitmap group 6"},
        {0x1D62, "Opt(1)"},
        {0x1D6C, "Opt(12)/Opt(13)/Opt(14)/Opt(15)/Opt(16)/Opt(17)"},
        {0x1D7F, "option bytes"},
        {0x1D95, "identification"},
        {0x1DBF, "MsgLine1"},
        {0x1DC0, "MsgLine2"},
        {0x1E00, "0x1E00"},
    };
    // The address is streamed so that a failure shows which case it was.
    for (const auto& c : cases) EXPECT_EQ(imageFieldName(c.address), c.name) << c.address;
}

TEST(WriteCheck, DifferencesAreRunsWithinOneFieldUpToTheLimit) {
    RadioImage sent{};
    ClearRadioImage(sent);
    // Both images start cleared, so only the bytes set below differ.
    RadioImage held = sent;
    // Two bytes of one field, the next field's first byte, and bytes outside the range.
    held[0x0010] = 0x28;
    held[0x0011] = 0x00;
    held[0x0013] = 0x01;
    held[0x0005] = 0x00;
    held[0x1DE0] = 0x00;
    // The end address is excluded, so neither 0x1DE0 nor 0x0005 appears. 0x0010 and 0x0011 form
    // one RxFre run. 0x0013 starts its own run because it lies in the next field.
    const auto all = imageDifferences(sent, held, 0x0010, 0x1DE0, 5);
    EXPECT_EQ(all, (std::vector<ImageDifference>{
                       {0x0010, "group 1 channel 1 RxFre", {0xFF, 0xFF}, {0x28, 0x00}},
                       {0x0013, "group 1 channel 1 RxFine", {0xFF}, {0x01}}}));
    // A limit of 1 stops the list after the first run.
    EXPECT_EQ(imageDifferences(sent, held, 0x0010, 0x1DE0, 1).size(), 1u);
    // Identical images give no differences, even across the whole image.
    EXPECT_TRUE(imageDifferences(sent, sent, 0, static_cast<int>(kImageSize), 5).empty());

    // Bytes of a slot no channel uses change nothing the record reads: named by the image.
    const MessageText failed =
        writeCheckWords(true, writeDifferences(sent, held, 0), Lang::Chinese);
    EXPECT_EQ(failed.icon, Icon::Error);
    EXPECT_EQ(failed.detail,
              "写入的值 -> 对讲机中的值：\n"
              "group 1 channel 1 RxFre: FF FF -> 28 00（地址 0x0010）\n"
              "group 1 channel 1 RxFine: FF -> 01（地址 0x0013）");
    // With no differences the detail is empty. With the first argument false, the text says the
    // read-back failed instead.
    EXPECT_TRUE(writeCheckWords(true, {}, Lang::English).detail.empty());
    EXPECT_EQ(writeCheckWords(false, {}, Lang::English).text,
              "The radio could not be read back to check the write.");
}

// Appends a used channel, with equal receive and transmit frequencies, to a group's slots. The
// slot is reset first so that none of its earlier contents remain.
void addChannel(RadioData& r, int group, int chNo, const char* rx) {
    ChInfo& e = r.slot(group, r.appendSlot(group));
    e = ChInfo{};
    e.ChNo = static_cast<std::int16_t>(chNo);
    e.ChUsed = 1;
    e.RxFre.set(rx);
    e.TxFre.set(rx);
}

// Packs a record into a freshly cleared image, as the write would send it.
RadioImage packed(RadioData record) {
    RadioImage image;
    ClearRadioImage(image);
    PackRadioImage(record, image);
    return image;
}

TEST(WriteCheck, DifferencesAreNamedAndShownAsDiffShowsThemWithTheAddressAfter) {
    RadioData written;
    addChannel(written, 0, 1, "28500200");
    addChannel(written, 0, 2, "29000000");
    written.MsgLine1.setWithNul("HELLO");
    const RadioImage sent = packed(written);

    // Each copy of the written record differs from it in exactly one respect.
    RadioData otherFrequency = written;
    otherFrequency.slot(0, 1).RxFre.set("28600000");
    RadioData otherLine = written;
    otherLine.MsgLine1.setWithNul("HELLP");
    RadioData withoutSecond = written;
    withoutSecond.deleteSlot(0, 2);
    // The radio lost channel 2 from its present bitmap only; the slot's bytes are as sent.
    RadioImage lostChannel = sent;
    const RadioImage bitmapWithout = packed(withoutSecond);
    // The present bitmap is taken to run from kPresentBitmap up to kScanBitmap.
    std::copy(bitmapWithout.begin() + image::kPresentBitmap,
              bitmapWithout.begin() + image::kScanBitmap,
              lostChannel.begin() + image::kPresentBitmap);

    // Frequencies are shown as decimal text and message lines in quotes. A missing channel appears
    // twice, once as the channel and once as its group's channel count, both at address 0x1D00.
    const struct {
        const char* what;
        RadioImage held;
        Lang lang;
        std::string detail;
    } cases[] = {
        {"a frequency", packed(otherFrequency), Lang::English,
         "As written -> as the radio holds it:\n"
         "Ch[A][1].RxFre: 28.500200 -> 28.600000 (address 0x0011)"},
        {"a message line", packed(otherLine), Lang::English,
         "As written -> as the radio holds it:\n"
         "MsgLine1: \"HELLO\" -> \"HELLP\" (address 0x1DA4)"},
        {"a channel the radio does not have, in Chinese", lostChannel, Lang::Chinese,
         "写入的值 -> 对讲机中的值：\n"
         "Ch[A][2]: 29.000000 -> （无）（地址 0x1D00）\n"
         "BandChCount[0]: 2 -> 1（地址 0x1D00）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MessageText words = writeCheckWords(true, writeDifferences(sent, c.held, 0), c.lang);
        EXPECT_EQ(words.detail, c.detail);
    }
}

}  // namespace
}  // namespace hb
