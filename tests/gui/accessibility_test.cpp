// What screen readers, keyboard users and large or high-contrast displays get from the dialogs:
// names given from texts that follow the language, texts that fit at a large font in both
// languages, colours that keep their contrast under a high-contrast palette, and the fill
// preview saying in words what it shows in red. The names and Tab order of every window, as a
// screen reader meets them on the accessibility bus, are the walk's (tests/a11y/walk.py).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/channel_edit.h"
#include "editors/channel_table_window.h"
#include "editors/fill_dialog.h"
#include "editors/local_info_window.h"
#include "editors/option_features_window.h"
#include "editors/radio_info_window.h"
#include "gui/shell_fixture.h"
#include "lang/edit_texts.h"
#include "lang/info_texts.h"
#include "lang/main_texts.h"
#include "platform/accessible_names.h"
#include "platform/qt_text.h"
#include "platform/title_width.h"
#include "shell/about_window.h"
#include "shell/language_dialog.h"
#include "shell/main_commands.h"
#include "shell/main_window.h"
#include "shell/port_dialog.h"
#include "shell/print_window.h"
#include "shell/progress_window.h"
#include "shell/report_window.h"
#include "shell/series_window.h"
#include "support/link_fakes.h"

namespace hb {
namespace {

using shell_testing::ensureQtApp;

// The name a screen reader is given, taken through Qt's accessibility interface for the control;
// empty when Qt has no interface for it.
QString announcedName(QWidget& control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
    return face ? face->text(QAccessible::Name) : QString();
}

// The description a screen reader is given for the control, found the same way as its name; empty
// without an interface.
QString announcedDescription(QWidget& control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
    return face ? face->text(QAccessible::Description) : QString();
}

// ---- The main window ----

// The toolbar's buttons show icons only: each is named by its command's caption and says what it
// does; the tree and the channel grid are named too, and all of it follows the language switch.
TEST(MainWindowNames, ToolbarTreeAndGridAreNamedAndFollowTheLanguage) {
    shell_testing::ShellFixture f;
    f.app.language.system = Lang::Chinese;  // so that the language dialog offers Chinese
    // The first pass checks English; the second switches the open window to Chinese through the
    // language dialog and checks that every name below changed with it.
    MainWindow& w = f.open();
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        if (lang == Lang::Chinese) {
            // The handler is registered before the menu command that opens the modal dialog, so it
            // can pick Chinese and press OK.
            shell_testing::onNextModal<LanguageDialog>([](LanguageDialog& d) {
                d.list()->setCurrentIndex(d.list()->findText(QStringLiteral("Chinese")));
                d.okButton()->click();
            });
            f.trigger("mnuLanguage");
            // ASSERT ends the test if the switch failed, since every check below would then
            // compare against the wrong language.
            ASSERT_EQ(f.app.lang(), Lang::Chinese);
        }
        int buttons = 0;
        for (const MainCommand& command : mainCommands()) {
            // Commands with toolbarPlace 0 have no toolbar button and are skipped.
            if (command.toolbarPlace == 0) continue;
            QWidget* button = w.toolbar()->widgetForAction(w.toolbarButton(command.toolbarKey));
            ASSERT_NE(button, nullptr) << command.name;
            // A button's name is its command's caption in the current language with the & access
            // key removed.
            EXPECT_EQ(announcedName(*button), withoutAccessKey(qtText(*command.caption, lang)))
                << command.name;
            ASSERT_NE(command.toolbarHelp, nullptr) << command.name;
            EXPECT_EQ(announcedDescription(*button).toStdString(), command.toolbarHelp->in(lang))
                << command.name;
            ++buttons;
        }
        // Eight commands have a toolbar place; a changed count in mainCommands makes this fail.
        EXPECT_EQ(buttons, 8);
        EXPECT_EQ(announcedName(*w.tree()), withoutAccessKey(qtText(menu::mnuTreeView, lang)));
        // The tree's items show the menu's captions, "&" included, and are read without it.
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(w.tree());
        QTreeWidgetItem* root = w.tree()->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        ASSERT_GT(root->childCount(), 0);
        for (int i = 0; i < root->childCount(); ++i) {
            const QString shown = root->child(i)->text(0);
            // Row 0 is the root; its children follow it, expanded.
            QAccessibleInterface* item =
                tree->tableInterface() ? tree->tableInterface()->cellAt(i + 1, 0) : nullptr;
            ASSERT_NE(item, nullptr) << shown.toStdString();
            EXPECT_EQ(item->text(QAccessible::Name), withoutAccessKey(shown)) << shown.toStdString();
            // This also requires that no tree caption holds an escaped "&&", which
            // withoutAccessKey turns into a literal "&" (see the "R&&D" case below).
            EXPECT_FALSE(item->text(QAccessible::Name).contains('&')) << shown.toStdString();
        }
        auto* table = qobject_cast<ChannelTableWindow*>(w.childWindow(child::kChannelTable));
        ASSERT_NE(table, nullptr);
        // The channel grid is named after the Channel Info menu caption, again without its access
        // key.
        EXPECT_EQ(announcedName(*table->grid()),
                  withoutAccessKey(qtText(menu::mnuChannelInfo, lang)));
    }
}

// ---- Names from texts ----

TEST(AccessibleNames, CaptionsLoseTheirAccessKeys) {
    // Each case pairs a caption as shown, with its & marker, and the name a screen reader should
    // read. The Chinese form drops the whole "(&C)", "&&" becomes one "&", and a trailing lone "&"
    // goes together with the space before it.
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"&Close", "Close"},
        {"Save &As", "Save As"},
        {"关闭(&C)", "关闭"},
        {"填充信道(&F)...", "填充信道..."},
        {"R&&D", "R&D"},
        {"Ends with &", "Ends with"},
        {"Message line 1", "Message line 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutAccessKey(QString::fromUtf8(c.caption)).toStdString(), c.name)
            << c.caption;
}

TEST(AccessibleNames, NamesAndDescriptionsFollowTheLanguage) {
    ensureQtApp();
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* close = new QWidget(&window);
    // Controls named or described from a text pair keep that pair, so relabelControls can give
    // them the other language later.
    nameControl(*line, embmsg::Line1, Lang::English);
    describeControl(*line, embmsg::LineRule, Lang::English);
    nameControl(*close, button::Close, Lang::English);
    EXPECT_EQ(announcedName(*line).toStdString(), "Message line 1");
    EXPECT_EQ(announcedDescription(*line).toStdString(), embmsg::LineRule.en);
    EXPECT_EQ(announcedName(*close).toStdString(), "Close");

    // relabelControls rewrites every name and description in window that was given from a text
    // pair, here into Chinese.
    relabelControls(window, Lang::Chinese);
    EXPECT_EQ(announcedName(*line).toStdString(), "信息第1行");
    EXPECT_EQ(announcedDescription(*line).toStdString(), embmsg::LineRule.zh);
    EXPECT_EQ(announcedName(*close).toStdString(), "关闭");
}

// A name set later as a plain QString replaces the one given from a text pair, and relabelling
// leaves it as it is.
TEST(AccessibleNames, ANameMadeAtRunTimeIsNotRelabelled) {
    ensureQtApp();
    QWidget window;
    auto* list = new QWidget(&window);
    nameControl(*list, embmsg::Line1, Lang::English);
    nameControl(*list, QStringLiteral("Compare With"));
    relabelControls(window, Lang::Chinese);
    EXPECT_EQ(announcedName(*list).toStdString(), "Compare With");
}

TEST(AccessibleNames, ADropDownListSaysItsShownEntryBeforeItsDescription) {
#if !defined(Q_OS_LINUX) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // The test runs only on Linux with Qt older than 6.5; elsewhere the list's value reaches
    // screen readers without this program's help.
    GTEST_SKIP() << "the platform's own accessibility carries the value";
#endif
    // announceListValues makes a drop-down list's description begin with its current text and ". "
    // before the description given to it.
    announceListValues(hb::testing::qtApp());
    QWidget window;
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("Off"), QStringLiteral("30")});
    describeControl(*list, QStringLiteral("FT232R USB UART"));
    window.show();
    // With "Off" chosen and "FT232R USB UART" as description: "Off" + ". " + "FT232R USB UART".
    EXPECT_EQ(announcedDescription(*list).toStdString(), "Off. FT232R USB UART");
    list->setCurrentIndex(1);
    EXPECT_EQ(announcedDescription(*list).toStdString(), "30. FT232R USB UART");
    describeControl(*list, QString());
    // With no description left, only the shown entry is said, without a trailing ". ".
    EXPECT_EQ(announcedDescription(*list).toStdString(), "30");
}

