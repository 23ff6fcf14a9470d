#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "data/exchange_words.h"
#include "data/model.h"
#include "editors/channel_table_window.h"
#include "editors/undo_history.h"
#include "lang/edit_texts.h"
#include "lang/main_texts.h"
#include "platform/accessible_names.h"
#include "platform/font_scale.h"
#include "platform/geometry_store.h"
#include "platform/qt_text.h"
#include "platform/system_services.h"
#include "shell/about_window.h"
#include "shell/child_windows.h"
#include "shell/exchange_commands.h"
#include "shell/language_dialog.h"
#include "shell/main_commands.h"
#include "shell/print_window.h"

namespace hb {
namespace {

// The executable a data file of another version is handed to.
constexpr std::string_view kExecutableName = "hb7210";
// The tree pane never gets narrower than 300 twips.
constexpr int kMinTreePanePixels = 300 / kTwipsPerPixel;
constexpr int kInitialTreePanePixels = 190;
constexpr WindowTwips kDefaultTwips;
constexpr QSize kFrameAllowance(16, 40);
constexpr int kTimerReNewMs = 200;

// The tree pane's widths grow with a desktop font larger than the one they were chosen for, so
// its items keep their whole texts.
int treePanePixels(int pixels) {
    return scaledPixels(pixels, fontScale());
}

QString keyText(std::string_view key) {
    return qtText(key);
}

}  // namespace

MainWindow::MainWindow(ShellServices services, QWidget* parent)
    : QMainWindow(parent),
      app_(services.app),
      prompter_(services.prompter),
      geometry_(services.geometry),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    // The bars are switched from the View menu only, so its check marks stay true.
    setContextMenuPolicy(Qt::NoContextMenu);
    documents_ = std::make_unique<DocumentCommands>(
        app_, prompter_, *this,
        HandOver{services_.launcher, std::string(kExecutableName), std::function<void()>()});
    exchange_ = std::make_unique<ExchangeCommands>(*this);
    history_ = new UndoHistory(app_, this);
    history_->onApplied = [this](const EditPlace& place) { showEditPlace(*this, place); };
    connect(history_, &UndoHistory::changed, this, [this] { refreshUndoTexts(); });

    mdi_ = new QMdiArea;
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    timerReNew_ = new QTimer(this);
    timerReNew_->setObjectName(QStringLiteral("TimerReNew"));
    timerReNew_->setSingleShot(true);
    timerReNew_->setInterval(kTimerReNewMs);
    connect(timerReNew_, &QTimer::timeout, this, [this] { LoadNewDoc(); });

    buildCommands();
    buildTreePane();
    buildStatusBar();

    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("CommandMove"));
    splitter_->addWidget(treePane_);
    splitter_->addWidget(mdi_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({treePanePixels(kInitialTreePanePixels), 1000});
    setCentralWidget(splitter_);

    registerDefaultChildren();
    restoreWindowGeometry();
    refreshMainTexts();
    buildTree();
}

MainWindow::~MainWindow() {
    // The history is a child and outlives this object's own part: clearing its stack while
    // the children are deleted must not call back into a window that is half gone.
    history_->disconnect(this);
    history_->onApplied = nullptr;
}

void MainWindow::loadFirstDocument() {
    documents_->loadNewDoc1();
}

// ---- Building the window ----

