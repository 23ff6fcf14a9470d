// The print window: its choice, its messages, the PDF it saves and the preview, and how the
// main window opens it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "data/channel_edit.h"
#include "gui/shell_fixture.h"
#include "lang/main_texts.h"
#include "lang/print_texts.h"
#include "shell/print_window.h"
#include "support/pdf_text.h"

namespace hb {
namespace {

using shell_testing::ensureQtApp;
using shell_testing::FixedClock;
using shell_testing::onNextModal;
using shell_testing::ShellFixture;

class PrintWindowTest : public ::testing::Test {
  protected:
    // The record is built for the clock's day. One channel, 9, is added to group index 2, which
    // the PDF test selects as group C.
    PrintWindowTest() {
        ensureQtApp();
        app.doc.CurData = builtInRecord(app.id, clock.today());
        appendChannel(app.doc.CurData, 2, 9, "29.250000");
        // The proposed PDF name is derived from this file, customer.dat becoming customer.pdf.
        app.doc.CurFileName = dir.file("customer.dat");
        app.radioInfo = defaultRadioInfo(app.id, clock.today());
        app.radioInfo.RiSerialNo = "SN-PRINTED";
    }

    // Every window gets a path chooser that records the name the window proposes and answers with
    // pdfPath. A pdfPath of nullopt plays the user cancelling the chooser.
    std::unique_ptr<PrintWindow> open() {
        auto w = std::make_unique<PrintWindow>(app, prompter, clock);
        w->setPdfPathChooser([this](const std::string& proposed) {
            proposals.push_back(proposed);
            return pdfPath;
        });
        return w;
    }
    // What refuses a printout onto the data file itself.
    static std::string refusedOver(const std::string& dataFile) {
        // The expected refusal when the chosen output is the data file; both quoted paths are the
        // same.
        return "\"" + dataFile + "\" is the same file as the input \"" + dataFile +
               "\" and would replace it; nothing was written.";
    }
    // Buttons are found by object name. A failed ASSERT here returns only from this helper, not
    // from the test.
    static void click(PrintWindow& w, const char* button) {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // One flag per item box, in Item order. The tests read the fourth flag as the
    // radio-information box.
    static std::vector<bool> ticks(const PrintWindow& w) {
        std::vector<bool> out;
        for (int i = 0; i < PrintWindow::kItems; ++i)
            out.push_back(w.itemBox(static_cast<PrintWindow::Item>(i))->isChecked());
        return out;
    }
    // The PDF's lines with single spaces between the cells of a row.
    std::string pdfText() const {
        std::string text;
        // Pages are extracted in order, and squeezedLines collapses the gaps between cells to
        // single spaces.
        for (const std::string& page : testing::pdfPages(*pdfPath))
            for (const std::string& line : testing::squeezedLines(page)) text += line + "\n";
        return text;
    }

    testing::TempDir dir;
    AppState app;
    testing::ScriptedPrompter prompter;
    FixedClock clock;
    // What the chooser answers; a test changes it before clicking to steer the next save.
    std::optional<std::string> pdfPath = dir.file("out.pdf");
    std::vector<std::string> proposals;
};

TEST_F(PrintWindowTest, RadioInformationIsOfferedOnlyOnceItWasRead) {
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "read" : "not read");
        app.radioInfoRead = read;
        // Reset each round, so ticks from the previous round don't carry over.
        app.printChoice = PrintChoice{};
        const auto w = open();
        QCheckBox* radio = w->itemBox(PrintWindow::RadioInfo);
        EXPECT_EQ(radio->isEnabled(), read);
        // isVisibleTo instead of isVisible, because the window is never shown.
        EXPECT_EQ(w->radioInfoNote()->isVisibleTo(w.get()), !read);
        EXPECT_EQ(w->radioInfoNote()->text().toStdString(), print::RadioInfoNotRead.en);
        click(*w, "CommandSelAll");
        // Select-all leaves the radio-information box unticked while it is disabled.
        EXPECT_EQ(ticks(*w), (std::vector<bool>{true, true, true, read}));
        click(*w, "CommandClrAll");
        EXPECT_EQ(ticks(*w), (std::vector<bool>(4, false)));
    }
}

TEST_F(PrintWindowTest, ProblemsWithTheChoiceAreToldAndNothingIsSaved) {
    const struct {
        const char* what;
        bool clearAll;
        const char* start;
        const char* end;
        Lang lang;
        std::string message;
    } cases[] = {
        {"nothing ticked", true, "1", "60", Lang::English, "Please select printing items."},
        {"nothing ticked, Chinese", true, "1", "60", Lang::Chinese, "请选择打印项目。"},
        {"start 0", false, "0", "60", Lang::English, std::string(print::RangeOutside.en)},
        {"end not a number", false, "1", "x", Lang::English, std::string(print::RangeOutside.en)},
        {"reversed", false, "30", "2", Lang::Chinese, std::string(print::RangeReversed.zh)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, so each case sees only its own message.
        prompter.shown.clear();
        app.language.current = c.lang;
        const auto w = open();
        if (c.clearAll) click(*w, "CommandClrAll");
        w->rangeStart()->setText(QString::fromLatin1(c.start));
        w->rangeEnd()->setText(QString::fromLatin1(c.end));
        // Each bad choice must give exactly one warning, with no path proposal and no file.
        click(*w, "CommandPdf");
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, c.message);
        EXPECT_EQ(prompter.shown[0].icon, Icon::Warning);
        EXPECT_TRUE(proposals.empty());
        EXPECT_FALSE(std::filesystem::exists(*pdfPath));
        // The choice in the app state stays at its default, so a rejected choice doesn't come back
        // next time.
        EXPECT_EQ(app.printChoice, PrintChoice{});  // only a printable choice is kept
    }
}

TEST_F(PrintWindowTest, SaveAsPdfWritesTheChoiceAndKeepsItForNextTime) {
    app.radioInfoRead = true;
    auto w = open();
    click(*w, "CommandSelAll");
    w->itemBox(PrintWindow::Options)->setChecked(false);
    // Index 2 of the group list is C.
    w->groupList()->setCurrentIndex(2);  // C
    // Spaces around the numbers are accepted; the reopened window shows them trimmed, as "5" and
    // "9".
    w->rangeStart()->setText(" 5");
    w->rangeEnd()->setText("9 ");
    // The chooser answers without a suffix. The window appends ".pdf", so the file is read back at
    // that name below.
    pdfPath = dir.file("for the customer");  // the suffix is added
    click(*w, "CommandPdf");
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
    // The window proposes the data file's name with .pdf in place of .dat.
    EXPECT_EQ(proposals, std::vector<std::string>{dir.file("customer.pdf")});

    pdfPath = dir.file("for the customer.pdf");
    const std::string text = pdfText();
    // The expected lines cover the header, channel 9 of group C, the local information with the
    // serial number, and the dealer section.
    for (const char* line : {"File Name customer.dat Date Printed 2024-05-17",
                             "Channel Information Group C", "9 29.250000 29.250000 Add Off Off",
                             "Local Information", "Serial Number SN-PRINTED", "Dealer Information"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Options were unticked and only group C was chosen, so neither the options nor group A are
    // printed.
    EXPECT_EQ(text.find("Option Features"), std::string::npos);
    EXPECT_EQ(text.find("Channel Information Group A"), std::string::npos);

    PrintChoice kept;
    kept.options = false;
    kept.radioInfo = true;
    kept.group = 2;
    kept.first = 5;
    kept.last = 9;
    EXPECT_EQ(app.printChoice, kept);
    // A new window reads the kept choice back into its boxes, list and range fields.
    w.reset();
    w = open();
    EXPECT_EQ(ticks(*w), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(w->groupList()->currentText(), "C");
    EXPECT_EQ(w->rangeStart()->text(), "5");
    EXPECT_EQ(w->rangeEnd()->text(), "9");
}

TEST_F(PrintWindowTest, AFailedSaveSaysSoAndCancellingSavesNothing) {
    const auto w = open();
    // A cancelled chooser is silent: no message and nothing written.
    pdfPath = std::nullopt;
    click(*w, "CommandPdf");
    EXPECT_TRUE(prompter.shown.empty());

    // A folder that doesn't exist makes the write fail with "file error.", and the folder is not
    // created.
    pdfPath = dir.file("no such folder/out.pdf");
    click(*w, "CommandPdf");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "file error.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("no such folder")));

    // A data file is never replaced by a printout, even one named like a PDF file.
    prompter.shown.clear();
    // Here the data file itself is named like a PDF, and the chooser returns exactly its path.
    app.doc.CurFileName = dir.file("odd.pdf");
    dir.write("odd.pdf", "record bytes");
    pdfPath = app.doc.CurFileName;
    click(*w, "CommandPdf");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, refusedOver(app.doc.CurFileName));
    // The refusal leaves the data file's bytes as they were.
    EXPECT_EQ(dir.read("odd.pdf"), "record bytes");
}

TEST_F(PrintWindowTest, PrintingToAFileNeverReplacesTheDataFile) {
    dir.write("customer.dat", "record bytes");
    const auto w = open();
    bool toFile = false;
    // onNextModal runs the handler when the next QPrintDialog opens modally.
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        // The dialog's own printer for files, named after the data file.
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
            toFile = true;
            name->setText(QString::fromStdString(app.doc.CurFileName));
        }
        // Its question whether to replace the existing file is answered Yes.
        onNextModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        dialog.accept();
    });
    // Command1 is the print button; the refusal must come even though the dialog's own question
    // was answered Yes.
    click(*w, "Command1");
    if (!toFile) GTEST_SKIP() << "the print dialog offers no file to print to";
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, refusedOver(app.doc.CurFileName));
    EXPECT_EQ(dir.read("customer.dat"), "record bytes");
}

