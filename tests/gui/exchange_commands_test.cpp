// File > Export Channels (CSV), Import Channels (CSV) and Compare With, driven through the main
// window's menu with the dialogs replaced.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "data/document.h"
#include "data/record_layout.h"
#include "editors/channel_table_model.h"
#include "editors/channel_table_window.h"
#include "gui/shell_fixture.h"
#include "shell/exchange_commands.h"

namespace hb {
namespace {

using shell_testing::ShellFixture;

// One showList call as the fake saw it, kept so a test can check the title, column headers, rows
// and the text shown when there are no rows.
struct ShownList {
    QString title;
    QStringList headers;
    std::vector<QStringList> rows;
    QString emptyText;
};

// Stands in for the file choosers and questions of the exchange commands: paths and answers are
// set by the test, and every question and list shown is recorded.
class FakeExchangeDialogs : public ExchangeDialogs {
  public:
    std::optional<std::string> readPath;
    std::optional<std::pair<std::string, CsvLayout>> writeTarget;
    std::deque<Answer> answers;
    std::vector<std::string> questions;
    // Not owned: each showList call appends to the test fixture's vector.
    std::vector<ShownList>* lists;

    explicit FakeExchangeDialogs(std::vector<ShownList>* shown) : lists(shown) {}
    std::optional<std::string> chooseCsvToRead() override { return readPath; }
    std::optional<std::pair<std::string, CsvLayout>> chooseCsvToWrite() override {
        return writeTarget;
    }
    // Answers are used in the order queued; once the queue is empty each question gets No, the
    // default answer.
    Answer askDefaultNo(std::string_view text, Buttons) override {
        questions.emplace_back(text);
        if (answers.empty()) return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void showList(const QString& title, const QStringList& headers,
                  const std::vector<QStringList>& rows, const QString& emptyText) override {
        lists->push_back({title, headers, rows, emptyText});
    }
};

class ExchangeWindowTest : public ::testing::Test {
  protected:
    // The fake goes to the window's exchange commands as a unique_ptr; the raw pointer kept here
    // lets tests set paths and answers after ownership has moved.
    explicit ExchangeWindowTest(Lang lang = Lang::English) : f(lang) {
        f.open();
        auto fake = std::make_unique<FakeExchangeDialogs>(&lists);
        dialogs = fake.get();
        f.window->exchange().setDialogs(std::move(fake));
    }
    ChannelTableWindow* table() {
        return qobject_cast<ChannelTableWindow*>(f.window->childWindow(child::kChannelTable));
    }
    QString cell(int row, int col) {
        return table()->tableModel()->cell(row, col).data().toString();
    }

    ShellFixture f;
    std::vector<ShownList> lists;
    FakeExchangeDialogs* dialogs = nullptr;
};

// Each test file is this header with CRLF-ended data rows appended.
const std::string kHeader =
    "Group,Channel,RX,TX,Busy,Echo,HiCut,+10KHz,NB/ANL,RB,Scan,Decode,Encode\r\n";

TEST_F(ExchangeWindowTest, TheFileMenuEntriesAreInTheInterfaceLanguage) {
    EXPECT_EQ(f.window->menuItem(QStringLiteral("mnuFileImportCsv"))->text(),
              QStringLiteral("Import Channels (CSV)..."));
    f.app.language.current = Lang::Chinese;
    f.window->applyLanguageChange();
    EXPECT_EQ(f.window->menuItem(QStringLiteral("mnuFileExportCsv"))->text(),
              QStringLiteral("导出信道(CSV)..."));
    EXPECT_EQ(f.window->menuItem(QStringLiteral("mnuFileCompare"))->text(),
              QStringLiteral("与文件比较..."));
}

TEST_F(ExchangeWindowTest, ABadFileLeavesTheDocumentUnchangedAndNotMarkedChanged) {
    f.dir.write("bad.csv", kHeader + "A,2,28.5,,,,,,,,,,\r\nA,3,30.5,,,,,,,,,88.6,\r\n");
    dialogs->readPath = f.dir.file("bad.csv");
    const RadioData before = f.app.doc.CurData;
    // No answers are queued, so both questions get No: a merge, and then not leaving the bad row
    // out.
    f.trigger("mnuFileImportCsv");  // merge; then No to leaving the bad row out

    EXPECT_EQ(f.app.doc.CurData, before);
    EXPECT_FALSE(hasUnsavedChanges(f.app.doc));
    EXPECT_EQ(cell(2, ColRx), QString());
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].title, QStringLiteral("Import Channels (CSV)"));
    EXPECT_EQ(lists[0].headers, (QStringList{QStringLiteral("Line"), QStringLiteral("Column"),
                                             QStringLiteral("Reason")}));
    ASSERT_EQ(lists[0].rows.size(), 2u);
    EXPECT_EQ(lists[0].rows[0],
              (QStringList{QStringLiteral("3"), QStringLiteral("RX"),
                           QStringLiteral("30.5 MHz is outside the band 28.000000 - 29.700000 "
                                          "MHz.")}));
    EXPECT_EQ(lists[0].rows[1][1], QStringLiteral("Decode"));
    EXPECT_EQ(dialogs->questions.back(),
              "Rows with problems: 1. Leave them out and import the other rows (1)?");
    // Declining leaves no message from the main prompter, only the fake's list and question.
    EXPECT_TRUE(f.prompter.shown.empty());

