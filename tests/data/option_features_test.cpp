/*
 * Exercises the option tables behind the options window. It covers each selector's entries in both
 * languages, how a stored word is shown as a list position, and how SaveOptFeat turns a chosen
 * position or check box value into a stored word plus effects for the window to apply. A stored
 * word equals the position plus the selector's offset, and a word outside the list shows the first
 * entry without being rewritten. changeOption wraps SaveOptFeat so that one real change becomes
 * one named EditStep. Side effects keep RxNc and NrBypass exclusive, tie VOX time to VOX level,
 * and let Single Change Data clear the function switches.
 */
#include "data/option_features.h"

#include "data/defaults.h"
#include "data/edit_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb::opt {
namespace {

// A new configuration, as the built-in defaults make it.
RadioData newConfig() {
    return builtInRecord(ModelIdentity{}, Date{2026, 12, 13});
}

// Gives the position of an English entry in a selector's list, or -1 when the list lacks it;
// SaveOptFeat ignores -1 like any other position outside the list.
int positionOf(int selector, const std::string& entry) {
    const auto list = entries(selector, Lang::English);
    for (int k = 0; k < static_cast<int>(list.size()); ++k)
        if (list[k] == entry) return k;
    return -1;
}

TEST(OptionListsTest, GeneratedAndTextListsHaveTheirEntries) {
    struct Case {
        int selector;
        int count;
        const char* first;
        const char* second;
        const char* last;
    };
    // Each row gives a selector's entry count and its first, second and last English entries; in
    // two-entry lists the second is also the last.
    const Case cases[] = {
        {0, 21, "Off", "30", "600"},
        {1, 271, "300", "310", "3000"},
        {2, 20, "50", "100", "1000"},
        {3, 271, "300", "310", "3000"},
        {4, 4, "10KHz", "1KHz", "10Hz"},
        {5, 2, "OFF", "ON", "ON"},
        {6, 2, "Squelch Scan", "Time Scan", "Time Scan"},
        {7, 60, "1", "2", "60"},
        {8, 4, "Tx Frequency Display", "SWR LCD Display", "TOT Remain Time Display"},
        {9, 189, "1.2", "1.3", "20.0"},
        {10, 81, "9.0", "9.1", "17.0"},
        {11, 81, "9.0", "9.1", "17.0"},
        {12, 60, "5", "10", "300"},
        {13, 60, "5", "10", "300"},
        {14, 200, "5", "10", "1000"},
        {15, 271, "300", "310", "3000"},
        {16, 3, "Fine", "Rx/Tx Frequency", "Tx Frequency"},
        {17, 3, "Coarse", "Step Frequency", "Tx Frequency"},
        {18, 64, "OFF", "1", "63"},
        {19, 64, "OFF", "1", "63"},
        {20, 64, "OFF", "1", "63"},
        {21, 64, "OFF", "1", "63"},
        {22, 10, "OFF", "1", "9"},
        {23, 9, "1", "2", "9"},
        {24, 2, "OFF", "ON", "ON"},
        {25, 2, "OFF", "ON", "ON"},
        {26, 2, "OFF", "ON", "ON"},
        {27, 2, "EL", "DY", "DY"},
    };
    // The table needs one row per selector, so a selector added without a row fails here.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kSelectorCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        const auto list = entries(c.selector, Lang::English);
        ASSERT_EQ(static_cast<int>(list.size()), c.count);
        EXPECT_EQ(entryCount(c.selector), c.count);
        EXPECT_EQ(list.front(), c.first);
        EXPECT_EQ(list[1], c.second);
        EXPECT_EQ(list.back(), c.last);
    }
    // Every voltage and SWR entry carries one decimal.
    for (int s : {9, 10, 11})
        for (const auto& e : entries(s, Lang::English)) EXPECT_EQ(e[e.size() - 2], '.') << e;
    // The SWR list starts at 1.2 and goes up in steps of 0.1, so 6.0 sits at position (6.0 - 1.2)
    // / 0.1 = 48.
    EXPECT_EQ(entries(9, Lang::English)[48], "6.0");
}

