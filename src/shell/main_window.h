#pragma once
// frmMain: the multiple-document main window. Menu bar, toolbar, the tree pane on the left,
// the child-window area with its tiled background, and the status bar. It carries out the
// document operations' window steps (DocumentWindows) and owns the File-menu commands.
#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/app_state.h"
#include "data/document.h"
#include "data/edit_step.h"
#include "data/handover.h"
#include "data/prompter.h"
#include "shell/radio_commands.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace hb {

class ExchangeCommands;
class GeometryStore;
class UndoHistory;
enum class RowCommand;

// Names of the child windows the main window opens.
namespace child {
inline const QString kChannelTable = QStringLiteral("frmCommChInfo");
inline const QString kOptFeatures = QStringLiteral("FrmOptFeatures");
inline const QString kLocalInfo = QStringLiteral("FrmEmbMsg");
}  // namespace child

// What the main window needs from the rest of the program.
struct ShellServices {
    AppState& app;
    Prompter& prompter;
    GeometryStore& geometry;
    ProcessLauncher& launcher;
    // <root>/language/mysetup.ini, where the language dialog stores its choice.
    std::filesystem::path settingsFile;
    // The system-information program for the about window; nothing when the system has none.
    std::function<std::optional<std::string>()> findSystemInfo;
};

class MainWindow : public QMainWindow, public DocumentWindows {
    Q_OBJECT

  public:
    // Makes a child window's widget; the main window puts it into a sub-window.
    using ChildFactory = std::function<QWidget*(MainWindow&)>;

    // The load handler up to the first document: geometry, texts, tree.
    explicit MainWindow(ShellServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The last step of the load handler, once the window is up: the first document from the
    // start-up template (LoadNewDoc1), which opens the channel table.
    void loadFirstDocument();

    // ---- DocumentWindows ----
    void closeChildWindows() override;
    // Caption, menus, tooltips, status texts and background in the current language.
    void refreshMainTexts() override;
    void showChannelTable() override;
    void setCaption(const std::string& caption) override;
    // Change_Language: refreshMainTexts, then the tree.
    void changeLanguage() override;
    void cascade() override;
    // A document from a file or a radio: the edit history starts again.
    void documentReplaced() override;

    // ---- Child windows ----
    // The size the window takes when no geometry is stored: the channel table with all its
    // columns and the Optional Features window open whole beside the tree (bounded by the screen
    // when it is applied).
    QSize firstStartSize();
    // Replaces how a child window is made; the editors register theirs at construction.
    void registerChildWindow(const QString& name, ChildFactory factory);
    // ShowChildWindow: brings an open child of that name to the front, or makes, shows and
    // cascades a new one. Returns its sub-window (nullptr when no factory is known).
    QMdiSubWindow* showChildWindow(const QString& name);
    // The open child window of that name, or nullptr.
    QWidget* childWindow(const QString& name) const;
    QMdiArea* mdiArea() const { return mdi_; }

    // ---- Services for the windows and commands that work with the main window ----
    AppState& app() { return app_; }
    Prompter& prompter() { return prompter_; }
    DocumentCommands& documents() { return *documents_; }
    // Export Channels (CSV), Import Channels (CSV) and Compare With of the File menu.
    ExchangeCommands& exchange() { return *exchange_; }
    // The steps of the document's edits, for Edit > Undo and Redo.
    UndoHistory& history() { return *history_; }
    void setRadioCommands(std::unique_ptr<RadioCommands> commands);
    // Runs a command of the radio, when the program has a radio side.
    void withRadio(void (RadioCommands::*command)());

    // LoadNewDoc: a new document from the new-document template.
    void LoadNewDoc();
    // LoadNewDoc_: the same 200 ms later, after the caller's event has finished (the channel
    // table asks for it when the band changes); the new document is one step with the change
    // of band, from the document as it was before.
    void LoadNewDoc_(const EditCapture& before);
    // The activation check: after a change of the language index, relabel, close every child
    // window and reopen the channel table. Runs whenever the window becomes active.
    void applyLanguageChange();
    // Shows the port in force in status panel 3, after the port dialog or the serial-settings
    // search changed it.
    void refreshPortPanel();
    // Stores the value being edited in every open editor (before a write, and at exit).
    void commitPendingEdits();
    // Rebuilds the background from <programDir>/PIC/BK_<language>.jpg (LoadBKPic).
    void LoadBKPic();

    // ---- Commands, as the menu and toolbar run them ----
    void fileNewFromMenu();
    // Toolbar New: immediate when nothing is unsaved, otherwise the menu's confirmation.
    void fileNewFromToolbar();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void initialSetting();
    // Edit > Undo and Redo: the value being typed is stored first, as a step of its own.
    void undo();
    void redo();
    // A row command of the Edit menu, on the channel table (opened when it is not).
    void runRowCommand(RowCommand command);
    void languageSetup();
    void showAbout();
    // Toolbar button 5: the modal print window (the File menu's Print stays unavailable).
    void showPrintWindow();

    // ---- Controls, for the windows that work with the main window and for tests ----
    QAction* menuItem(const QString& name) const;
    QAction* toolbarButton(std::string_view key) const;
    QToolBar* toolbar() const { return toolbar_; }
    QTreeWidget* tree() const { return tree_; }
    QWidget* treePane() const { return treePane_; }
    QSplitter* splitter() const { return splitter_; }
    QLabel* statusPanel(int index) const;
    // True while the background shows a picture, false when it is plain.
    bool hasBackgroundPicture() const { return hasBackgroundPicture_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    enum class CaptionForm { Program, Document };

    // The menus and the toolbar, from the command table.
    void buildCommands();
    void buildTreePane();
    void buildStatusBar();
    void registerDefaultChildren();
    void buildTree();
    void onTreeClicked(QTreeWidgetItem* item);
    void fillWindowList();
    // The stored geometry, or at the first start a size at which the editors fit.
    void restoreWindowGeometry();
    void saveWindowGeometry();
    void runCommand(const std::function<void(MainWindow&, bool)>& command, bool checked);
    QString captionText() const;
    QString portText() const;
    void refreshUndoTexts();
    // Runs a command that puts a new configuration in place as one step.
    void newConfigurationStep(const Text& name, const std::function<void()>& command);

    AppState& app_;
    Prompter& prompter_;
    GeometryStore& geometry_;
    ShellServices services_;
    std::unique_ptr<DocumentCommands> documents_;
    std::unique_ptr<ExchangeCommands> exchange_;
    std::unique_ptr<RadioCommands> radio_;
    UndoHistory* history_ = nullptr;
    // The document before a confirmed band change, until its new document is made.
    std::unique_ptr<EditCapture> bandChangeBefore_;
    std::map<QString, ChildFactory> factories_;
    std::map<QString, QAction*> menuItems_;
    std::map<QString, QMenu*> menus_;
    CaptionForm captionForm_ = CaptionForm::Program;

    QMdiArea* mdi_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QWidget* treePane_ = nullptr;
    QLabel* treeTitle_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* windowListSeparator_ = nullptr;
    QLabel* panels_[3] = {};
    QTimer* timerReNew_ = nullptr;
    bool hasBackgroundPicture_ = false;
};

}  // namespace hb