void MainWindow::buildCommands() {
    std::vector<std::pair<int, QAction*>> buttons;
    for (const MainCommand& command : mainCommands()) {
        const QString name = keyText(command.name);
        QAction* action = nullptr;
        if (command.menu == kMenuBar) {
            QMenu* menu = menuBar()->addMenu(QString());
            menu->setObjectName(name);
            menus_[name] = menu;
            action = menu->menuAction();
        } else {
            action = new QAction(this);
            action->setObjectName(name);
            if (!command.menu.empty()) {
                QMenu* menu = menus_.at(keyText(command.menu));
                // Separators side by side stay as the table lists them.
                if (command.separatorsBefore > 1) menu->setSeparatorsCollapsible(false);
                for (int i = 0; i < command.separatorsBefore; ++i) menu->addSeparator();
                menu->addAction(action);
            }
        }
        menuItems_[name] = action;
        action->setShortcuts(command.keys);
        switch (command.kind) {
            case MainCommand::Kind::Usable:
                break;
            case MainCommand::Kind::Unavailable:
                action->setEnabled(false);
                break;
            case MainCommand::Kind::Checked:
                action->setCheckable(true);
                action->setChecked(true);
                break;
            case MainCommand::Kind::KeysShownOnly:
                action->setShortcutContext(Qt::WidgetShortcut);
                break;
        }
        if (command.run)
            connect(action, &QAction::triggered, this,
                    [this, run = command.run](bool checked) { runCommand(run, checked); });
        if (command.toolbarPlace > 0) {
            action->setIcon(QIcon::fromTheme(QString::fromLatin1(command.themeIcon),
                                             style()->standardIcon(command.fallbackIcon)));
            action->setIconVisibleInMenu(false);
            action->setData(keyText(command.toolbarKey));
            buttons.emplace_back(command.toolbarPlace, action);
        }
    }

    windowMenu_ = menus_.at(QStringLiteral("mnuWindow"));
    windowListSeparator_ = windowMenu_->addSeparator();
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] { fillWindowList(); });

    toolbar_ = addToolBar(QString());
    toolbar_->setObjectName(QStringLiteral("tbToolBar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(24, 24));
    std::sort(buttons.begin(), buttons.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    int lastPlace = 0;
    for (const auto& [place, action] : buttons) {
        // The places between buttons carry no command: a gap.
        if (lastPlace > 0 && place > lastPlace + 1) toolbar_->addSeparator();
        toolbar_->addAction(action);
        lastPlace = place;
    }
}

void MainWindow::buildTreePane() {
    treePane_ = new QWidget;
    treePane_->setObjectName(QStringLiteral("Picture1"));
    treePane_->setMinimumWidth(treePanePixels(kMinTreePanePixels));

    treeTitle_ = new QLabel(qtText(kProgramTitle));
    treeTitle_->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = treeTitle_->font();
    titleFont.setBold(true);
    treeTitle_->setFont(titleFont);

    auto* paneBar = new QToolBar;
    paneBar->setObjectName(QStringLiteral("Toolbar1"));
    paneBar->setIconSize(QSize(12, 12));
    QAction* closePane =
        paneBar->addAction(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString());
    closePane->setObjectName(keyText(toolbar::kClosePane));
    connect(closePane, &QAction::triggered, this, [this] {
        treePane_->hide();
        menuItem(QStringLiteral("mnuTreeView"))->setChecked(false);
    });

    closePaneButton_ = paneBar->widgetForAction(closePane);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 2, 0, 2);
    header->addWidget(treeTitle_, 1);
    header->addWidget(paneBar);

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setFrameShape(QFrame::NoFrame);
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { onTreeClicked(item); });
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(tree_);

    auto* layout = new QVBoxLayout(treePane_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(frame, 1);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setObjectName(QStringLiteral("sbPanel%1").arg(i + 1));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setContentsMargins(4, 0, 4, 0);
    }
    bar->addWidget(panels_[0], 1);
    bar->addPermanentWidget(panels_[1]);
    bar->addPermanentWidget(panels_[2]);
}

void MainWindow::registerDefaultChildren() {
    registerEditorWindows(*this);
}

// ---- Texts ----

QString MainWindow::captionText() const {
    return qtText(captionForm_ == CaptionForm::Program ? programCaption(app_)
                                                       : documentCaption(app_));
}

QString MainWindow::portText() const {
    // Outside Windows the port is a device path, shown as it is.
    if (!app_.settings.PortDevice.empty()) return qtText(app_.settings.PortDevice);
    return qtText(label::PortPrefix, app_.lang()) + QString::number(app_.settings.ComPort);
}

void MainWindow::refreshMainTexts() {
    const Lang lang = app_.lang();
    panels_[2]->setText(portText());
    panels_[1]->setText(qtText(app_.id.ModelName) + '[' + qtText(app_.id.BandText) + ']');
    LoadBKPic();
    setWindowTitle(captionText());
    for (const MainCommand& command : mainCommands()) {
        QAction* action = menuItem(keyText(command.name));
        action->setText(qtText(*command.caption, lang));
        if (command.toolbarPlace == 0) continue;
        // Tooltips are the menu captions as they stand, ampersands included.
        action->setToolTip(action->text());
        // A button showing an icon only: screen readers say its caption and what it does.
        if (QWidget* button = toolbar_->widgetForAction(action)) {
            nameControl(*button, *command.caption, lang);
            if (command.toolbarHelp) describeControl(*button, *command.toolbarHelp, lang);
        }
    }
    nameControl(*tree_, menu::mnuTreeView, lang);
    nameControl(*closePaneButton_, toolbar_help::ClosePane, lang);
    closePaneButton_->setToolTip(withoutAccessKey(qtText(toolbar_help::ClosePane, lang)));
    refreshUndoTexts();
    toolbar_->setWindowTitle(qtText(menu::mnuViewToolbar, lang).remove('&'));
}