// ---- The dialogs at a large font and under a high-contrast palette ----

// The series window on its own: no series runs.
struct NoSeries : SeriesControl {
    // startSeries returns false, so no series ever starts: the window is built only to be shown
    // and measured.
    bool startSeries(const SeriesChoice&) override { return false; }
    void stopSeries() override {}
    bool seriesRunning() const override { return false; }
    bool radioBeingProgrammed() const override { return false; }
};

// Every dialog and editor window of this phase, built in a language.
struct Dialogs {
    // The collaborators the dialogs take are members, so they outlive the windows made by all() as
    // long as this object does.
    hb::testing::TempDir dir;
    AppState app;
    hb::testing::ScriptedPrompter prompter;
    shell_testing::RecordingLauncher launcher;
    shell_testing::FixedClock clock;
    hb::testing::FakePorts ports;
    NoSeries series;

    explicit Dialogs(Lang lang) {
        ensureQtApp();
        app.language = {lang, Lang::Chinese, lang};
        app.doc.CurData = builtInRecord(app.id, clock.today());
        // Group A holds channel 3 alone.
        app.doc.CurData.BandChCount[0] = 0;
        appendChannel(app.doc.CurData, 0, 3, "28.500000");
        app.radioInfo = defaultRadioInfo(app.id, clock.today());
        app.radioInfoRead = true;
        PortInfo usb;
        usb.name = "/dev/ttyUSB0";
        usb.description = "FT232R USB UART";
        usb.manufacturer = "FTDI";
        // One USB port with its description and maker, so the port dialog has an entry to show.
        ports.names = {usb.name};
        ports.details = {usb};
    }

