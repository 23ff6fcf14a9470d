// Not a check: saves pictures of the print window and of the first page of a printout for the
// documentation when HB_SCREENSHOT_DIR is set (pdftoppm from poppler-utils renders the page).
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <cstdlib>

#include "data/channel_edit.h"
#include "gui/qt_app.h"
#include "print/printout_pages.h"
#include "shell/print_window.h"
#include "support/document_fakes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

// A dealer's configuration: a few channels of group A with tones and switches.
AppState dealerDocument(Lang lang) {
    AppState app;
    app.language.current = lang;
    // The same day as the FixedClock below, so the record, the radio information and the printed
    // date agree.
    const Date day{2024, 5, 17};
    app.doc.CurData = builtInRecord(app.id, day);
    RadioData& r = app.doc.CurData;
    r.Opt[SingleChgData] = 1;
    // Each row is one channel of group 0: its number, receive and transmit frequency, busy and
    // scan flags, and the decoder and encoder kind and index. Each index is copied into both the
    // Qt and Dqt fields.
    const struct {
        int chNo;
        const char* rx;
        const char* tx;
        int busy, scan, decKind, decIndex, encKind, encIndex;
    } channels[] = {
        {2, "28.305000", "28.305000", 1, 1, 1, 12, 1, 12},
        {3, "28.400000", "28.400000", 0, 1, 0, 0, 0, 0},
        {5, "29.120000", "29.220000", 1, 0, 2, 17, 2, 17},
        {8, "29.600000", "29.600000", 0, 1, 1, 0, 0, 0},
    };
    for (const auto& c : channels) {
        // appendChannel adds channel chNo to group 0 with rx as its receive frequency. r.slot
        // turns its result into the ChInfo that the following lines fill.
        ChInfo& ch = r.slot(0, appendChannel(r, 0, c.chNo, c.rx));
        ch.TxFre.set(FreqText(c.tx));
        // The channel fields are 16-bit, hence the casts from the table's ints.
        ch.Busy = static_cast<std::int16_t>(c.busy);
        ch.Scan = static_cast<std::int16_t>(c.scan);
        ch.DecType = static_cast<std::int16_t>(c.decKind);
        ch.DecQt = ch.DecDqt = static_cast<std::int16_t>(c.decIndex);
        ch.EncType = static_cast<std::int16_t>(c.encKind);
        ch.EncQt = ch.EncDqt = static_cast<std::int16_t>(c.encIndex);
    }
    r.MsgLine1.setWithNul("HB-7210 DEMO");
    r.MsgLine2.setWithNul("CQ CQ");
    app.doc.CurFileName = "/home/dealer/radios/customer-12.dat";
    app.radioInfo = defaultRadioInfo(app.id, day);
    app.radioInfo.RiDealerCode = "D-0001";
    app.radioInfo.RiSeller = lang == Lang::English ? "Ann" : "张三";
    // Marking the radio information as read lets the print window offer it, and the choice ticks
    // it, so the dealer section appears in the pictures.
    app.radioInfoRead = true;
    app.printChoice.radioInfo = true;
    return app;
}

TEST(PrintScreenshot, SavePictures) {
    const char* dir = std::getenv("HB_SCREENSHOT_DIR");
    // Skipped in a normal run, so the run reports a skip instead of a failure.
    if (!dir) GTEST_SKIP() << "HB_SCREENSHOT_DIR not set";
    testing::qtApp();
    testing::TempDir temp;
    testing::ScriptedPrompter prompter;
    testing::FixedClock clock({2024, 5, 17});
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        const std::string suffix = lang == Lang::English ? "_en" : "_zh";
        AppState app = dealerDocument(lang);

        PrintWindow window(app, prompter, clock);
        window.show();
        // Lets the shown window lay out and paint before grab() takes its picture.
        QApplication::processEvents();
        EXPECT_TRUE(
            window.grab().save(QString::fromUtf8(dir) + "/print_window" + suffix.c_str() + ".png"));
        window.hide();

        PrintChoice choice = app.printChoice;
        // Only group A, index 0, goes into the printout.
        choice.group = 0;
        const Printout printout = buildPrintout(
            {app.doc.CurData, app.id, &app.radioInfo, app.doc.CurFileName, clock.today(), lang},
            choice);
        // The PDF goes to a temporary file; only the rendered PNG lands in the screenshot folder.
        const std::string pdf = temp.file("page" + suffix + ".pdf");
        ASSERT_TRUE(savePrintoutPdf(printout, PaperSize::A4, pdf));
        const QString png = QString::fromUtf8(dir) + "/printout_page" + suffix.c_str();
        // pdftoppm renders page 1 alone (-f 1 -l 1) at 80 dpi. With -singlefile it writes the
        // prefix plus ".png", without a page number. Exit code 0 means it succeeded.
        EXPECT_EQ(QProcess::execute("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1",
                                                 "-singlefile", QString::fromStdString(pdf), png}),
                  0);
    }
}

}  // namespace
}  // namespace hb