    // A file with no good row at all says so, and changes nothing either.
    f.dir.write("worse.csv", kHeader + "A,3,30.5,,,,,,,,,,\r\n");
    dialogs->readPath = f.dir.file("worse.csv");
    // With no good row to import there is no question; a single message says nothing was imported.
    f.trigger("mnuFileImportCsv");
    EXPECT_EQ(f.app.doc.CurData, before);
    EXPECT_EQ(f.prompter.texts(),
              std::vector<std::string>{"Rows with problems: 1. Nothing was imported."});

    // Nor does a file that is not there.
    dialogs->readPath = f.dir.file("missing.csv");
    f.trigger("mnuFileImportCsv");
    EXPECT_EQ(f.app.doc.CurData, before);
    EXPECT_EQ(f.prompter.texts().back(), "file error.");
}

TEST_F(ExchangeWindowTest, AnImportCountsAsAChangeAndTheTableShowsItAtOnce) {
    // The user is typing into an RX cell when the import comes.
    ChannelTableWindow* t = table();
    ASSERT_NE(t, nullptr);
    // An RX cell editor is left open with "28.2" not yet committed, to see how the import treats
    // an edit in progress.
    t->grid()->setCurrentIndex(t->tableModel()->cell(1, ColRx));
    t->model().EnterGridEdit();
    t->textEditor()->setText(QStringLiteral("28.2"));

    f.dir.write("in.csv", kHeader +
                              "A,1,28.3,,,,,,,,,,\r\nA,4,28.4,,,,,,,,Del,88.5,\r\n"
                              "A,5,99,,,,,,,,,,\r\n");
    dialogs->readPath = f.dir.file("in.csv");
    // No answers the first question, which gives a merge; Yes then leaves the bad row out.
    dialogs->answers = {Answer::No, Answer::Yes};  // merge; leave the bad row out
    f.trigger("mnuFileImportCsv");

    EXPECT_TRUE(hasUnsavedChanges(f.app.doc));
    // The import replaced the value in the open editor, and the editor is hidden; row 5, whose RX
    // of 99 was rejected, stays empty.
    EXPECT_EQ(cell(1, ColRx), QStringLiteral("28.300000"));  // the file's, not the typed one
    EXPECT_EQ(cell(4, ColRx), QStringLiteral("28.400000"));
    EXPECT_EQ(cell(4, ColScan), QStringLiteral("Del"));
    EXPECT_EQ(cell(4, ColDecode), QStringLiteral("88.5"));
    EXPECT_EQ(cell(5, ColRx), QString());
    EXPECT_TRUE(t->textEditor()->isHidden());
    EXPECT_EQ(t->emergencySelector(0)->count(), 2);
    // Only the two good rows, 1 and 4, are counted.
    EXPECT_EQ(f.prompter.texts(), std::vector<std::string>{"Channels imported: 2."});

    // The import is one step: undone, the table shows the channels as they were, with the
    // typed value, stored as a step of its own before the import; undone too, nothing is unsaved.
    const QString undo = f.window->menuItem(QStringLiteral("mnuEditUndo"))->text();
    EXPECT_TRUE(undo.startsWith(QStringLiteral("&Undo Import"))) << undo.toStdString();
    // The first undo takes back the import, showing the typed 28.2 that was committed as a step of
    // its own just before it.
    f.window->undo();
    shell_testing::settle();
    EXPECT_EQ(cell(4, ColRx), QString());
    EXPECT_EQ(cell(1, ColRx), QStringLiteral("28.200000"));
    // The second undo takes back the typed value and reaches the state of the opened file.
    f.window->undo();
    shell_testing::settle();
    EXPECT_FALSE(hasUnsavedChanges(f.app.doc));
    // Both redos are needed to reach the import again.
    f.window->redo();
    f.window->redo();
    shell_testing::settle();
    EXPECT_EQ(cell(4, ColRx), QStringLiteral("28.400000"));
    EXPECT_TRUE(hasUnsavedChanges(f.app.doc));
}

TEST_F(ExchangeWindowTest, CompareListsTheDifferencesWithTheFile) {
    const std::string saved = f.dir.file("saved.dat");
    // A copy of the document is packed and stamped with kSoftVer, so a file written from it
    // compares as having no differences.
    RadioData onDisk = f.app.doc.CurData;
    packModelBlock(onDisk, f.app.id);
    onDisk.Version.set(kSoftVer);
    f.dir.write("saved.dat", encodeRecord(onDisk));

    f.prompter.openPaths = {saved};
    f.trigger("mnuFileCompare");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].rows.empty());
    EXPECT_EQ(lists[0].emptyText, QStringLiteral("No differences."));

    // Changing one channel's Scan field gives exactly one difference, named by its field path and
    // shown with the document's value and then the file's.
    f.app.doc.CurData.Ch[0][0].Scan = 0;
    f.prompter.openPaths = {saved};
    f.trigger("mnuFileCompare");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[1].headers,
              (QStringList{QStringLiteral("Field"), QStringLiteral("This document"),
                           QStringLiteral("saved.dat")}));
    EXPECT_EQ(lists[1].rows,
              (std::vector<QStringList>{{QStringLiteral("Ch[A][1].Scan"), QStringLiteral("Del"),
                                         QStringLiteral("Add")}}));
}

