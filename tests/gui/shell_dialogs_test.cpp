// The splash, about and language windows and the message boxes of the desktop program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "data/profile_file.h"
#include "gui/gui_steps.h"
#include "gui/shell_fixture.h"
#include "platform/qt_prompter.h"
#include "shell/about_window.h"
#include "shell/language_dialog.h"
#include "shell/splash_window.h"

namespace hb {
namespace {

using shell_testing::ensureQtApp;
using shell_testing::RecordingLauncher;

// ---- Splash ----

TEST(Splash, ClickHandsOverOnceAndStopsTheTimer) {
    ensureQtApp();
    hb::testing::TempDir dir;
    // A small picture saved into the temporary folder gives the splash a file it can load.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = QString::fromStdString(dir.file("StartE.jpg"));
    ASSERT_TRUE(picture.save(path));

    SplashWindow splash(path);
    QSignalSpy finished(&splash, &SplashWindow::finished);
    EXPECT_TRUE(splash.pictureLoaded());
    // Left alone, the splash waits 2000 milliseconds and then hands over by itself.
    EXPECT_EQ(splash.timer()->interval(), 2000);
    EXPECT_TRUE(splash.timer()->isActive());
    splash.showNow();

    // A click on the picture hands over at once: one finished signal, the timer stopped and the
    // splash hidden.
    QTest::mouseClick(splash.picture(), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(splash.timer()->isActive());
    EXPECT_FALSE(splash.isVisible());
    // A second click after the hand-over must not signal again.
    QTest::mouseClick(splash.picture(), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
}

TEST(Splash, WithoutItsPictureTheTimerStillHandsOver) {
    ensureQtApp();
    // The path does not exist, so the picture fails to load.
    SplashWindow splash(QStringLiteral("/nonexistent/StartC.jpg"));
    QSignalSpy finished(&splash, &SplashWindow::finished);
    EXPECT_FALSE(splash.pictureLoaded());
    EXPECT_FALSE(splash.picture()->pixmap().isNull());  // drawn by the program instead
    splash.showNow();
    EXPECT_TRUE(splash.timer()->isActive());
    // expireNow fires the timer at once, so the hand-over happens without waiting.
    hb::testing::expireNow(splash.timer());
    EXPECT_EQ(finished.count(), 1);
    // Once the timer has handed over, a click signals nothing more.
    QTest::mouseClick(splash.picture(), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
}

// ---- About ----

TEST(About, EnglishWindowShowsTitleAndVersionWithoutSystemInformation) {
    ensureQtApp();
    hb::testing::ScriptedPrompter prompter;
    RecordingLauncher launcher;
    // The last argument finds the system information program; here it finds none.
    AboutWindow about(Lang::English, prompter, launcher, [] { return std::nullopt; });
    // The English and Chinese windows carry different object names, and the test checks each one
    // exactly.
    EXPECT_EQ(about.objectName().toStdString(), "FrmAbout2");
    EXPECT_EQ(about.titleLabel()->text().toStdString(), "MV_3800ZETA");
    EXPECT_EQ(about.versionLabel()->text().toStdString(), "Version 7.0.1");
    EXPECT_EQ(about.okButton()->text().toStdString(), "&OK");
    // Only the Chinese window has a system information button.
    EXPECT_EQ(about.sysInfoButton(), nullptr);
}

TEST(About, ChineseWindowStartsTheSystemInformationOrSaysItIsUnavailable) {
    ensureQtApp();
    struct Case {
        std::optional<std::string> program;
        bool starts;
        std::vector<std::string> messages;
    };
    // Without a program the button shows the unavailable message and starts nothing; with a
    // program it starts it and shows no message.
    const std::vector<Case> cases{
        {std::nullopt, false, {"此时系统信息不可用"}},
        {"/usr/bin/sysinfo-viewer", true, {}},
    };
    for (const Case& c : cases) {
        hb::testing::ScriptedPrompter prompter;
        RecordingLauncher launcher;
        // The lambda captures the case by reference, so each window sees the program of its own
        // case.
        AboutWindow about(Lang::Chinese, prompter, launcher, [&] { return c.program; });
        EXPECT_EQ(about.objectName().toStdString(), "frmAbout");
        EXPECT_EQ(about.versionLabel()->text().toStdString(), "版本 7.0.1");
        EXPECT_EQ(about.okButton()->text().toStdString(), "确定(&O)");
        ASSERT_NE(about.sysInfoButton(), nullptr);
        about.sysInfoButton()->click();
        EXPECT_EQ(prompter.texts(), c.messages);
        EXPECT_EQ(launcher.started.size(), c.starts ? 1u : 0u);
    }
}

TEST(About, ProgramThatFailsToStartCountsAsUnavailable) {
    ensureQtApp();
    hb::testing::ScriptedPrompter prompter;
    RecordingLauncher launcher;
    // With succeed false the recording launcher still records the start but reports it as failed.
    launcher.succeed = false;
    AboutWindow about(Lang::Chinese, prompter, launcher, [] { return std::string("/x/hardinfo"); });
    // Calling showSystemInfo directly takes the same path as the button.
    about.showSystemInfo();
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"此时系统信息不可用"});
}

// ---- Language dialog ----

TEST(LanguageDialog, OffersChineseOnlyOnAChineseSystem) {
    ensureQtApp();
    hb::testing::TempDir dir;
    struct Case {
        LanguageState state;
        std::vector<std::string> entries;
        std::string shown;
        std::string title;
        std::string ok;
    };
    // The second value of each state decides what is offered: English there gives only the English
    // entry, Chinese adds a second entry; the first value picks the texts and the entry shown.
    const std::vector<Case> cases{
        {{Lang::English, Lang::English, Lang::English},
         {"English"},
         "English",
         "Language Setup",
         "&OK"},
        {{Lang::English, Lang::Chinese, Lang::English},
         {"English", "Chinese"},
         "English",
         "Language Setup",
         "&OK"},
        {{Lang::Chinese, Lang::Chinese, Lang::Chinese},
         {"英语", "中文"},
         "中文",
         "语言设置",
         "确定(&O)"},
    };
    for (const Case& c : cases) {
        LanguageState state = c.state;
        // This only names the settings file; none of these cases writes it.
        LanguageDialog dialog(state, dir.file("mysetup.ini"));
        std::vector<std::string> entries;
        for (int i = 0; i < dialog.list()->count(); ++i)
            entries.push_back(dialog.list()->itemText(i).toStdString());
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(dialog.list()->currentText().toStdString(), c.shown);
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.title);
        // The window manager shows the whole title, not "Langu...Setup".
        EXPECT_GE(dialog.width(), testing::titleRoom(dialog)) << c.title;
        EXPECT_EQ(dialog.okButton()->text().toStdString(), c.ok);
        EXPECT_EQ(dialog.label()->text().toStdString(),
                  c.state.current == Lang::Chinese ? "语言模式" : "Language Mode");
    }
}

TEST(LanguageDialog, OkStoresTheChoiceAndCancelChangesNothing) {
    ensureQtApp();
    hb::testing::TempDir dir;
    // The settings file lies in a folder that does not exist yet.
    const std::string settings = dir.file("language/mysetup.ini");

    LanguageState state{Lang::Chinese, Lang::Chinese, Lang::Chinese};
    {
        LanguageDialog dialog(state, settings);
        dialog.list()->setCurrentIndex(0);  // 英语
        // Cancel leaves the state and the disk unchanged, even after the selection was changed.
        dialog.cancelButton()->click();
    }
    EXPECT_EQ(state.current, Lang::Chinese);
    EXPECT_FALSE(std::filesystem::exists(settings));

    {
        LanguageDialog dialog(state, settings);
        dialog.list()->setCurrentIndex(0);
        // OK stores the chosen language in the state, keeps the old one as previous and writes the
        // settings file, creating its folder, as the read below shows.
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(state.current, Lang::English);
    EXPECT_EQ(state.previous, Lang::Chinese);
    EXPECT_EQ(readProfileString(settings, "language", "CurrentLanguage"), "1");
}

TEST(LanguageDialog, EnterInTheListMovesToTheNextControl) {
    ensureQtApp();
    hb::testing::TempDir dir;
    LanguageState state{Lang::English, Lang::Chinese, Lang::English};
    LanguageDialog dialog(state, dir.file("mysetup.ini"));
    dialog.show();
    // Focus only moves inside an active window, so the dialog is made active before the key press.
    QApplication::setActiveWindow(&dialog);
    dialog.list()->setFocus();
    // Return in the list does not accept the dialog: it stays open, focus leaves the list and no
    // settings are written.
    QTest::keyClick(dialog.list(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.list()->hasFocus());
    EXPECT_FALSE(std::filesystem::exists(dir.file("mysetup.ini")));
}

// ---- Message boxes ----

struct BoxCase {
    Lang lang;
    Buttons buttons;
    Icon icon;
    std::vector<std::string> captions;
    std::string press;  // caption of the button pressed
    Answer answer;
    // The Qt icon that the box is expected to show for the given icon.
    QMessageBox::Icon boxIcon;
};

TEST(QtPrompter, BoxesCarryTheCaptionsOfTheLanguageAndAnswerTheButtonPressed) {
    ensureQtApp();
    // Each case gives the captions expected for the language and buttons, the caption to press,
    // and the answer and Qt icon that should result; Icon::Error maps to QMessageBox::Critical and
    // Icon::None to no icon.
    const std::vector<BoxCase> cases{
        {Lang::English,
         Buttons::OkCancel,
         Icon::Question,
         {"&OK", "&Cancel"},
         "&Cancel",
         Answer::Cancel,
         QMessageBox::Question},
        {Lang::Chinese,
         Buttons::OkCancel,
         Icon::Warning,
         {"确定(&O)", "取消(&C)"},
         "确定(&O)",
         Answer::Ok,
         QMessageBox::Warning},
        {Lang::English,
         Buttons::YesNoCancel,
         Icon::Warning,
         {"&Yes", "&No", "&Cancel"},
         "&No",
         Answer::No,
         QMessageBox::Warning},
        {Lang::Chinese,
         Buttons::RetryCancel,
         Icon::Error,
         {"重试(&R)", "取消(&C)"},
         "重试(&R)",
         Answer::Retry,
         QMessageBox::Critical},
        {Lang::English, Buttons::Ok, Icon::None, {"&OK"}, "&OK", Answer::Ok, QMessageBox::NoIcon},
    };
    for (const BoxCase& c : cases) {
        Lang lang = c.lang;
        QtPrompter prompter([&] { return lang; });
        std::vector<std::string> captions;
        std::string text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // onNextModal queues act on a zero-delay timer, which runs inside the modal loop that ask
        // opens below, so the box is already showing when act looks for it.
        shell_testing::onNextModal<QMessageBox>([&](QMessageBox& box) {
            QAbstractButton* pressed = nullptr;
            for (QAbstractButton* b : box.buttons()) {
                captions.push_back(b->text().toStdString());
                // The button is found by its caption, including the accelerator mark.
                if (b->text().toStdString() == c.press) pressed = b;
            }
            text = box.text().toStdString();
            icon = box.icon();
            if (pressed) pressed->click();
        });
        const Answer answer =
            prompter.ask("Read data from radio.\r\nDo you wish continue?", c.buttons, c.icon);
        // Both lists are sorted because the order of buttons in a box follows the platform's
        // layout, not the order asked for.
        std::sort(captions.begin(), captions.end());
        std::vector<std::string> expected = c.captions;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(captions, expected);
        EXPECT_EQ(text, "Read data from radio.\nDo you wish continue?");
        EXPECT_EQ(icon, c.boxIcon);
        EXPECT_EQ(answer, c.answer) << c.press;
    }
}

TEST(QtPrompter, EscapeAnswersCancelOrNo) {
    ensureQtApp();
    QtPrompter prompter([] { return Lang::English; });
    const std::vector<std::pair<Buttons, Answer>> cases{{Buttons::OkCancel, Answer::Cancel},
                                                        {Buttons::YesNoCancel, Answer::Cancel}};
    // Escape answers Cancel whether the box offers OK and Cancel or Yes, No and Cancel.
    for (const auto& [buttons, expected] : cases) {
        shell_testing::onNextModal<QMessageBox>(
            [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(prompter.ask("x", buttons, Icon::None), expected);
    }
}

TEST(QtPrompter, AQuestionDefaultingToNoLeavesEnterAndEscapeChangingNothing) {
    ensureQtApp();
    QtPrompter prompter([] { return Lang::English; });
    // With No as the default, Return gives No; Escape gives Cancel when there is a Cancel button,
    // and No in a box that has only Yes and No.
    const struct {
        Buttons buttons;
        Qt::Key key;
        Answer answer;
    } cases[] = {
        {Buttons::YesNo, Qt::Key_Return, Answer::No},
        {Buttons::YesNo, Qt::Key_Escape, Answer::No},
        {Buttons::YesNoCancel, Qt::Key_Return, Answer::No},
        {Buttons::YesNoCancel, Qt::Key_Escape, Answer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "buttons " << static_cast<int>(c.buttons) << " key " << c.key);
        shell_testing::onNextModal<QMessageBox>(
            [&c](QMessageBox& box) { QTest::keyClick(&box, c.key); });
        EXPECT_EQ(prompter.askWithDefault("Replace?", c.buttons, Icon::Question, Answer::No),
                  c.answer);
    }
}

TEST(QtPrompter, FileDialogsFilterDataFilesInTheLanguageAndProposeTheDocumentName) {
    ensureQtApp();
    hb::testing::TempDir dir;
    Lang lang = Lang::Chinese;
    QtPrompter prompter([&] { return lang; });

    QStringList filters;
    // The dialog is pointed at the temporary folder, given the name plan without a suffix and
    // accepted through its slot, as when a user presses Save.
    shell_testing::onNextModal<QFileDialog>([&](QFileDialog& d) {
        filters = d.nameFilters();
        d.setDirectory(QString::fromStdString(dir.path().string()));
        d.selectFile(QStringLiteral("plan"));
        QMetaObject::invokeMethod(&d, "accept");
    });
    // new.dat is the name offered to the user; the selection made above replaces it.
    const auto saved = prompter.chooseSavePath("new.dat");
    // The filter text follows the prompter's language at the time of the call.
    EXPECT_EQ(filters, QStringList{QString::fromUtf8("数据文件 (*.dat)")});
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, dir.file("plan.dat"));  // the suffix is added

    // The prompter reads lang by reference on each call, so changing it switches the next dialog
    // to English.
    lang = Lang::English;
    dir.write("a.dat", std::string("x"));
    shell_testing::onNextModal<QFileDialog>([&](QFileDialog& d) {
        filters = d.nameFilters();
        // Rejecting the dialog makes chooseOpenPath return no value.
        d.reject();
    });
    EXPECT_EQ(prompter.chooseOpenPath(), std::nullopt);
    EXPECT_EQ(filters, QStringList{QStringLiteral("Data File (*.dat)")});
}

}  // namespace
}  // namespace hb
