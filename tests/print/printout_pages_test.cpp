// PDF files of printouts, read back as a reader sees them (pdftotext).
#include "print/printout_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/channel_edit.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using testing::pdfPages;
using testing::squeezedLines;
using testing::TempDir;

void ensureGuiApp() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tests_print";
    static char* argv[] = {name, nullptr};
    // Never destroyed, like the application of the window tests.
    static auto* app = new QGuiApplication(argc, argv);
    (void)app;
}

// A printed table row as one line of text: its non-empty cells separated by single spaces.
std::string rowLine(const std::vector<std::string>& cells) {
    std::string line;
    for (const std::string& cell : cells) {
        if (cell.empty()) continue;
        if (!line.empty()) line += ' ';
        line += cell;
    }
    return line;
}

// Finds each expected line after the previous one; reports the first that is missing.
void expectLinesInOrder(const std::vector<std::string>& lines,
                        const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& want : expected) {
        std::size_t k = at;
        while (k < lines.size() && lines[k] != want) ++k;
        ASSERT_LT(k, lines.size()) << "missing or out of order: \"" << want << "\"";
        at = k + 1;
    }
}

std::vector<std::string> allLines(const std::vector<std::string>& pages) {
    std::vector<std::string> lines;
    for (const std::string& page : pages) {
        const auto pageLines = squeezedLines(page);
        lines.insert(lines.end(), pageLines.begin(), pageLines.end());
    }
    return lines;
}

// Every page as pdftoppm (poppler-utils) draws it, in shades of grey at `dpi` dots per inch.
std::vector<QImage> pageImages(const std::string& pdf, const TempDir& dir, int dpi) {
    const QString stem = QString::fromStdString(dir.file("page"));
    std::vector<QImage> pages;
    if (!testing::popplerOutput(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-gray"), QStringLiteral("-r"),
                                 QString::number(dpi), QString::fromStdString(pdf), stem}))
        return pages;
    QStringList names = QDir(QString::fromStdString(dir.path().string()))
                            .entryList({QStringLiteral("page-*.pgm")}, QDir::Files);
    // The page numbers have as many digits as the last one.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const QString& name : names)
        pages.emplace_back(QString::fromStdString(dir.file(name.toStdString())));
    return pages;
}

bool isDark(const QImage& page, int x, int y) {
    return qGray(page.pixel(x, y)) < 128;
}

// The lowest row of pixels that a table rule crosses from margin to margin, or -1.
int lowestRule(const QImage& page) {
    for (int y = page.height() - 1; y >= 0; --y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x) dark += isDark(page, x, y) ? 1 : 0;
        if (dark * 2 > page.width()) return y;
    }
    return -1;
}

// How far a table's left rule goes on below a rule: the dark pixels straight under its left end,
// in the `depth` rows below it.
int ruleBelow(const QImage& page, int ruleY, int depth) {
    int left = 0;
    while (left < page.width() && !isDark(page, left, ruleY)) ++left;
    int most = 0;
    for (int x = left; x < std::min(left + 3, page.width()); ++x) {
        int dark = 0;
        for (int y = ruleY + 2; y <= std::min(ruleY + 1 + depth, page.height() - 1); ++y)
            dark += isDark(page, x, y) ? 1 : 0;
        most = std::max(most, dark);
    }
    return most;
}

class PrintoutPdfTest : public ::testing::Test {
  protected:
    PrintoutPdfTest() : record(builtInRecord(id, {2024, 1, 31})) {
        ensureGuiApp();
        record.Opt[SingleChgData] = 1;
        for (const int n : {12, 7, 33}) appendChannel(record, 2, n, "29.125000");
        ChInfo& seven = record.slot(2, record.findSlot(2, 7));
        seven.TxFre.set("29135000");
        seven.DecType = 2;
        seven.DecDqt = 104;  // D754N
        seven.Busy = 1;
        record.MsgLine1.setWithNul("CALL 555-0100");
        record.MsgLine2.setWithNul("SHOP OPEN 9-17");
        info = defaultRadioInfo(id, {2024, 1, 31});
        info.RiSerialNo = "SN0042";
        info.RiDealerCode = "D-17";
        info.RiSeller = "张伟";
        info.RiRepairNote = "replaced the final stage";
    }

    Printout printout(const PrintChoice& choice, Lang lang) const {
        return buildPrintout({record, id, &info, "/data/customer 12.dat", {2025, 6, 30}, lang},
                             choice);
    }
    std::vector<std::string> pdf(const Printout& p, PaperSize paper = PaperSize::A4) {
        const std::string path = dir.file("out.pdf");
        EXPECT_TRUE(savePrintoutPdf(p, paper, path));
        const auto pages = pdfPages(path);
        EXPECT_FALSE(pages.empty()) << "pdftotext (poppler-utils) could not read " << path;
        return pages;
    }

    TempDir dir;
    ModelIdentity id;
    RadioData record;
    RadioInfo info;
};