void MainWindow::buildTree() {
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, {treeTitle_->text()});
    root->setData(0, Qt::UserRole, keyText(tree::kRoot));
    // The nodes show the captions of the commands they run.
    for (const TreeCommand& node : kTreeCommands) {
        const QString caption = menuItem(keyText(node.command))->text();
        auto* item = new QTreeWidgetItem(root, {caption});
        item->setData(0, Qt::UserRole, keyText(node.key));
        // The caption keeps its "&" as the menu shows it; a screen reader says the words only.
        item->setData(0, Qt::AccessibleTextRole, withoutAccessKey(caption));
    }
    root->setExpanded(true);
}

void MainWindow::changeLanguage() {
    refreshMainTexts();
    buildTree();
}

void MainWindow::setCaption(const std::string& caption) {
    captionForm_ = caption == programCaption(app_) ? CaptionForm::Program : CaptionForm::Document;
    setWindowTitle(qtText(caption));
}

void MainWindow::refreshPortPanel() {
    panels_[2]->setText(portText());
}

void MainWindow::commitPendingEdits() {
    commitEditorEdits(*this);
}

void MainWindow::LoadBKPic() {
    const QString path = qtText(app_.paths.programDir) + QStringLiteral("/PIC/BK_") +
                         QString::number(langIndex(app_.lang())) + QStringLiteral(".jpg");
    const QPixmap picture(path);
    hasBackgroundPicture_ = picture.width() > 1 && picture.height() > 1;
    if (!hasBackgroundPicture_) {
        mdi_->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    // Tiles meet edge to edge without the picture's outermost column and row.
    mdi_->setBackground(QBrush(picture.copy(0, 0, picture.width() - 1, picture.height() - 1)));
}

// ---- Child windows ----

namespace {

bool takesFocus(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

// Puts the keyboard into an open child window, as a user who chose it from a menu expects: where
// it already is inside the window, else on the control of the window that had it last, else on
// the window's first control in Tab order. The window itself takes no keys, so typed text sent
// to it would be lost.
void focusInside(QWidget& window) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && window.isAncestorOf(focus)) return;
    if (QWidget* last = window.focusWidget(); last && last != &window && takesFocus(last)) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* next = window.nextInFocusChain(); next && next != &window;
         next = next->nextInFocusChain()) {
        if (window.isAncestorOf(next) && takesFocus(next) && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    window.setFocus(Qt::OtherFocusReason);
}

}  // namespace

void MainWindow::registerChildWindow(const QString& name, ChildFactory factory) {
    factories_[name] = std::move(factory);
}

QWidget* MainWindow::childWindow(const QString& name) const {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
    return nullptr;
}

QMdiSubWindow* MainWindow::showChildWindow(const QString& name) {
    if (QWidget* open = childWindow(name)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
        mdi_->setActiveSubWindow(sub);
        focusInside(*open);
        return sub;
    }
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) return nullptr;
    QWidget* widget = factory->second(*this);
    if (!widget) return nullptr;
    widget->setObjectName(name);
    QMdiSubWindow* sub = mdi_->addSubWindow(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    // The window opens at the size its maker gave it, or else at the size its widget asks for:
    // a widget never resized only has Qt's placeholder size, far too large for a small editor.
    const QSize frame = sub->size() - sub->contentsRect().size();
    const QSize given = widget->testAttribute(Qt::WA_Resized) ? widget->size() : QSize();
    sub->resize(widget->sizeHint().expandedTo(widget->minimumSizeHint()).expandedTo(given) + frame);
    sub->show();
    cascade();
    mdi_->setActiveSubWindow(sub);
    return sub;
}

void MainWindow::showChannelTable() {
    showChildWindow(child::kChannelTable);
}

void MainWindow::closeChildWindows() {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        sub->close();
        // Gone from the list at once, even while its deletion waits for its events to finish.
        if (mdi_->subWindowList().contains(sub)) mdi_->removeSubWindow(sub);
    }
}

