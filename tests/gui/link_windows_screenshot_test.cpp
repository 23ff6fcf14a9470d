// Not a check: saves pictures of the progress window, the port dialog, the radio- and
// local-information windows and the window of a series of radios for the documentation when HB_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/exchange_words.h"
#include "editors/local_info_window.h"
#include "editors/radio_info_window.h"
#include "gui/qt_app.h"
#include "lang/messages.h"
#include "lang/series_texts.h"
#include "link/doctor.h"
#include "link/series_words.h"
#include "platform/qt_prompter.h"
#include "shell/port_dialog.h"
#include "shell/progress_window.h"
#include "shell/series_window.h"
#include "support/link_fakes.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

// A built-in port and a USB adapter the system tells about.
testing::FakePorts listedPorts() {
    // The USB entry fills in every descriptive field so the port dialog has details to show. The
    // built-in port carries only its name.
    PortInfo usb;
    usb.name = "/dev/ttyUSB0";
    usb.description = "FT232R USB UART";
    usb.manufacturer = "FTDI";
    usb.vendorId = 0x0403;
    usb.productId = 0x6001;
    usb.serialNumber = "A50285BI";
    usb.busPlace = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0";
    PortInfo builtIn;
    builtIn.name = "/dev/ttyS0";
    testing::FakePorts ports;
    // The names and details lists are filled in the same order, with the built-in port first, so
    // each name lines up with its details.
    ports.names = {"/dev/ttyS0", "/dev/ttyUSB0"};
    ports.details = {builtIn, usb};
    return ports;
}

// The message a port that this user may not open gives, with its details shown.
void saveDoctorBox(Lang lang, const QString& file) {
    // The failure says the device could not be opened, and its facts are marked known: this user
    // may not open the device while its group may. doctorText turns this failure into the box's
    // detail text.
    Failure failure;
    failure.kind = FailureKind::PortNotOpened;
    failure.device = "/dev/ttyUSB0";
    failure.reason = "Permission denied";
    failure.facts.known = true;
    failure.facts.mayOpen = false;
    failure.facts.user = "ann";
    failure.facts.group = "dialout";
    failure.facts.groupMayOpen = true;
    // The prompter asks this lambda for the language each time it needs one, so the box is
    // captioned in the language being pictured.
    QtPrompter prompter([lang] { return lang; });
    // askWith shows a modal box and does not return until it is closed, so the grab has to be
    // queued first. The zero-delay timer fires inside the box's own event loop, where the box is
    // the active modal widget. file is captured by reference, which holds because askWith is still
    // running.
    QTimer::singleShot(0, [&file] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // A QMessageBox with detail text has an action-role button that unfolds the details, so
        // clicking it makes the picture show them.
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::ActionRole) b->click();
        // Lets the box lay out its unfolded details before it is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(box->grab().save(file));
        // Closing the box ends askWith, so the function returns only after the picture is saved.
        box->accept();
    });
    prompter.askWith(msg::CannotOpenPort.in(lang), Buttons::Ok, Icon::Error,
                     BoxExtras::withDetail(doctorText(failure, lang)));
}

// A series under way: the third radio being written.
struct SeriesUnderWay : SeriesControl {
    // Starting always succeeds and every query reports a running series with a radio being
    // programmed. The window therefore draws its busy state without any link behind it.
    bool startSeries(const SeriesChoice&) override { return true; }
    void stopSeries() override {}
    bool seriesRunning() const override { return true; }
    bool radioBeingProgrammed() const override { return true; }
};

// Drives the window through the calls a running series makes: started, then each radio answered
// and finished, then a third radio answered with progress at 42.
void fillSeries(SeriesWindow& w, Lang lang) {
    // The info switch and log field are set so that both controls appear filled in the picture.
    w.infoSwitch()->setChecked(true);
    w.logField()->setText(QStringLiteral("/home/dealer/radios.csv"));
    w.seriesStarted(fillIn(series::window::Waiting, lang, {"/dev/ttyUSB0"}));
    SeriesLogEntry entry;
    entry.time = {2026, 12, 14, 9, 5, 3};
    entry.serialNo = "SN0001";
    w.radioAnswered(1);
    w.radioFinished(1, entry, nextRadioCall(1, lang));
    act::SeriesRadio other;
    other.number = 2;
    other.over = true;
    other.radio.modelCode = "XX99";
    other.result = SeriesResult::Refused;
    other.refusal = Refusal::Model;
    // seriesLogEntry builds a whole new entry for a radio refused for its model, so the time has
    // to be set again after it.
    entry = seriesLogEntry(other, ModelIdentity{}, lang);
    entry.time = {2026, 12, 14, 9, 6, 11};
    w.radioAnswered(2);
    w.radioFinished(2, entry, nextRadioCall(2, lang));
    w.radioAnswered(3);
    w.showProgress(42);
}

TEST(LinkWindowsScreenshot, SavePictures) {
    // Without the variable the test is skipped, so ordinary test runs save no pictures.
    const char* dir = std::getenv("HB_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "HB_SCREENSHOT_DIR not set";
    testing::qtApp();
    // Gives the port dialog a settings path inside a temporary folder.
    testing::TempDir temp;
    testing::FakePorts ports = listedPorts();
    // Each language yields its own set of pictures, told apart by the _en or _zh suffix.
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        const QString suffix = lang == Lang::English ? "_en.png" : "_zh.png";
        // A fresh AppState per language, so nothing set for English carries into the Chinese
        // pictures.
        AppState app;
        app.language.current = lang;
        app.radioInfo = defaultRadioInfo(app.id, Date{2024, 5, 17});
        app.radioInfo.RiDealerCode = "D-0001";
        app.radioInfo.RiSeller = lang == Lang::English ? "Ann" : "张三";
        app.radioInfo.RiRepairNote = "Replaced the microphone cable.";
        app.doc.CurData.MsgLine1.setWithNul("HB-7210 DEMO");
        app.doc.CurData.MsgLine2.setWithNul("CQ CQ");
        app.settings.PortDevice = "/dev/ttyUSB0";

        // Shows the widget and processes events so it is laid out and painted before the grab,
        // then hides it again.
        const auto save = [&](QWidget& w, const char* name) {
            w.show();
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(QString::fromUtf8(dir) + "/" + name + suffix));
            w.hide();
        };
        ProgressWindow progress(lang, true);
        progress.setProgress(42);
        save(progress, "progress");
        progress.finish();
        PortDialog portDialog(app.settings, ports, lang, temp.path() / "mysetup.ini");
        save(portDialog, "port_dialog");
        RadioInfoWindow info(app);
        save(info, "radio_info");
        LocalInfoWindow local(app);
        save(local, "local_info");
        saveDoctorBox(lang, QString::fromUtf8(dir) + "/port_doctor" + suffix);
        SeriesUnderWay underWay;
        SeriesWindow seriesWindow(underWay, lang, QStringLiteral("/home/dealer/plan.dat"), true);
        fillSeries(seriesWindow, lang);
        save(seriesWindow, "series_window");
    }
}

}  // namespace
}  // namespace hb
