/*
 * Tests the print choice, which says which items are printed (channels, options, local
 * information, radio information), which group and which channel range. It also tests the Printout
 * built from a record and that choice. The first tests check the order in which checkChoice,
 * readRange and checkTypedChoice report problems, and that a rejected range leaves the choice
 * untouched. The fixture then alters a built-in record's group B and builds printouts from it,
 * checking titles, header facts, table headers, rows and notes in both languages. It also checks
 * that channel rows equal the grid's rows and that out-of-range record values still give rows as
 * wide as their header.
 */
#include "data/printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/channel_edit.h"
#include "data/defaults.h"
#include "data/option_features.h"
#include "data/tone.h"
#include "support/channel_fixture.h"
#include "support/scripted_prompter.h"

namespace hb {
namespace {

using hb::testing::testChannel;

using Rows = std::vector<std::vector<std::string>>;

// ---- The choice ----

TEST(PrintChoiceTest, CheckFindsTheFirstProblemOfAChoice) {
    struct Case {
        const char* what;
        PrintChoice choice;
        bool radioInfoRead;
        ChoiceProblem expected;
    };
    // The first case shows that a default-constructed choice passes even when radio information
    // was not read.
    const PrintChoice defaults;
    PrintChoice none = defaults;
    clearAll(none);
    // Copies the defaults and applies one change, so each case differs from a passing choice in
    // one field only.
    auto with = [&](auto change) {
        PrintChoice c = defaults;
        change(c);
        return c;
    };
    // Range bounds are 1 to 60 and are checked before their order. A bad range is ignored when
    // channels are not ticked, and ticking radio information fails only while none has been read.
    const Case cases[] = {
        {"the default choice", defaults, false, ChoiceProblem::None},
        {"nothing ticked", none, true, ChoiceProblem::NothingSelected},
        {"start 0", with([](PrintChoice& c) { c.first = 0; }), false, ChoiceProblem::RangeOutside},
        {"end 61", with([](PrintChoice& c) { c.last = 61; }), false, ChoiceProblem::RangeOutside},
        {"start above end", with([](PrintChoice& c) { c.first = 9, c.last = 8; }), false,
         ChoiceProblem::RangeReversed},
        {"one channel", with([](PrintChoice& c) { c.first = c.last = 60; }), false,
         ChoiceProblem::None},
        {"a bad range without the channels",
         with([](PrintChoice& c) { c.channels = false, c.first = 70; }), false,
         ChoiceProblem::None},
        {"radio information not read", with([](PrintChoice& c) { c.radioInfo = true; }), false,
         ChoiceProblem::RadioInfoNotRead},
        {"radio information read", with([](PrintChoice& c) { c.radioInfo = true; }), true,
         ChoiceProblem::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkChoice(c.choice, c.radioInfoRead), c.expected);
    }
}

TEST(PrintChoiceTest, TypedRangeIsTakenOnlyWhenItIsValid) {
    struct Case {
        const char* first;
        const char* last;
        ChoiceProblem expected;
    };
    // Text is trimmed of spaces and must be a whole number from 1 to 60. The 4294967297 case would
    // become 1 if the parse kept only 32 bits and would then pass, so it proves the parse does not
    // do that.
    const Case cases[] = {
        {"5", "20", ChoiceProblem::None},
        {" 7 ", "7", ChoiceProblem::None},
        {"1", "60", ChoiceProblem::None},
        {"0", "10", ChoiceProblem::RangeOutside},
        {"1", "61", ChoiceProblem::RangeOutside},
        {"-3", "10", ChoiceProblem::RangeOutside},
        {"", "10", ChoiceProblem::RangeOutside},
        {"a", "10", ChoiceProblem::RangeOutside},
        {"2.5", "10", ChoiceProblem::RangeOutside},
        {"99999999999999999999", "10", ChoiceProblem::RangeOutside},
        {"4294967297", "10", ChoiceProblem::RangeOutside},  // 1 when cut to 32 bits
        {"30", "2", ChoiceProblem::RangeReversed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " -- " + c.last);
        // The range is preset to 11 and 12 so a rejected text can be seen leaving it unchanged. On
        // success the range equals the parsed text.
        PrintChoice choice;
        choice.first = 11;
        choice.last = 12;
        EXPECT_EQ(readRange(c.first, c.last, choice), c.expected);
        if (c.expected == ChoiceProblem::None) {
            EXPECT_EQ(choice.first, std::stoi(c.first));
            EXPECT_EQ(choice.last, std::stoi(c.last));
        } else {
            EXPECT_EQ(choice.first, 11);
            EXPECT_EQ(choice.last, 12);
        }
    }
}

TEST(PrintChoiceTest, WindowChecksItemsThenTypedRangeThenTheRest) {
    struct Case {
        const char* what;
        bool channels, options, radioInfo;
        const char* first;
        const char* last;
        ChoiceProblem expected;
        int takenFirst, takenLast;  // the range the choice holds afterwards
    };
    // NothingSelected wins over a bad range, and range problems are found before the
    // radio-information check. The range text is not read at all when channels are unticked. A
    // later failure, such as radio information not read, still leaves 11 and 12, so the typed
    // range is taken only when the whole choice passes.
    const Case cases[] = {
        {"nothing ticked, bad range", false, false, false, "x", "0", ChoiceProblem::NothingSelected,
         11, 12},
        {"channels, bad range", true, false, false, "x", "9", ChoiceProblem::RangeOutside, 11, 12},
        {"channels, reversed", true, true, false, "9", "3", ChoiceProblem::RangeReversed, 11, 12},
        {"no channels: range not read", false, true, false, "x", "", ChoiceProblem::None, 11, 12},
        {"channels, good range", true, false, false, "3", "9", ChoiceProblem::None, 3, 9},
        {"radio info not read", true, false, true, "3", "9", ChoiceProblem::RadioInfoNotRead, 11,
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintChoice choice;
        clearAll(choice);
        choice.channels = c.channels;
        choice.options = c.options;
        choice.radioInfo = c.radioInfo;
        choice.first = 11;
        choice.last = 12;
        // The last argument says no radio information was read.
        EXPECT_EQ(checkTypedChoice(choice, c.first, c.last, false), c.expected);
        EXPECT_EQ(choice.first, c.takenFirst);
        EXPECT_EQ(choice.last, c.takenLast);
    }
}

TEST(PrintChoiceTest, SelectAllTicksTheRadioInformationOnlyOnceItWasRead) {
    PrintChoice choice;
    // The group is set before clearAll so the test can show that clearAll keeps it.
    choice.group = 3;
    clearAll(choice);
    EXPECT_EQ(checkChoice(choice, true), ChoiceProblem::NothingSelected);
    // With false, selectAll ticks channels, options and local information but not radio
    // information. With true it ticks radio information as well.
    selectAll(choice, false);
    EXPECT_TRUE(choice.channels && choice.options && choice.local);
    EXPECT_FALSE(choice.radioInfo);
    EXPECT_EQ(checkChoice(choice, false), ChoiceProblem::None);
    selectAll(choice, true);
    EXPECT_TRUE(choice.radioInfo);
    clearAll(choice);
    EXPECT_FALSE(choice.channels || choice.options || choice.local || choice.radioInfo);
    EXPECT_EQ(choice.group, 3);  // only the items change
}

TEST(PrintChoiceTest, ProblemsHaveTheirMessageInBothLanguages) {
    EXPECT_EQ(problemText(ChoiceProblem::NothingSelected, Lang::English),
              "Please select printing items.");
    EXPECT_EQ(problemText(ChoiceProblem::NothingSelected, Lang::Chinese), "请选择打印项目。");
    EXPECT_EQ(problemText(ChoiceProblem::None, Lang::English), "");
    // For these problems the test checks only that each language has a non-empty text and that the
    // two languages differ.
    for (const ChoiceProblem p : {ChoiceProblem::RangeOutside, ChoiceProblem::RangeReversed,
                                  ChoiceProblem::RadioInfoNotRead}) {
        EXPECT_FALSE(problemText(p, Lang::English).empty());
        EXPECT_FALSE(problemText(p, Lang::Chinese).empty());
        EXPECT_NE(problemText(p, Lang::English), problemText(p, Lang::Chinese));
    }
}

// ---- The printout ----

class PrintoutTest : public ::testing::Test {
  protected:
    // Group B is index 1 of Ch and BandChCount, and its three slots are filled out of
    // channel-number order.
    PrintoutTest() : record(builtInRecord(id, {2024, 1, 31})) {
        // Group B holds channels 45, 10 and 3 in that slot order; channel 10 carries tones
        // and switches, channel 45 a frequency that is not a number.
        record.BandChCount[1] = 3;
        record.Ch[1][0] = testChannel(45, "2X000000", "29000000");
        record.Ch[1][1] = testChannel(10, "28500000", "28600000");
        record.Ch[1][2] = testChannel(3, "28100000", "28100000");
        ChInfo& ten = record.Ch[1][1];
        ten.Busy = 1;
        ten.Scan = 0;
        ten.DecType = ToneCtcss;
        ten.DecQt = 0;  // 67.0
        ten.EncType = ToneDcs;
        ten.EncDqt = 0;                     // D023N
        setEmergencyChannel(record, 1, 9);  // channel 10
        record.MsgLine1.setWithNul("HELLO \xE9");
        record.MsgLine2.set("");
        info = defaultRadioInfo(id, {2024, 1, 31});
        info.RiSerialNo = "SN-42";
        info.RiSeller = "Li Wei";
        info.RiRepairNote = "fixed";
    }

    // Builds from the fixture's record with a fixed file path and print date. A null radio means
    // no radio information was read.
    Printout build(const PrintChoice& choice, Lang lang = Lang::English,
                   const RadioInfo* radio = nullptr) const {
        return buildPrintout(
            {record, id, radio, "/home/dealer/radios/shop 7.dat", {2025, 3, 4}, lang}, choice);
    }
    // A cleared choice with only the item named by the pointer to member ticked, so each test
    // prints one item.
    static PrintChoice only(bool PrintChoice::*item) {
        PrintChoice c;
        clearAll(c);
        c.*item = true;
        return c;
    }
    // Turns one column into single-cell rows so it can be compared with a Rows literal.
    static Rows column(const PrintTable& t, std::size_t col) {
        Rows out;
        for (const auto& r : t.rows) out.push_back({r.at(col)});
        return out;
    }

    ModelIdentity id;
    RadioData record;
    RadioInfo info;
};

TEST_F(PrintoutTest, HeadsWithTitleModelBandFileNameAndDate) {
    // The facts come in a fixed order. The file name is the last path component only, without its
    // folders.
    const Printout en = build(PrintChoice{});
    EXPECT_EQ(en.title, "HB_7210 Radio Programming Information");
    ASSERT_EQ(en.facts.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Model Type", "HB-7210"},
        {"Frequency", "28.000000 - 29.700000 MHz"},
        {"File Name", "shop 7.dat"},
        {"Date Printed", "2025-03-04"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(en.facts[i].label, expected[i].first);
        EXPECT_EQ(en.facts[i].value, expected[i].second);
    }
    const Printout zh = build(PrintChoice{}, Lang::Chinese);
    EXPECT_EQ(zh.title, "HB_7210 对讲机编程信息");
    EXPECT_EQ(zh.facts[0].label, "机型类型");
    EXPECT_EQ(zh.facts[2].label, "文件名");
}

TEST_F(PrintoutTest, ChannelGroupListsItsChannelsInTheRangeInChannelOrderAsTheGridShowsThem) {
    PrintChoice choice = only(&PrintChoice::channels);
    choice.group = 1;
    // The range 3 to 45 takes all three channels of group B. Rows come sorted by channel number
    // (3, 10, 45), not in slot order (45, 10, 3). Channel 10 shows Del because its Scan is 0, and
    // shows its tone codes as text.
    choice.first = 3;
    choice.last = 45;
    const Printout p = build(choice);
    ASSERT_EQ(p.tables.size(), 1u);
    const PrintTable& t = p.tables[0];
    EXPECT_EQ(t.title, "Channel Information Group B");
    EXPECT_EQ(t.notes, std::vector<std::string>{"Emergency Channel B: 10"});
    // Single Change Data is off: the grid hides BUSY .. RB, and so does the printout.
    EXPECT_EQ(t.header, (std::vector<std::string>{"CH No.", "RX Frequency", "TX FreQuency", "Scan",
                                                  "CTCSS/DCS Decode", "CTCSS/DCS Encode"}));
    EXPECT_EQ(t.rows, (Rows{
                          {"3", "28.100000", "28.100000", "Add", "Off", "Off"},
                          {"10", "28.500000", "28.600000", "Del", "67.0", "D023N"},
                          {"45", "28", "29.000000", "Add", "Off", "Off"},
                      }));

    // Narrowing the range to 4 to 44 drops channels 3 and 45 and leaves only 10.
    choice.first = 4;
    choice.last = 44;
    EXPECT_EQ(column(build(choice).tables[0], 0), (Rows{{"10"}}));
}

TEST_F(PrintoutTest, SwitchColumnsArePrintedWhileTheChannelsCarryThem) {
    // Turning Single Change Data on makes the switch columns appear, which brings the header from
    // 6 to 12 columns.
    record.Opt[SingleChgData] = 1;
    PrintChoice choice = only(&PrintChoice::channels);
    choice.group = 1;
    const PrintTable t = build(choice, Lang::Chinese).tables.at(0);
    EXPECT_EQ(t.title, "信道信息组 B");
    ASSERT_EQ(t.header.size(), 12u);
    EXPECT_EQ(t.header[1], "接收频率");
    EXPECT_EQ(t.header[3], "BUSY");
    EXPECT_EQ(t.header[9], "扫描");
    const std::vector<std::string> ten{"10",     "28.500000", "28.600000", "使用", "使用", "不使用",
                                       "不使用", "不使用",    "不使用",    "删除", "67.0", "D023N"};
    EXPECT_EQ(t.rows.at(1), ten);
    // Row for row what the grid shows.
    testing::ScriptedPrompter prompter;
    const FreqRules rules(id, Lang::Chinese, prompter);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const int row = std::stoi(t.rows[i][0]);
        const RowTexts grid = channelRowTexts(record, rules, Lang::Chinese, 1, row);
        EXPECT_EQ(t.rows[i], std::vector<std::string>(grid.begin(), grid.end()));
    }
}

TEST_F(PrintoutTest, AllGroupsGiveSixTablesAndAGroupWithoutChannelsInTheRangeSaysSo) {
    // The group left by only() gives one table per group; kGroups is six here.
    PrintChoice choice = only(&PrintChoice::channels);
    choice.first = 2;
    choice.last = 60;
    // Group E (index 4) is emptied, so its table lists no rows and names no emergency channel.
    record.BandChCount[4] = 0;
    const Printout p = build(choice);
    ASSERT_EQ(p.tables.size(), 6u);
    for (int g = 0; g < kGroups; ++g)
        EXPECT_EQ(p.tables[g].title, "Channel Information Group " + std::string(1, char('A' + g)));
    // The built-in record has channel 1 in every group: outside the range.
    EXPECT_TRUE(p.tables[0].rows.empty());
    EXPECT_EQ(p.tables[0].emptyNote, "No channels in this range.");
    EXPECT_EQ(p.tables[1].rows.size(), 3u);
    // An empty group has no emergency channel to name.
    EXPECT_TRUE(p.tables[4].notes.empty());
    EXPECT_EQ(p.tables[0].notes, std::vector<std::string>{"Emergency Channel A: 1"});
}

TEST_F(PrintoutTest, OptionFeaturesListEverySelectorAndEveryVisibleCheckBox) {
    record.Opt[Tot] = 4;              // 120
    record.Opt[SwrProtectValue] = 7;  // outside its list: the first entry, as the window shows
    record.Opt[SingleChgData] = 1;
    record.Opt[ComEcho] = 5;  // not 0 or 1: the box's fallback (ticked)
    const PrintTable t = build(only(&PrintChoice::options)).tables.at(0);
    EXPECT_EQ(t.title, "Option Features");
    EXPECT_TRUE(t.header.empty());
    // Holds one row for each selector and each check box except one. The missing box is hidden in
    // the window and stores nothing.
    ASSERT_EQ(t.rows.size(), std::size_t(opt::kSelectorCount + opt::kCheckCount - 1));
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"Time Out Timer(TOT)[s]", "120"}));
    EXPECT_EQ(t.rows[1], (std::vector<std::string>{"RB Frequecy", "1050"}));
    EXPECT_EQ(t.rows[9], (std::vector<std::string>{"SWR Protect value", "1.2"}));
    // Row 27 is compared with opt::shownEntry, so the printout and the window use the same text
    // for that selector.
    EXPECT_EQ(t.rows[27],
              (std::vector<std::string>{"MicType", opt::shownEntry(record, 27, Lang::English)}));
    // Finds a row by its label and returns "missing" when no row has it, so absent boxes can be
    // asserted.
    const auto value = [&](const std::string& label) {
        for (const auto& r : t.rows)
            if (r[0] == label) return r[1];
        return std::string("missing");
    };
    EXPECT_EQ(value("LSB Enable"), "ON");
    EXPECT_EQ(value("Single Change Data"), "ON");
    EXPECT_EQ(value("Common Option"), "OFF");
    EXPECT_EQ(value("ECHO"), "ON");
    EXPECT_EQ(value("VOIC"), "missing");  // hidden in the window, stores nothing

