/*
 * Tests diffRecords, which lists the fields that differ between two RadioData records with
 * display-form values and an unsavedChange flag, and differencesToJson, which writes such a list
 * as JSON. Each table case copies a three-channel record, applies one change and compares the
 * resulting list exactly. Every case also checks that some difference is flagged unsavedChange
 * exactly when hasUnsavedChanges reports the record as changed. A PrintTo overload lets gtest show
 * FieldDifference values readably when an expectation fails.
 */
#include "data/record_diff.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/channel_edit.h"
#include "data/defaults.h"
#include "data/document.h"
#include "support/document_fakes.h"

namespace hb {
namespace {

// Group A with channels 1, 2 and 3 (28.1, 28.2, 28.3 MHz), the other groups as the defaults.
RadioData threeChannels() {
    // Starting from the start-up document gives the other groups their default channels, such as
    // group B's single channel at 28.145000 that the deletion case expects.
    AppState app;
    prepareStartupConfiguration(app, testing::FixedClock{});
    RadioData r = app.doc.CurData;
    // Slot 1 already holds a channel in the start-up record, so only its frequencies are
    // overwritten; channels 2 and 3 are appended as new slots.
    r.Ch[0][0].RxFre.set("28100000");
    r.Ch[0][0].TxFre.set("28100000");
    appendChannel(r, 0, 2, "28.200000");
    appendChannel(r, 0, 3, "28.300000");
    return r;
}

}  // namespace

// gtest finds this overload by argument-dependent lookup in namespace hb and uses it to print a
// FieldDifference in failure output; a missing side prints as (none).
void PrintTo(const FieldDifference& d, std::ostream* os) {
    *os << d.field << ": " << d.a.value_or("(none)") << " -> " << d.b.value_or("(none)")
        << (d.unsavedChange ? " unsaved" : "");
}

namespace {

// Reduces a diff to its field names, so the set and order of fields can be checked apart from
// their values.
std::vector<std::string> fieldsOf(const std::vector<FieldDifference>& diff) {
    std::vector<std::string> out;
    for (const auto& d : diff) out.push_back(d.field);
    return out;
}

// One table row: a label for SCOPED_TRACE, a change applied to a copy of the base record, and the
// exact list of differences expected.
struct DiffCase {
    const char* name;
    std::function<void(RadioData&)> change;
    std::vector<FieldDifference> expected;
};

TEST(RecordDiff, ShowsEachChangedFieldWithDisplayValuesAndWhetherItCountsAsUnsaved) {
    const DiffCase cases[] = {
        {"nothing", [](RadioData&) {}, {}},
        {"a changed tone is a difference but no unsaved change",
         [](RadioData& r) { SetChField(r.Ch[0][1], ColDecode, 8); },
         {{"Ch[A][2].DecType", "Off", "88.5", false}}},
        {"a tone index that the kind does not use",
         [](RadioData& r) { r.Ch[0][1].DecDqt = 4; },
         {{"Ch[A][2].DecQt", "0,0,0", "0,0,4", false}}},
        {"a changed Scan flag counts",
         [](RadioData& r) { r.Ch[0][2].Scan = 0; },
         {{"Ch[A][3].Scan", "Add", "Del", true}}},
        {"frequencies in display form",
         [](RadioData& r) { r.Ch[0][0].TxFre.set("2810025"); },
         {{"Ch[A][1].TxFre", "28.100000", "28.100250", true}}},
        {"a frequency that is not a number shows its bytes",
         [](RadioData& r) { r.Ch[0][0].RxFre.set("28.1"); },
         {{"Ch[A][1].RxFre", "\"28100000\"", "\"28.1    \"", true}}},
        {"reordered slots and free slots are no difference",
         [](RadioData& r) {
             // Channels 1 and 3 trade slots, and slot 10 lies past the group's count of 3. The
             // empty expectation means channels are matched by their number, as the Ch[A][7]
             // labels show, and free slots are not compared.
             std::swap(r.Ch[0][0], r.Ch[0][2]);
             r.Ch[0][10].RxFre.set("29000000");
         },
         {}},
        {"a channel only one record has",
         [](RadioData& r) { appendChannel(r, 0, 7, "28.700000"); },
         {{"Ch[A][7]", std::nullopt, "28.700000", true}, {"BandChCount[0]", "3", "4", true}}},
        {"a deleted channel in another group",
         [](RadioData& r) { r.deleteSlot(1, 1); },
         {{"Ch[B][1]", "28.145000", std::nullopt, true}, {"BandChCount[1]", "1", "0", true}}},
        {"other fields by their names",
         [](RadioData& r) {
             r.MsgLine1.set("HELLO");
             // 1 - x flips a 0/1 option whichever value the default holds, so the case does not
             // depend on it.
             r.Opt[SingleChgData] = 1 - r.Opt[SingleChgData];
             r.Opt[VoxLevel] = 99;
             r.Dtmf.IdCode.set("42");
             r.Autodial[2].AutodialCode.set("123");
             r.CurBand = 3;
         },
         {}},
        {"texts that read alike show all their bytes",
         [](RadioData& r) { r.MsgLine2.set(""); },
         {{"MsgLine2", "\"\\u0000" + std::string(31, ' ') + "\"",
           "\"" + std::string(32, ' ') + "\"", true}}},
    };
    const RadioData a = threeChannels();
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a fresh copy, so no change leaks into later cases.
        RadioData b = a;
        c.change(b);
        const auto diff = diffRecords(a, b);
        // This case's expected list is empty, so names, order and flags are checked directly. The
        // expected order differs from the order of the assignments, so diffRecords lists fields in
        // an order of its own.
        if (std::string_view(c.name) == "other fields by their names") {
            EXPECT_EQ(fieldsOf(diff),
                      (std::vector<std::string>{"CurBand", "Opt[18]", "Opt[45]", "Dtmf.IdCode",
                                                "Autodial[2].AutodialCode", "MsgLine1"}));
            EXPECT_EQ(diff[0].unsavedChange, false);  // the group on show
            EXPECT_EQ(diff[1].unsavedChange, true);
            EXPECT_EQ(diff[2].unsavedChange, false);  // option words above 44
            EXPECT_EQ(diff[3].unsavedChange, false);  // carried blocks
            // MsgLine1 and HELLO read differently, so the short quoted form is shown. Compare the
            // MsgLine2 case, where both sides read alike and every byte is spelled out.
            EXPECT_EQ(diff[5].a, "\"\"");
            EXPECT_EQ(diff[5].b, "\"HELLO\"");
            EXPECT_EQ(diff[5].unsavedChange, true);
        } else {
            EXPECT_EQ(diff, c.expected);
        }
        // The differences that count are there exactly when the document counts as changed.
        const bool anyCounts =
            std::any_of(diff.begin(), diff.end(), [](const auto& d) { return d.unsavedChange; });
        // hasUnsavedChanges takes the edited record first and the base second, the reverse of
        // diffRecords.
        EXPECT_EQ(anyCounts, hasUnsavedChanges(b, a));
    }
}

TEST(RecordDiff, JsonListsEveryDifferenceWithNullForAMissingChannel) {
    EXPECT_EQ(differencesToJson({}), "[]\n");
    EXPECT_EQ(differencesToJson({{"Ch[A][7]", std::nullopt, "28.700000", true},
                                 {"MsgLine1", "\"\"", "\"\\u00e9\"", true}}),
              "[\n  {\"field\": \"Ch[A][7]\", \"a\": null, \"b\": \"28.700000\", "
              "\"unsavedChange\": true},\n"
              "  {\"field\": \"MsgLine1\", \"a\": \"\\\"\\\"\", \"b\": "
              "\"\\\"\\\\u00e9\\\"\", \"unsavedChange\": true}\n]\n");
}

}  // namespace
}  // namespace hb
