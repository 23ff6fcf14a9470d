/*
 * Holds one page's whole program state and runs the page's requests on it by name. run() looks a
 * command up in commands_, feeds the prompter the replies given so far and snapshots AppState.
 * When a question has no reply yet, it restores the snapshot and drops that run's edit steps, so
 * the next run starts from the same place. Edit steps gather in pendingHistory_ and join the undo
 * list only when a run finishes. The channel grid and its row model exist only while the channel
 * window is open, and grid commands are ignored otherwise. query() reads state into plain JS
 * objects and changes nothing except what reading the channel-table proposal may touch.
 */
#include "session.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/channel_edit.h"
#include "data/channel_fill.h"
#include "data/exchange_words.h"
#include "data/language_choice.h"
#include "data/model.h"
#include "data/option_features.h"
#include "data/printout.h"
#include "data/radio_info_fields.h"
#include "data/settings_file.h"
#include "data/typed_keys.h"
#include "data/utf8.h"
#include "data/version_table.h"
#include "lang/channel_texts.h"
#include "lang/edit_texts.h"
#include "lang/exchange_texts.h"
#include "lang/info_texts.h"
#include "lang/main_texts.h"
#include "lang/option_texts.h"
#include "page_texts.h"
#include "wire.h"

namespace hb::web {

namespace fs = std::filesystem;

namespace {

// The browser has one page per settings file: nobody else writes it while the page does.
class NoLock : public FileLock {};
// Hands out locks that hold nothing, so reading and writing the settings file never waits.
class PageLocker : public FileLocker {
  public:
    std::unique_ptr<FileLock> lock(const fs::path&) const override {
        return std::make_unique<NoLock>();
    }
};

// A clock fixed at the day the page passed in, so startup sees the browser's date.
class DayClock : public Clock {
  public:
    explicit DayClock(Date day) : day_(day) {}
    Date today() const override { return day_; }

