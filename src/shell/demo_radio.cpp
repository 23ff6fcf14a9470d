/*
 * Builds the memory of a simulated radio and runs the simulator program against it on a
 * pseudo-terminal. demoRadioMemory starts from the built-in record, adds channels to group A and
 * the message lines, packs everything into an image, and overlays the identification frame and the
 * radio-information area. DemoRadio::start writes that image to memory.bin in a temporary folder,
 * starts the simulator with a link path, and waits until the link appears. The destructor stops
 * the process; startDemoRadio reports failures and points the in-memory port setting at the link.
 */
#include "shell/demo_radio.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#ifdef __linux__
#include <sys/prctl.h>

#include <csignal>
#endif
#include <algorithm>
#include <string_view>

#include "data/channel_edit.h"
#include "data/tone.h"
#include "lang/demo_texts.h"
#include "link/frames.h"
#include "link/radio_info_area.h"

namespace hb {

namespace {

// How long the simulated radio may take to put up its terminal.
constexpr int kStartTimeoutMs = 5000;

// Both the memory image and the simulator's command line use this, so the radio reports the same
// identity in both places.
RadioIdent demoIdent(const ModelIdentity& id) {
    return {id.ModelType, modelNumber(id.ModelType), bandType(id.BandText), id.DataVer};
}

}  // namespace

RadioImage demoRadioMemory(const ModelIdentity& id, Date today) {
    RadioData record = builtInRecord(id, today);
    // Group A gets a handful of channels more, some with a CTCSS tone, some left out of the scan.
    constexpr std::string_view kExtra[] = {"28.205000", "28.305000", "28.405000", "28.505000",
                                           "29.005000", "29.105000", "29.305000", "29.605000"};
    // The numbers run from 2 to 9 across the eight frequencies: 3, 6 and 9 get a CTCSS tone whose
    // EncQt equals the number, and 4 and 8 are left out of the scan.
    int number = 2;
    for (std::string_view mhz : kExtra) {
        const int k = appendChannel(record, 0, number, mhz);
        // A result of 0 ends the loop, so the remaining frequencies are not added.
        if (k == 0) break;
        ChInfo& ch = record.slot(0, k);
        if (number % 3 == 0) {
            ch.EncType = ToneCtcss;
            ch.EncQt = static_cast<std::int16_t>(number);
        }
        ch.Scan = static_cast<std::int16_t>(number % 4 != 0);  // every fourth left out
        ++number;
    }
    record.MsgLine1.setWithNul("HB-7210 DEMO");
    record.MsgLine2.setWithNul("SIMULATED RADIO");

    RadioImage image{};
    // The image is cleared before packing, so any byte that packing does not write has the cleared
    // value.
    ClearRadioImage(image);
    PackRadioImage(record, image);

    // The identification as the radio reports it.
    const Frame ident = identAnswerFrame(demoIdent(id));
    // The frame is copied at offset kIdentArea after packing.
    std::copy(ident.begin(), ident.end(), image.begin() + image::kIdentArea);

    // The make, repair, stock and sale dates all use today's short date.
    const std::string date = shortDate(today);
    RadioInfo info;
    info.RiAreaCode = "0595";
    info.RiSerialNo = "DEMO-0000001";
    info.RiMakeDate = date;
    info.RiBatchCode = "DEMO-1";
    info.RiUserCode = "001A";
    info.RiRepairDate = date;
    info.RiDealerCode = "D-0001";
    info.RiStockDate = date;
    info.RiSaleDate = date;
    info.RiSeller = "Demo Dealer";
    info.RiRepairNote = "No repair: this radio is simulated.";
    PackRadioInfo(info, image);
    return image;
}

std::unique_ptr<DemoRadio> DemoRadio::start(const std::string& programDir, const ModelIdentity& id,
                                            Date today, std::string& error) {
#ifdef _WIN32
    (void)programDir;
    (void)id;
    (void)today;
    error = "pseudo-terminals are not available on this system";
    return nullptr;
#else
    std::unique_ptr<DemoRadio> radio(new DemoRadio);
    // Every early return below destroys radio; its destructor and QTemporaryDir then remove the
    // folder again.
    if (!radio->dir_.isValid()) {
        error = radio->dir_.errorString().toStdString();
        return nullptr;
    }
    const QString program = QString::fromStdString(programDir) + "/" + kSimulatorName;
    if (!QFileInfo(program).isExecutable()) {
        error = program.toStdString() + " is missing";
        return nullptr;
    }

    const QString memoryPath = radio->dir_.filePath(QStringLiteral("memory.bin"));
    QFile memory(memoryPath);
    const RadioImage image = demoRadioMemory(id, today);
    // A short write is treated as a failure, just like a failed open.
    if (!memory.open(QIODevice::WriteOnly) ||
        memory.write(reinterpret_cast<const char*>(image.data()),
                     static_cast<qint64>(image.size())) != static_cast<qint64>(image.size())) {
        error = memory.errorString().toStdString();
        return nullptr;
    }
    // Closing flushes the file before the simulator is started to load it.
    memory.close();

    const QString link = radio->dir_.filePath(QStringLiteral("radio"));
    const RadioIdent ident = demoIdent(id);
    // Paced like a real line at 9600 baud, so the progress window shows the transfer going on.
    const QStringList args = {QStringLiteral("--link"),     link,
                              QStringLiteral("--model"),    QString::fromStdString(ident.modelCode),
                              QStringLiteral("--band"),     QString::number(ident.bandCode),
                              QStringLiteral("--firmware"), QString::fromStdString(ident.firmware),
                              QStringLiteral("--load"),     memoryPath,
                              QStringLiteral("--save"),     memoryPath,
                              QStringLiteral("--pace")};
    // The simulator's error output appears in this program's own error output; its input and
    // output go to the null device.
    radio->process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    radio->process_.setStandardInputFile(QProcess::nullDevice());
    radio->process_.setStandardOutputFile(QProcess::nullDevice());
#ifdef __linux__
    // The radio ends with this program however it ends: killed or crashed included.
    radio->process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    radio->process_.start(program, args);
    if (!radio->process_.waitForStarted(kStartTimeoutMs)) {
        error = radio->process_.errorString().toStdString();
        return nullptr;
    }
    // Ready once the link to its terminal is there.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Polls every 10 ms. It gives up as soon as the process has ended or after a further 5000 ms,
    // which comes on top of the start wait.
    while (!QFileInfo(link).isSymLink()) {
        if (radio->process_.state() == QProcess::NotRunning || deadline.hasExpired()) {
            error = program.toStdString() + " did not open a pseudo-terminal";
            return nullptr;
        }
        QThread::msleep(10);
    }
    radio->device_ = link.toStdString();
    return radio;
#endif
}

DemoRadio::~DemoRadio() {
    if (process_.state() == QProcess::NotRunning) return;
    // SIGTERM lets it remove its link; a radio that does not end is killed.
    process_.terminate();
    // Each wait lasts at most 2 s, so destruction can block for up to about 4 s.
    if (!process_.waitForFinished(2000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

std::unique_ptr<DemoRadio> startDemoRadio(AppState& app, Prompter& prompter, Date today) {
    std::string error;
    auto radio = DemoRadio::start(app.paths.programDir, app.id, today, error);
    if (!radio) {
        // The localized message comes first, then CR LF, then the reason start reported.
        prompter.tell(std::string(demo::CannotStart.in(app.lang())) + std::string(kCrLf) + error,
                      Icon::Error);
        return nullptr;
    }
    // Only the settings in memory change; the returned radio must stay alive for this device to
    // exist.
    app.settings.PortDevice = radio->device();
    return radio;
}

}  // namespace hb