TEST_F(PrintWindowTest, PreviewShowsThePagesOfTheChoice) {
    const auto w = open();
    int pages = 0;
    onNextModal<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        // The handler counts the pages the preview holds, then closes it.
        if (auto* view = preview.findChild<QPrintPreviewWidget*>()) pages = view->pageCount();
        preview.reject();
    });
    click(*w, "CommandPreview");
    EXPECT_GE(pages, 2);  // six groups, the options and the local information
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PrintWindowTest, TextsFollowTheLanguage) {
    app.language.current = Lang::Chinese;
    const auto w = open();
    EXPECT_EQ(w->windowTitle().toStdString(), "打印");
    EXPECT_EQ(w->itemBox(PrintWindow::Channels)->text().toStdString(), "信道信息组");
    EXPECT_EQ(w->findChild<QPushButton*>("CommandSelAll")->text().toStdString(), "全选(&A)");
    EXPECT_EQ(w->findChild<QLabel*>("Label1")->text().toStdString(), "开始 -- 结束");
    // Index 6 follows the six groups and is the entry for all of them.
    EXPECT_EQ(w->groupList()->itemText(6).toStdString(), "全部");
}

TEST(MainWindowPrint, ToolbarButtonFiveOpensThePrintWindowAndTheMenuItemStaysUnavailable) {
    ShellFixture f;
    MainWindow& w = f.open();
    // The menu item stays disabled while the toolbar button opens the window.
    EXPECT_FALSE(w.menuItem("mnuFilePrint")->isEnabled());
    QAction* button = w.toolbarButton(toolbar::kPrint);
    ASSERT_TRUE(button->isEnabled());
    QString opened;
    bool modal = false;
    // The handler records the window's name and modality, then rejects it so the trigger returns.
    onNextModal<PrintWindow>([&](PrintWindow& window) {
        opened = window.objectName();
        modal = window.isModal();
        window.reject();
    });
    button->trigger();
    // The window opened is the one with object name FrmPrintList.
    EXPECT_EQ(opened, "FrmPrintList");
    EXPECT_TRUE(modal);
}

}  // namespace
}  // namespace hb