void MainWindow::cascade() {
    // Each window keeps the size it was made with (as far as the area allows) and steps down
    // and right from the one before by the height of a title bar.
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    const QSize area = mdi_->viewport()->size();
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mdi_) + 4;
    int offset = 0;
    for (QMdiSubWindow* sub : windows) {
        if (sub->isMinimized() || sub->isMaximized()) sub->showNormal();
        if (offset + step > area.width() / 2 || offset + step > area.height() / 2) offset = 0;
        const QSize wanted = sub->size().boundedTo(area - QSize(offset, offset));
        sub->setGeometry(QRect(QPoint(offset, offset), wanted.expandedTo(sub->minimumSizeHint())));
        sub->raise();
        offset += step;
    }
}

void MainWindow::fillWindowList() {
    const QList<QAction*> actions = windowMenu_->actions();
    const qsizetype listStart = actions.indexOf(windowListSeparator_) + 1;
    for (qsizetype i = listStart; i < actions.size(); ++i) {
        windowMenu_->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    int number = 1;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        QAction* entry =
            windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(sub == mdi_->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
    }
}

// ---- Tree ----

void MainWindow::onTreeClicked(QTreeWidgetItem* item) {
    // The root and any other node do nothing.
    const QString key = item->data(0, Qt::UserRole).toString();
    for (const TreeCommand& node : kTreeCommands)
        if (key == keyText(node.key)) menuItem(keyText(node.command))->trigger();
}

// ---- Commands ----

void MainWindow::setRadioCommands(std::unique_ptr<RadioCommands> commands) {
    radio_ = std::move(commands);
}

void MainWindow::withRadio(void (RadioCommands::*command)()) {
    if (radio_) (radio_.get()->*command)();
}

void MainWindow::runCommand(const std::function<void(MainWindow&, bool)>& command, bool checked) {
    // A command started from the toolbar or a menu never lets an error escape the click: the
    // commands say what went wrong in their own boxes.
    try {
        command(*this, checked);
    } catch (...) {
    }
}

void MainWindow::fileNewFromMenu() {
    newConfigurationStep(edit::step::NewDocument, [this] { documents_->fileNew(); });
}

void MainWindow::fileNewFromToolbar() {
    newConfigurationStep(edit::step::NewDocument, [this] {
        // Nothing is lost without a word: unsaved edits get the menu's confirmation first.
        if (hasUnsavedChanges(app_.doc))
            documents_->fileNew();
        else
            documents_->loadNewDoc();
    });
}

void MainWindow::fileOpen() {
    documents_->fileOpen();
}
void MainWindow::fileSave() {
    documents_->fileSave();
}
void MainWindow::fileSaveAs() {
    documents_->fileSaveAs();
}
void MainWindow::initialSetting() {
    newConfigurationStep(edit::step::InitialSetting, [this] { documents_->initialSetting(); });
}
void MainWindow::LoadNewDoc() {
    if (!bandChangeBefore_) {
        newConfigurationStep(edit::step::NewDocument, [this] { documents_->loadNewDoc(); });
        return;
    }
    const std::unique_ptr<EditCapture> before = std::move(bandChangeBefore_);
    documents_->loadNewDoc();
    if (auto step = before->finish(app_, {edit::step::BandChange, {}}, EditPlace::document()))
        history_->record(std::move(*step));
}
void MainWindow::LoadNewDoc_(const EditCapture& before) {
    bandChangeBefore_ = std::make_unique<EditCapture>(before);
    timerReNew_->start();
}

void MainWindow::newConfigurationStep(const Text& name, const std::function<void()>& command) {
    // What is being typed is a step of its own, before the new configuration.
    commitPendingEdits();
    recordEdit(app_, *history_, {name, {}}, EditPlace::document(), command);
}

void MainWindow::documentReplaced() {
    bandChangeBefore_.reset();
    history_->clear();
}

void MainWindow::undo() {
    commitPendingEdits();
    history_->undo();
}

void MainWindow::redo() {
    commitPendingEdits();
    history_->redo();
}

void MainWindow::refreshUndoTexts() {
    const Lang lang = app_.lang();
    const auto caption = [lang](const Text& plain, const Text& named, const std::string& step) {
        return qtText(step.empty() ? plain.str(lang) : fillIn(named, lang, {step}));
    };
    QAction* undoItem = menuItem(QStringLiteral("mnuEditUndo"));
    QAction* redoItem = menuItem(QStringLiteral("mnuEditRedo"));
    undoItem->setText(caption(edit::Undo, edit::UndoStep, history_->undoName(lang)));
    redoItem->setText(caption(edit::Redo, edit::RedoStep, history_->redoName(lang)));
    undoItem->setEnabled(history_->canUndo());
    redoItem->setEnabled(history_->canRedo());
}

void MainWindow::runRowCommand(RowCommand command) {
    QMdiSubWindow* sub = showChildWindow(child::kChannelTable);
    if (auto* table = sub ? qobject_cast<ChannelTableWindow*>(sub->widget()) : nullptr)
        table->runRowCommand(command);
}

void MainWindow::showPrintWindow() {
    // What is being typed in an editor belongs to what is printed.
    commitPendingEdits();
    SystemClock clock;
    PrintWindow window(app_, prompter_, clock, this);
    window.exec();
}

void MainWindow::languageSetup() {
    LanguageDialog dialog(app_.language, services_.settingsFile, this);
    dialog.exec();
    // The main window is active again once the modal dialog has gone.
    applyLanguageChange();
}

void MainWindow::showAbout() {
    AboutWindow about(app_.lang(), prompter_, services_.launcher, services_.findSystemInfo, this);
    about.exec();
}

void MainWindow::applyLanguageChange() {
    LanguageState& language = app_.language;
    if (language.current == language.previous) return;
    language.previous = language.current;
    changeLanguage();
    closeChildWindows();
    showChannelTable();
    cascade();
}

// ---- Geometry, activation and exit ----

void MainWindow::restoreWindowGeometry() {
    const WindowTwips g = geometry_.load();
    move(g.left / kTwipsPerPixel, g.top / kTwipsPerPixel);
    if (geometry_.isStored()) {
        resize(g.width / kTwipsPerPixel, g.height / kTwipsPerPixel);
        return;
    }
    // The first start: the stored default is too small for the child windows on many fonts.
    const QSize wanted = firstStartSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(wanted);
        return;
    }
    const QRect available = screen->availableGeometry();
    // The window manager's frame is not known before the window is shown: room for a usual one.
    resize(wanted.boundedTo(available.size() - kFrameAllowance));
    // Keep the whole window on the screen.
    QRect placed(pos(), size());
    placed.moveLeft(
        std::min(placed.left(), available.right() - placed.width() - kFrameAllowance.width() + 1));
    placed.moveTop(std::min(placed.top(),
                            available.bottom() - placed.height() - kFrameAllowance.height() + 1));
    move(std::max(placed.left(), available.left()), std::max(placed.top(), available.top()));
}

