#include "link/write_check.h"

#include <gtest/gtest.h>

#include "link/radio_image.h"

namespace hb {
namespace {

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
    for (const auto& c : cases) EXPECT_EQ(imageFieldName(c.address), c.name) << c.address;
}

TEST(WriteCheck, DifferencesAreRunsWithinOneFieldUpToTheLimit) {
    RadioImage sent{};
    ClearRadioImage(sent);
    RadioImage held = sent;
    // Two bytes of one field, the next field's first byte, and bytes outside the range.
    held[0x0010] = 0x28;
    held[0x0011] = 0x00;
    held[0x0013] = 0x01;
    held[0x0005] = 0x00;
    held[0x1DE0] = 0x00;
    const auto all = imageDifferences(sent, held, 0x0010, 0x1DE0, 5);
    EXPECT_EQ(all, (std::vector<ImageDifference>{
                       {0x0010, "group 1 channel 1 RxFre", {0xFF, 0xFF}, {0x28, 0x00}},
                       {0x0013, "group 1 channel 1 RxFine", {0xFF}, {0x01}}}));
    EXPECT_EQ(imageDifferences(sent, held, 0x0010, 0x1DE0, 1).size(), 1u);
    EXPECT_TRUE(imageDifferences(sent, sent, 0, static_cast<int>(kImageSize), 5).empty());

    const MessageText failed = writeCheckWords(true, writeDifferences(sent, held), Lang::Chinese);
    EXPECT_EQ(failed.icon, Icon::Error);
    EXPECT_EQ(failed.detail,
              "group 1 channel 1 RxFre（地址 0x0010）：写入 FF FF，对讲机中为 28 00\n"
              "group 1 channel 1 RxFine（地址 0x0013）：写入 FF，对讲机中为 01");
    EXPECT_TRUE(writeCheckWords(true, {}, Lang::English).detail.empty());
    EXPECT_EQ(writeCheckWords(false, {}, Lang::English).text,
              "The radio could not be read back to check the write.");
}

}  // namespace
}  // namespace hb
