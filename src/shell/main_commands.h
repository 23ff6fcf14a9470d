#pragma once
// The main window's commands, each stated once: the menu that lists it and where, its caption,
// its keys, its place on the toolbar and what it does. The menu bar, the toolbar and the tree
// are built from these tables; a command that is both a menu item and a toolbar button is one
// QAction, so its caption, tooltip and state are the same in both places.
#include <QKeySequence>
#include <QList>
#include <QStyle>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "lang/main_texts.h"
#include "lang/text.h"

namespace hb {

class MainWindow;

// The menu field of a menu of the menu bar itself.
inline constexpr std::string_view kMenuBar = "menuBar";

struct MainCommand {
    // What a command does; `checked` is the new state of a check mark.
    using Run = std::function<void(MainWindow&, bool checked)>;

    enum class Kind {
        Usable,
        // Shown greyed; nothing runs it.
        Unavailable,
        // A check mark that is on at start and follows each choice.
        Checked,
        // Its keys are shown in the menu and work in the window that owns them (the channel
        // table's row commands).
        KeysShownOnly,
    };

    // The name of its QAction, as the window and the tests know it ("mnuFileOpen"); a button
    // only on the toolbar goes by its key.
    std::string_view name{};
    Kind kind = Kind::Usable;
    // The menu that lists it ("mnuFile"), kMenuBar for a menu of the menu bar, empty for a
    // button only on the toolbar.
    std::string_view menu{};
    // Separators before it in its menu.
    int separatorsBefore = 0;
    const Text* caption = nullptr;
    QList<QKeySequence> keys{};
    // Its place on the toolbar, counted as the toolbar's buttons are (1 to 13), with its fixed
    // key and icon; 0 when it is no button. Places without a command become separators.
    int toolbarPlace = 0;
    std::string_view toolbarKey{};
    const char* themeIcon = nullptr;
    QStyle::StandardPixmap fallbackIcon = QStyle::SP_CustomBase;
    Run run{};
};

// Every command, menus in the order of the menu bar and each menu's items in order.
const std::vector<MainCommand>& mainCommands();

// The children of the tree's root, in order: a node's key and the command it runs, whose
// caption it shows.
struct TreeCommand {
    std::string_view key;
    std::string_view command;
};
inline constexpr std::array<TreeCommand, 4> kTreeCommands{{
    {tree::kChannelInfo, "mnuChannelInfo"},
    {tree::kOptFeature, "mnuOptFeature"},
    {tree::kLocalInfo, "mnuEmbeddedMsg"},
    {tree::kRadioInfo, "mnuEMG"},
}};

}  // namespace hb
