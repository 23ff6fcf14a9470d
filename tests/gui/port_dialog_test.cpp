// The port dialog: its selection as ports come and go, and what OK stores.
#include "shell/port_dialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "data/profile_file.h"
#include "data/settings_file.h"
#include "gui/gui_steps.h"
#include "gui/qt_app.h"
#include "support/link_fakes.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using testing::FakePorts;
using testing::qtApp;

// The name the system gives the port that the settings call port n.
std::string portName(int n) {
#ifdef _WIN32
    // On Windows the settings' port n is named COM n, so portName(4) gives "COM4".
    return "COM" + std::to_string(n);
#else
    // Elsewhere the device numbering starts at zero: port 1 maps to /dev/ttyS0 and port 4 to
    // /dev/ttyS3, hence n - 1.
    return "/dev/ttyS" + std::to_string(n - 1);
#endif
}

// Gathers every item text of the combo box in order, so a whole list can be checked with one
// comparison.
QStringList entriesOf(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

class PortDialogTest : public ::testing::Test {
  protected:
    // Each test builds widgets, and these need the single QApplication from qtApp before the first
    // one exists.
    void SetUp() override { qtApp(); }

    // Reads a key back from the settings file on disk rather than from the Settings in memory. It
    // yields nullopt when the file can't be loaded, for instance when nothing was ever written, so
    // a test can tell "not stored" apart from a stored value.
    std::optional<std::string> stored(std::string_view key) const {
        const auto file = ProfileFile::load(settingsFile());
        if (!file) return std::nullopt;
        return file->get(kSettingsSection, key);
    }
    // The dialog is given this same path, so stored() reads exactly the file the dialog writes.
    std::filesystem::path settingsFile() const { return settingsFilePath(dir.path()); }

    // Declared first, so the temporary directory exists before settingsFile() is used. Tests set
    // ports.names before building a dialog, and again later to make ports come and go.
    testing::TempDir dir;
    Settings settings;
    FakePorts ports;
};

TEST_F(PortDialogTest, OpensOnTheConfiguredPortAndFallsBackWhenItGoesAway) {
    const QString port1 = QString::fromStdString(portName(1));
    const QString port4 = QString::fromStdString(portName(4));
    // The names are set before construction because they decide the first list; ComPort 4 then
    // selects the second entry.
    ports.names = {portName(1), portName(4)};
    settings.ComPort = 4;
    PortDialog dialog(settings, ports, Lang::English, settingsFile());
    EXPECT_EQ(entriesOf(dialog.portList()), QStringList({port1, port4}));
    EXPECT_EQ(dialog.portList()->currentText(), port4);

    // Unplugged while the dialog is open: within a second the first port is selected.
    dialog.show();
    // While the dialog is shown, the shrunken list is only seen through its refresh timer.
    // qWaitFor processes events for up to 2500 ms until only one entry is left.
    ports.names = {portName(1)};
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.portList()->count() == 1; }, 2500));
    EXPECT_EQ(dialog.portList()->currentText(), port1);
    // selectedPort follows the fallback too, not only the combo's text.
    EXPECT_EQ(dialog.selectedPort(), port1);
    dialog.reject();
    // Rejecting is expected to stop the timer, so no polling goes on after the dialog closes.
    EXPECT_FALSE(dialog.refreshTimer()->isActive());
}

