/*
 * Tests the built-in default record, the default radio information and the start-up path that
 * loads template files. builtInRecord and defaultRadioInfo are checked field by field for a fixed
 * date. StartupTest writes encoded template records into the Init folder under the data path of a
 * TempDir, then drives prepareStartupConfiguration, loadTemplate and the DocumentCommands
 * new-document commands against fakes. prepareStartupConfiguration loads the new-document template
 * and retakes the snapshot; loadNewDoc1 and initialSetting then load the start-up template, and
 * loadNewDoc loads the new-document template.
 */
#include "data/defaults.h"

#include <gtest/gtest.h>

#include <string>

#include "data/document.h"
#include "data/record_layout.h"
#include "support/document_fakes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using testing::FixedClock;
using testing::RecordingLauncher;
using testing::RecordingWindows;
using testing::ScriptedPrompter;
using testing::TempDir;

TEST(BuiltInRecord, HoldsTheDefaultsOfEveryBlock) {
    // ModelIdentity{} is the default identity; the date becomes the make date of the model block,
    // 20240703 below.
    const RadioData r = builtInRecord(ModelIdentity{}, {2024, 7, 3});
    EXPECT_EQ(r.Version.raw(), "V700");
    // The expected receive and transmit text of the first slot, one entry per group index.
    const char* fre[] = {"28015000", "28145000", "28115000", "28085000", "28055000", "28025000"};
    for (int g = 0; g < kGroups; ++g) {
        EXPECT_EQ(r.BandChCount[g], 1);
        // Slot numbers count from 1, so slot(g, 1) is Ch[g][0].
        const ChInfo& ch = r.slot(g, 1);
        EXPECT_EQ(ch.ChNo, 1);
        EXPECT_EQ(ch.ChUsed, 1);
        EXPECT_EQ(ch.RxFre.raw(), fre[g]);
        EXPECT_EQ(ch.TxFre.raw(), fre[g]);
        EXPECT_EQ(std::make_tuple(ch.Scan, ch.Busy, ch.Echo, ch.HiCut, ch.Plus10k, ch.NbAnl, ch.Rb),
                  std::make_tuple(1, 0, 1, 0, 0, 0, 0));
    }
    EXPECT_EQ(r.Opt[1], 105);
    EXPECT_EQ(r.Opt[11], 160);
    EXPECT_EQ(r.Opt[40], 100);
    EXPECT_EQ(r.Opt[44], 31);
    EXPECT_EQ(r.Opt[48], 1);
    EXPECT_EQ(r.Opt[50], 0);
    EXPECT_EQ(r.ScanPar, (std::array<std::int16_t, 7>{0, 255, 31, 51, 1, 3, 3}));
    EXPECT_EQ(r.Dtmf.IdCode.raw(), "000       ");
    // A NUL followed by spaces, built with an explicit length because a string literal would stop
    // at the NUL.
    EXPECT_EQ(r.Dtmf.StunCode.raw(), std::string("\0         ", 10));
    EXPECT_EQ(r.Fleet.DataTxDelay, 400);
    EXPECT_EQ(r.TestFreCount, 6);
    // The band in force matches none of the six-band texts: band 0, 136-174 MHz, whose
    // three-digit values keep only two digits before the point.
    EXPECT_EQ(r.TestFre[0].TfRx.raw(), std::string("1505\0   ", 8));
    // Fixed eight-byte fields: the text ends with a NUL and the rest is filled with spaces.
    EXPECT_EQ(r.TestFre[0].TfTx.raw(), std::string("151\0    ", 8));
    EXPECT_EQ(r.TestFre[3].TfRx.raw(), std::string("155\0    ", 8));
    EXPECT_EQ(r.TestFre[5].TfNo, 6);
    EXPECT_EQ(r.TestFre[5].TfTxMark, 15);
    // Entry 6 is past TestFreCount, so it stays zero.
    EXPECT_EQ(r.TestFre[6].TfNo, 0);
    // An empty message line is a NUL followed by 31 spaces.
    EXPECT_EQ(r.MsgLine1.raw(), std::string(1, '\0') + std::string(31, ' '));
    EXPECT_EQ(r.Model.MakeDate.raw(), "20240703");
    EXPECT_EQ(r.Model.FirmVer.raw(), "V6.00");
    // The six-byte model code holds KQ47, a NUL and a space.
    EXPECT_EQ(r.Model.RadioCode.raw(), std::string("KQ47\0 ", 6));
    EXPECT_EQ(r.Model.RadioMark, 67);
}