  private:
    Date day_;
};

// Reads the file as raw bytes, with no text conversion, so settings and document bytes reach the
// page unchanged.
std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A stored message line as its box shows it: the bytes up to the first NUL, one character per
// byte.
std::string lineBoxText(const FixedText<32>& field) {
    return latin1ToUtf8(beforeNul(field.view()));
}

// Index 0 picks the first message line; any other index picks the second.
FixedText<32>& lineField(RadioData& record, int index) {
    return index == 0 ? record.MsgLine1 : record.MsgLine2;
}

// The names the page uses for the windows, both in state() and in the showWindow and closeWindow
// commands.
const char* windowName(ChildWindow window) {
    switch (window) {
        case ChildWindow::Channels:
            return "channels";
        case ChildWindow::Options:
            return "options";
        case ChildWindow::LocalInfo:
            return "local";
    }
    return "";
}

// An unknown name gives nothing, so showWindow and closeWindow ignore it.
std::optional<ChildWindow> windowNamed(const std::string& name) {
    for (ChildWindow w : {ChildWindow::Channels, ChildWindow::Options, ChildWindow::LocalInfo})
        if (name == windowName(w)) return w;
    return std::nullopt;
}

}  // namespace

// Folders are made before settings are read or written, since the page's file system starts empty.
Session::Session(std::string locale, std::string settingsIni, int year, int month, int day) {
    app_.paths = {std::string(kRoot) + "/V700", kRoot};
    app_.versions = builtInVersionTable();
    fs::create_directories(settingsPath().parent_path());
    fs::create_directories(app_.paths.programDir);
    fs::create_directories(kFilesFolder);
    // A settings text from the page is written first, so readSettings reads it as if it had been
    // stored; an empty text leaves any file already there.
    if (!settingsIni.empty()) std::ofstream(settingsPath(), std::ios::binary) << settingsIni;
    readSettings(app_, settingsPath(), SystemLocale{std::nullopt, std::move(locale)}, PageLocker());
    prepareStartupConfiguration(app_, DayClock({year, month, day}));
    // The session serves as the document commands' window host, so opening or replacing a document
    // can close and reopen the page's windows.
    documents_ =
        std::make_unique<DocumentCommands>(app_, prompter_, static_cast<DocumentWindows&>(*this),
                                           HandOver{launcher_, "hb7210", std::function<void()>()});
    // The link calls back into the session to commit typed edits, close the windows before the
    // radio's data replaces the document, and show the new data.
    link_ = std::make_unique<LinkSession>(
        app_, prompter_, launcher_,
        LinkHost{[this] { commitPendingEdits(); }, [this] { closeChildWindows(); },
                 [this] {
                     documentReplaced();
                     // The data is the radio's, under no file yet: the caption takes the
                     // program-name form, whatever form a save or an open had put there.
                     programCaption_ = true;
                     showChannelTable();
                 },
                 [this] { return settingsPath(); }});
    defineCommands();
    defineGridCommands();
    defineLinkCommands();
}

Session::~Session() = default;

fs::path Session::settingsPath() const {
    return settingsFilePath(app_.paths.root);
}

void Session::setGridView(val view) {
    gridView_ = std::make_unique<JsGridView>(std::move(view));
}

// ---- Running commands ----------------------------------------------------------------------

val Session::run(const std::string& command, val args, val replies) {
    // An unknown command still returns done with no prompts, plus an error text for the page.
    const auto found = commands_.find(command);
    val result = val::object();
    if (found == commands_.end()) {
        result.set("done", true);
        result.set("prompts", val::array());
        result.set("error", "unknown command " + command);
        return result;
    }
    // A step recorded by an earlier run must not carry into this one.
    prompter_.begin(repliesFrom(replies));
    pendingHistory_.clear();
    // What the command may change before a question it has no answer for yet: put back then,
    // so that its next run starts from the same place.
    const auto before = std::make_unique<AppState>(app_);
    val value = val::undefined();
    bool done = true;
    try {
        value = found->second(args);
    } catch (const NeedAnswer&) {
        // The whole AppState goes back, including any document the command had already half
        // changed. Steps recorded before the question are dropped too, since the rerun records
        // them again. For example, a run with no replies that reaches a Yes/No box returns done
        // false and that box as its last prompt; the page then runs the command again with a Yes
        // reply.
        app_ = *before;
        pendingHistory_.clear();
        done = false;
    }
    // Grid drawing is flushed even for an unfinished run, so the page sees the restored rows.
    if (gridView_) gridView_->flush();
    // Only a finished command adds to the undo list; an interrupted one added nothing.
    if (done) applyPendingHistory();
    result.set("done", done);
    result.set("prompts", promptsToJs(prompter_.fresh()));
    result.set("value", value);
    return result;
}

void Session::record(EditStep step) {
    pendingHistory_.push_back(std::move(step));
}

void Session::documentReplaced() {
    pendingHistory_.push_back(std::nullopt);
}

// An empty entry marks a replaced document and clears the whole history. Any other step first cuts
// off the undone steps, then becomes the newest. For example, with 3 steps and done_ 1, a new step
// leaves 2 steps and done_ 2. Past kEditHistoryLimit the oldest step is dropped.
void Session::applyPendingHistory() {
    for (std::optional<EditStep>& change : pendingHistory_) {
        if (!change) {
            steps_.clear();
            done_ = 0;
            continue;
        }
        steps_.resize(done_);
        steps_.push_back(std::move(*change));
        if (steps_.size() > static_cast<std::size_t>(kEditHistoryLimit))
            steps_.erase(steps_.begin());
        done_ = steps_.size();
    }
    pendingHistory_.clear();
}

val Session::undo(bool redo) {
    // A cell still being edited becomes a step first, and is applied, so undo acts on it rather
    // than skipping it.
    commitPendingEdits();
    applyPendingHistory();
    // Nothing to undo or redo returns undefined and changes nothing.
    if (redo ? done_ >= steps_.size() : done_ == 0) return val::undefined();
    const EditStep& step = redo ? steps_[done_] : steps_[done_ - 1];
    // Undo puts back the step's Before side of steps_[done_ - 1]; redo applies the After side of
    // steps_[done_].
    applyStep(app_, step, redo ? ChangeSide::After : ChangeSide::Before);
    done_ = redo ? done_ + 1 : done_ - 1;
    // The page is shown where the step acted, so the user sees what changed.
    return showEditPlace(step.place);
}

std::string Session::stepName(bool redo) const {
    // Gives an empty name when there is nothing to undo or redo, as state() shows it.
    if (redo ? done_ >= steps_.size() : done_ == 0) return {};
    return (redo ? steps_[done_] : steps_[done_ - 1]).name.in(app_.lang());
}

// ---- Windows -------------------------------------------------------------------------------

bool Session::isOpen(ChildWindow window) const {
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

// The active window is the last in the list. An open window only moves to the end; only a new
// channel window builds its table.
void Session::showWindow(ChildWindow window) {
    // The active window is the last one of the list.
    const auto open = std::find(windows_.begin(), windows_.end(), window);
    if (open != windows_.end()) {
        windows_.erase(open);
        windows_.push_back(window);
        return;
    }
    windows_.push_back(window);
    if (window == ChildWindow::Channels) loadChannelTable();
}

void Session::closeWindow(ChildWindow window) {
    if (!isOpen(window)) return;
    // rows_ is built on grid_, so it is reset before the grid is unloaded and destroyed.
    if (window == ChildWindow::Channels && grid_) {
        rows_.reset();
        grid_->unload();
        grid_.reset();
    }
    windows_.erase(std::find(windows_.begin(), windows_.end(), window));
}

void Session::closeChildWindows() {
    while (!windows_.empty()) closeWindow(windows_.back());
}

void Session::loadChannelTable() {
    // Without a grid view from the page the window is listed but no table is built, and grid
    // commands then do nothing.
    if (!gridView_) return;
    ChannelGrid& grid =
        grid_.emplace(app_, prompter_, *gridView_, static_cast<EditRecorder&>(*this));
    rows_.emplace(app_, prompter_, grid, *gridView_, static_cast<EditRecorder&>(*this));
    // The load steps run under the form-load error tag and in this order: editors hidden and lists
    // filled before the group is shown and its rows are filled.
    grid.guarded(channel::errtag::kFormLoad, [&] {
        grid.beginLoad();
        grid.SetEditNoVisable();
        grid.InitComboList();
        const int group = app_.doc.CurData.currentGroup();
        gridView_->showGroup(group);
        grid.groupChosen(group);
        grid.SetGridData();
        grid.finishLoad();
        // The switch columns show only when the record's SingleChgData option is nonzero.
        grid.setSwitchColumnsVisible(app_.doc.CurData.Opt[SingleChgData] != 0);
    });
}

void Session::commitPendingEdits() {
    if (grid_) grid_->SaveShowGridData();
}

void Session::setCaption(const std::string& caption) {
    // Remembers only whether the caption is the program-name form; state() then rebuilds the
    // caption from the current data.
    programCaption_ = caption == programCaption(app_);
}

void Session::newConfigurationStep(const Text& name, const std::function<void()>& edit) {
    // A whole new configuration is one step placed on the document, so undoing it closes and
    // reopens the windows.
    recordEdit(app_, *this, {name, {}}, EditPlace::document(), edit);
}

val Session::showEditPlace(const EditPlace& place) {
    if (grid_) grid_->SetEditNoVisable();
    val shown = val::object();
    switch (place.window) {
        case EditPlace::Window::Channels:
            showWindow(ChildWindow::Channels);
            if (grid_) grid_->showPlace(place);
            break;
        case EditPlace::Window::Options:
            showWindow(ChildWindow::Options);
            shown.set("control", place.control);
            break;
        case EditPlace::Window::LocalInfo:
            showWindow(ChildWindow::LocalInfo);
            // A control of 1 shows the second message line; any other value shows the first.
            shown.set("line", place.control == 1 ? 1 : 0);
            break;
        case EditPlace::Window::Document:
            // Another configuration, perhaps of another band: the windows open again on it.
            closeChildWindows();
            showChannelTable();
            break;
    }
    return shown;
}

void Session::applyLanguageChange() {
    LanguageState& language = app_.language;
    // Nothing happens when the language did not change; otherwise the windows reopen so their
    // texts are built in the new language.
    if (language.current == language.previous) return;
    language.previous = language.current;
    closeChildWindows();
    showChannelTable();
}

// ---- ExchangeAsker --------------------------------------------------------------------------

std::optional<std::string> Session::chooseCsvToRead() {
    return prompter_.chooseCsvToRead();
}

std::optional<std::pair<std::string, CsvLayout>> Session::chooseCsvToWrite() {
    const auto chosen = prompter_.chooseCsvToWrite();
    if (!chosen) return std::nullopt;
    // Choice 1 from the page means the CHIRP layout; any other value means native.
    return std::make_pair(chosen->first,
                          chosen->second == 1 ? CsvLayout::Chirp : CsvLayout::Native);
}

Answer Session::askDefaultNo(std::string_view text, Buttons buttons) {
    return prompter_.askDefaultNo(text, buttons);
}

void Session::showList(const ExchangeList& list) {
    Prompt prompt;
    prompt.text = list.title;
    prompt.headers = list.headers;
    prompt.rows = list.rows;
    // The list's empty text travels in Prompt::proposed.
    prompt.proposed = list.emptyText;
    prompter_.showList(std::move(prompt));
}

// ---- Commands ------------------------------------------------------------------------------

void Session::defineCommands() {
    // Wraps a body that takes no arguments and returns nothing into a command.
    const auto none = [](auto&& body) {
        return [body](const val&) {
            body();
            return val::undefined();
        };
    };

    // The first document of the run, once the page has its windows.
    commands_["start"] = none([this] { documents_->loadNewDoc1(); });

    commands_["new"] = none([this] {
        // Typed cell edits are committed before any document command, so they are saved, exported
        // or confirmed with the rest.
        commitPendingEdits();
        newConfigurationStep(edit::step::NewDocument, [this] { documents_->fileNew(); });
    });
    commands_["newFromToolbar"] = none([this] {
        commitPendingEdits();
        newConfigurationStep(edit::step::NewDocument, [this] {
            // Nothing is lost without a word: unsaved edits get the menu's confirmation first.
            if (hasUnsavedChanges(app_.doc))
                documents_->fileNew();
            else
                documents_->loadNewDoc();
        });
    });
    commands_["initialSetting"] = none([this] {
        commitPendingEdits();
        newConfigurationStep(edit::step::InitialSetting, [this] { documents_->initialSetting(); });
    });
    commands_["open"] = none([this] {
        commitPendingEdits();
        documents_->fileOpen();
    });
    // A file dropped on the page: opened as File > Open opens the file chosen.
    commands_["openDropped"] = [this](const val& args) {
        commitPendingEdits();
        const std::string path = args[0].as<std::string>();
        // Gives false when the user declines to lose unsaved edits or the open fails; the open is
        // not tried after a declined confirmation.
        return val(documents_->confirmUnsavedChanges() && documents_->openChosenFile(path));
    };
    commands_["save"] = none([this] {
        commitPendingEdits();
        documents_->fileSave();
    });
    commands_["saveAs"] = none([this] {
        commitPendingEdits();
        documents_->fileSaveAs();
    });
    commands_["exportCsv"] = none([this] {
        commitPendingEdits();
        exportChannelsFlow(app_, prompter_, *this);
    });
    commands_["importCsv"] = none([this] {
        commitPendingEdits();
        importChannelsFlow(app_, prompter_, *this, *this, [this] {
            // Without an open channel table there is nothing to redraw.
            if (!grid_) return;
            // An editor still open would write its old value back when its cell is left.
            grid_->SetEditNoVisable();
            grid_->InitComboList();
            grid_->SetGridData();
        });
    });
    commands_["compare"] = none([this] {
        commitPendingEdits();
        compareWithFlow(app_, prompter_, *this);
    });
    commands_["undo"] = [this](const val&) { return undo(false); };
    commands_["redo"] = [this](const val&) { return undo(true); };

    commands_["showWindow"] = [this](const val& args) {
        if (const auto w = windowNamed(args[0].as<std::string>())) showWindow(*w);
        return val::undefined();
    };
    commands_["closeWindow"] = [this](const val& args) {
        if (const auto w = windowNamed(args[0].as<std::string>())) closeWindow(*w);
        return val::undefined();
    };
    commands_["closeAll"] = none([this] { closeChildWindows(); });
    commands_["commit"] = none([this] { commitPendingEdits(); });

    commands_["language"] = [this](const val& args) {
        // The index from the page is turned into a language; changed says whether the choice
        // differs.
        const bool changed = chooseLanguage(app_.language, langFromIndex(args[0].as<int>()));
        // Stored even when unchanged; a failed write leaves the choice for this run.
        writeCurrentLanguage(settingsPath(), app_.language.current, PageLocker());
        applyLanguageChange();
        return val(changed);
    };

    commands_["option"] = [this](const val& args) {
        const int id = args[0].as<int>();
        const int value = args[1].as<int>();
        const opt::OptEffects effects = opt::changeOption(app_, *this, id, value);
        // The switch columns are redrawn only when the option changes them and the channel table
        // is the active window.
        if (effects.switchColumnsVisible && grid_ && grid_->isWindowActive())
            grid_->setSwitchColumnsVisible(*effects.switchColumnsVisible);
        return val::undefined();
    };

    commands_["messageLine"] = [this](const val& args) {
        // Index 1 is the second line; any other value is the first. The page's UTF-8 text is
        // stored as Latin-1 bytes.
        const int index = args[0].as<int>() == 1 ? 1 : 0;
        const std::string bytes = utf8ToLatin1(args[1].as<std::string>());
        // The step's name carries the line's number, counted from 1: index 1 gives "2".
        recordEdit(app_, *this,
                   {edit::step::EditMessageLine, {StepWord::plain(std::to_string(index + 1))}},
                   EditPlace::messageLine(index),
                   [&] { lineField(app_.doc.CurData, index).setWithNul(bytes); });
        return val::undefined();
    };

    commands_["print"] = [this](const val& args) {
        commitPendingEdits();
        PrintChoice choice = printChoiceFrom(args[0], app_.printChoice);
        const ChoiceProblem problem = checkTypedChoice(
            choice, args[1].as<std::string>(), args[2].as<std::string>(), app_.radioInfoRead);
        // A bad typed range shows a warning box and prints nothing; the stored choice stays as it
        // was.
        if (problem != ChoiceProblem::None) {
            prompter_.tell(problemText(problem, app_.lang()), Icon::Warning);
            return val::undefined();
        }
        app_.printChoice = choice;
        // Radio information goes in only once it has been read from the radio; otherwise the
        // pointer is null.
        const PrintSource source{
            app_.doc.CurData,     app_.id,           app_.radioInfoRead ? &app_.radioInfo : nullptr,
            app_.doc.CurFileName, dateFrom(args[3]), app_.lang()};
        return printoutToJs(buildPrintout(source, choice));
    };

    // The page's file system: the folder of a file the user chose to save to, a file the user
    // chose to open, and reading what a command wrote.
    commands_["makeFolder"] = [](const val& args) {
        fs::create_directories(fs::path(args[0].as<std::string>()));
        return val::undefined();
    };
    commands_["putFile"] = [](const val& args) {
        const fs::path path = args[0].as<std::string>();
        const std::vector<std::uint8_t> bytes = bytesFrom(args[1]);
        // The parent folder is made first, so a file can go to a folder the page has not made yet.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return val::undefined();
    };
}

void Session::defineGridCommands() {
    // Every command of the channel table's grid acts on its model while the window is open.
    const auto grid = [this](auto&& body) {
        return [this, body](const val& args) {
            if (grid_) body(*grid_, args);
            return val::undefined();
        };
    };
    commands_["grid.activate"] = grid([](ChannelGrid& g, const val&) { g.activate(); });
    commands_["grid.cellEntered"] =
        grid([](ChannelGrid& g, const val& a) { g.cellEntered(a[0].as<int>(), a[1].as<int>()); });
    commands_["grid.cellClicked"] =
        grid([](ChannelGrid& g, const val& a) { g.cellClicked(a[0].as<int>(), a[1].as<int>()); });
    commands_["grid.textEnter"] = grid([](ChannelGrid& g, const val&) { g.textEditorEnter(); });
    commands_["grid.listEnter"] = grid([](ChannelGrid& g, const val&) { g.listEditorEnter(); });
    commands_["grid.gridEnter"] = grid([](ChannelGrid& g, const val&) { g.gridEnter(); });
    commands_["grid.textLeft"] = grid([](ChannelGrid& g, const val&) { g.textEditorLeft(); });
    commands_["grid.listLeft"] =
        grid([](ChannelGrid& g, const val& a) { g.listEditorLeft(a[0].as<int>()); });
    commands_["grid.scrolled"] = grid([](ChannelGrid& g, const val&) { g.scrolled(); });
    commands_["grid.scrollHoldExpired"] =
        grid([](ChannelGrid& g, const val&) { g.scrollHoldExpired(); });
    commands_["grid.focusTimerExpired"] =
        grid([](ChannelGrid& g, const val&) { g.focusTimerExpired(); });
    commands_["grid.group"] =
        grid([](ChannelGrid& g, const val& a) { g.groupChosen(a[0].as<int>()); });
    commands_["grid.emergency"] = grid(
        [](ChannelGrid& g, const val& a) { g.emergencyChosen(a[0].as<int>(), a[1].as<int>()); });
    commands_["grid.rowHeaderClicked"] = grid([](ChannelGrid& g, const val& a) {
        g.rowHeaderClicked(a[0].as<int>(), a[1].as<bool>(), a[2].as<bool>());
    });
    commands_["grid.rowHeaderMenu"] =
        grid([](ChannelGrid& g, const val& a) { g.rowHeaderMenu(a[0].as<int>()); });
    // Row commands go through the row model, and likewise do nothing without a loaded table.
    const auto rows = [this](RowCommand command) {
        return [this, command](const val&) {
            if (rows_) rows_->run(command);
            return val::undefined();
        };
    };
    commands_["grid.copyRows"] = rows(RowCommand::Copy);
    commands_["grid.cutRows"] = rows(RowCommand::Cut);
    commands_["grid.pasteRows"] = rows(RowCommand::Paste);
    commands_["grid.deleteRows"] = rows(RowCommand::Delete);
    commands_["grid.insertRow"] = rows(RowCommand::Insert);
    commands_["grid.moveUp"] = rows(RowCommand::MoveUp);
    commands_["grid.moveDown"] = rows(RowCommand::MoveDown);
    commands_["grid.sortByRx"] = rows(RowCommand::Sort);
    commands_["grid.fill"] = [this](const val& args) {
        // A fill returns false when no table is loaded; otherwise it returns the row model's
        // result.
        if (!rows_) return val(false);
        return val(rows_->fill(fillRequestFrom(args[0])));
    };
    // A band chosen in the band selector: after "All data will be cleared." the new document
    // of that band, as one step with the change of band.
    commands_["grid.band"] = [this](const val& args) {
        if (!grid_) return val(false);
        // The state is captured before the confirmation, so the band change and the new document
        // become one step.
        const EditCapture before(app_);
        // A declined change returns false and records nothing.
        if (!grid_->confirmBandChange(args[0].as<std::string>())) return val(false);
        documents_->loadNewDoc();
        // finish may give no step, and then nothing is recorded.
        if (auto step = before.finish(app_, {edit::step::BandChange, {}}, EditPlace::document()))
            record(std::move(*step));
        return val(true);
    };
}

void Session::defineLinkCommands() {
    // Each link command hands its arguments to the link session and returns that session's result
    // to the page.
    commands_["link.start"] = [this](const val& a) { return link_->start(a[0].as<int>()); };
    commands_["link.portOpened"] = [this](const val& a) {
        return link_->portOpened(a[0].as<bool>(), a[1].as<std::string>(), a[2].as<std::string>());
    };
    commands_["link.portsListed"] = [this](const val& a) {
        return link_->portsListed(emscripten::vecFromJSArray<std::string>(a[0]));
    };
    commands_["link.received"] = [this](const val& a) { return link_->received(bytesFrom(a[0])); };
    commands_["link.timeout"] = [this](const val&) { return link_->timeout(); };
    commands_["link.answer"] = [this](const val& a) {
        return link_->answer(a[0].as<int>(), answerFrom(a[1].as<std::string>()), a[2].as<bool>());
    };
    commands_["link.choosePort"] = [this](const val& a) {
        link_->choosePort(a[0].as<std::string>(), a[1].as<std::string>());
        return val::undefined();
    };
    commands_["link.setDecoder"] = [this](const val& a) {
        link_->setDecoder(a[0]);
        return val::undefined();
    };
}

// ---- Queries -------------------------------------------------------------------------------

val Session::query(const std::string& what, val args) {
    const Lang lang = app_.lang();
    if (what == "state") return state();
    if (what == "texts") return pageTexts(lang);
    if (what == "options") return optionsView();
    if (what == "messageLines") {
        val lines = val::array();
        lines.call<void>("push", lineBoxText(app_.doc.CurData.MsgLine1));
        lines.call<void>("push", lineBoxText(app_.doc.CurData.MsgLine2));
        return lines;
    }
    if (what == "keyAllowed") {
        // The key arrives as a code point; "frequency" checks it as a frequency key, and any other
        // field name checks it as a message-line key.
        const auto c = static_cast<char32_t>(args[1].as<unsigned>());
        return val(args[0].as<std::string>() == "frequency" ? isFrequencyKey(c)
                                                            : isMessageLineKey(c));
    }
    if (what == "cellLists") {
        val lists = val::object();
        // Keyed by column number as text, from ColBusy through ColEncode.
        for (int col = ColBusy; col <= ColEncode; ++col)
            lists.set(std::to_string(col), stringsToJs(cellListTexts(col, lang)));
        return lists;
    }
    if (what == "radioInfo") {
        val fields = val::array();
        for (const RadioInfoField& f : radioInfoFields(app_.radioInfo, app_.id)) {
            val field = val::object();
            field.set("label", f.label->str(lang));
            field.set("value", f.value);
            field.set("dealer", f.dealer);
            fields.call<void>("push", field);
        }
        val info = val::object();
        info.set("fields", fields);
        return info;
    }
    if (what == "languages") {
        val names = val::array();
        for (Lang offered : offeredLanguages(app_.language)) {
            val entry = val::object();
            entry.set("index", langIndex(offered));
            entry.set("name", std::string(language::name(lang, offered)));
            names.call<void>("push", entry);
        }
        return names;
    }
    // Asked with the channel table open, as Fill Channels opens it first.
    if (what == "fillProposal") return rows_ ? fillRequestToJs(rows_->proposedFill()) : val::undefined();
    if (what == "fillPlan") {
        const FillRequest request = fillRequestFrom(args[0]);
        const int group = app_.doc.CurData.currentGroup();
        // The plan and its problem text come from the same request, group and model, so they
        // describe the same fill.
        return fillPlanToJs(
            planFill(request, app_.doc.CurData, group, app_.id),
            fillProblemText(planFill(request, app_.doc.CurData, group, app_.id), app_.id, lang));
    }
    if (what == "printChoice") return printChoiceToJs(app_.printChoice);
    if (what == "backups") return link_->backups();
    if (what == "linkActive") return val(link_->active());
    if (what == "serialSettings") {
        val s = val::object();
        s.set("device", app_.settings.PortDevice);
        s.set("usbId", app_.settings.Adapter.usbId);
        s.set("handshaking", app_.settings.Handshaking);
        s.set("stopBits", app_.settings.StopBit);
        return s;
    }
    // Gives the settings file as text, so the page can store it and pass it to the constructor
    // next time.
    if (what == "settingsText") return val(readWholeFile(settingsPath()));
    if (what == "readFile") return bytesToJs(readWholeFile(args[0].as<std::string>()));
    if (what == "documentBytes") {
        const std::vector<std::uint8_t> bytes = documentFileBytes(app_);
        return bytesToJs(std::string(bytes.begin(), bytes.end()));
    }
    // An unknown query gives undefined.
    return val::undefined();
}

val Session::state() const {
    const Lang lang = app_.lang();
    val s = val::object();
    s.set("lang", langIndex(lang));
    s.set("caption", programCaption_ ? programCaption(app_) : documentCaption(app_));
    s.set("model", app_.id.ModelName + "[" + app_.id.BandText + "]");
    s.set("band", app_.id.BandText);
    // Without a device name, the port shows as the language's port prefix followed by the port
    // number.
    s.set("port", app_.settings.PortDevice.empty()
                      ? label::PortPrefix.str(lang) + std::to_string(app_.settings.ComPort)
                      : app_.settings.PortDevice);
    s.set("fileName", fileNamePart(app_.doc.CurFileName));
    s.set("unsaved", hasUnsavedChanges(app_.doc));
    s.set("undo", stepName(false));
    s.set("redo", stepName(true));
    // canUndo and canRedo follow done_ directly, so they always agree with the empty undo and redo
    // names.
    s.set("canUndo", done_ > 0);
    s.set("canRedo", done_ < steps_.size());
    s.set("radioInfoRead", app_.radioInfoRead);
    val windows = val::array();
    // Windows are listed in order, with the active one last.
    for (ChildWindow w : windows_) windows.call<void>("push", std::string(windowName(w)));
    s.set("windows", windows);
    s.set("switchColumns", switchColumnsShown(app_.doc.CurData));
    return s;
}

val Session::optionsView() const {
    const Lang lang = app_.lang();
    const RadioData& rec = app_.doc.CurData;
    val selectors = val::array();
    for (int i = 0; i < opt::kSelectorCount; ++i) {
        val s = val::object();
        s.set("label", opt::selectors()[static_cast<std::size_t>(i)].label.str(lang));
        s.set("entries", stringsToJs(opt::entries(i, lang)));
        s.set("position", opt::shownPosition(rec, i));
        // The VOX time selector is enabled only when the record allows it; every other selector is
        // always enabled.
        s.set("enabled", i != opt::kVoxTimeSelector || opt::voxTimeEnabled(rec));
        selectors.call<void>("push", s);
    }
    val checks = val::array();
    const bool functions = opt::functionBoxesEnabled(rec);
    for (int i = 0; i < opt::kCheckCount; ++i) {
        val c = val::object();
        c.set("caption", opt::checkBoxes()[static_cast<std::size_t>(i)].caption.str(lang));
        c.set("checked", opt::shownChecked(rec, i));
        // Boxes from kFirstFunctionBox through kLastFunctionBox follow the record's function
        // setting; the others are always enabled, and the kVoicBox box is hidden.
        c.set("enabled", i < opt::kFirstFunctionBox || i > opt::kLastFunctionBox || functions);
        c.set("hidden", i == opt::kVoicBox);
        checks.call<void>("push", c);
    }
    val view = val::object();
    view.set("selectors", selectors);
    view.set("checks", checks);
    return view;
}

}  // namespace hb::web