TEST_F(ExchangeWindowTest, ExportWritesTheChosenLayout) {
    // The Chirp layout is written without a byte-order mark, so the file begins straight with its
    // header.
    dialogs->writeTarget = std::make_pair(f.dir.file("out.csv"), CsvLayout::Chirp);
    f.trigger("mnuFileExportCsv");
    // CHIRP's layout as CHIRP writes it: no byte-order mark.
    EXPECT_TRUE(f.dir.read("out.csv").starts_with("Location,Name,Frequency,"));
    // A path inside a folder that does not exist fails to write, and the user is told with a
    // single message.
    dialogs->writeTarget = std::make_pair(f.dir.file("no/such/folder/out.csv"), CsvLayout::Native);
    f.trigger("mnuFileExportCsv");
    EXPECT_EQ(f.prompter.texts(), std::vector<std::string>{"file error."});
}

// An export aimed at the document's own file or at an open trace output is refused before anything
// is written.
TEST_F(ExchangeWindowTest, ExportNeverReplacesTheDocumentsFileOrTheTrace) {
    f.dir.write("club.dat", "record bytes");
    f.dir.write("trace.txt", "trace lines");
    f.app.doc.CurFileName = f.dir.file("club.dat");
    f.app.openOutputs = {f.dir.file("trace.txt")};
    const struct {
        std::string chosen, other, kind;
    } cases[] = {
        {f.dir.file("./club.dat"), f.dir.file("club.dat"), "input"},
        {f.dir.file("trace.txt"), f.dir.file("trace.txt"), "output"},
    };
    for (const auto& c : cases) {
        f.prompter.shown.clear();
        dialogs->writeTarget = std::make_pair(c.chosen, CsvLayout::Native);
        f.trigger("mnuFileExportCsv");
        ASSERT_EQ(f.prompter.shown.size(), 1u) << c.chosen;
        EXPECT_EQ(f.prompter.shown[0].text, "\"" + c.chosen + "\" is the same file as the " +
                                                c.kind + " \"" + c.other + "\"" +
                                                (c.kind == "input" ? " and would replace it" : "") +
                                                "; nothing was written.");
    }
    // Neither file was touched by the refused exports.
    EXPECT_EQ(f.dir.read("club.dat"), "record bytes");
    EXPECT_EQ(f.dir.read("trace.txt"), "trace lines");
}

}  // namespace
}  // namespace hb
