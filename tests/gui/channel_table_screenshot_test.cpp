// Pictures of the channel table for the documentation. Runs only when HB_SCREENSHOT_DIR names
// a folder, e.g. under Xvfb:
//   HB_SCREENSHOT_DIR=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run -a
//       build/tests/tests_gui --gtest_filter='ChannelTableScreenshot.*'
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "data/tone.h"
#include "editors/channel_table_model.h"
#include "editors/channel_table_window.h"
#include "gui/qt_app.h"
#include "support/scripted_prompter.h"

namespace hb {
namespace {

// Group g gets 8 + g channels numbered from 1, each received and sent on 28005000 + 10000 n +
// 100000 g, e.g. group 1, channel 2 on 28125000; Scan is off on every fourth channel, Busy on
// every third, and the decode type cycles through 0, 1 and 2, so the columns show a mix of values.
void fillSample(RadioData& data) {
    for (int g = 0; g < kGroups; ++g) {
        data.BandChCount[g] = 0;
        for (int n = 1; n <= 8 + g; ++n) {
            const int k = data.BandChCount[g]++;
            ChInfo& ch = data.Ch[g][k];
            ch.ChNo = static_cast<std::int16_t>(n);
            ch.ChUsed = 1;
            const std::string freq = std::to_string(28005000 + 10000 * n + 100000 * g);
            ch.RxFre.set(freq);
            ch.TxFre.set(freq);
            ch.Scan = static_cast<std::int16_t>(n % 4 != 0);
            ch.Echo = 1;
            ch.Busy = static_cast<std::int16_t>(n % 3 == 0);
            ch.DecType = static_cast<std::int16_t>(n % 3);
            ch.DecQt = static_cast<std::int16_t>(n * 2);
            ch.DecDqt = static_cast<std::int16_t>(n * 5);
            // Encode settings copy decode settings, so each channel shows matching pairs.
            ch.EncType = ch.DecType;
            ch.EncQt = ch.DecQt;
            ch.EncDqt = ch.DecDqt;
        }
    }
    // Set here for the sample; shoot sets it again from its switchColumns argument.
    data.Opt[SingleChgData] = 1;
}

// Opens the channel table on the sample, selects row 5 in column col, types a frequency there when
// col is ColRx, and saves a picture of the window as name in HB_SCREENSHOT_DIR.
void shoot(Lang lang, bool switchColumns, int col, const QString& name) {
    const QString dir = qEnvironmentVariable("HB_SCREENSHOT_DIR");
    AppState app;
    app.language.current = lang;
    fillSample(app.doc.CurData);
    // switchColumns sets SingleChgData; the picture taken with it at 0 is saved as
    // "switches_hidden".
    app.doc.CurData.Opt[SingleChgData] = switchColumns ? 1 : 0;
    testing::ScriptedPrompter prompter;
    ChannelTableWindow window(app, prompter);
    window.show();
    window.activateWindow();
    // The waits give the window time to be shown and painted before the picture is taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    window.grid()->setCurrentIndex(window.tableModel()->cell(5, col));
    QTest::qWait(50);
    if (col == ColRx) QTest::keyClicks(window.textEditor(), "28.0655");
    QTest::qWait(100);
    // mkpath makes the folder when it does not exist yet.
    QDir().mkpath(dir);
    ASSERT_TRUE(window.grab().save(dir + "/" + name));
}

TEST(ChannelTableScreenshot, EnglishAndChinese) {
    // Without HB_SCREENSHOT_DIR the test is skipped, so normal runs write no pictures.
    if (qEnvironmentVariableIsEmpty("HB_SCREENSHOT_DIR"))
        GTEST_SKIP() << "HB_SCREENSHOT_DIR not set";
    testing::qtApp();
    shoot(Lang::English, true, ColRx, "channel_table_en.png");
    shoot(Lang::Chinese, true, ColBusy, "channel_table_zh.png");
    shoot(Lang::English, false, ColDecode, "channel_table_en_switches_hidden.png");
}

}  // namespace
}  // namespace hb