TEST_F(PrintoutPdfTest, EveryItemReadsBackFromThePdfInBothLanguages) {
    PrintChoice choice;
    selectAll(choice, true);
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        SCOPED_TRACE(lang == Lang::English ? "English" : "Chinese");
        const Printout p = printout(choice, lang);
        ASSERT_EQ(p.tables.size(), 10u);  // six groups, options, local, radio info, dealer
        const std::vector<std::string> pages = pdf(p);
        const std::vector<std::string> lines = allLines(pages);

        std::vector<std::string> expected{
            p.title,
            rowLine({p.facts[0].label, p.facts[0].value, p.facts[1].label, p.facts[1].value}),
            rowLine({p.facts[2].label, p.facts[2].value, p.facts[3].label, p.facts[3].value})};
        for (const PrintTable& t : p.tables) {
            expected.push_back(t.title);
            expected.insert(expected.end(), t.notes.begin(), t.notes.end());
            for (const auto& row : t.rows) expected.push_back(rowLine(row));
        }
        expectLinesInOrder(lines, expected);

        // "n / N" at the foot of every page (the CJK font's spaces do not read back).
        const int n = static_cast<int>(pages.size());
        for (int k = 1; k <= n; ++k) {
            std::string page = pages[k - 1];
            std::erase(page, ' ');
            EXPECT_NE(page.find(std::to_string(k) + "/" + std::to_string(n) + "\n"),
                      std::string::npos)
                << "page " << k;
        }
    }
}

TEST_F(PrintoutPdfTest, ChannelRowsAndSpecialValuesArePrintedAsTheGridShowsThem) {
    PrintChoice choice;
    clearAll(choice);
    choice.channels = true;
    choice.group = 2;
    const std::vector<std::string> lines = allLines(pdf(printout(choice, Lang::English)));
    expectLinesInOrder(lines, {
                                  "Channel Information Group C",
                                  "Emergency Channel C: 1",
                                  "7 29.125000 29.135000 Enable Enable Disable Disable Disable "
                                  "Disable Add D754N Off",
                                  "12 29.125000 29.125000 Disable Enable Disable Disable "
                                  "Disable Disable Add Off Off",
                                  "33 29.125000 29.125000 Disable Enable Disable Disable "
                                  "Disable Disable Add Off Off",
                              });
}

TEST_F(PrintoutPdfTest, TableLongerThanAPageContinuesWithItsHeaderRepeated) {
    for (int n = 2; n <= 60; ++n) appendChannel(record, 0, n, "28.500000");
    PrintChoice choice;
    clearAll(choice);
    choice.channels = true;
    choice.group = 0;
    const std::vector<std::string> pages = pdf(printout(choice, Lang::English));
    ASSERT_GE(pages.size(), 2u);

    std::vector<int> printedRows;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const auto lines = squeezedLines(pages[k]);
        // The header opens every page the table is on, before the page's first channel.
        const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("CH RX TX BUSY ECHO HI-CUT +10KHz NB/ RB Scan CTCSS/ CTCSS/", 0) == 0;
        });
        ASSERT_NE(header, lines.end());
        for (auto it = header; it != lines.end(); ++it) {
            const auto space = it->find(' ');
            if (space == std::string::npos) continue;
            const std::string first = it->substr(0, space);
            if (first.find_first_not_of("0123456789") == std::string::npos &&
                it->find("28.") != std::string::npos)
                printedRows.push_back(std::stoi(first));
        }
    }
    std::vector<int> all;
    for (int n = 1; n <= 60; ++n) all.push_back(n);
    EXPECT_EQ(printedRows, all);  // every channel once, in order, across the pages
}

TEST_F(PrintoutPdfTest, EachPageEndsItsTablesWithTheirBottomRule) {
    // At a page break the layout of a text document stretches the row before the break down to
    // the page's foot and cuts off its bottom rule, or lets the last row's rule run over the foot.
    constexpr int kDpi = 100;
    constexpr int kTwelvePoints = kDpi / 6;
    PrintChoice choice;
    selectAll(choice, true);
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        SCOPED_TRACE(lang == Lang::English ? "English" : "Chinese");
        const std::string path = dir.file(lang == Lang::English ? "en.pdf" : "zh.pdf");
        ASSERT_TRUE(savePrintoutPdf(printout(choice, lang), PaperSize::A4, path));
        TempDir images;
        const std::vector<QImage> pages = pageImages(path, images, kDpi);
        ASSERT_GE(pages.size(), 2u) << "pdftoppm (poppler-utils) could not draw " << path;
        for (std::size_t k = 0; k < pages.size(); ++k) {
            SCOPED_TRACE("page " + std::to_string(k + 1));
            const int rule = lowestRule(pages[k]);
            ASSERT_GE(rule, 0);
            // Below the last rule of a page nothing of a table goes on.
            EXPECT_LT(ruleBelow(pages[k], rule, kTwelvePoints), kTwelvePoints / 2);
        }
    }
}

TEST_F(PrintoutPdfTest, PagesAreA4OrLetterPortrait) {
    PrintChoice choice;
    clearAll(choice);
    choice.local = true;
    const Printout p = printout(choice, Lang::English);
    const std::string path = dir.file("size.pdf");
    ASSERT_TRUE(savePrintoutPdf(p, PaperSize::A4, path));
    EXPECT_NE(testing::pdfPageSize(path).find("(A4)"), std::string::npos)
        << testing::pdfPageSize(path);
    ASSERT_TRUE(savePrintoutPdf(p, PaperSize::Letter, path));
    EXPECT_NE(testing::pdfPageSize(path).find("(letter)"), std::string::npos)
        << testing::pdfPageSize(path);
}

TEST_F(PrintoutPdfTest, AFailedSaveLeavesNothingBehindAndKeepsWhatWasThere) {
    PrintChoice choice;
    const Printout p = printout(choice, Lang::English);
    EXPECT_FALSE(savePrintoutPdf(p, PaperSize::A4, dir.file("no such folder/out.pdf")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("no such folder")));

    std::filesystem::create_directories(dir.file("taken"));
    dir.write("taken/keep.txt", "kept");
    EXPECT_FALSE(savePrintoutPdf(p, PaperSize::A4, dir.file("taken")));
    EXPECT_EQ(dir.read("taken/keep.txt"), "kept");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1u);  // no temporary file left either
}

}  // namespace
}  // namespace hb