TEST_F(PortDialogTest, TheUsersChoiceSurvivesRefreshesWhileItsPortIsListed) {
    ports.names = {"COM1", "COM3", "COM4"};
    settings.ComPort = 1;
    PortDialog dialog(settings, ports, Lang::English, settingsFile());
    // Index 1 is COM3, a user's choice that differs from the configured COM1.
    dialog.portList()->setCurrentIndex(1);
    ASSERT_EQ(dialog.selectedPort(), "COM3");

    struct Step {
        std::vector<std::string> list;
        QString selected;
    };
    // Each step replaces the list, then expects the selection that follows from the step before
    // it. COM3 survives while it is listed. When it is gone, the first name, COM7, is taken. That
    // fallback is then kept even though the configured COM1 comes back.
    const Step steps[] = {
        {{"COM7", "COM1", "COM3", "COM4"}, "COM3"},  // a port plugged in before it
        {{"COM3"}, "COM3"},                          // others gone
        {{"COM7", "COM1"}, "COM7"},                  // gone: the first listed port
        {{"COM1", "COM7"}, "COM7"},                  // the fallback is kept like a choice
        {{}, ""},                                    // nothing listed, nothing selected
        {{"COM2"}, "COM2"},
    };
    for (const auto& s : steps) {
        ports.names = s.list;
        // refresh() is called directly, so the steps don't depend on the timer's timing.
        dialog.refresh();
        EXPECT_EQ(dialog.selectedPort(), s.selected);
        EXPECT_EQ(dialog.portList()->currentText(), s.selected);
    }
}

TEST_F(PortDialogTest, OkStoresTheSelectedPortOnlyAndCancelNothing) {
    ports.names = {"COM1", "COM2"};
    settings.ComPort = 9;  // not listed: the first port is offered
    settings.Handshaking = 2;
    settings.StopBit = 2;
    {
        // Scoped so this cancelled dialog is gone before the second one is built.
        PortDialog dialog(settings, ports, Lang::English, settingsFile());
        EXPECT_EQ(dialog.selectedPort(), "COM1");
        dialog.portList()->setCurrentIndex(1);
        // The selection was changed to COM2, yet cancelling must leave both the settings and the
        // disk untouched.
        dialog.reject();
    }
    EXPECT_EQ(settings.ComPort, 9);
    // A cancel does not even create the settings file.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));

    PortDialog dialog(settings, ports, Lang::English, settingsFile());
    dialog.portList()->setCurrentIndex(1);
    // A real click on OK checks that the button is wired to acceptance.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // COM2 becomes port number 2 in memory and "2" in the file.
    EXPECT_EQ(settings.ComPort, 2);
    EXPECT_EQ(settings.Handshaking, 2);
    EXPECT_EQ(settings.StopBit, 2);
    EXPECT_EQ(stored(setting_key::kComPort), "2");
    // Only the port is written: Handshaking keeps 2 in memory but gets no key in the file.
    EXPECT_FALSE(stored(setting_key::kHandshaking).has_value());
}