TEST(RadioInfoDefaults, CarryTodaysDate) {
    const RadioInfo ri = defaultRadioInfo(ModelIdentity{}, {2024, 7, 3});
    // The date as eight digits followed by 00000001.
    EXPECT_EQ(ri.RiSerialNo, "2024070300000001");
    EXPECT_EQ(ri.RiMakeDate, "2024-07-03");
    EXPECT_EQ(ri.RiSaleDate, "2024-07-03");
    EXPECT_EQ(ri.RiBatchCode, "07-1-E-1");
    EXPECT_EQ(ri.RiAreaCode, "0595");
    EXPECT_EQ(ri.RiRadioType, "HB-7210");
    EXPECT_EQ(ri.RiFirmVer, "V6.00");
    EXPECT_EQ(ri.RiUserCode, "001A");
    EXPECT_EQ(ri.RiSeller, "");
}

// Runs against a TempDir data folder and the fakes DocumentCommands talks to: a scripted prompter,
// recorded window calls and a recording launcher.
class StartupTest : public ::testing::Test {
  protected:
    // The first path is the V700 data folder, whose Init folder holds the templates; the second is
    // the folder above it.
    StartupTest() { app.paths = {dir.file("V700"), dir.path().string()}; }

    // A template file holding a record with a recognisable message line.
    void writeTemplate(const std::string& name, const std::string& marker, int band = 0,
                       std::size_t size = kRecordSize, const std::string& modelCode = "T61") {
        // 2001-02-03 differs from the fixed clock's date, so values read from a template can be
        // told apart from fresh defaults.
        RadioData r = builtInRecord(ModelIdentity{}, {2001, 2, 3});
        // V600 differs from the program's V700, so a test can see that a template's version is
        // taken as it stands.
        r.Version.set("V600");
        r.MsgLine1.set(marker);
        r.Model.ModelCode.set(modelCode);
        r.Model.BandType = static_cast<std::int16_t>(band);
        auto bytes = encodeRecord(r);
        // Cuts the record to size, or pads it with 0xEE bytes, so tests can write short and
        // over-long templates.
        bytes.resize(size, 0xEE);
        // The leading digit of the name is the band number the template belongs to.
        dir.write("V700/Init/" + name, bytes);
    }

    TempDir dir;
    AppState app;
    ScriptedPrompter prompter;
    RecordingWindows windows;
    RecordingLauncher launcher;
    DocumentCommands commands{app, prompter, windows, HandOver{launcher, "hb7210", {}}};
};