TEST(OptionListsTest, ChineseListsUseTheChineseTexts) {
    EXPECT_EQ(entries(0, Lang::Chinese).front(), "关");
    EXPECT_EQ(entries(0, Lang::Chinese)[1], "30");
    EXPECT_EQ(entries(5, Lang::Chinese), (std::vector<std::string>{"关", "开"}));
    EXPECT_EQ(entries(6, Lang::Chinese), (std::vector<std::string>{"静噪扫描", "时间扫描"}));
    EXPECT_EQ(entries(8, Lang::Chinese),
              (std::vector<std::string>{"发射频率显示", "SWR驻波LCD显示", "电池电压显示",
                                        "TOT剩余时间显示"}));
    EXPECT_EQ(entries(16, Lang::Chinese),
              (std::vector<std::string>{"细调", "接收/发射 频率", "发射频率"}));
    EXPECT_EQ(entries(17, Lang::Chinese),
              (std::vector<std::string>{"粗调", "频率步进", "发射频率"}));
    EXPECT_EQ(entries(18, Lang::Chinese).front(), "关");
    EXPECT_EQ(entries(22, Lang::Chinese).front(), "关");
    EXPECT_EQ(entries(25, Lang::Chinese), (std::vector<std::string>{"关", "开"}));
    // Lists without words are the same in both languages.
    for (int s : {1, 4, 9, 10, 14, 23, 27})
        EXPECT_EQ(entries(s, Lang::Chinese), entries(s, Lang::English)) << s;
}

// True for a position below zero or at or past the entry count, and for any selector at or past
// kSelectorCount.
TEST(OptionListsTest, NotInListIsTrueOutsideTheEntries) {
    EXPECT_TRUE(notInList(1, -1));
    EXPECT_FALSE(notInList(1, 0));
    EXPECT_FALSE(notInList(1, 270));
    EXPECT_TRUE(notInList(1, 271));
    EXPECT_TRUE(notInList(4, 4));
    EXPECT_TRUE(notInList(kSelectorCount, 0));
}