    // Builds a fresh set of windows in the app's current language on each call; the caller owns
    // them, and each name labels its window in failure messages.
    std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> all() {
        const Lang lang = app.lang();
        std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> made;
        made.emplace_back("progress", std::make_unique<ProgressWindow>(lang, true));
        made.emplace_back("port", std::make_unique<PortDialog>(app.settings, ports, lang,
                                                                dir.path() / "mysetup.ini"));
        made.emplace_back("language",
                          std::make_unique<LanguageDialog>(app.language, dir.path() / "x.ini"));
        made.emplace_back("about", std::make_unique<AboutWindow>(lang, prompter, launcher,
                                                                 [] { return std::nullopt; }));
        made.emplace_back("print", std::make_unique<PrintWindow>(app, prompter, clock));
        FillRequest fill;
        fill.start = "29.600";
        fill.step = "10";
        // The fill dialog for group 0, with a start and step so its preview has rows to show.
        made.emplace_back("fill", std::make_unique<FillDialog>(app, 0, fill));
        made.emplace_back("report",
                          std::make_unique<ReportWindow>(
                              QStringLiteral("Compare With"),
                              QStringList{QStringLiteral("Field"), QStringLiteral("a.dat"),
                                          QStringLiteral("b.dat")},
                              std::vector<QStringList>{{QStringLiteral("Ch[A][3].RxFre"),
                                                        QStringLiteral("28.500000"),
                                                        QStringLiteral("-")}},
                              QString(), QStringLiteral("Close")));
        made.emplace_back("radio information", std::make_unique<RadioInfoWindow>(app));
        made.emplace_back("local information", std::make_unique<LocalInfoWindow>(app));
        made.emplace_back("optional features", std::make_unique<FrmOptFeatures>(app));
        made.emplace_back("series", std::make_unique<SeriesWindow>(
                                        series, lang, QStringLiteral("/home/dealer/plan.dat"),
                                        true));
        return made;
    }
};

