/*
 * Declares the main window's menu-bar menus, menu items and toolbar buttons as one table of
 * MainCommand records. Each record names its menu, caption, shortcut keys, toolbar placing and
 * icons, and a Run callable that receives the MainWindow and a check state. Small helpers turn
 * member pointers or a child-window name into such callables, so the table holds no window and can
 * be built once for the whole program. buildCommands lists the File, Model and Edit entries,
 * splices in the channel table's row commands, then appends the Program, Set, View, Window and
 * Help entries. mainCommands hands out the single built copy.
 */
#include "shell/main_commands.h"

#include <QDesktopServices>
#include <QDir>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "editors/row_commands.h"
#include "lang/doctor_texts.h"
#include "lang/edit_texts.h"
#include "lang/exchange_texts.h"
#include "lang/series_texts.h"
#include "platform/app_paths.h"
#include "platform/qt_text.h"
#include "shell/exchange_commands.h"
#include "shell/main_window.h"

namespace hb {

namespace {

using Kind = MainCommand::Kind;

// Runs a method of the main window that takes no argument.
template <auto Method>
MainCommand::Run calls() {
    // Method is a compile-time member pointer, so the lambda captures nothing and converts to Run
    // without state. The check flag is ignored.
    return [](MainWindow& window, bool) { (window.*Method)(); };
}

template <auto Method>
MainCommand::Run withRadio() {
    // The member pointer goes to MainWindow::withRadio instead of being called here, so the main
    // window decides which RadioCommands object runs it.
    return [](MainWindow& window, bool) { window.withRadio(Method); };
}

MainCommand::Run opens(const QString& childWindow) {
    // The name is captured by value because the argument lives only while the table is built.
    return [childWindow](MainWindow& window, bool) { window.showChildWindow(childWindow); };
}

template <auto Command>
MainCommand::Run exchanges() {
    // exchange() is asked at each run, not when the table is built, so the table needs no
    // ExchangeCommands object to exist.
    return [](MainWindow& window, bool) { (window.exchange().*Command)(); };
}

void openBackupsFolder(MainWindow&, bool) {
    // Made when missing, so that the file manager has a folder to show.
    const QString folder = qtText(backupsFolder());
    // mkpath also succeeds when the folder already exists. An empty path, or one that cannot be
    // made, opens nothing and reports nothing.
    if (!folder.isEmpty() && QDir().mkpath(folder))
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

MainCommand barMenu(std::string_view name, const Text& caption) {
    // Only the caption's address is kept, so the Text must outlive the table. A bar menu has no
    // run and no toolbar place.
    return {.name = name, .menu = kMenuBar, .caption = &caption};
}

std::vector<MainCommand> buildCommands() {
    // Designated initializers must follow the declaration order of MainCommand's members. Entries
    // without run are bar menus or Unavailable items. Checked entries use the bool as the new
    // check state, while the others ignore it. Entries with no menu, such as the toolbar's New and
    // Print, are reached from the toolbar only.
    std::vector<MainCommand> c{
        barMenu("mnuFile", menu::mnuFile),
        {.name = "mnuFileNew",
         .menu = "mnuFile",
         .caption = &menu::mnuFileNew,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_N)},
         .run = calls<&MainWindow::fileNewFromMenu>()},
        // The toolbar's New asks nothing when nothing would be lost: a command of its own.
        {.name = toolbar::kNew,
         .caption = &menu::mnuFileNew,
         .toolbarPlace = 1,
         .toolbarKey = toolbar::kNew,
         .themeIcon = "document-new",
         .fallbackIcon = QStyle::SP_FileIcon,
         .toolbarHelp = &toolbar_help::New,
         .run = calls<&MainWindow::fileNewFromToolbar>()},
        {.name = "mnuFileOpen",
         .menu = "mnuFile",
         .caption = &menu::mnuFileOpen,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_O)},
         .toolbarPlace = 2,
         .toolbarKey = toolbar::kOpen,
         .themeIcon = "document-open",
         .fallbackIcon = QStyle::SP_DialogOpenButton,
         .toolbarHelp = &toolbar_help::Open,
         .run = calls<&MainWindow::fileOpen>()},
        {.name = "mnuFileSave",
         .menu = "mnuFile",
         .caption = &menu::mnuFileSave,
         .toolbarPlace = 3,
         .toolbarKey = toolbar::kSave,
         .themeIcon = "document-save",
         .fallbackIcon = QStyle::SP_DialogSaveButton,
         .toolbarHelp = &toolbar_help::Save,
         .run = calls<&MainWindow::fileSave>()},
        {.name = "mnuFileSaveAs",
         .menu = "mnuFile",
         .caption = &menu::mnuFileSaveAs,
         .run = calls<&MainWindow::fileSaveAs>()},
        {.name = "mnuFileExportCsv",
         .menu = "mnuFile",
         .caption = &exchange::MenuExport,
         .run = exchanges<&ExchangeCommands::exportCsv>()},
        {.name = "mnuFileImportCsv",
         .menu = "mnuFile",
         .caption = &exchange::MenuImport,
         .run = exchanges<&ExchangeCommands::importCsv>()},
        {.name = "mnuFileCompare",
         .menu = "mnuFile",
         .caption = &exchange::MenuCompare,
         .run = exchanges<&ExchangeCommands::compareWith>()},
        {.name = "mnuFileBackups",
         .menu = "mnuFile",
         .caption = &doctor::MenuBackups,
         .run = openBackupsFolder},
        {.name = "mnuFilePrint",
         .kind = Kind::Unavailable,
         .menu = "mnuFile",
         .separatorsBefore = 1,
         .caption = &menu::mnuFilePrint},
        // The print window is reached from the toolbar only.
        {.name = toolbar::kPrint,
         .caption = &menu::mnuFilePrint,
         .toolbarPlace = 5,
         .toolbarKey = toolbar::kPrint,
         .themeIcon = "document-print",
         .fallbackIcon = QStyle::SP_FileDialogDetailedView,
         .toolbarHelp = &toolbar_help::Print,
         .run = calls<&MainWindow::showPrintWindow>()},
        {.name = "mnuFileExit",
         .menu = "mnuFile",
         .separatorsBefore = 1,
         .caption = &menu::mnuFileExit,
         .run = [](MainWindow& window, bool) { window.close(); }},