    const PrintTable zh = build(only(&PrintChoice::options), Lang::Chinese).tables.at(0);
    EXPECT_EQ(zh.title, "可选功能");
    EXPECT_EQ(zh.rows[0], (std::vector<std::string>{"超时定时器(TOT)[秒]", "120"}));
    EXPECT_EQ(zh.rows.back(), (std::vector<std::string>{"低电压保护使能", "开"}));
}

TEST_F(PrintoutTest, LocalInformationPrintsBothLinesAsTheirBoxesShowThem) {
    // The first line's stored bytes are printed in the form its box shows. The empty second line
    // still gets a row.
    const PrintTable t = build(only(&PrintChoice::local)).tables.at(0);
    EXPECT_EQ(t.title, "Local Information");
    EXPECT_EQ(t.rows, (Rows{{"1", "HELLO \xC3\xA9"}, {"2", ""}}));
    // A full 32-character line prints whole, with nothing cut.
    record.MsgLine1.set(std::string(32, 'W'));
    EXPECT_EQ(build(only(&PrintChoice::local)).tables.at(0).rows[0][1], std::string(32, 'W'));
}

TEST_F(PrintoutTest, RadioInformationIsPrintedOnlyWhenOneWasRead) {
    const PrintChoice choice = only(&PrintChoice::radioInfo);
    // Radio information is ticked, but no RadioInfo is given, so no table is printed.
    EXPECT_TRUE(build(choice).tables.empty());

    const Printout p = build(choice, Lang::English, &info);
    ASSERT_EQ(p.tables.size(), 2u);
    EXPECT_EQ(p.tables[0].title, "Embedded Message");
    EXPECT_EQ(p.tables[1].title, "Dealer Information");
    // Fields the fixture left alone come from defaultRadioInfo, and the values the fixture set
    // appear in the rows.
    EXPECT_EQ(p.tables[0].rows.front(), (std::vector<std::string>{"Area Code", "0595"}));
    EXPECT_EQ(p.tables[0].rows.back(),
              (std::vector<std::string>{"Frequency", "28.000000 - 29.700000 MHz"}));
    const auto has = [](const PrintTable& t, std::vector<std::string> row) {
        return std::find(t.rows.begin(), t.rows.end(), row) != t.rows.end();
    };
    EXPECT_TRUE(has(p.tables[0], {"Serial Number", "SN-42"}));
    EXPECT_TRUE(has(p.tables[0], {"Maintained", "fixed"}));
    EXPECT_TRUE(has(p.tables[0], {"Version", "V6.00"}));
    // The dealer code keeps its empty default, and each other row shows the value set or defaulted
    // in the fixture.
    EXPECT_EQ(p.tables[1].rows, (Rows{{"Dealer Code", ""},
                                      {"Stock Date", "2024-01-31"},
                                      {"Sell Date", "2024-01-31"},
                                      {"Seller", "Li Wei"}}));
    const Printout zh = build(choice, Lang::Chinese, &info);
    EXPECT_EQ(zh.tables[0].title, "嵌入信息");
    EXPECT_EQ(zh.tables[1].title, "销售商信息");
}

