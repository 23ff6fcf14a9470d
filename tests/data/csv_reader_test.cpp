/*
 * Checks that readCsv splits text into rows of cells, picks the separator, and numbers each row by
 * the line it starts on. It also checks that a faulty row is flagged while the rows after it still
 * read, and that lines written by csvLine read back to the same cells. Its last two tests cover
 * the strict UTF-8 checker, decoder and encoder.
 */
#include "data/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/utf8.h"

namespace hb {
namespace {

using Cells = std::vector<std::string>;

struct ReadCase {
    const char* name;
    std::string text;
    char separator;
    // Line is the 1-based line on which the row starts in the text.
    std::vector<std::pair<int, Cells>> rows;  // line and cells
};

TEST(CsvReader, TakesApartWhatSpreadsheetsWrite) {
    const ReadCase cases[] = {
        {"lf", "a,b\n1,2\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"crlf and no final line end", "a,b\r\n1,2", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"cr only", "a,b\r1,2\r", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"bom", "\xEF\xBB\xBFGroup,RX\r\n", ',', {{1, {"Group", "RX"}}}},
        {"semicolons", "a;b;c\n1;2,5;3\n", ';', {{1, {"a", "b", "c"}}, {2, {"1", "2,5", "3"}}}},
        {"quotes, doubled quotes, separators and line breaks inside",
         "a,b\n\"x,\"\"y\"\"\",\"two\r\nlines\"\n3,4\n",
         ',',
         {{1, {"a", "b"}}, {2, {"x,\"y\"", "two\r\nlines"}}, {4, {"3", "4"}}}},
        {"blank lines left out, lines still counted",
         "a\n\n\r\nb\n",
         ',',
         {{1, {"a"}}, {4, {"b"}}}},
        {"empty cells kept", "a,,\n,\n", ',', {{1, {"a", "", ""}}, {2, {"", ""}}}},
        {"utf-8 text", "名字,频率\n", ',', {{1, {"名字", "频率"}}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvTable table = readCsv(c.text);
        EXPECT_EQ(table.separator, c.separator);
        ASSERT_EQ(table.rows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(table.rows[i].line, c.rows[i].first);
            EXPECT_EQ(table.rows[i].cells, c.rows[i].second);
            // None of these well-formed inputs may flag a row.
            EXPECT_EQ(table.rows[i].problem, CsvRowProblem::None);
        }
    }
}

TEST(CsvReader, BadRowsAreKeptWithTheirProblemAndTheRestStillReads) {
    // The reader keeps going past each faulty row. problemCell is the 0-based index of the cell at
    // fault.
    const CsvTable table = readCsv(
        "a,b,c\n"
        "1,\"x\"y,3\n"      // text after a closing quote
        "4,5\xff,6\n"       // not UTF-8 in the second cell
        "7;8;9\n"           // the other separator
        "10,11,\"open\n");  // a quote that never closes
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[1].problem, CsvRowProblem::BadQuoting);
    EXPECT_EQ(table.rows[1].problemCell, 1u);
    EXPECT_EQ(table.rows[2].problem, CsvRowProblem::InvalidUtf8);
    EXPECT_EQ(table.rows[2].problemCell, 1u);
    EXPECT_EQ(table.rows[2].line, 3);
    EXPECT_EQ(table.rows[3].problem, CsvRowProblem::None);
    EXPECT_EQ(table.rows[3].cells.size(), 1u);
    // A row written with the other separator is not an error. It reads as one cell, and its two
    // semicolons are counted.
    EXPECT_EQ(table.rows[3].otherSeparators, 2u);
    EXPECT_EQ(table.rows[4].problem, CsvRowProblem::BadQuoting);
    EXPECT_EQ(table.rows[4].problemCell, 2u);
    EXPECT_EQ(table.rows[4].line, 5);
}

TEST(CsvReader, WrittenLinesReadBackToTheSameCells) {
    const Cells cells{"plain",        "",         "with,comma", "with \"quote\"",
                      "two\r\nlines", " padded ", "信道"};
    for (const char sep : {',', ';'}) {
        const std::string line = csvLine(cells, sep);
        EXPECT_TRUE(line.ends_with("\r\n"));
        const CsvTable table = readCsv(std::string(kUtf8Bom) + line + line);
        ASSERT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(table.separator, sep);
        EXPECT_EQ(table.rows[1].cells, cells);
        EXPECT_EQ(table.rows[1].line, 3);  // the first row spans two lines
    }
    // Only the separator in use forces quoting, so b;c stays bare when commas separate.
    EXPECT_EQ(csvLine(Cells{"a", "b;c"}, ','), "a,b;c\r\n");
}

TEST(Utf8, RejectsWhatIsNotStrictUtf8) {
    EXPECT_TRUE(isValidUtf8("abc 信道 \xF0\x9F\x93\xBB"));
    // The result is the byte offset where the first bad sequence starts.
    EXPECT_EQ(firstInvalidUtf8("ab\xC0\x80"), 2u);        // overlong
    EXPECT_EQ(firstInvalidUtf8("\xED\xA0\x80"), 0u);      // surrogate
    EXPECT_EQ(firstInvalidUtf8("a\xE4\xBF"), 1u);         // cut short
    EXPECT_EQ(firstInvalidUtf8("\xF4\x90\x80\x80"), 0u);  // above U+10FFFF
    EXPECT_EQ(decodeUtf8("A\xC3\xA9"), std::u32string(U"A\u00e9"));
    EXPECT_FALSE(decodeUtf8("\x80"));
}

TEST(Utf8, EncodesEveryCodePointAndReadsItBack) {
    std::string out;
    for (const char32_t cp : {U'A', U'\u00e9', U'\u4fe1', U'\U0001F4FB'}) appendUtf8(out, cp);
    EXPECT_EQ(out, "A\xC3\xA9\xE4\xBF\xA1\xF0\x9F\x93\xBB");
    EXPECT_EQ(decodeUtf8(out), std::u32string(U"A\u00e9\u4fe1\U0001F4FB"));
    out.clear();
    // Code points that UTF-8 cannot encode, a surrogate and one past U+10FFFF, are each written as
    // the three bytes of U+FFFD.
    appendUtf8(out, 0xD800);
    appendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
    // Each Latin-1 byte becomes one code point, and the embedded NUL survives because the lengths
    // are given explicitly.
    EXPECT_EQ(latin1ToUtf8(std::string("a\0\xe9\xff", 4)), std::string("a\0\xC3\xA9\xC3\xBF", 6));
}

}  // namespace
}  // namespace hb