QSize MainWindow::firstStartSize() {
    // The windows as they open, each whole in the MDI area after a cascade.
    QSize child;
    for (const QString& name : {child::kChannelTable, child::kOptFeatures}) {
        const auto factory = factories_.find(name);
        if (factory == factories_.end()) continue;
        const std::unique_ptr<QWidget> widget(factory->second(*this));
        if (widget) child = child.expandedTo(widget->sizeHint().expandedTo(widget->size()));
    }
    const QStyle* look = mdi_->style();
    const int frame = 2 * look->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = look->pixelMetric(QStyle::PM_TitleBarHeight);
    // A cascade of the three editors moves the last one down and right by two title bars.
    const QSize mdiArea = child + QSize(frame + 2 * title, frame + 3 * title);
    const int width = treePanePixels(kInitialTreePanePixels) + splitter_->handleWidth() + mdiArea.width();
    const int height = menuBar()->sizeHint().height() + toolbar_->sizeHint().height() +
                       mdiArea.height() + statusBar()->sizeHint().height();
    return QSize(width, height)
        .expandedTo(QSize(kDefaultTwips.width, kDefaultTwips.height) / kTwipsPerPixel);
}

void MainWindow::saveWindowGeometry() {
    // A minimized window keeps the last normal position in the store.
    if (isMinimized()) return;
    geometry_.save({x() * kTwipsPerPixel, y() * kTwipsPerPixel, width() * kTwipsPerPixel,
                    height() * kTwipsPerPixel});
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) applyLanguageChange();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // What is being typed counts as part of the document when it comes to saving.
    commitPendingEdits();
    if (!documents_->confirmUnsavedChanges()) {
        event->ignore();
        return;
    }
    saveWindowGeometry();
    closeChildWindows();
    event->accept();
}

QAction* MainWindow::menuItem(const QString& name) const {
    const auto it = menuItems_.find(name);
    return it == menuItems_.end() ? nullptr : it->second;
}

QAction* MainWindow::toolbarButton(std::string_view key) const {
    const QString wanted = keyText(key);
    for (QAction* action : toolbar_->actions())
        if (action->data().toString() == wanted) return action;
    return nullptr;
}

QLabel* MainWindow::statusPanel(int index) const {
    return index >= 1 && index <= 3 ? panels_[index - 1] : nullptr;
}

}  // namespace hb