// The texts on show that do not get the room they need, as "control: text".
std::vector<std::string> clippedTexts(QWidget& window) {
    std::vector<std::string> clipped;
    const auto report = [&](const QWidget& w, const QString& text) {
        clipped.push_back(w.metaObject()->className() + std::string(": ") + text.toStdString());
    };
    // Only children visible within window are measured; hidden ones take no room.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) continue;
            // A word-wrapped label fits when its height covers the height it needs at its current
            // width; any other label needs both its size hint's width and height.
            const bool fits = label->wordWrap()
                                  ? label->height() >= label->heightForWidth(label->width())
                                  : label->width() >= label->sizeHint().width() &&
                                        label->height() >= label->sizeHint().height();
            if (!fits) report(*label, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && (button->width() < button->sizeHint().width() ||
                                              button->height() < button->sizeHint().height()))
                report(*button, button->text());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A drop-down list counts as clipped only when narrower than its minimum size hint.
            if (combo->width() < combo->minimumSizeHint().width()) report(*combo, combo->currentText());
        }
    }
    // A modal window also reports its title when the window is narrower than titleBarWidth says
    // the title needs.
    if (window.isModal() && window.width() < titleBarWidth(window))
        report(window, window.windowTitle());
    return clipped;
}

// Scales the application font for as long as the object lives and restores the saved font when it
// goes, so later tests see the normal size.
class LargeFont {
  public:
    explicit LargeFont(qreal factor) : saved_(QApplication::font()) {
        QFont large = saved_;
        // With factor 2.0 a 9 pt font becomes 18 pt.
        large.setPointSizeF(saved_.pointSizeF() * factor);
        QApplication::setFont(large);
    }
    ~LargeFont() { QApplication::setFont(saved_); }

  private:
    QFont saved_;
};

TEST(Dialogs, NoTextIsClippedAtALargeFontInEitherLanguage) {
    ensureQtApp();
    const LargeFont font(2.0);
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        // A new set of dialogs per language, built after the large font is set so their layouts
        // use it.
        Dialogs dialogs(lang);
        for (auto& [name, window] : dialogs.all()) {
            window->show();
            // The size it asks for: a screen at 200 % has room for it, the test's screen may not.
            window->resize(window->sizeHint().expandedTo(window->minimumSize()));
            // Pending layout and resize events run before anything is measured; without this,
            // sizes could still be the ones from before resize.
            QApplication::processEvents();
            EXPECT_EQ(clippedTexts(*window), std::vector<std::string>())
                << name << " in " << (lang == Lang::English ? "English" : "Chinese");
            window->hide();
        }
    }
}

// The contrast ratio of two colours (1 to 21), as accessibility guidelines measure it.
double contrast(const QColor& a, const QColor& b) {
    // Relative luminance of a colour: each sRGB channel is made linear, e.g. 0.5 becomes ((0.5 +
    // 0.055) / 1.055)^2.4 ≈ 0.214, then weighted by 0.2126, 0.7152 and 0.0722.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05: black on white gives 1.05 / 0.05 =
    // 21, any colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A palette with one background colour in every background role and one text colour in every text
// role, highlighted items shown black on yellow.
QPalette highContrast(const QColor& back, const QColor& fore) {
    QPalette p;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button,
                            QPalette::AlternateBase, QPalette::ToolTipBase})
        p.setColor(role, back);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::ToolTipText, QPalette::BrightText})
        p.setColor(role, fore);
    p.setColor(QPalette::Highlight, QColor(255, 255, 0));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// Texts whose colour does not stand out from their background: under a desktop palette every
