#pragma once
// The program behind the web page: the document, its windows and their models, the edit
// history and the settings, all of them the core's, driven by the page through two calls:
// run() for what the user does (it may ask, see replay_prompter.h) and query() for what the
// page paints. The desktop program's main window does the same wiring with Qt; the rules are
// the core's in both.
#include <emscripten/val.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/app_state.h"
#include "data/channel_fill.h"
#include "data/channel_grid.h"
#include "data/channel_row_commands.h"
#include "data/defaults.h"
#include "data/document.h"
#include "data/edit_step.h"
#include "data/exchange_flow.h"
#include "data/handover.h"
#include "js_grid_view.h"
#include "link_session.h"
#include "replay_prompter.h"

namespace hb::web {

using emscripten::val;

// The page's file system: what the user opens is put here, what a command writes is taken
// from here (and what lands under kFilesFolder is handed to the user's disk).
inline constexpr const char* kRoot = "/hb7210";
inline constexpr const char* kFilesFolder = "/files";

enum class ChildWindow { Channels, Options, LocalInfo };

class Session : private DocumentWindows, private EditRecorder, private ExchangeAsker {
  public:
    // locale: the browser's language ("zh-CN"); settingsIni: the settings file as the page
    // kept it ("" the first time); today: the date the defaults carry.
    Session(std::string locale, std::string settingsIni, int year, int month, int day);
    ~Session() override;

    // Runs a command. replies: the answers to the prompts of earlier runs of the same command.
    // Returns {done, prompts, value}: when done is false, the last prompt is a question and the
    // command runs again with its answer added.
    val run(const std::string& command, val args, val replies);
    // What the page shows; never changes anything.
    val query(const std::string& what, val args);
    // The channel table's view, painted by the page.
    void setGridView(val view);

  private:
    using Command = std::function<val(const val& args)>;
    void defineCommands();
    void defineGridCommands();
    void defineLinkCommands();

    // ---- DocumentWindows ----
    void closeChildWindows() override;
    void refreshMainTexts() override {}
    void showChannelTable() override { showWindow(ChildWindow::Channels); }
    void setCaption(const std::string& caption) override;
    void changeLanguage() override {}
    void cascade() override {}
    void documentReplaced() override;

    // ---- EditRecorder: steps wait until the command finishes ----
    void record(EditStep step) override;

    // ---- ExchangeAsker ----
    std::optional<std::string> chooseCsvToRead() override;
    std::optional<std::pair<std::string, CsvLayout>> chooseCsvToWrite() override;
    Answer askDefaultNo(std::string_view text, Buttons buttons) override;
    void showList(const ExchangeList& list) override;

    // ---- Windows ----
    void showWindow(ChildWindow window);
    void closeWindow(ChildWindow window);
    bool isOpen(ChildWindow window) const;
    // The channel table's load: its model from the record, the cursor on row 1.
    void loadChannelTable();
    // Stores the value being edited in the channel table, as before a command that takes the
    // whole document.
    void commitPendingEdits();
    // Runs an edit that puts a new configuration in place as one step.
    void newConfigurationStep(const Text& name, const std::function<void()>& edit);
    // After an undo or redo: the windows show the record again and the place of the step.
    val showEditPlace(const EditPlace& place);
    void applyLanguageChange();
    // What the fill dialog proposes: the rows chosen, or the cursor's row on, from the band's
    // lower limit.

    // ---- History ----
    void applyPendingHistory();
    val undo(bool redo);
    std::string stepName(bool redo) const;

    val state() const;
    val optionsView() const;
    std::filesystem::path settingsPath() const;

    AppState app_;
    ReplayPrompter prompter_;
    struct NoLauncher : ProcessLauncher {
        bool startDetached(const std::string&) override { return false; }
        void exitNow() override {}
    } launcher_;
    std::unique_ptr<DocumentCommands> documents_;
    std::unique_ptr<LinkSession> link_;
    std::unique_ptr<JsGridView> gridView_;
    std::optional<ChannelGrid> grid_;
    // The row commands of the channel table, on grid_ while the window is open.
    std::optional<ChannelRowCommands> rows_;
    std::vector<ChildWindow> windows_;
    // The caption form: after the first document, "MV_3800ZETA[...]", after New, Open and Save
    // "<ModelName>[...]".
    bool programCaption_ = true;

    std::vector<EditStep> steps_;
    std::size_t done_ = 0;
    // History changes of the command running: a step, or nothing for "start afresh".
    std::vector<std::optional<EditStep>> pendingHistory_;

    std::map<std::string, Command> commands_;
};

}  // namespace hb::web