TEST_F(StartupTest, WithoutTemplatesTheFirstDocumentIsTheBuiltInOne) {
    // With no Init folder, both the start-up step and loadNewDoc1 fall back to the built-in
    // record.
    prepareStartupConfiguration(app, FixedClock{});
    commands.loadNewDoc1();
    EXPECT_EQ(windows.caption, "MV_3800ZETA[28.000000 - 29.700000 MHz][File Name:new.dat]");
    // The window calls are checked in order.
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"close", "refresh", "channels", "caption", "cascade"}));
    EXPECT_TRUE(app.doc.IsNewDoc);
    EXPECT_EQ(app.doc.CurFileName, "new.dat");
    EXPECT_EQ(app.doc.PrevFileName, "new.dat");
    EXPECT_EQ(app.doc.CurData.TestFreCount, 6);
    for (int g = 0; g < kGroups; ++g) EXPECT_EQ(app.doc.CurData.BandChCount[g], 1);
    // The snapshot packed the model block into both copies.
    EXPECT_EQ(app.doc.CurData.Model.ModelCode.raw(), std::string("KQ47\0 ", 6));
    EXPECT_EQ(app.doc.CurData.Model.ModelNo, 248);
    // The current data equal the file snapshot, so nothing counts as unsaved.
    EXPECT_FALSE(hasUnsavedChanges(app.doc));
    EXPECT_TRUE(app.doc.CurData == app.doc.FileData);
    // The radio information takes the fixed clock's date, 2024-01-31.
    EXPECT_EQ(app.radioInfo.RiSerialNo, "2024013100000001");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(StartupTest, TemplatesAreChosenByTheBandType) {
    writeTemplate("0_HB-7210_New.dat", "NEW0");
    writeTemplate("0_HB-7210.dat", "START0");
    writeTemplate("1_HB-7210_New.dat", "NEW1", 1);
    writeTemplate("1_HB-7210.dat", "START1", 1);
    const struct {
        std::string_view band;
        std::string newDoc, startup;
    } cases[] = {{kBandText0, "NEW0", "START0"}, {kBandText1, "NEW1", "START1"}};
    for (const auto& c : cases) {
        // The band text chosen here selects the template by the number at the front of its name.
        app.id.setBand(c.band);
        prepareStartupConfiguration(app, FixedClock{});
        // After start-up the new-document template is in force.
        EXPECT_EQ(app.doc.CurData.MsgLine1.code(), c.newDoc);
        EXPECT_EQ(app.doc.CurData.Version.raw(), "V700");  // the snapshot after the template
        commands.loadNewDoc1();
        EXPECT_EQ(app.doc.CurData.MsgLine1.code(), c.startup);
        EXPECT_EQ(app.id.DataVer, "V600");  // a template's version is not checked
        EXPECT_EQ(app.id.ModelType, "T61");
        EXPECT_EQ(app.id.BandText, c.band);
        EXPECT_FALSE(hasUnsavedChanges(app.doc));
        commands.loadNewDoc();
        EXPECT_EQ(app.doc.CurData.MsgLine1.code(), c.newDoc);
        commands.initialSetting();
        EXPECT_EQ(app.doc.CurData.MsgLine1.code(), c.startup);
    }
    // Data path, Init, band number, model name and, for the new-document kind, _New.
    EXPECT_EQ(templatePath("/p", kBandText1, TemplateKind::NewDocument),
              "/p/Init/1_HB-7210_New.dat");
}

TEST_F(StartupTest, ABlankModelCodeGivesKQ47) {
    // A model code that is a NUL followed by spaces counts as blank and makes the identity KQ47.
    writeTemplate("0_HB-7210_New.dat", "BLANK", 0, kRecordSize, std::string("\0     ", 6));
    app.id.ModelType = "T51";
    prepareStartupConfiguration(app, FixedClock{});
    EXPECT_EQ(app.id.ModelType, "KQ47");
    writeTemplate("0_HB-7210_New.dat", "SPACES", 0, kRecordSize, "      ");
    app.id.ModelType = "T51";
    // loadTemplate on its own applies the same rule to a code of spaces only.
    EXPECT_TRUE(loadTemplate(app, TemplateKind::NewDocument));
    EXPECT_EQ(app.id.ModelType, "KQ47");
}

TEST_F(StartupTest, AShortTemplateChangesNothingButTheSnapshot) {
    prepareStartupConfiguration(app, FixedClock{});
    writeTemplate("0_HB-7210_New.dat", "SHORT", 0, kRecordSize - 1);
    app.doc.CurData.Opt[0] = 77;
    const RadioData before = app.doc.CurData;
    // A template one byte short of a record is refused: loadTemplate returns false and the edited
    // current data stay.
    EXPECT_FALSE(loadTemplate(app, TemplateKind::NewDocument));
    EXPECT_EQ(app.doc.CurData.Opt[0], 77);
    EXPECT_EQ(app.doc.CurData.MsgLine1, before.MsgLine1);
    // Nothing counts as unsaved, because the snapshot is retaken even when the template is
    // refused.
    EXPECT_FALSE(hasUnsavedChanges(app.doc));
    EXPECT_TRUE(prompter.shown.empty());
    // Nothing is written on this path; the start-up template still does not exist.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "V700/Init/0_HB-7210.dat"));
}

TEST_F(StartupTest, OnlyTheFirstRecordOfALongerTemplateIsUsed) {
    writeTemplate("0_HB-7210_New.dat", "LONG", 0, kRecordSize + 500);
    // Bytes past kRecordSize are ignored rather than failing a length check.
    EXPECT_TRUE(loadTemplate(app, TemplateKind::NewDocument));
    EXPECT_EQ(app.doc.CurData.MsgLine1.code(), "LONG");
}

}  // namespace
}  // namespace hb