// control must follow it, and a colour of the program's own must keep a contrast of 4.5.
std::vector<std::string> faintTexts(QWidget& window) {
    // The least contrast a text must keep against its background.
    constexpr double kLeast = 4.5;
    std::vector<std::string> faint;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        const QPalette& p = w->palette();
        // Each visible widget is checked with the colours of its own foreground and background
        // roles, as its palette gives them.
        if (contrast(p.color(w->foregroundRole()), p.color(w->backgroundRole())) < kLeast)
            faint.push_back(w->metaObject()->className());
        auto* table = qobject_cast<QTableWidget*>(w);
        for (int r = 0; table && r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                // Table cells with a foreground colour of their own are checked against the Base
                // colour; cells without one follow the palette and are covered above.
                if (item && item->foreground().style() != Qt::NoBrush &&
                    contrast(item->foreground().color(), p.color(QPalette::Base)) < kLeast)
                    faint.push_back("cell: " + item->text().toStdString());
            }
    }
    return faint;
}

TEST(Dialogs, AHighContrastPaletteIsFollowed) {
    ensureQtApp();
    // The application palette is saved here and set back after the loop, so later tests get the
    // palette they started with.
    const QPalette saved = QApplication::palette();
    for (const QPalette& palette : {highContrast(Qt::black, Qt::white),
                                    highContrast(Qt::white, Qt::black)}) {
        QApplication::setPalette(palette);
        // The dialogs are built after the palette is set, in English only.
        Dialogs dialogs(Lang::English);
        for (auto& [name, window] : dialogs.all()) {
            window->show();
            QApplication::processEvents();
            EXPECT_EQ(faintTexts(*window), std::vector<std::string>())
                << name << " on " << palette.color(QPalette::Window).name().toStdString();
            window->hide();
        }
    }
    QApplication::setPalette(saved);
}

// ---- Nothing said by colour alone ----

TEST(Dialogs, TheFillPreviewSaysInWordsWhatItShowsInRed) {
    Dialogs dialogs(Lang::English);
    FillRequest request;
    // Channels 1 to 15 of group 0 from 29.600 in steps of 10, so the preview holds 15 rows.
    request.first = 1;
    request.last = 15;
    request.start = "29.600";
    request.step = "10";
    FillDialog dialog(dialogs.app, 0, request);
    QTableWidget& preview = *dialog.preview();
    ASSERT_EQ(preview.rowCount(), 15);
    // The last column holds each row's notes in words.
    const int noteColumn = preview.columnCount() - 1;
    EXPECT_EQ(preview.horizontalHeaderItem(noteColumn)->text().toStdString(), "Note");
    for (int r = 0; r < preview.rowCount(); ++r) {
        const int channel = preview.item(r, 0)->text().toInt();
        QStringList notes;
        // Channel 3 already exists in group A (see Dialogs), so filling it replaces it.
        if (channel == 3) notes << "replaces a channel";
        if (channel >= 12) notes << "outside the band";  // 29.600 + 11 x 10 kHz > 29.700
        // Notes join with "; ": channel 3 gets only "replaces a channel", channels 12 to 15 only
        // "outside the band", all others an empty note.
        EXPECT_EQ(preview.item(r, noteColumn)->text().toStdString(),
                  notes.join("; ").toStdString())
            << channel;
    }
    // The preview table is read by screen readers under the name "Preview".
    EXPECT_EQ(announcedName(preview).toStdString(), "Preview");
}

}  // namespace
}  // namespace hb
