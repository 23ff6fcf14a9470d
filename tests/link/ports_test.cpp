#include "link/ports.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

using Names = std::vector<std::string>;

TEST(Ports, ComNamesAreRecognisedAndNormalised) {
    EXPECT_EQ(comPortNumber("COM3"), 3);
    EXPECT_EQ(comPortNumber("com12"), 12);
    EXPECT_EQ(comPortNumber("COM256"), 256);
    EXPECT_EQ(comPortNumber("COM"), std::nullopt);
    EXPECT_EQ(comPortNumber("COM1234"), std::nullopt);
    EXPECT_EQ(comPortNumber("COMx"), std::nullopt);
    EXPECT_EQ(comPortNumber("/dev/ttyUSB0"), std::nullopt);
    EXPECT_EQ(ListSerialPorts({"COM03", "/dev/ttyUSB0", "com4"}),
              (Names{"COM3", "/dev/ttyUSB0", "COM4"}));
    Names many;
    for (int i = 0; i < 300; ++i) many.push_back("/dev/pts/" + std::to_string(i));
    EXPECT_EQ(ListSerialPorts(many).size(), 256u);
}

TEST(Ports, FindListTextFallsBackToTheFirstEntry) {
    EXPECT_EQ(FindListText({"COM1", "COM4"}, "COM4"), "COM4");
    EXPECT_EQ(FindListText({"COM1", "COM4"}, "COM9"), "COM1");
    EXPECT_EQ(FindListText({}, "COM1"), "");
}

TEST(Ports, TheStoredPortNamesOneDevice) {
    Settings s;
    s.ComPort = 3;
#ifdef _WIN32
    EXPECT_EQ(portDeviceName(s), "COM3");
#else
    EXPECT_EQ(portDeviceName(s), "/dev/ttyS2");
#endif
    s.ComPort = 0;
    EXPECT_EQ(portDeviceName(s), "");
    assignPort(s, "/dev/ttyUSB1");
    EXPECT_EQ(portDeviceName(s), "/dev/ttyUSB1");
    EXPECT_EQ(s.ComPort, 0);
    assignPort(s, "COM5");
    EXPECT_EQ(s.ComPort, 5);
    EXPECT_EQ(portDeviceName(s), "COM5");
    s.Handshaking = 3;
    s.StopBit = 2;
    const SerialSettings line = serialSettingsOf(s);
    EXPECT_EQ(line.device, "COM5");
    EXPECT_EQ(line.handshaking, 3);
    EXPECT_EQ(line.stopBits, 2);
}

Settings configured(const char* device) {
    Settings s;
    s.ComPort = 7;
    s.Handshaking = 2;
    s.StopBit = 2;
    assignPort(s, device);
    return s;
}

TEST(Ports, TheDialogSelectsTheConfiguredPortAndFollowsTheList) {
    PortDialogModel dialog;
    dialog.load({"COM1", "COM4"}, configured("COM4"));
    EXPECT_EQ(dialog.selected(), "COM4");
    EXPECT_EQ(dialog.selectedIndex(), 1);
    dialog.refresh({"COM1", "COM4", "COM6"});
    EXPECT_EQ(dialog.selected(), "COM4");
    dialog.refresh({"COM1"});  // COM4 unplugged
    EXPECT_EQ(dialog.selected(), "COM1");
    dialog.refresh({"COM1", "COM4"});  // back again: the choice fell to COM1 and stays there
    EXPECT_EQ(dialog.selected(), "COM1");
    dialog.refresh({});
    EXPECT_EQ(dialog.selectedIndex(), -1);
    dialog.refresh({"COM2"});
    EXPECT_EQ(dialog.selected(), "COM2");
}

TEST(Ports, OkStoresTheChosenPortOnly) {
    PortDialogModel dialog;
    Settings s = configured("COM9");
    dialog.load({"COM1", "COM4"}, s);
    EXPECT_EQ(dialog.selected(), "COM1");
    dialog.select(1);
    EXPECT_TRUE(dialog.accept(s));
    EXPECT_EQ(s.ComPort, 4);
    EXPECT_EQ(portDeviceName(s), "COM4");
    EXPECT_EQ(s.Handshaking, 2);
    EXPECT_EQ(s.StopBit, 2);

    dialog.load({"/dev/ttyUSB0"}, s);
    EXPECT_TRUE(dialog.accept(s));
    EXPECT_EQ(portDeviceName(s), "/dev/ttyUSB0");

    PortDialogModel empty;
    empty.load({}, s);
    EXPECT_EQ(empty.selectedIndex(), -1);
    EXPECT_FALSE(empty.accept(s));
    EXPECT_EQ(s.ComPort, 0);
    EXPECT_EQ(portDeviceName(s), "");

    PortDialogModel outside;
    outside.load({"COM1"}, s);
    outside.select(5);
    EXPECT_EQ(outside.selectedIndex(), -1);
}

}  // namespace
}  // namespace hb