        {.name = "mnuModel",
         .kind = Kind::Unavailable,
         .menu = kMenuBar,
         .caption = &menu::mnuModel},
        {.name = "mnuModelInfo",
         .kind = Kind::Unavailable,
         .menu = "mnuModel",
         .caption = &menu::mnuModelInfo},

        barMenu("mnuEdit", menu::mnuEdit),
        {.name = "mnuEditUndo",
         .menu = "mnuEdit",
         .caption = &edit::Undo,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_Z)},
         .run = calls<&MainWindow::undo>()},
        {.name = "mnuEditRedo",
         .menu = "mnuEdit",
         .caption = &edit::Redo,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_Y),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         .run = calls<&MainWindow::redo>()},
        {.name = "mnuChannelInfo",
         .menu = "mnuEdit",
         .separatorsBefore = 1,
         .caption = &menu::mnuChannelInfo,
         .run = opens(child::kChannelTable)},
        {.name = "mnuOptFeature",
         .menu = "mnuEdit",
         .separatorsBefore = 1,
         .caption = &menu::mnuOptFeature,
         .run = opens(child::kOptFeatures)},
        {.name = "mnuKeyAssignm",
         .kind = Kind::Unavailable,
         .menu = "mnuEdit",
         .caption = &menu::mnuKeyAssignm},
        {.name = "mnuScanInfo",
         .kind = Kind::Unavailable,
         .menu = "mnuEdit",
         .caption = &menu::mnuScanInfo},
        // The menu shows these two separators side by side.
        {.name = "mnuEmbeddedMsg",
         .menu = "mnuEdit",
         .separatorsBefore = 2,
         .caption = &menu::mnuEmbeddedMsg,
         .run = opens(child::kLocalInfo)},
        {.name = "mnuEMG",
         .menu = "mnuEdit",
         .caption = &menu::mnuEMG,
         .run = withRadio<&RadioCommands::readRadioInfo>()},
    };
    // The channel table's row commands, run on the table (opened when it is not).
    bool first = true;
    // Each row command becomes an Edit item that runs it on the channel table. The first one
    // always gets a separator from the Edit items above it, and later ones get one only when they
    // start a group. For three commands whose startsGroup flags are false, false and true,
    // separatorsBefore comes out 1, 0 and 1.
    for (const RowCommandInfo& info : rowCommands()) {
        c.push_back({.name = info.menuItem,
                     .kind = Kind::KeysShownOnly,
                     .menu = "mnuEdit",
                     .separatorsBefore = first || info.startsGroup ? 1 : 0,
                     .caption = &info.caption,
                     .keys = {info.key},
                     .run = [command = info.command](MainWindow& window, bool) {
                         // The command is captured by value, so the callable no longer depends on
                         // the loop's reference into rowCommands().
                         window.runRowCommand(command);
                     }});
        first = false;
    }
    // Kept in a separate array because the row-command loop must run between the Edit entries and
    // these. Toolbar places here are not in list order: Write to Radio has 9, and Comm, listed
    // after it, has 8.
    const MainCommand rest[] = {
        barMenu("mnuProgram", menu::mnuProgram),
        {.name = "mnuReadFromRadio",
         .menu = "mnuProgram",
         .caption = &menu::mnuReadFromRadio,
         .toolbarPlace = 7,
         .toolbarKey = toolbar::kReadRadio,
         .themeIcon = "go-down",
         .fallbackIcon = QStyle::SP_ArrowDown,
         .toolbarHelp = &toolbar_help::ReadRadio,
         .run = withRadio<&RadioCommands::readFromRadio>()},
        {.name = "mnuWriteToRadio",
         .menu = "mnuProgram",
         .caption = &menu::mnuWriteToRadio,
         .toolbarPlace = 9,
         .toolbarKey = toolbar::kWriteRadio,
         .themeIcon = "go-up",
         .fallbackIcon = QStyle::SP_ArrowUp,
         .toolbarHelp = &toolbar_help::WriteRadio,
         .run = withRadio<&RadioCommands::writeToRadio>()},
        {.name = "mnuProgramSeries",
         .menu = "mnuProgram",
         .caption = &series::MenuItem,
         .run = withRadio<&RadioCommands::programSeveralRadios>()},

        barMenu("mnuSet", menu::mnuSet),
        {.name = "mnuComm",
         .menu = "mnuSet",
         .caption = &menu::mnuComm,
         .toolbarPlace = 8,
         .toolbarKey = toolbar::kCommSet,
         .themeIcon = "preferences-system",
         .fallbackIcon = QStyle::SP_ComputerIcon,
         .toolbarHelp = &toolbar_help::CommSet,
         .run = withRadio<&RadioCommands::showPortDialog>()},
        {.name = "mnuLanguage",
         .menu = "mnuSet",
         .caption = &menu::mnuLanguage,
         .run = calls<&MainWindow::languageSetup>()},
        {.name = "MnuInitial",
         .menu = "mnuSet",
         .caption = &menu::MnuInitial,
         .run = calls<&MainWindow::initialSetting>()},

        barMenu("mnuView", menu::mnuView),
        {.name = "mnuTreeView",
         .kind = Kind::Checked,
         .menu = "mnuView",
         .caption = &menu::mnuTreeView,
         .run = [](MainWindow& window, bool on) { window.treePane()->setVisible(on); }},
        {.name = "mnuViewToolbar",
         .kind = Kind::Checked,
         .menu = "mnuView",
         .separatorsBefore = 1,
         .caption = &menu::mnuViewToolbar,
         .run = [](MainWindow& window, bool on) { window.toolbar()->setVisible(on); }},
        {.name = "mnuViewStatusBar",
         .kind = Kind::Checked,
         .menu = "mnuView",
         .caption = &menu::mnuViewStatusBar,
         .run = [](MainWindow& window, bool on) { window.statusBar()->setVisible(on); }},

        // The list of the open windows follows these items (MainWindow::fillWindowList).
        barMenu("mnuWindow", menu::mnuWindow),
        {.name = "mnuWindowCascade",
         .menu = "mnuWindow",
         .caption = &menu::mnuWindowCascade,
         .run = calls<&MainWindow::cascade>()},
        {.name = "mnuCloseAll",
         .menu = "mnuWindow",
         .separatorsBefore = 1,
         .caption = &menu::mnuCloseAll,
         .run = calls<&MainWindow::closeChildWindows>()},

        barMenu("mnuHelp", menu::mnuHelp),
        {.name = "mnuHelpTopic",
         .kind = Kind::Unavailable,
         .menu = "mnuHelp",
         .caption = &menu::mnuHelpTopic},
        {.name = "mnuHelpAbout",
         .menu = "mnuHelp",
         .separatorsBefore = 1,
         .caption = &menu::mnuHelpAbout,
         .toolbarPlace = 13,
         .toolbarKey = toolbar::kAbout,
         .themeIcon = "help-about",
         .fallbackIcon = QStyle::SP_MessageBoxInformation,
         .toolbarHelp = &toolbar_help::About,
         .run = calls<&MainWindow::showAbout>()},
    };
    // Appending after the row commands leaves the Program through Help entries behind every Edit
    // item.
    c.insert(c.end(), std::begin(rest), std::end(rest));
    return c;
}

}  // namespace

const std::vector<MainCommand>& mainCommands() {
    // A function-local static is built on the first call only, with initialization that C++ makes
    // thread-safe. Every caller then gets the same vector, and references into it stay valid until
    // the program ends.
    static const std::vector<MainCommand> commands = buildCommands();
    return commands;
}

}  // namespace hb