TEST_F(PortDialogTest, AnEmptyListLeavesPortZeroInMemoryOnly) {
    settings.ComPort = 3;
    // ports.names stays empty, so the list has no entries and no current index.
    PortDialog dialog(settings, ports, Lang::English, settingsFile());
    EXPECT_EQ(dialog.portList()->count(), 0);
    EXPECT_EQ(dialog.portList()->currentIndex(), -1);
    // Accepting with nothing selected sets ComPort to 0 but writes no file.
    dialog.accept();
    EXPECT_EQ(settings.ComPort, 0);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(PortDialogTest, DeviceNamesAreListedAndStoredBesideThePortNumber) {
    ports.names = {"/dev/ttyS0", "/dev/ttyUSB0"};
    settings.ComPort = 1;
    // The stored device name decides the selection: the dialog opens on /dev/ttyUSB0 although
    // ComPort is 1.
    settings.PortDevice = "/dev/ttyUSB0";
    PortDialog dialog(settings, ports, Lang::English, settingsFile());
    EXPECT_EQ(dialog.selectedPort(), "/dev/ttyUSB0");
    dialog.portList()->setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(settings.PortDevice, "/dev/ttyS0");
    // The device name goes into its own key, beside the port number.
    EXPECT_EQ(stored(setting_key::kComPortDevice), "/dev/ttyS0");
}

TEST_F(PortDialogTest, TextsInBothLanguages) {
    ports.names = {"COM1"};
    struct Case {
        Lang lang;
        const char* caption;
        const char* ok;
        const char* cancel;
    };
    // The Chinese texts put the accelerator after the word, as (&O) and (&C).
    const Case cases[] = {{Lang::English, "Communication Port", "&OK", "&Cancel"},
                          {Lang::Chinese, "通信端口", "确定(&O)", "取消(&C)"}};
    for (const auto& c : cases) {
        PortDialog dialog(settings, ports, c.lang, settingsFile());
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        // The window manager shows the whole title, not "Commu...ion Port".
        EXPECT_GE(dialog.width(), testing::titleRoom(dialog)) << c.caption;
        EXPECT_EQ(dialog.okButton()->text(), QString::fromUtf8(c.ok));
        EXPECT_EQ(dialog.cancelButton()->text(), QString::fromUtf8(c.cancel));
        // List entries read COM and the number in both languages.
        EXPECT_EQ(dialog.portList()->itemText(0), "COM1");
    }
    // The labels are compared as a whole list in findChildren order, so an extra or missing QLabel
    // fails the check.
    PortDialog chinese(settings, ports, Lang::Chinese, settingsFile());
    QStringList labels;
    for (const QLabel* label : chinese.findChildren<QLabel*>()) labels << label->text();
    EXPECT_EQ(labels, QStringList({QString::fromUtf8("通信口"),
                                   QString::fromUtf8("系统未提供此端口适配器的信息。")}));
}

TEST_F(PortDialogTest, ShowsTheChosenAdapterAndFindsItAgainUnderANewName) {
    PortInfo ftdi;
    ftdi.name = "/dev/ttyUSB0";
    ftdi.description = "FT232R USB UART";
    ftdi.manufacturer = "FTDI";
    ftdi.vendorId = 0x0403;
    ftdi.productId = 0x6001;
    ftdi.serialNumber = "A50285BI";
    PortInfo plain;
    plain.name = "/dev/ttyS0";
    ports.names = {"/dev/ttyS0", "/dev/ttyUSB0"};
    // The details parallel names in the same order, with the plain port first.
    ports.details = {plain, ftdi};
    settings.PortDevice = "/dev/ttyS0";
    {
        PortDialog dialog(settings, ports, Lang::English, settingsFile());
        // A port whose details are all empty shows this fallback sentence.
        EXPECT_EQ(dialog.details()->text(), "The system tells nothing about this port's adapter.");
        dialog.portList()->setCurrentIndex(1);
        EXPECT_EQ(dialog.details()->text(),
                  "Description: FT232R USB UART\nMaker: FTDI\nUSB ID: 0403:6001\n"
                  "Serial number: A50285BI");
        // Accepting stores the serial number and USB ID beside the device name. These are what the
        // renamed adapter below still shares with the stored one.
        dialog.accept();
    }
    EXPECT_EQ(stored(setting_key::kComPortDevice), "/dev/ttyUSB0");
    EXPECT_EQ(stored(setting_key::kComPortSerial), "A50285BI");
    EXPECT_EQ(stored(setting_key::kComPortUsbId), "0403:6001");

    // Unplugged and back as ttyUSB1: the dialog opens on it, and follows it while open.
    ftdi.name = "/dev/ttyUSB1";
    ports.names = {"/dev/ttyS0", "/dev/ttyUSB1"};
    ports.details = {plain, ftdi};
    // The stored /dev/ttyUSB0 is no longer listed, yet the dialog opens on /dev/ttyUSB1, which
    // carries the stored serial number and USB ID.
    PortDialog dialog(settings, ports, Lang::Chinese, settingsFile());
    EXPECT_EQ(dialog.selectedPort(), "/dev/ttyUSB1");
    // The Chinese details use a full-width colon after each field name.
    EXPECT_TRUE(dialog.details()->text().startsWith(QString::fromUtf8("描述： FT232R USB UART")));
    ftdi.name = "/dev/ttyUSB2";
    ports.names = {"/dev/ttyS0", "/dev/ttyUSB2"};
    ports.details = {plain, ftdi};
    // While the dialog is open, a refresh follows the same adapter to its next name.
    dialog.refresh();
    EXPECT_EQ(dialog.selectedPort(), "/dev/ttyUSB2");
}

}  // namespace
}  // namespace hb
