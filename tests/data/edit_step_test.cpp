// Steps of the edit history: what they keep of a change, and undoing and redoing them.
#include "data/edit_step.h"

#include <gtest/gtest.h>

#include "data/channel_edit.h"
#include "data/defaults.h"
#include "data/document.h"
#include "lang/edit_texts.h"
#include "support/document_fakes.h"
#include "support/scripted_prompter.h"

namespace hb {
namespace {

using testing::ScriptedPrompter;

// A document as the program starts with it: the built-in record, its snapshot taken.
AppState startedApp() {
    AppState app;
    prepareStartupConfiguration(app, testing::FixedClock());
    return app;
}

class Recorded : public EditRecorder {
  public:
    std::vector<EditStep> steps;
    void record(EditStep step) override { steps.push_back(std::move(step)); }
};

TEST(RecordDelta, KeepsTheChangedBytesOnlyAndPutsEitherSideBack) {
    const RadioData before = startedApp().doc.CurData;
    RadioData after = before;
    after.slot(0, 1).RxFre.set("28500000");
    after.Opt[Tot] = 7;

    EXPECT_TRUE(RecordDelta::between(before, before).empty());
    const RecordDelta delta = RecordDelta::between(before, after);
    ASSERT_FALSE(delta.empty());
    EXPECT_LT(delta.storedBytes(), 64u);

    RadioData r = after;
    delta.applyTo(r, ChangeSide::Before);
    EXPECT_EQ(r, before);
    delta.applyTo(r, ChangeSide::After);
    EXPECT_EQ(r, after);

    // Bytes the change did not touch keep what the record holds now.
    r.MsgLine2.set("LATER");
    delta.applyTo(r, ChangeSide::Before);
    EXPECT_EQ(r.slot(0, 1).RxFre, before.slot(0, 1).RxFre);
    EXPECT_EQ(r.Opt[Tot], before.Opt[Tot]);
    EXPECT_EQ(r.MsgLine2.code(), "LATER");
}

TEST(StepName, FillsItsWordsInEitherLanguage) {
    const StepName name{
        edit::step::EditCell,
        {StepWord::of(edit::kColumnNames[0]), StepWord::plain("5"), StepWord::plain("A")}};
    EXPECT_EQ(name.in(Lang::English), "Edit RX of channel 5 (A)");
    EXPECT_EQ(name.in(Lang::Chinese), "编辑信道 5 (A) 的接收频率");
}

TEST(EditCapture, AnEditThatChangesNothingIsNoStep) {
    AppState app = startedApp();
    Recorded history;
    EXPECT_FALSE(recordEdit(
        app, history, {edit::step::EditCell, {}}, EditPlace::cell(0, 1, 1),
        [&] { app.doc.CurData.slot(0, 1).RxFre.set(app.doc.CurData.slot(0, 1).RxFre.view()); }));
    EXPECT_TRUE(history.steps.empty());
}

TEST(EditStep, UndoingBackToTheSavedStateLeavesNothingUnsaved) {
    AppState app = startedApp();
    ScriptedPrompter prompter;
    const FreqRules rules(app.id, Lang::English, prompter);
    Recorded history;
    for (const char* typed : {"28.5", "29.1"}) {
        recordEdit(app, history, {edit::step::EditCell, {}}, EditPlace::cell(0, 1, ColRx),
                   [&] { StoreChCell(app.doc.CurData, rules, 1, ColRx, typed); });
    }
    ASSERT_EQ(history.steps.size(), 2u);
    EXPECT_FALSE(history.steps[0].configuration);
    EXPECT_TRUE(hasUnsavedChanges(app.doc));

    applyStep(app, history.steps[1], ChangeSide::Before);
    EXPECT_EQ(app.doc.CurData.slot(0, 1).RxFre.code(), "28500000");
    EXPECT_TRUE(hasUnsavedChanges(app.doc));
    applyStep(app, history.steps[0], ChangeSide::Before);
    EXPECT_FALSE(hasUnsavedChanges(app.doc));
    EXPECT_EQ(app.doc.CurData, app.doc.FileData);

    applyStep(app, history.steps[0], ChangeSide::After);
    applyStep(app, history.steps[1], ChangeSide::After);
    EXPECT_EQ(app.doc.CurData.slot(0, 1).RxFre.code(), "29100000");
    EXPECT_TRUE(hasUnsavedChanges(app.doc));
}

// A new configuration for the other band, as the band selector makes it: band, record and
// snapshot change together.
void changeBand(AppState& app) {
    app.id.setBand(kBandText1);
    app.doc.CurData = builtInRecord(app.id, testing::FixedClock().today());
    snapshot(app);
}

TEST(EditStep, ANewConfigurationComesBackWithItsBandAndSnapshot) {
    AppState app = startedApp();
    app.doc.CurData.MsgLine1.set("EDITED");  // unsaved before the band changes
    const AppState before = app;
    Recorded history;
    ASSERT_TRUE(recordEdit(app, history, {edit::step::BandChange, {}}, EditPlace::document(),
                           [&] { changeBand(app); }));
    const AppState after = app;
    ASSERT_TRUE(history.steps[0].configuration);

    applyStep(app, history.steps[0], ChangeSide::Before);
    EXPECT_EQ(app.id, before.id);
    EXPECT_EQ(app.doc.CurData, before.doc.CurData);
    EXPECT_EQ(app.doc.FileData, before.doc.FileData);
    EXPECT_TRUE(hasUnsavedChanges(app.doc));  // as unsaved as it was

    applyStep(app, history.steps[0], ChangeSide::After);
    EXPECT_EQ(app.id, after.id);
    EXPECT_EQ(app.doc.CurData, after.doc.CurData);
    EXPECT_FALSE(hasUnsavedChanges(app.doc));
}

TEST(EditStep, ASaveAfterANewConfigurationKeepsItsSnapshotWhenUndone) {
    AppState app = startedApp();
    Recorded history;
    recordEdit(app, history, {edit::step::BandChange, {}}, EditPlace::document(),
               [&] { changeBand(app); });
    snapshot(app);  // saved: the file now holds the new configuration
    const RadioData saved = app.doc.FileData;

    applyStep(app, history.steps[0], ChangeSide::Before);
    EXPECT_EQ(app.doc.FileData, saved);
    EXPECT_EQ(app.id.BandText, kBandText0);
    // What the user sees is not what the file holds: closing asks about it.
    EXPECT_TRUE(hasUnsavedChanges(app.doc));
}

}  // namespace
}  // namespace hb