// Each word is read as a position plus the selector's offset. For RbFreq, 300 is stored as 30, so
// 20 and 301 fall outside the list and show the first entry. Tot has no offset, so 21 is one past
// its 21 entries and shows Off. SingleTone 100 is position 70, which is 1000.
TEST(OptionShowTest, StoredWordsShowTheirEntryOrTheFirst) {
    struct Case {
        OptIndex word;
        int selector;
        std::int16_t value;
        const char* shown;
    };
    const Case cases[] = {
        {RbFreq, 1, 20, "300"},
        {RbFreq, 1, 30, "300"},
        {RbFreq, 1, 31, "310"},
        {RbFreq, 1, 300, "3000"},
        {RbFreq, 1, 301, "300"},
        {RbFreq, 1, -5, "300"},
        {SwrProtectValue, 9, 60, "6.0"},
        {SwrProtectValue, 9, 11, "1.2"},
        {SwrProtectValue, 9, 200, "20.0"},
        {SwrProtectValue, 9, 201, "1.2"},
        {BattProtectMin, 10, 90, "9.0"},
        {BattProtectMax, 11, 170, "17.0"},
        {BattProtectMax, 11, 171, "9.0"},
        {Tot, 0, 0, "Off"},
        {Tot, 0, 20, "600"},
        {Tot, 0, 21, "Off"},
        {Tot, 0, -1, "Off"},
        {CwSqDelay, 14, 199, "1000"},
        {MicGain, 18, 63, "63"},
        {MicGain, 18, 64, "OFF"},
        {FreqStep, 4, 4, "10KHz"},
        {SingleTone, 15, 100, "1000"},
        {MicType, 27, 2, "EL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selector << " " << c.value);
        RadioData rec = newConfig();
        rec.Opt[c.word] = c.value;
        const RadioData before = rec;
        EXPECT_EQ(shownEntry(rec, c.selector, Lang::English), c.shown);
        // Showing never stores: the odd value stays until the user picks an entry.
        EXPECT_EQ(rec, before);
    }
}

TEST(OptionShowTest, NewConfigurationShowsItsDefaults) {
    const RadioData rec = newConfig();
    // One default entry per selector, in selector order.
    const std::vector<std::string> expected{
        "60",  "1050", "150",  "1050", "10Hz", "ON", "Squelch Scan", "5",    "Tx Frequency Display",
        "6.0", "11.0", "16.0", "50",   "50",   "50", "1000",         "Fine", "Coarse",
        "31",  "15",   "31",   "31",   "OFF",  "1",  "OFF",          "ON",   "OFF",
        "EL"};
    for (int s = 0; s < kSelectorCount; ++s)
        EXPECT_EQ(shownEntry(rec, s, Lang::English), expected[s]) << s;
    EXPECT_EQ(shownEntry(rec, 0, Lang::Chinese), "60");
    EXPECT_EQ(shownEntry(rec, 5, Lang::Chinese), "开");
    EXPECT_EQ(shownEntry(rec, 22, Lang::Chinese), "关");

    const bool ticked[kCheckCount] = {true,  true,  true,  true,  true,  true,  false, false, false,
                                      false, false, false, false, false, false, false, true,  true};
    for (int b = 0; b < kCheckCount; ++b) EXPECT_EQ(shownChecked(rec, b), ticked[b]) << b;
    EXPECT_FALSE(voxTimeEnabled(rec));
    EXPECT_TRUE(functionBoxesEnabled(rec));
}

TEST(OptionShowTest, CheckBoxWordsOtherThanZeroOrOneShowTheFallback) {
    RadioData rec = newConfig();
    // Seven is neither 0 nor 1, so each box shows its own fallback state instead of the stored
    // word.
    rec.Opt.fill(7);
    const bool ticked[kCheckCount] = {true,  true,  true, true,  true,  true,  false, false, false,
                                      false, false, true, false, false, false, false, true,  true};
    for (int b = 0; b < kCheckCount; ++b) EXPECT_EQ(shownChecked(rec, b), ticked[b]) << b;
    // "Single Change Data" shows clear, so the function boxes stay usable.
    EXPECT_TRUE(functionBoxesEnabled(rec));
    rec.Opt[SingleChgData] = 1;
    EXPECT_FALSE(functionBoxesEnabled(rec));
}

// When both words are 1, the display favours RxNc: NrBypass shows position 0 while its stored word
// stays 1, and shows 1 again once RxNc is cleared.
TEST(OptionShowTest, RxNcOnShowsNrBypassOff) {
    RadioData rec = newConfig();
    rec.Opt[RxNc] = 1;
    rec.Opt[NrBypass] = 1;  // both ON, as a foreign file may hold
    EXPECT_EQ(shownPosition(rec, kRxNcSelector), 1);
    EXPECT_EQ(shownPosition(rec, kNrBypassSelector), 0);
    EXPECT_EQ(rec.Opt[NrBypass], 1);
    rec.Opt[RxNc] = 0;
    EXPECT_EQ(shownPosition(rec, kNrBypassSelector), 1);
}

// Round trip over every position of every selector: storing p writes p + offset, and reading the
// word back gives p, so save and show agree on each offset.
TEST(OptionSaveTest, EveryPositionStoresListPositionPlusOffsetAndShowsAgain) {
    for (int s = 0; s < kSelectorCount; ++s) {
        const Selector& sel = selectors()[s];
        for (int p = 0; p < entryCount(s); ++p) {
            RadioData rec = newConfig();
            SaveOptFeat(rec, s, p);
            ASSERT_EQ(rec.Opt[sel.word], p + sel.offset) << s << " " << p;
            ASSERT_EQ(shownPosition(rec, s), p) << s << " " << p;
        }
    }
}

// Each case starts from a record with RbFreq at an out-of-list 20 and expects only the chosen word
// to differ, so saving one selector neither rewrites other odd words nor touches anything else.
// Tot's 60 is position 2, after Off and 30; CwSideTone's 1050 is position 75, stored as 75 + 30 =
// 105.
TEST(OptionSaveTest, ChoosingAnEntryStoresItsWord) {
    struct Case {
        int selector;
        const char* entry;
        OptIndex word;
        std::int16_t stored;
    };
    const Case cases[] = {
        {1, "300", RbFreq, 30},
        {1, "3000", RbFreq, 300},
        {3, "1050", CwSideTone, 105},
        {15, "1000", SingleTone, 100},
        {9, "6.0", SwrProtectValue, 60},
        {9, "1.2", SwrProtectValue, 12},
        {10, "9.0", BattProtectMin, 90},
        {11, "16.0", BattProtectMax, 160},
        {0, "Off", Tot, 0},
        {0, "60", Tot, 2},
        {2, "150", RbTime, 2},
        {7, "5", ScanResumeTime, 4},
        {14, "1000", CwSqDelay, 199},
        {18, "OFF", MicGain, 0},
        {23, "1", VoxTime, 0},
    };
    for (const Case& c : cases) {
        RadioData rec = newConfig();
        rec.Opt[RbFreq] = 20;
        RadioData expected = rec;
        expected.Opt[c.word] = c.stored;
        SaveOptFeat(rec, c.selector, positionOf(c.selector, c.entry));
        EXPECT_EQ(rec, expected) << c.selector << " " << c.entry;
    }
}

// Each pair leaves the record untouched and reports no positions or check values for the window to
// set.
TEST(OptionSaveTest, InvalidIdsAndPositionsChangeNothing) {
    RadioData rec = newConfig();
    const RadioData before = rec;
    for (auto [id, value] : std::vector<std::pair<int, int>>{
             {-1, 0}, {28, 0}, {99, 1}, {118, 1}, {1, 271}, {1, -1}, {4, 4}, {110, 1}}) {
        const OptEffects fx = SaveOptFeat(rec, id, value);
        EXPECT_EQ(rec, before) << id << " " << value;
        EXPECT_TRUE(fx.selectorPositions.empty() && fx.checkValues.empty());
    }
}

// Boxes without a word of their own are skipped, and so is Single Change Data, whose side effects
// are tested below. Presetting 9 shows that a tick stores exactly 1, whatever nonzero value is
// passed.
TEST(OptionSaveTest, CheckBoxesStoreZeroOrOneInTheirWordOnly) {
    for (int b = 0; b < kCheckCount; ++b) {
        const auto& word = checkBoxes()[b].word;
        if (!word || b == kSingleChgDataBox) continue;
        RadioData rec = newConfig();
        rec.Opt[*word] = 9;
        RadioData expected = rec;
        expected.Opt[*word] = 1;
        SaveOptFeat(rec, kCheckIdBase + b, 5);  // any nonzero value ticks
        EXPECT_EQ(rec, expected) << b;
        if (b >= kModeBoxCount) {  // clearing a mode box may be refused, see below
            expected.Opt[*word] = 0;
            SaveOptFeat(rec, kCheckIdBase + b, 0);
            EXPECT_EQ(rec, expected) << b;
        }
    }
}

// Both faces change options through this one call, so an option's undo step reads the same in
// the desktop window and in the page.
class Steps : public EditRecorder {
  public:
    std::vector<EditStep> kept;
    void record(EditStep step) override { kept.push_back(std::move(step)); }
};

// changeOption records a step only when the record really changes. It names the step after the
// control's label and places it at the options window and the control's id.
TEST(OptionChangeTest, AChangeIsOneStepNamedAfterItsControlAndNothingElseIsAStep) {
    AppState app;
    app.doc.CurData = newConfig();
    Steps steps;
    const int tot = 0;
    const int box = kLastFunctionBox;  // a check box that stores a word of its own
    changeOption(app, steps, tot, positionOf(tot, "120"));
    // Passing the opposite of the box's shown state makes this call a real change.
    changeOption(app, steps, kCheckIdBase + box, shownChecked(app.doc.CurData, box) ? 0 : 1);
    ASSERT_EQ(steps.kept.size(), 2u);
    EXPECT_EQ(steps.kept[0].name.in(Lang::English),
              "Change " + selectors()[tot].label.str(Lang::English));
    EXPECT_EQ(steps.kept[0].place.window, EditPlace::Window::Options);
    EXPECT_EQ(steps.kept[0].place.control, tot);
    EXPECT_NE(steps.kept[1].name.in(Lang::Chinese).find(checkBoxes()[box].caption.str(Lang::Chinese)),
              std::string::npos);
    EXPECT_EQ(steps.kept[1].place.control, kCheckIdBase + box);

    // The same value again, and ids no control has: no step, the record as it was.
    const RadioData before = app.doc.CurData;
    changeOption(app, steps, tot, positionOf(tot, "120"));
    for (const int id : {-1, 28, 99, 118}) changeOption(app, steps, id, 1);
    EXPECT_EQ(steps.kept.size(), 2u);
    EXPECT_EQ(app.doc.CurData, before);
}

// Saving the VOX level reports whether VOX time becomes usable: a nonzero position enables it and
// OFF disables it. Other selectors leave this optional effect unset, so the window updates VOX
// time only when told to.
TEST(OptionSideEffectsTest, VoxTimeFollowsVoxLevel) {
    RadioData rec = newConfig();
    EXPECT_EQ(SaveOptFeat(rec, kVoxLevelSelector, 3).voxTimeEnabled, true);
    EXPECT_TRUE(voxTimeEnabled(rec));
    EXPECT_EQ(SaveOptFeat(rec, kVoxLevelSelector, 0).voxTimeEnabled, false);
    EXPECT_FALSE(voxTimeEnabled(rec));
    EXPECT_FALSE(SaveOptFeat(rec, kVoxTimeSelector, 4).voxTimeEnabled.has_value());
}

// Turning one of the pair ON clears the other and reports that selector's new position, so the
// window can move it too.
TEST(OptionSideEffectsTest, RxNcAndNrBypassAreNeverBothOn) {
    RadioData rec = newConfig();  // Rx NC ON, NrBypass OFF
    OptEffects fx = SaveOptFeat(rec, kNrBypassSelector, 1);
    EXPECT_EQ(rec.Opt[NrBypass], 1);
    EXPECT_EQ(rec.Opt[RxNc], 0);
    EXPECT_EQ(fx.selectorPositions, (std::vector<std::pair<int, int>>{{kRxNcSelector, 0}}));

    fx = SaveOptFeat(rec, kRxNcSelector, 1);
    EXPECT_EQ(rec.Opt[RxNc], 1);
    EXPECT_EQ(rec.Opt[NrBypass], 0);
    EXPECT_EQ(fx.selectorPositions, (std::vector<std::pair<int, int>>{{kNrBypassSelector, 0}}));

    // Switching one OFF leaves the other alone.
    fx = SaveOptFeat(rec, kRxNcSelector, 0);
    EXPECT_EQ(rec.Opt[NrBypass], 0);
    EXPECT_TRUE(fx.selectorPositions.empty());
}

// Ticking Single Change Data zeroes every switch word from ComBusy to ComRb, greys the function
// boxes and shows the switch columns; the reported check values untick boxes 9 to 15. Unticking it
// enables the boxes and hides the columns, but does not tick the switches again.
TEST(OptionSideEffectsTest, SingleChangeDataClearsAndGreysTheFunctionSwitches) {
    RadioData rec = newConfig();
    for (int w = ComBusy; w <= ComRb; ++w) rec.Opt[w] = 1;
    RadioData expected = rec;
    expected.Opt[SingleChgData] = 1;
    for (int w = ComBusy; w <= ComRb; ++w) expected.Opt[w] = 0;

    OptEffects fx = SaveOptFeat(rec, kCheckIdBase + kSingleChgDataBox, 1);
    EXPECT_EQ(rec, expected);
    EXPECT_EQ(fx.functionBoxesEnabled, false);
    EXPECT_EQ(fx.switchColumnsVisible, true);
    const std::vector<std::pair<int, bool>> cleared{
        {9, false}, {10, false}, {11, false}, {12, false}, {13, false}, {14, false}, {15, false}};
    EXPECT_EQ(fx.checkValues, cleared);
    EXPECT_FALSE(functionBoxesEnabled(rec));

    expected.Opt[SingleChgData] = 0;
    fx = SaveOptFeat(rec, kCheckIdBase + kSingleChgDataBox, 0);
    EXPECT_EQ(rec, expected);  // the switches stay clear
    EXPECT_EQ(fx.functionBoxesEnabled, true);
    EXPECT_EQ(fx.switchColumnsVisible, false);
    EXPECT_TRUE(fx.checkValues.empty());
}

// Mode boxes can be cleared one at a time until one is left. Clearing the last one, box 5
// (CwEnable), is refused: its word stays 1, and the effects ask the window to tick the box again.
TEST(OptionSideEffectsTest, TheLastModeSwitchCannotBeCleared) {
    RadioData rec = newConfig();
    for (int b = 0; b < kModeBoxCount - 1; ++b) {
        const OptEffects fx = SaveOptFeat(rec, kCheckIdBase + b, 0);
        EXPECT_EQ(rec.Opt[LsbEnable + b], 0);
        EXPECT_TRUE(fx.checkValues.empty());
    }
    const OptEffects fx = SaveOptFeat(rec, kCheckIdBase + 5, 0);
    EXPECT_EQ(rec.Opt[CwEnable], 1);
    EXPECT_EQ(fx.checkValues, (std::vector<std::pair<int, bool>>{{5, true}}));
    for (int b = 0; b < kModeBoxCount - 1; ++b) EXPECT_EQ(rec.Opt[LsbEnable + b], 0);
}

// Only LsbEnable is 1, but PaEnable holds 7, which shows as ticked. Another mode therefore counts
// as on, so clearing LsbEnable is allowed and no box is ticked again.
TEST(OptionSideEffectsTest, AModeWordOutsideZeroOrOneCountsAsTicked) {
    RadioData rec = newConfig();
    for (int w = LsbEnable; w <= CwEnable; ++w) rec.Opt[w] = 0;
    rec.Opt[PaEnable] = 7;  // shows ticked
    rec.Opt[LsbEnable] = 1;
    const OptEffects fx = SaveOptFeat(rec, kCheckIdBase + 0, 0);
    EXPECT_EQ(rec.Opt[LsbEnable], 0);
    EXPECT_TRUE(fx.checkValues.empty());
}

}  // namespace
}  // namespace hb::opt