TEST_F(PrintoutTest, ItemsComeInAFixedOrder) {
    PrintChoice choice;
    // Every item is ticked and a single group is chosen, so the order seen is channels, options,
    // local information, then the two radio-information tables.
    selectAll(choice, true);
    choice.group = 0;
    std::vector<std::string> titles;
    for (const PrintTable& t : build(choice, Lang::English, &info).tables)
        titles.push_back(t.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Channel Information Group A", "Option Features",
                                                "Local Information", "Embedded Message",
                                                "Dealer Information"}));
}

TEST_F(PrintoutTest, HostileRecordValuesPrintWithoutReadingOutOfBounds) {
    // Every count, the emergency-channel value and the tone type and index fall outside their
    // ranges. The test requires only that the six tables build and every row is as wide as its
    // header.
    for (auto& count : record.BandChCount) count = 999;
    record.Opt[EmgCh0 + 1] = 30000;
    record.Ch[1][1].DecType = 7;
    record.Ch[1][1].EncQt = -4;
    PrintChoice choice = only(&PrintChoice::channels);
    choice.group = 42;  // not a group: every group
    const Printout p = build(choice);
    ASSERT_EQ(p.tables.size(), 6u);
    for (const PrintTable& t : p.tables) {
        for (const auto& row : t.rows) EXPECT_EQ(row.size(), t.header.size());
    }
}

}  // namespace
}  // namespace hb
