/*
 * Checks the serial-port helpers: recognising and normalising COM names, listing ports as JSON,
 * turning stored settings into a device name and line settings, and the port dialog model. It also
 * checks how USB adapters are identified, so that a stored port follows its adapter when the
 * adapter's device name changes. Ports are described by PortInfo values, built either from a name
 * alone or as a USB adapter. The last test runs transfers through LinkRig: a transfer opens
 * wherever the remembered adapter now is unless a port was named for the run, and the search
 * remembers the adapter it found the radio on.
 */
#include "link/ports.h"

#include <gtest/gtest.h>

#include "link_rig.h"

namespace hb {
namespace {

using Names = std::vector<std::string>;

// Ports the system names without telling anything of their adapters.
std::vector<PortInfo> named(const Names& names) {
    std::vector<PortInfo> out;
    for (const std::string& n : names) {
        PortInfo p;
        p.name = n;
        out.push_back(p);
    }
    return out;
}

// A USB adapter at a place on the bus, with a serial number or none.
PortInfo usb(std::string name, std::uint16_t vendor, std::uint16_t product, std::string serial,
             std::string place) {
    // Every adapter built here gets the same description, so only the ids, the serial number and
    // the place tell two apart.
    PortInfo p;
    p.name = std::move(name);
    p.description = "USB serial";
    p.vendorId = vendor;
    p.productId = product;
    p.serialNumber = std::move(serial);
    p.busPlace = std::move(place);
    return p;
}

TEST(Ports, ComNamesAreRecognisedAndNormalised) {
    // comPortNumber takes "COM" in any letter case followed by digits. COM256 is accepted;
    // COM1234, a bare COM and non-digit suffixes are not.
    EXPECT_EQ(comPortNumber("COM3"), 3);
    EXPECT_EQ(comPortNumber("com12"), 12);
    EXPECT_EQ(comPortNumber("COM256"), 256);
    EXPECT_EQ(comPortNumber("COM"), std::nullopt);
    EXPECT_EQ(comPortNumber("COM1234"), std::nullopt);
    EXPECT_EQ(comPortNumber("COMx"), std::nullopt);
    EXPECT_EQ(comPortNumber("/dev/ttyUSB0"), std::nullopt);
    // ListSerialPorts rewrites COM names in canonical form, e.g. "COM03" to "COM3" and "com4" to
    // "COM4". Other names pass through unchanged, and the list is cut to 256 entries.
    EXPECT_EQ(ListSerialPorts({"COM03", "/dev/ttyUSB0", "com4"}),
              (Names{"COM3", "/dev/ttyUSB0", "COM4"}));
    Names many;
    for (int i = 0; i < 300; ++i) many.push_back("/dev/pts/" + std::to_string(i));
    EXPECT_EQ(ListSerialPorts(many).size(), 256u);
}

TEST(Ports, TheListForScriptsNamesWhatTheSystemKnowsAndNullForTheRest) {
    // Fields the system does not report print as JSON null, and ids print as four lowercase hex
    // digits. The 0xFF byte in the serial number is not valid UTF-8, so it is written as the
    // replacement character U+FFFD. An empty list prints as an empty array.
    PortInfo bare;
    bare.name = "/dev/ttyS0";
    PortInfo odd = usb("/dev/ttyUSB0", 0x0403, 0x6001, "A1\xff", "/sys/x");
    EXPECT_EQ(portsToJson({"/dev/ttyS0", "/dev/ttyUSB0"}, {bare, odd}),
              "[\n"
              "    {\n"
              "        \"port\": \"/dev/ttyS0\",\n"
              "        \"description\": null,\n"
              "        \"manufacturer\": null,\n"
              "        \"vendorId\": null,\n"
              "        \"productId\": null,\n"
              "        \"serialNumber\": null,\n"
              "        \"busPlace\": null\n"
              "    },\n"
              "    {\n"
              "        \"port\": \"/dev/ttyUSB0\",\n"
              "        \"description\": \"USB serial\",\n"
              "        \"manufacturer\": null,\n"
              "        \"vendorId\": \"0403\",\n"
              "        \"productId\": \"6001\",\n"
              "        \"serialNumber\": \"A1\xef\xbf\xbd\",\n"
              "        \"busPlace\": \"/sys/x\"\n"
              "    }\n"
              "]\n");
    EXPECT_EQ(portsToJson({}, {}), "[]\n");
}

TEST(Ports, FindListTextFallsBackToTheFirstEntry) {
    // Returns the requested text if it is listed, else the first entry, else an empty string when
    // the list is empty.
    EXPECT_EQ(FindListText({"COM1", "COM4"}, "COM4"), "COM4");
    EXPECT_EQ(FindListText({"COM1", "COM4"}, "COM9"), "COM1");
    EXPECT_EQ(FindListText({}, "COM1"), "");
}

TEST(Ports, TheStoredPortNamesOneDevice) {
    Settings s;
    s.ComPort = 3;
#ifdef _WIN32
    // On Windows the stored number names COMn. Elsewhere it maps to /dev/ttyS(n−1), so 3 gives
    // /dev/ttyS2.
    EXPECT_EQ(portDeviceName(s), "COM3");
#else
    EXPECT_EQ(portDeviceName(s), "/dev/ttyS2");
#endif
    s.ComPort = 0;
    EXPECT_EQ(portDeviceName(s), "");
    // A non-COM device is stored by name with ComPort 0, while a COM name also sets the number.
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

// Starts from ComPort 7 and non-default line values, so tests can see that assignPort overrides
// the number and that nothing else changes.
Settings configured(const char* device) {
    Settings s;
    s.ComPort = 7;
    s.Handshaking = 2;
    s.StopBit = 2;
    assignPort(s, device);
    return s;
}

// The selection follows its port while the port is listed. When the port disappears the selection
// falls to the first entry, and it does not return when the port comes back. An empty list selects
// nothing (-1), and the next non-empty list selects its first entry.
TEST(Ports, TheDialogSelectsTheConfiguredPortAndFollowsTheList) {
    PortDialogModel dialog;
    dialog.load(named({"COM1", "COM4"}), configured("COM4"));
    EXPECT_EQ(dialog.selected(), "COM4");
    EXPECT_EQ(dialog.selectedIndex(), 1);
    dialog.refresh(named({"COM1", "COM4", "COM6"}));
    EXPECT_EQ(dialog.selected(), "COM4");
    dialog.refresh(named({"COM1"}));  // COM4 unplugged
    EXPECT_EQ(dialog.selected(), "COM1");
    dialog.refresh(named({"COM1", "COM4"}));  // back again: the choice fell to COM1 and stays there
    EXPECT_EQ(dialog.selected(), "COM1");
    dialog.refresh(named({}));
    EXPECT_EQ(dialog.selectedIndex(), -1);
    dialog.refresh(named({"COM2"}));
    EXPECT_EQ(dialog.selected(), "COM2");
}

TEST(Ports, OkStoresTheChosenPortOnly) {
    PortDialogModel dialog;
    Settings s = configured("COM9");
    dialog.load(named({"COM1", "COM4"}), s);
    // COM9 is not listed, so the dialog opens on the first entry.
    EXPECT_EQ(dialog.selected(), "COM1");
    dialog.select(1);
    // Accept stores only the chosen port; handshaking and stop bits keep their configured values.
    EXPECT_TRUE(dialog.accept(s));
    EXPECT_EQ(s.ComPort, 4);
    EXPECT_EQ(portDeviceName(s), "COM4");
    EXPECT_EQ(s.Handshaking, 2);
    EXPECT_EQ(s.StopBit, 2);

    dialog.load(named({"/dev/ttyUSB0"}), s);
    EXPECT_TRUE(dialog.accept(s));
    EXPECT_EQ(portDeviceName(s), "/dev/ttyUSB0");

    PortDialogModel empty;
    empty.load(named({}), s);
    EXPECT_EQ(empty.selectedIndex(), -1);
    // With nothing listed, accept returns false, and the settings are left with ComPort 0 and no
    // device name.
    EXPECT_FALSE(empty.accept(s));
    EXPECT_EQ(s.ComPort, 0);
    EXPECT_EQ(portDeviceName(s), "");

    PortDialogModel outside;
    outside.load(named({"COM1"}), s);
    // An index past the end of the list clears the selection rather than clamping it.
    outside.select(5);
    EXPECT_EQ(outside.selectedIndex(), -1);
}

TEST(Ports, AnAdapterIsRememberedBySerialNumberElseByUsbIdAndPlace) {
    const PortInfo ftdi = usb("/dev/ttyUSB0", 0x0403, 0x6001, "A50285BI", "/sys/usb1/1-2/1-2:1.0");
    const PortInfo ch340 = usb("/dev/ttyUSB1", 0x1a86, 0x7523, "", "/sys/usb1/1-3/1-3:1.0");
    // A USB id is written as lowercase hex vendor:product. An adapter id holds a serial number, a
    // USB id and a bus place. With a serial number the place is dropped; without one the place is
    // kept. A port with no USB details gives an empty id.
    EXPECT_EQ(usbIdText(ftdi), "0403:6001");
    EXPECT_EQ(adapterIdOf(ftdi), (AdapterId{"A50285BI", "0403:6001", ""}));
    EXPECT_EQ(adapterIdOf(ch340), (AdapterId{"", "1a86:7523", "/sys/usb1/1-3/1-3:1.0"}));
    EXPECT_TRUE(adapterIdOf(named({"/dev/ttyS0"}).front()).empty());
    // A serial number that would break the settings file's line is not remembered.
    EXPECT_EQ(adapterIdOf(usb("/dev/ttyUSB2", 0x0403, 0x6001, "A5\n[language]", "/sys/x")),
              (AdapterId{"", "0403:6001", "/sys/x"}));

    struct Case {
        const char* what;
        AdapterId remembered;
        std::vector<PortInfo> listed;
        std::optional<std::string> found;
    };
    const AdapterId ftdiId = adapterIdOf(ftdi);
    const AdapterId chId = adapterIdOf(ch340);
    // findAdapter matches serial number and USB id when a serial number is remembered, and
    // otherwise USB id and place. When neither side has a place, it matches only a USB id that
    // exactly one listed port has. An empty remembered id matches nothing.
    const Case cases[] = {
        {"by serial number under a new name",
         ftdiId,
         {ch340, usb("/dev/ttyUSB4", 0x0403, 0x6001, "A50285BI", "/sys/usb1/1-9/1-9:1.0")},
         "/dev/ttyUSB4"},
        {"another adapter of the same kind is not it",
         ftdiId,
         {usb("/dev/ttyUSB0", 0x0403, 0x6001, "OTHER", "/sys/usb1/1-2/1-2:1.0")},
         std::nullopt},
        {"without a serial number: the same place on the bus",
         chId,
         {usb("/dev/ttyUSB0", 0x1a86, 0x7523, "", "/sys/usb1/1-4/1-4:1.0"),
          usb("/dev/ttyUSB7", 0x1a86, 0x7523, "", "/sys/usb1/1-3/1-3:1.0")},
         "/dev/ttyUSB7"},
        {"without a serial number, moved to another place",
         chId,
         {usb("/dev/ttyUSB0", 0x1a86, 0x7523, "", "/sys/usb1/1-4/1-4:1.0")},
         std::nullopt},
        {"no places known: the only one of its kind",
         {"", "1a86:7523", ""},
         {usb("COM7", 0x1a86, 0x7523, "", "")},
         "COM7"},
        {"no places known: two of a kind cannot be told apart",
         {"", "1a86:7523", ""},
         {usb("COM7", 0x1a86, 0x7523, "", ""), usb("COM8", 0x1a86, 0x7523, "", "")},
         std::nullopt},
        {"nothing remembered", {}, {ftdi}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(findAdapter(c.remembered, c.listed), c.found);
    }
}

TEST(Ports, TheRememberedAdapterIsFollowedToItsNewNameAndStoredOnOk) {
    Settings s;
    assignPort(s, "/dev/ttyUSB0");
    s.Adapter = {"A50285BI", "0403:6001", ""};
    const std::vector<PortInfo> back = {
        usb("/dev/ttyUSB0", 0x1a86, 0x7523, "", "/sys/usb1/1-3/1-3:1.0"),
        usb("/dev/ttyUSB1", 0x0403, 0x6001, "A50285BI", "/sys/usb1/1-2/1-2:1.0")};

    // The dialog opens on the adapter, not on the device name it had.
    PortDialogModel dialog;
    dialog.load(back, s);
    EXPECT_EQ(dialog.selected(), "/dev/ttyUSB1");
    ASSERT_TRUE(dialog.selectedPort());
    EXPECT_EQ(dialog.selectedPort()->serialNumber, "A50285BI");

    // A transfer starts on it.
    Settings transfer = s;
    // followAdapter returns the adapter's new device name, and writes it into the settings, only
    // when the adapter has moved. An unchanged or absent adapter gives nullopt and leaves the
    // settings as they were.
    EXPECT_EQ(followAdapter(transfer, back), "/dev/ttyUSB1");
    EXPECT_EQ(portDeviceName(transfer), "/dev/ttyUSB1");
    EXPECT_EQ(followAdapter(transfer, back), std::nullopt);  // already there
    Settings gone = s;
    EXPECT_EQ(followAdapter(gone, named({"/dev/ttyS0"})), std::nullopt);
    EXPECT_EQ(portDeviceName(gone), "/dev/ttyUSB0");

    // OK on the other adapter remembers that one; on a port without details, none.
    dialog.select(0);
    EXPECT_TRUE(dialog.accept(s));
    EXPECT_EQ(portDeviceName(s), "/dev/ttyUSB0");
    // This adapter has no serial number, so its bus place is part of the stored id.
    EXPECT_EQ(s.Adapter, (AdapterId{"", "1a86:7523", "/sys/usb1/1-3/1-3:1.0"}));
    dialog.load(named({"/dev/ttyS0"}), s);
    EXPECT_TRUE(dialog.accept(s));
    EXPECT_TRUE(s.Adapter.empty());

    // What the dialog and the port list show of an adapter.
    std::vector<std::string> shown;
    // Each detail pairs a label text with a value, and the English label is used here. Fields the
    // port lacks are left out: back[1] has no manufacturer, and a name-only port has no details at
    // all.
    for (const PortDetail& d : portDetails(back[1]))
        shown.push_back(std::string(d.label->en) + " " + d.value);
    EXPECT_EQ(shown,
              (Names{"Description: USB serial", "USB ID: 0403:6001", "Serial number: A50285BI"}));
    EXPECT_TRUE(portDetails(named({"/dev/ttyS0"}).front()).empty());
}

TEST(Ports, ATransferStartsWhereTheAdapterIsNowAndTheSearchRemembersWhatItFound) {
    testing::LinkRig rig;
    rig.app.settings.PortDevice = "/dev/ttyUSB0";
    rig.app.settings.Adapter = {"A50285BI", "0403:6001", ""};
    // The stored /dev/ttyUSB0 is gone, and the remembered serial number is now found on
    // /dev/ttyUSB5, so the first open goes there.
    rig.link.world["/dev/ttyUSB5"] = testing::FakeLink::Port(true, &rig.radio);
    rig.ports.names = {"/dev/ttyUSB5"};
    rig.ports.details = {usb("/dev/ttyUSB5", 0x0403, 0x6001, "A50285BI", "")};
    rig.run(LinkMode::Read);
    EXPECT_EQ(rig.engine.lastResult(), true);
    ASSERT_FALSE(rig.link.openAttempts.empty());
    EXPECT_EQ(rig.link.openAttempts.front().device, "/dev/ttyUSB5");

    // Named for the run: the adapter is not followed.
    testing::LinkRig named;
    named.app.settings.PortDevice = "COM1";
    named.app.settings.Adapter = rig.app.settings.Adapter;
    named.ports.details = rig.ports.details;
    // portNamed marks the device as given for this run, so COM1 is opened even though the
    // adapter's details are present.
    named.portNamed = true;
    named.run(LinkMode::Read);
    EXPECT_EQ(named.link.openAttempts.front().device, "COM1");

    // The search finds the radio on another adapter and remembers that one.
    testing::LinkRig search;
    // COM1 carries the remembered adapter but has no radio. The radio is on COM2, whose adapter
    // has no serial number, so the saved id keeps COM2's USB id and place.
    search.link.world["COM1"].radio = nullptr;
    search.link.world["COM2"] = testing::FakeLink::Port(true, &search.radio);
    search.ports.names = {"COM1", "COM2"};
    search.ports.details = {usb("COM1", 0x0403, 0x6001, "A50285BI", ""),
                            usb("COM2", 0x1a86, 0x7523, "", "usb1/1-4")};
    search.app.settings.Adapter = {"A50285BI", "0403:6001", ""};
    search.run(LinkMode::Read);
    EXPECT_EQ(search.engine.lastResult(), true);
    EXPECT_EQ(search.app.settings.Adapter, (AdapterId{"", "1a86:7523", "usb1/1-4"}));
}

}  // namespace
}  // namespace hb
