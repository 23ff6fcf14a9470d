/*
 * Tests the main window through ShellFixture, which opens it with a scripted prompter, a temporary
 * folder and a fake radio that records the commands it receives. The tests cover the menus,
 * toolbar, tree, pane and status bar, the tiled background, the file New, Open and Save commands
 * with their captions and prompts, exit with its prompt and stored geometry, and switching
 * language. Each test drives the window the way a user would: it triggers actions by object name,
 * emits the tree's itemClicked, or queues prompter answers. It then reads back captions, child
 * windows, prompter texts and files. Every test builds its own fixture, so no state passes between
 * them.
 */
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <map>

#include "data/profile_file.h"
#include "gui/shell_fixture.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "shell/language_dialog.h"

namespace hb {
namespace {

using shell_testing::settle;
using shell_testing::ShellFixture;

// The caption of a freshly opened window. Tests compare against it to show that a refused or
// cancelled command left the caption alone.
const std::string kStartCaption = "MV_3800ZETA[28.000000 - 29.700000 MHz][File Name:new.dat]";

// The items of a menu by name, "-" for a separator.
std::vector<std::string> itemsOf(const MainWindow& window, const char* menuName) {
    std::vector<std::string> out;
    const QMenu* menu = window.menuItem(QString::fromLatin1(menuName))->menu();
    for (const QAction* a : menu->actions())
        out.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
    return out;
}

// Reads the object name of the menu behind each menu-bar action, in bar order.
std::vector<std::string> topMenus(MainWindow& window) {
    std::vector<std::string> out;
    for (const QAction* a : window.menuBar()->actions())
        out.push_back(a->menu()->objectName().toStdString());
    return out;
}

// Only the root and its direct children, column 0 of each.
std::vector<std::string> treeTexts(const QTreeWidget* tree) {
    std::vector<std::string> out;
    const QTreeWidgetItem* root = tree->topLevelItem(0);
    out.push_back(root->text(0).toStdString());
    for (int i = 0; i < root->childCount(); ++i)
        out.push_back(root->child(i)->text(0).toStdString());
    return out;
}

// ---- Layout of the menus, toolbar, tree and status bar ----

TEST(MainWindowMenus, OfferEveryItemInOrderWithSeparatorsShortcutsAndChecks) {
    ShellFixture f;
    MainWindow& w = f.open();

    EXPECT_EQ(topMenus(w), (std::vector<std::string>{"mnuFile", "mnuModel", "mnuEdit", "mnuProgram",
                                                     "mnuSet", "mnuView", "mnuWindow", "mnuHelp"}));
    const std::vector<std::pair<const char*, std::vector<std::string>>> menus{
        {"mnuFile",
         {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFileExportCsv",
          "mnuFileImportCsv", "mnuFileCompare", "mnuFileBackups", "-", "mnuFilePrint", "-",
          "mnuFileExit"}},
        {"mnuModel", {"mnuModelInfo"}},
        {"mnuEdit",
         {"mnuEditUndo",
          "mnuEditRedo",
          "-",
          "mnuChannelInfo",
          "-",
          "mnuOptFeature",
          "mnuKeyAssignm",
          "mnuScanInfo",
          "-",
          "-",
          "mnuEmbeddedMsg",
          "mnuEMG",
          "-",
          "mnuEditCutRows",
          "mnuEditCopyRows",
          "mnuEditPasteRows",
          "mnuEditDeleteRows",
          "-",
          "mnuEditInsertRow",
          "mnuEditMoveRowsUp",
          "mnuEditMoveRowsDown",
          "-",
          "mnuEditSortByRx",
          "mnuEditFill"}},
        {"mnuProgram", {"mnuReadFromRadio", "mnuWriteToRadio", "mnuProgramSeries"}},
        {"mnuSet", {"mnuComm", "mnuLanguage", "MnuInitial"}},
        {"mnuView", {"mnuTreeView", "-", "mnuViewToolbar", "mnuViewStatusBar"}},
        {"mnuHelp", {"mnuHelpTopic", "-", "mnuHelpAbout"}},
    };
    // Each menu is compared whole, so a missing, extra or reordered item or separator fails and
    // names the menu.
    for (const auto& [menu, items] : menus) EXPECT_EQ(itemsOf(w, menu), items) << menu;
    // The window list follows the second separator of the Window menu.
    const auto windowItems = itemsOf(w, "mnuWindow");
    // Asserted before slicing the first four, so a short list cannot be read past its end.
    ASSERT_GE(windowItems.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(windowItems.begin(), windowItems.begin() + 4),
              (std::vector<std::string>{"mnuWindowCascade", "-", "mnuCloseAll", "-"}));
    // Both separators of the Edit menu are shown.
    EXPECT_FALSE(w.menuItem("mnuEdit")->menu()->separatorsCollapsible());

    // mnuModel is the menu itself, so its whole menu is greyed as well as its only item.
    for (const char* greyed : {"mnuFilePrint", "mnuModel", "mnuModelInfo", "mnuKeyAssignm",
                               "mnuScanInfo", "mnuHelpTopic"})
        EXPECT_FALSE(w.menuItem(greyed)->isEnabled()) << greyed;
    for (const char* usable :
         {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFileExportCsv",
          "mnuFileImportCsv", "mnuFileCompare", "mnuFileExit", "mnuChannelInfo", "mnuOptFeature",
          "mnuEmbeddedMsg", "mnuEMG", "mnuReadFromRadio", "mnuWriteToRadio", "mnuProgramSeries",
          "mnuComm",
          "mnuLanguage", "MnuInitial", "mnuHelpAbout"})
        EXPECT_TRUE(w.menuItem(usable)->isEnabled()) << usable;

    EXPECT_EQ(w.menuItem("mnuFileNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(w.menuItem("mnuFileOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The three view items start checked because the tree, toolbar and status bar all start shown.
    for (const char* checked : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
        EXPECT_TRUE(w.menuItem(checked)->isCheckable()) << checked;
        EXPECT_TRUE(w.menuItem(checked)->isChecked()) << checked;
    }
    EXPECT_EQ(w.menuItem("mnuHelpAbout")->text().toStdString(), "&About MV_3800ZETA");
    EXPECT_EQ(w.menuItem("mnuEdit")->text().toStdString(), "&Edit");
}

// For each item, takes the character after the first '&', upper-cased, so "&c" and "&C" clash.
// emplace reports false when the key is already taken, and the message names both items. For
// example, "信道信息(&C)" takes 'C'.
TEST(MainWindowMenus, EveryEditItemHasAnAccessKeyOfItsOwnInBothLanguages) {
    for (Lang lang : {Lang::English, Lang::Chinese}) {
        ShellFixture f(lang);
        MainWindow& w = f.open();
        std::map<QChar, std::string> taken;
        for (const QAction* a : w.menuItem("mnuEdit")->menu()->actions()) {
            if (a->isSeparator()) continue;
            const QString text = a->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // Every Edit item must carry an '&'. Without one, the character after it could not be
            // read.
            ASSERT_GE(amp, 0) << text.toStdString();
            const QChar key = text.at(amp + 1).toUpper();
            const auto [where, fresh] = taken.emplace(key, text.toStdString());
            EXPECT_TRUE(fresh) << text.toStdString() << " and " << where->second;
        }
    }
}

TEST(MainWindowMenus, ChineseEditMenuAndTreeShowTheSameCaptions) {
    ShellFixture f(Lang::Chinese);
    MainWindow& w = f.open();

    std::vector<std::string> usableEditItems;
    // Keeps only enabled non-separator items, which drops Undo, Redo and the greyed items.
    for (const QAction* a : w.menuItem("mnuEdit")->menu()->actions())
        if (!a->isSeparator() && a->isEnabled()) usableEditItems.push_back(a->text().toStdString());
    // Undo and Redo are unavailable with nothing to undo; the row commands follow the editors.
    const std::vector<std::string> expected{"信道信息(&C)", "可选功能(&O)", "本机信息(&I)",
                                            "嵌入信息(&M)"};
    const std::vector<std::string> rowItems{
        "剪切行(&T)",     "复制行(&Y)", "粘贴行(&P)", "删除行(&D)",
        "插入空行(&E)",   "上移行(&V)", "下移行(&W)", "按接收频率排序本组(&B)",
        "填充信道(&F)..."};
    // The menu lists the editor captions followed by the row commands. The tree lists the same
    // editor captions under its root.
    std::vector<std::string> menu = expected;
    menu.insert(menu.end(), rowItems.begin(), rowItems.end());
    EXPECT_EQ(usableEditItems, menu);
    EXPECT_EQ(w.menuItem("mnuEdit")->text().toStdString(), "编辑(E)");

    std::vector<std::string> tree{"MV_3800ZETA"};
    tree.insert(tree.end(), expected.begin(), expected.end());
    EXPECT_EQ(treeTexts(w.tree()), tree);
    EXPECT_TRUE(w.tree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(f.caption(), "MV_3800ZETA[28.000000 - 29.700000 MHz][文件名:new.dat]");
    EXPECT_EQ(w.statusPanel(3)->text().toStdString(), "通信口1");
}

TEST(MainWindowToolbar, ButtonsCarryTheirKeysAndTheMenuCaptionsAsTooltips) {
    ShellFixture f;
    MainWindow& w = f.open();
    const std::vector<std::pair<std::string_view, const char*>> buttons{
        {toolbar::kNew, "mnuFileNew"},
        {toolbar::kOpen, "mnuFileOpen"},
        {toolbar::kSave, "mnuFileSave"},
        {toolbar::kPrint, "mnuFilePrint"},
        {toolbar::kReadRadio, "mnuReadFromRadio"},
        {toolbar::kCommSet, "mnuComm"},
        {toolbar::kWriteRadio, "mnuWriteToRadio"},
        {toolbar::kAbout, "mnuHelpAbout"},
    };
    std::vector<std::string> order;
    // The order is read from each button's data key, with separators skipped.
    for (const QAction* a : w.toolbar()->actions())
        if (!a->isSeparator()) order.push_back(a->data().toString().toStdString());
    std::vector<std::string> expectedOrder;
    for (const auto& [key, item] : buttons) {
        expectedOrder.emplace_back(key);
        QAction* button = w.toolbarButton(key);
        ASSERT_NE(button, nullptr) << key;
        // The tooltip is the menu text, '&' included, as the "&New" check below shows.
        EXPECT_EQ(button->toolTip(), w.menuItem(item)->text()) << key;
        EXPECT_FALSE(button->icon().isNull()) << key;
    }
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(w.toolbarButton(toolbar::kNew)->toolTip().toStdString(), "&New");

    // A command that is a menu item and a button is one action: a state set on one shows on
    // the other. New and Print are buttons of their own (New asks less, Print is greyed in the
    // menu).
    for (const auto& [key, item] : buttons) {
        // Compares the QAction pointers themselves: only a shared action lets a state set on one
        // show on the other.
        const bool shared = key != toolbar::kNew && key != toolbar::kPrint;
        EXPECT_EQ(w.toolbarButton(key) == w.menuItem(item), shared) << key;
    }
    QAction* save = w.menuItem(QStringLiteral("mnuFileSave"));
    save->setEnabled(false);
    EXPECT_FALSE(w.toolbarButton(toolbar::kSave)->isEnabled());
    save->setEnabled(true);
}

// The fake radio records one call name per command. Each pair of entries shows that the menu item
// and its button reach the same command. The tree's fourth child adds "info", and the root adds
// nothing.
TEST(MainWindowToolbar, RadioCommandsRunFromMenusToolbarAndTree) {
    ShellFixture f;
    MainWindow& w = f.open();
    f.trigger("mnuReadFromRadio");
    w.toolbarButton(toolbar::kReadRadio)->trigger();
    f.trigger("mnuWriteToRadio");
    w.toolbarButton(toolbar::kWriteRadio)->trigger();
    f.trigger("mnuProgramSeries");
    f.trigger("mnuComm");
    w.toolbarButton(toolbar::kCommSet)->trigger();
    f.trigger("mnuEMG");
    QTreeWidgetItem* root = w.tree()->topLevelItem(0);
    emit w.tree()->itemClicked(root->child(3), 0);  // "N9"
    emit w.tree()->itemClicked(root, 0);            // the root does nothing
    EXPECT_EQ(f.radio->calls, (std::vector<std::string>{"read", "read", "write", "write", "series",
                                                        "port", "port", "info", "info"}));
}

TEST(MainWindowTree, NodesOpenTheirWindowsOnce) {
    ShellFixture f;
    MainWindow& w = f.open();
    QTreeWidgetItem* root = w.tree()->topLevelItem(0);
    const std::vector<std::pair<int, QString>> nodes{
        {0, child::kChannelTable}, {1, child::kOptFeatures}, {2, child::kLocalInfo}};
    // Each node is clicked twice, and settle lets the windows open before they are looked up. The
    // keys N1, N2 and N8 belong to rows 0, 1 and 2.
    for (const auto& [row, name] : nodes) {
        const std::vector<std::string> keys{"N1", "N2", "N8"};
        EXPECT_EQ(root->child(row)->data(0, Qt::UserRole).toString().toStdString(),
                  keys[static_cast<std::size_t>(row)]);
        emit w.tree()->itemClicked(root->child(row), 0);
        emit w.tree()->itemClicked(root->child(row), 0);
        settle();
        EXPECT_NE(w.childWindow(name), nullptr) << name.toStdString();
    }
    // A second click brings the open window forward instead of making another.
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 3);
    EXPECT_EQ(w.mdiArea()->activeSubWindow()->widget()->objectName(), child::kLocalInfo);
}

TEST(MainWindowPane, ClosingThePaneAndShowingItAgainKeepsTheCheckMarkTrue) {
    ShellFixture f;
    MainWindow& w = f.open();
    QAction* treeView = w.menuItem("mnuTreeView");
    // Triggering the pane's own close action, found by its object name, hides the pane and
    // unchecks the menu item. Triggering the item brings both back.
    w.treePane()->findChild<QAction*>(QString::fromUtf8("删除"))->trigger();
    EXPECT_FALSE(w.treePane()->isVisible());
    EXPECT_FALSE(treeView->isChecked());
    treeView->trigger();
    EXPECT_TRUE(w.treePane()->isVisible());
    EXPECT_TRUE(treeView->isChecked());

    f.trigger("mnuViewToolbar");
    f.trigger("mnuViewStatusBar");
    EXPECT_FALSE(w.toolbar()->isVisible());
    EXPECT_FALSE(w.statusBar()->isVisible());
    f.trigger("mnuViewToolbar");
    EXPECT_TRUE(w.toolbar()->isVisible());
    EXPECT_TRUE(w.menuItem("mnuViewToolbar")->isChecked());
}

TEST(MainWindowPane, SplitterStopsAtTheNarrowestPane) {
    ShellFixture f;
    MainWindow& w = f.open();
    // Asks for a one-pixel tree. The pane stops at its minimum of 300 twips, which at 15 twips per
    // pixel is 20 pixels.
    w.splitter()->setSizes({1, 2000});
    EXPECT_EQ(w.treePane()->width(), 20);  // 300 twips
}

TEST(MainWindowStatus, PanelsShowModelBandAndPort) {
    ShellFixture f;
    // The port panel shows COM3 from ComPort. Once PortDevice is set and the texts are refreshed,
    // the device path takes its place.
    f.app.settings.ComPort = 3;
    MainWindow& w = f.open();
    EXPECT_EQ(w.statusPanel(2)->text().toStdString(), "HB-7210[28.000000 - 29.700000 MHz]");
    EXPECT_EQ(w.statusPanel(3)->text().toStdString(), "COM3");
    f.app.settings.PortDevice = "/dev/ttyUSB0";
    w.refreshMainTexts();
    EXPECT_EQ(w.statusPanel(3)->text().toStdString(), "/dev/ttyUSB0");
}

TEST(MainWindowBackground, TiledFromThePictureOfTheLanguageOrPlain) {
    ShellFixture f;
    // The picture is placed before the window opens, so it is found at start-up as BK_1.jpg for
    // English.
    std::filesystem::create_directories(f.dir.path() / "V700/PIC");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(f.dir.file("V700/PIC/BK_1.jpg"))));
    MainWindow& w = f.open();
    EXPECT_TRUE(w.hasBackgroundPicture());
    // Tiles leave out the picture's last column and row.
    EXPECT_EQ(w.mdiArea()->background().texture().size(), QSize(7, 5));

    f.app.language.current = Lang::Chinese;  // no BK_2.jpg
    w.applyLanguageChange();
    EXPECT_FALSE(w.hasBackgroundPicture());
}

// ---- File commands ----

TEST(MainWindowFiles, CaptionsAfterStartUpSaveAndOpen) {
    ShellFixture f;
    MainWindow& w = f.open();
    EXPECT_EQ(f.caption(), kStartCaption);

    const std::string saved = f.dir.file("first.dat");
    f.prompter.savePaths.push_back(saved);
    f.trigger("mnuFileSave");  // a new document is saved under a new name
    EXPECT_EQ(std::filesystem::file_size(saved), 18863u);
    // After the first save, the caption switches from the program-name form to the model-name form
    // with the file's name.
    EXPECT_EQ(f.caption(), "HB-7210[28.000000 - 29.700000 MHz][File Name:first.dat]");
    EXPECT_FALSE(f.app.doc.IsNewDoc);

    // Opening a copy under another name makes the caption change come from the open rather than
    // from the save.
    std::filesystem::copy_file(saved, f.dir.file("other.dat"));
    f.prompter.openPaths.push_back(f.dir.file("other.dat"));
    f.trigger("mnuFileOpen");
    EXPECT_EQ(f.caption(), "HB-7210[28.000000 - 29.700000 MHz][File Name:other.dat]");
    EXPECT_EQ(f.app.doc.CurFileName, f.dir.file("other.dat"));
    EXPECT_NE(w.childWindow(child::kChannelTable), nullptr);
    EXPECT_TRUE(f.prompter.shown.empty());

    // Save asks before overwriting the open file; Cancel leaves it alone.
    f.prompter.answers.push_back(Answer::Cancel);
    f.trigger("mnuFileSave");
    ASSERT_EQ(f.prompter.shown.size(), 1u);
    // The prompt text is compared exactly, spacing included.
    EXPECT_EQ(f.prompter.shown[0].text, "\"other.dat\"file will be Overwrite,Continue?");
}

TEST(MainWindowFiles, RefusedFileKeepsTheDocumentAndCaption) {
    ShellFixture f;
    f.open();
    // A file far shorter than a saved document, so the open is refused.
    f.dir.write("short.dat", std::string("V700") + std::string(100, '\0'));
    f.prompter.openPaths.push_back(f.dir.file("short.dat"));
    f.trigger("mnuFileOpen");
    EXPECT_EQ(f.prompter.texts(),
              std::vector<std::string>{"Fail to start the software. This version does not exist."});
    EXPECT_EQ(f.caption(), kStartCaption);
    EXPECT_EQ(f.app.doc.CurFileName, "new.dat");
}

// fromToolbar picks the button or the menu item, edited changes a line before New, and answer is
// queued for the prompt. asks says whether a prompt is expected, and replaced says whether the
// template replaces the document.
struct NewCase {
    const char* name;
    bool fromToolbar;
    bool edited;
    Answer answer;
    bool asks;
    bool replaced;
};

// Gives gtest the case name to print in failure messages.
void PrintTo(const NewCase& c, std::ostream* os) {
    *os << c.name;
}

class MainWindowNew : public ::testing::TestWithParam<NewCase> {};

TEST_P(MainWindowNew, AsksWhenTheMenuOrUnsavedEditsCallForIt) {
    const NewCase& c = GetParam();
    ShellFixture f;
    // The template's first line reads "TEMPLATE", so a replacement shows in MsgLine1.
    f.writeNewDocTemplate("TEMPLATE");
    MainWindow& w = f.open();
    if (c.edited) f.app.doc.CurData.MsgLine1.set("EDITED");
    // A copy of the data, so a kept document can be compared afterwards.
    const RadioData before = f.app.doc.CurData;
    // The QPointer turns null once the table is deleted, which shows it was closed.
    QPointer<QWidget> table = w.childWindow(child::kChannelTable);
    ASSERT_TRUE(table);

    // Queued even when no prompt is expected. It then simply goes unused.
    f.prompter.answers.push_back(c.answer);
    if (c.fromToolbar)
        w.toolbarButton(toolbar::kNew)->trigger();
    else
        f.trigger("mnuFileNew");
    settle();

    if (c.asks) {
        ASSERT_EQ(f.prompter.shown.size(), 1u);
        EXPECT_EQ(f.prompter.shown[0].text, "All data will be cleared.");
        EXPECT_EQ(f.prompter.shown[0].buttons, Buttons::OkCancel);
        EXPECT_EQ(f.prompter.shown[0].icon, Icon::Warning);
    } else {
        EXPECT_TRUE(f.prompter.shown.empty());
    }
    if (c.replaced) {
        EXPECT_EQ(f.app.doc.CurData.MsgLine1.code(), "TEMPLATE");
        EXPECT_FALSE(hasUnsavedChanges(f.app.doc));
        EXPECT_EQ(f.caption(), "HB-7210[28.000000 - 29.700000 MHz][File Name:new.dat]");
        // The channel table was closed and opened again.
        EXPECT_FALSE(table);
        EXPECT_NE(w.childWindow(child::kChannelTable), nullptr);
    } else {
        EXPECT_TRUE(f.app.doc.CurData == before);
        EXPECT_EQ(f.caption(), kStartCaption);
        EXPECT_TRUE(table);
    }
}

// The toolbar button asks only when there are unsaved edits, while the menu item always asks.
// Cancel keeps the document, table and caption. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowNew,
    ::testing::Values(NewCase{"ToolbarUnchanged", true, false, Answer::Ok, false, true},
                      NewCase{"ToolbarEditedOk", true, true, Answer::Ok, true, true},
                      NewCase{"ToolbarEditedCancel", true, true, Answer::Cancel, true, false},
                      NewCase{"MenuUnchangedOk", false, false, Answer::Ok, true, true},
                      NewCase{"MenuUnchangedCancel", false, false, Answer::Cancel, true, false},
                      NewCase{"MenuEditedOk", false, true, Answer::Ok, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MainWindowFiles, InitialSettingReopensTheChannelTableAndKeepsTheCaption) {
    ShellFixture f;
    MainWindow& w = f.open();
    // Saving under a name first gives a caption that the Initial setting must keep.
    f.prompter.savePaths.push_back(f.dir.file("kept.dat"));
    f.trigger("mnuFileSaveAs");
    const std::string caption = f.caption();
    f.trigger("mnuOptFeature");
    ASSERT_NE(w.childWindow(child::kOptFeatures), nullptr);
    // The Initial setting closes the Options window and reopens the channel table, with no prompt.
    f.trigger("MnuInitial");
    EXPECT_EQ(w.childWindow(child::kOptFeatures), nullptr);
    EXPECT_NE(w.childWindow(child::kChannelTable), nullptr);
    EXPECT_EQ(f.caption(), caption);
    EXPECT_TRUE(f.prompter.shown.empty());
}

// ---- Exit ----

TEST(MainWindowExit, CancelAtThePromptKeepsTheWindowAndStoresNothing) {
    ShellFixture f;
    MainWindow& w = f.open();
    f.app.doc.CurData.MsgLine2.set("CHANGED");
    // Cancel answers the save prompt that the changed line calls for.
    f.prompter.answers.push_back(Answer::Cancel);
    f.trigger("mnuFileExit");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.prompter.texts(), std::vector<std::string>{"File has been modify,save it now?"});
    EXPECT_EQ(f.prompter.shown[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(f.prompter.shown[0].icon, Icon::Warning);
    // No user.ini means nothing was stored, geometry included.
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("user.ini")));

    // No at the same prompt lets the close go through without saving.
    f.prompter.answers.push_back(Answer::No);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}

TEST(MainWindowExit, WithoutStoredGeometryTheEditorsFitBesideTheTree) {
    ShellFixture f;
    MainWindow& w = f.open();
    const QSize fitted = w.firstStartSize();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window takes the room it needs, as far as the screen has it, frame and all.
    EXPECT_TRUE(screen.contains(w.frameGeometry()))
        << w.x() << "," << w.y() << " " << w.frameGeometry().width() << "x"
        << w.frameGeometry().height() << " on " << screen.width() << "x" << screen.height();
    // Each side is at least the fitted size or nine tenths of the screen, whichever is smaller.
    // For example, a fitted width of 1400 on a 1280-wide screen needs at least 1152.
    EXPECT_GE(w.width(), std::min(fitted.width(), screen.width() * 9 / 10));
    EXPECT_GE(w.height(), std::min(fitted.height(), screen.height() * 9 / 10));

    // On a screen with the room, every editor opens whole, its Close button in view.
    w.resize(fitted);
    f.trigger("mnuOptFeature");
    f.trigger("mnuEmbeddedMsg");
    settle();
    const QList<QMdiSubWindow*> subs = w.mdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 3);
    const QRect area = w.mdiArea()->viewport()->rect();
    for (const QMdiSubWindow* sub : subs) {
        EXPECT_TRUE(area.contains(sub->geometry()))
            << sub->widget()->objectName().toStdString() << " at " << sub->geometry().x() << ","
            << sub->geometry().y() << " " << sub->width() << "x" << sub->height() << " in "
            << area.width() << "x" << area.height();
        const QWidget* content = sub->widget();
        // A size that expandedTo leaves unchanged is nowhere below the content's minimum size
        // hint.
        EXPECT_TRUE(content->size().expandedTo(content->minimumSizeHint()) == content->size())
            << content->objectName().toStdString();
    }
}

TEST(MainWindowExit, GeometryIsStoredInTwipsUnlessMinimized) {
    ShellFixture f;
    MainWindow& w = f.open();
    // Sizes are stored at 15 twips per pixel: 800 pixels gives 12000 and 600 gives 9000. The left
    // edge is checked against the window's actual x, because where it lands may differ from 40.
    w.setGeometry(40, 30, 800, 600);
    w.move(40, 30);
    ASSERT_TRUE(w.close());
    QSettings stored(QString::fromStdString(f.dir.file("user.ini")), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Settings/MainLeft").toString(), QString::number(w.x() * 15));
    EXPECT_EQ(stored.value("Settings/MainWidth").toString(), "12000");
    EXPECT_EQ(stored.value("Settings/MainHeight").toString(), "9000");

    // The next window opens where this one was; closed minimized, it leaves the store alone.
    ShellFixture next;
    // The second window reads the same user.ini, so it opens at 800x600.
    next.geometry = std::make_unique<GeometryStore>(QString::fromStdString(f.dir.file("user.ini")));
    MainWindow& again = next.open();
    EXPECT_EQ(again.size(), QSize(800, 600));
    again.resize(500, 400);
    // Closed minimized, the window keeps 12000 in the store rather than 500 × 15 = 7500.
    again.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(again.close());
    QSettings after(QString::fromStdString(f.dir.file("user.ini")), QSettings::IniFormat);
    EXPECT_EQ(after.value("Settings/MainWidth").toString(), "12000");
}

// ---- Language ----

TEST(MainWindowLanguage, SwitchingClosesTheChildrenAndReopensTheChannelTableInChinese) {
    ShellFixture f;
    // The dialog offers Chinese only when the system language is Chinese.
    f.app.language.system = Lang::Chinese;  // so that the dialog offers Chinese
    MainWindow& w = f.open();
    f.trigger("mnuOptFeature");
    QPointer<QWidget> table = w.childWindow(child::kChannelTable);
    QPointer<QWidget> options = w.childWindow(child::kOptFeatures);
    ASSERT_TRUE(table && options);

    // Answers the language dialog when it appears: selects Chinese and presses OK.
    shell_testing::onNextModal<LanguageDialog>([](LanguageDialog& d) {
        d.list()->setCurrentIndex(d.list()->findText(QString::fromUtf8("Chinese")));
        d.okButton()->click();
    });
    f.trigger("mnuLanguage");

    EXPECT_EQ(f.app.lang(), Lang::Chinese);
    EXPECT_EQ(f.app.language.previous, Lang::Chinese);
    EXPECT_FALSE(table);
    EXPECT_FALSE(options);
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    EXPECT_NE(w.childWindow(child::kChannelTable), nullptr);
    EXPECT_EQ(w.menuItem("mnuFile")->text().toStdString(), "文件&F");
    EXPECT_EQ(w.toolbarButton(toolbar::kOpen)->toolTip().toStdString(), "打开(&O)");
    EXPECT_EQ(treeTexts(w.tree())[1], "信道信息(&C)");
    EXPECT_EQ(f.caption(), "MV_3800ZETA[28.000000 - 29.700000 MHz][文件名:new.dat]");
    EXPECT_EQ(w.statusPanel(3)->text().toStdString(), "通信口1");

    // Choosing Chinese stores 2, while the English kept in the test below stores 1.
    EXPECT_EQ(readProfileString(f.settingsFile(), "language", "CurrentLanguage"), "2");

    // Messages from now on are in Chinese.
    f.prompter.answers.push_back(Answer::Cancel);
    f.trigger("mnuFileNew");
    EXPECT_EQ(f.prompter.texts().back(), "所有数据将被清空。");
}

TEST(MainWindowLanguage, TheSameLanguageAgainLeavesTheWindowsOpen) {
    ShellFixture f;
    MainWindow& w = f.open();
    QPointer<QWidget> table = w.childWindow(child::kChannelTable);
    // OK without changing the selection keeps English, so the windows stay open.
    shell_testing::onNextModal<LanguageDialog>([](LanguageDialog& d) { d.okButton()->click(); });
    f.trigger("mnuLanguage");
    EXPECT_TRUE(table);
    EXPECT_EQ(readProfileString(f.settingsFile(), "language", "CurrentLanguage"), "1");
}

TEST(MainWindowLanguage, SavedLanguageDifferentFromTheSystemRelabelsOnFirstActivation) {
    ShellFixture f;
    f.app.language = {Lang::Chinese, Lang::English, Lang::English};
    MainWindow& w = f.open();
    // The relabel follows the saved language: previous becomes Chinese, the menus are in Chinese,
    // and only the channel table stays open.
    w.applyLanguageChange();  // what the first activation does
    EXPECT_EQ(f.app.language.previous, Lang::Chinese);
    EXPECT_EQ(w.menuItem("mnuHelp")->text().toStdString(), "帮助(&H)");
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
}

}  // namespace
}  // namespace hb
