// Pictures of the main window and its dialogs for the documentation. Runs only when
// HB_SCREENSHOT_DIR names a folder; under Xvfb with a window manager the whole screen is taken,
// title bars included, e.g.
//   HB_SCREENSHOT_DIR=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24"
//       sh -c 'openbox & sleep 1; build/tests/tests_gui --gtest_filter="ShellScreenshot.*"'
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include "gui/shell_fixture.h"
#include "shell/about_window.h"
#include "shell/language_dialog.h"

namespace hb {
namespace {

using shell_testing::ShellFixture;

// Gives every group eight channels, numbered one to eight, with receive and transmit both set from
// the same entry of rx, scan on for all but channels 3 and 6, and echo on.
void fillSample(RadioData& data) {
    const char* const rx[] = {"28015000", "28125000", "28205000", "28305000",
                              "28405000", "28505000", "29005000", "29600000"};
    for (int g = 0; g < kGroups; ++g) {
        data.BandChCount[g] = 0;
        for (int n = 1; n <= 8; ++n) {
            // BandChCount starts at zero and grows by one with each channel, so each group ends
            // with eight.
            ChInfo& ch = data.Ch[g][data.BandChCount[g]++];
            ch.ChNo = static_cast<std::int16_t>(n);
            ch.ChUsed = 1;
            ch.RxFre.set(rx[n - 1]);
            ch.TxFre.set(rx[n - 1]);
            ch.Scan = static_cast<std::int16_t>(n % 3 != 0);
            ch.Echo = 1;
        }
    }
}

QString shotDir() {
    return qEnvironmentVariable("HB_SCREENSHOT_DIR");
}

void saveScreen(const QWidget& window, const QString& name) {
    // The pause gives the window manager time to draw the frame before the grab.
    QTest::qWait(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    // The frame with its title bar, as far as the platform draws one.
    const QRect frame = window.frameGeometry();
    // Grabbing window 0 takes the screen itself in the frame's rectangle, so the title bar is
    // included.
    const QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    ASSERT_TRUE(shot.save(QDir(shotDir()).filePath(name)));
}

void shootMainWindow(Lang lang, const QString& name) {
    ShellFixture f(lang);
    // The geometry is saved before open() so the main window, built on this store, finds it.
    f.geometry->save({0, 0, 1180 * 15, 820 * 15});
    MainWindow& w = f.open();
    fillSample(f.app.doc.CurData);
    // With FileData matching CurData nothing is left unsaved, so the sample brings up no question
    // when the window closes.
    f.app.doc.FileData = f.app.doc.CurData;
    // Closing the child windows first leaves only the two shown next in the picture.
    w.closeChildWindows();
    w.showChildWindow(child::kLocalInfo);
    w.showChildWindow(child::kChannelTable);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    saveScreen(w, name);
}

TEST(ShellScreenshot, MainWindowInEnglishAndChinese) {
    // Without the folder the test is skipped, so normal runs take no pictures.
    if (shotDir().isEmpty()) GTEST_SKIP() << "HB_SCREENSHOT_DIR not set";
    shootMainWindow(Lang::English, QStringLiteral("main_window_en.png"));
    shootMainWindow(Lang::Chinese, QStringLiteral("main_window_zh.png"));
}

TEST(ShellScreenshot, AboutAndLanguageDialogs) {
    if (shotDir().isEmpty()) GTEST_SKIP() << "HB_SCREENSHOT_DIR not set";
    shell_testing::ensureQtApp();
    hb::testing::ScriptedPrompter prompter;
    shell_testing::RecordingLauncher launcher;
    hb::testing::TempDir dir;
    for (Lang lang : {Lang::English, Lang::Chinese}) {
        const QString suffix = lang == Lang::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
        AboutWindow about(lang, prompter, launcher, [] { return std::nullopt; });
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        saveScreen(about, QStringLiteral("about_%1.png").arg(suffix));
        // Chinese as the second value makes the language list offer both entries.
        LanguageState state{lang, Lang::Chinese, lang};
        LanguageDialog language(state, dir.file("mysetup.ini"));
        language.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&language));
        saveScreen(language, QStringLiteral("language_%1.png").arg(suffix));
    }
}

}  // namespace
}  // namespace hb
