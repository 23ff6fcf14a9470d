/*
 * Checks the series log, the CSV file that gets one line per radio in a run of writes. It covers
 * the header in each language, how each field is formatted and quoted, the guard against cell
 * texts a spreadsheet would run, the result words, tally and summary, and how SeriesLog appends to
 * new, empty, existing and unusable paths. The `entry` helper builds one fully filled record that
 * each case changes field by field. Formatted lines are also parsed back through readCsv with the
 * header in front, so quoting is checked against the reader as well as against literal text.
 */
#include "data/series_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/csv_reader.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Every field is set, so a case that clears or changes one field shows exactly what that field
// does to the line; the detail defaults to empty, which leaves the last cell empty.
SeriesLogEntry entry(SeriesResult result, std::string detail = {}) {
    SeriesLogEntry e;
    e.time = {2026, 12, 14, 9, 5, 3};
    e.serialNo = "1234";
    e.model = "KQ47";
    e.band = "28.000000 - 29.700000 MHz";
    e.firmware = "V700";
    e.result = result;
    // Written as seconds with one decimal: 12345 ms gives "12.3" in the expected lines.
    e.milliseconds = 12345;
    e.detail = std::move(detail);
    return e;
}

TEST(SeriesLog, HeaderRowInEitherLanguage) {
    EXPECT_EQ(seriesLogHeader(Lang::English),
              "Time,Serial Number,Model,Band,Firmware,Result,Seconds,"
              "Failure or First Difference\r\n");
    EXPECT_EQ(seriesLogHeader(Lang::Chinese),
              "时间,序列号,型号,频段,固件版本,结果,秒,失败原因或第一处差异\r\n");
}

TEST(SeriesLog, LinesQuoteWhatNeedsItAndNothingElse) {
    struct Case {
        const char* name;
        SeriesLogEntry entry;
        Lang lang;
        std::string line;
    };
    SeriesLogEntry unread = entry(SeriesResult::Refused, "Model type is wrong!");
    // Empty serial number and firmware give bare empty cells, not quoted ones, and 49 ms rounds
    // down to "0.0".
    unread.serialNo.clear();
    unread.firmware.clear();
    unread.milliseconds = 49;
    SeriesLogEntry slow = entry(SeriesResult::Done);
    // 3'600'960 ms is 3600.96 s, which the "rounded up" case expects as "3601.0": seconds are
    // rounded to one decimal, not cut off.
    slow.milliseconds = 3'600'960;
    SeriesLogEntry chinese = entry(SeriesResult::Failed, "序列号 \"甲\"");
    // A comma in the serial number forces quotes around that cell too; in Chinese only the result
    // word changes, while time, seconds and band are written as in English.
    chinese.serialNo = "SN 12,3";
    const Case cases[] = {
        {"done", entry(SeriesResult::Done), Lang::English,
         "2026-12-14 09:05:03,1234,KQ47,28.000000 - 29.700000 MHz,V700,done,12.3,\r\n"},
        {"fields not read", unread, Lang::English,
         "2026-12-14 09:05:03,,KQ47,28.000000 - 29.700000 MHz,,refused,0.0,"
         "Model type is wrong!\r\n"},
        {"rounded up", slow, Lang::English,
         "2026-12-14 09:05:03,1234,KQ47,28.000000 - 29.700000 MHz,V700,done,3601.0,\r\n"},
        {"comma, quote and line break", entry(SeriesResult::Failed, "at 0x1D80, \"x\"\r\nthen"),
         Lang::English,
         "2026-12-14 09:05:03,1234,KQ47,28.000000 - 29.700000 MHz,V700,failed,12.3,"
         "\"at 0x1D80, \"\"x\"\"\r\nthen\"\r\n"},
        {"Chinese", chinese, Lang::Chinese,
         "2026-12-14 09:05:03,\"SN 12,3\",KQ47,28.000000 - 29.700000 MHz,V700,失败,12.3,"
         "\"序列号 \"\"甲\"\"\"\r\n"},
    };
    // Each case is compared as text, then parsed with the header in front: the second row must
    // have eight cells and give back the serial number and detail exactly, even a detail holding a
    // comma, doubled quotes and a CR LF inside quotes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = seriesLogLine(c.entry, c.lang);
        EXPECT_EQ(line, c.line);
        // A spreadsheet, or our own reader, gets the texts back as they were.
        const CsvTable table = readCsv(seriesLogHeader(c.lang) + line);
        // Asserted rather than expected, so a line break that split the row stops the case before
        // rows[1] and its cells are indexed.
        ASSERT_EQ(table.rows.size(), 2u);
        ASSERT_EQ(table.rows[1].cells.size(), 8u);
        EXPECT_EQ(table.rows[1].cells[1], c.entry.serialNo);
        EXPECT_EQ(table.rows[1].cells[7], c.entry.detail);
    }
}

