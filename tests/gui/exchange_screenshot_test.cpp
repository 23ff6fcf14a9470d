// Pictures of the import report and the compare window for the documentation, as the File menu
// commands fill them. Runs only when HB_SCREENSHOT_DIR names a folder (see
// shell_screenshot_test.cpp for running it under Xvfb).
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "data/channel_edit.h"
#include "data/document.h"
#include "data/record_layout.h"
#include "gui/shell_fixture.h"
#include "lang/main_texts.h"
#include "platform/qt_text.h"
#include "shell/exchange_commands.h"
#include "shell/report_window.h"

namespace hb {
namespace {

using shell_testing::ShellFixture;

// Shows each list the command hands over in the real window and takes its picture.
class ShootingDialogs : public ExchangeDialogs {
  public:
    ShootingDialogs(std::string csv, QString picture, Lang lang)
        : csv_(std::move(csv)), picture_(std::move(picture)), lang_(lang) {}
    std::optional<std::string> chooseCsvToRead() override { return csv_; }
    std::optional<std::pair<std::string, CsvLayout>> chooseCsvToWrite() override {
        return std::nullopt;
    }
    Answer askDefaultNo(std::string_view, Buttons) override { return Answer::No; }
    void showList(const QString& title, const QStringList& headers,
                  const std::vector<QStringList>& rows, const QString& emptyText) override {
        ReportWindow window(title, headers, rows, emptyText, qtText(button::Close, lang_));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        const QRect frame = window.frameGeometry();
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
            0, frame.x(), frame.y(), frame.width(), frame.height());
        ASSERT_TRUE(shot.save(QDir(qEnvironmentVariable("HB_SCREENSHOT_DIR")).filePath(picture_)));
    }

  private:
    std::string csv_;
    QString picture_;
    Lang lang_;
};

// A list CHIRP wrote, with its memory 0 on 2 m, and a few rows a spreadsheet got wrong.
const std::string kCsv =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\r\n"
    "0,Calling,146.520000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,\r\n"
    "1,10M RPT,29.620000,-,0.100000,Tone,103.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,\r\n"
    "2,Net,28.400004,,0.000000,TSQL,88.5,88.6,023,NN,023,Tone->Tone,FM,5.00,S,50W,\r\n"
    "3,DX,29.000000,,0.000000,DTCS,88.5,88.5,023,RN,023,Tone->Tone,USB,5.00,,50W,\r\n";

void shoot(Lang lang) {
    const QString suffix = lang == Lang::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
    ShellFixture f(lang);
    f.open();
    f.dir.write("channels.csv", kCsv);
    f.window->exchange().setDialogs(std::make_unique<ShootingDialogs>(
        f.dir.file("channels.csv"), QStringLiteral("import_report_%1.png").arg(suffix), lang));
    f.trigger("mnuFileImportCsv");

    RadioData saved = f.app.doc.CurData;
    packModelBlock(saved, f.app.id);
    saved.Version.set(kSoftVer);
    f.dir.write("club.dat", encodeRecord(saved));
    RadioData& doc = f.app.doc.CurData;
    appendChannel(doc, 0, 2, "28.400000");
    SetChField(doc.Ch[0][0], ColDecode, 8);
    doc.Ch[1][0].Scan = 0;
    doc.MsgLine1.set("CLUB NET");
    f.window->exchange().setDialogs(
        std::make_unique<ShootingDialogs>("", QStringLiteral("compare_%1.png").arg(suffix), lang));
    f.prompter.openPaths = {f.dir.file("club.dat")};
    f.trigger("mnuFileCompare");
}

TEST(ExchangeScreenshot, ImportReportAndCompareWindowInEnglishAndChinese) {
    if (qEnvironmentVariableIsEmpty("HB_SCREENSHOT_DIR"))
        GTEST_SKIP() << "HB_SCREENSHOT_DIR not set";
    shoot(Lang::English);
    shoot(Lang::Chinese);
}

}  // namespace
}  // namespace hb