// A text beginning with '=', '+', '-', '@' or a tab gets an apostrophe in front; when it also
// needs quotes, the apostrophe goes inside them, as the first case shows.
TEST(SeriesLog, RadioTextsASpreadsheetWouldRunAreKeptAsText) {
    struct Case {
        std::string serialNo;
        std::string cell;
    };
    const Case cases[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-1+2", "'-1+2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        // Anywhere but at the start the sign is plain text.
        {"12-34", "12-34"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serialNo);
        SeriesLogEntry e = entry(SeriesResult::Done);
        // The same text goes into both fields read from the radio, so the expected line holds the
        // guarded cell in both places.
        e.serialNo = c.serialNo;
        e.firmware = c.serialNo;
        const std::string line = seriesLogLine(e, Lang::English);
        EXPECT_EQ(line, "2026-12-14 09:05:03," + c.cell + ",KQ47,28.000000 - 29.700000 MHz," +
                            c.cell + ",done,12.3,\r\n");
    }
}

TEST(SeriesLog, ResultWordsSummaryAndTheCallForTheNextRadio) {
    EXPECT_EQ(seriesResultWord(SeriesResult::Done, Lang::English), "done");
    EXPECT_EQ(seriesResultWord(SeriesResult::Refused, Lang::Chinese), "拒绝");
    EXPECT_EQ(nextRadioCall(2, Lang::English), "Radio 2 done: connect the next one");
    EXPECT_EQ(nextRadioCall(12, Lang::Chinese), "第 12 台对讲机完成：请连接下一台");

    SeriesTally tally;
    // allDone is true only when there is at least one result and each is Done; radios() counts
    // every result, and the summary lists done, refused and failed in that order.
    EXPECT_FALSE(tally.allDone()) << "no radio at all";
    tally.add(SeriesResult::Done);
    tally.add(SeriesResult::Done);
    EXPECT_TRUE(tally.allDone());
    tally.add(SeriesResult::Refused);
    tally.add(SeriesResult::Failed);
    tally.add(SeriesResult::Done);
    EXPECT_FALSE(tally.allDone());
    EXPECT_EQ(tally.radios(), 5);
    EXPECT_EQ(seriesSummary(tally, Lang::English), "3 done, 1 refused, 1 failed");
    EXPECT_EQ(seriesSummary(tally, Lang::Chinese), "完成 3 台，拒绝 1 台，失败 1 台");
}

TEST(SeriesLog, ANewLogGetsTheHeaderAndAnExistingOneIsContinued) {
    testing::TempDir dir;
    const std::string bom(kUtf8Bom);
    const SeriesLog log(dir.file("LOG.csv"), Lang::English);
    ASSERT_TRUE(log.append(entry(SeriesResult::Done)));
    ASSERT_TRUE(log.append(entry(SeriesResult::Failed, "lost")));
    EXPECT_EQ(dir.read("LOG.csv"),
              bom + seriesLogHeader(Lang::English) +
                  seriesLogLine(entry(SeriesResult::Done), Lang::English) +
                  seriesLogLine(entry(SeriesResult::Failed, "lost"), Lang::English));

    // A later run, in Chinese, continues the same file without a second header.
    const std::string before = dir.read("LOG.csv");
    // A SeriesLog made and used in one expression continues the file: no BOM or header is added to
    // a file with content, and the new line is in the new language.
    ASSERT_TRUE(SeriesLog(dir.file("LOG.csv"), Lang::Chinese).append(entry(SeriesResult::Done)));
    EXPECT_EQ(dir.read("LOG.csv"),
              before + seriesLogLine(entry(SeriesResult::Done), Lang::Chinese));

    // An empty file is new.
    dir.write("empty.csv", "");
    // A file of zero bytes is treated like a missing one and gets the BOM and the Chinese header.
    ASSERT_TRUE(SeriesLog(dir.file("empty.csv"), Lang::Chinese).append(entry(SeriesResult::Done)));
    EXPECT_EQ(dir.read("empty.csv"), bom + seriesLogHeader(Lang::Chinese) +
                                         seriesLogLine(entry(SeriesResult::Done), Lang::Chinese));
}

TEST(SeriesLog, APathThatCannotTakeTheLogIsToldAndLeftAlone) {
    testing::TempDir dir;
    fs::create_directories(dir.path() / "folder.csv");
    FileFailure why;
    EXPECT_FALSE(
        SeriesLog(dir.file("folder.csv"), Lang::English).append(entry(SeriesResult::Done), &why));
    EXPECT_EQ(why.problem, FileProblem::IsFolder);
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder.csv"));

    why = {};
    // Reset first, so this check cannot pass on the problem left from the folder case; a parent
    // folder that does not exist gives NotFound and is not created.
    EXPECT_FALSE(SeriesLog(dir.file("missing/LOG.csv"), Lang::English)
                     .append(entry(SeriesResult::Done), &why));
    EXPECT_EQ(why.problem, FileProblem::NotFound);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace hb
