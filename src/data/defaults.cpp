/*
 * Builds the record and radio information a run's first document starts from, and loads the
 * Init-folder templates over them. builtInRecord fills a zeroed RadioData from constant tables and
 * from the model identity. defaultRadioInfo derives the serial number and dates from the clock's
 * date. loadTemplate reads a template through readFilePrefix and, when a whole record is there,
 * decodes it into FileData and restores it into CurData and the identity; otherwise it only takes
 * a snapshot. prepareStartupConfiguration runs these steps in that order and ends with a snapshot,
 * so the new document starts with no unsaved changes.
 */
#include "data/defaults.h"

#include <cstdio>

#include "data/channel_edit.h"
#include "data/data_file.h"
#include "data/document.h"
#include "data/freq.h"
#include "data/record_layout.h"

namespace hb {

namespace {

// %02d pads with zeros to at least two digits: 7 gives "07", while 123 stays "123"; 16 bytes hold
// any int.
std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// %04d keeps the year at four digits: 999 gives "0999".
std::string fourDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}

// Receive and transmit frequency of the one channel each group starts with.
constexpr std::string_view kFirstChannelFre[kGroups] = {"28.015000", "28.145000", "28.115000",
                                                        "28.085000", "28.055000", "28.025000"};

// Copied into r.Opt by index, so position i of this table is option word i; the table holds
// exactly kOptWords entries.
constexpr std::int16_t kOptDefaults[kOptWords] = {
    2, 105, 2, 105, 3,  1,  0, 4, 0, 60, 110, 160, 1, 1, 1,   1, 1, 1,  0,  0, 0, 9, 9, 9, 0, 0,
    0, 0,   0, 0,   31, 15, 0, 0, 0, 0,  0,   0,   1, 1, 100, 0, 0, 31, 31, 0, 0, 0, 1, 0, 0};

constexpr int kDefaultTestFreCount = 6;
constexpr std::int16_t kTestFreMarkDefault = 15;

}  // namespace

// 2024-03-09 gives "20240309".
std::string dateDigits(Date d) {
    return fourDigits(d.year) + twoDigits(d.month) + twoDigits(d.day);
}

std::string shortDate(Date d) {
    return fourDigits(d.year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day);
}

RadioData builtInRecord(const ModelIdentity& id, Date today) {
    RadioData r;  // every byte zero
    r.Version.set(kSoftVer);
    r.CurBand = 0;
    // Each group g from 0 to kGroups-1 gets channel number 1, with its frequency text from
    // kFirstChannelFre[g].
    for (int g = 0; g < kGroups; ++g) appendChannel(r, g, 1, kFirstChannelFre[g]);

    for (int i = 0; i < kOptWords; ++i) r.Opt[i] = kOptDefaults[i];
    r.KeyFunc = {255, 10};
    r.ScanPar = {0, 255, 31, 51, 1, 3, 3};

    DtmfInfo& d = r.Dtmf;
    d.DtmfSpeed = 0;
    d.FirstDigitTime = 0;
    d.FirstDigitDelay = 10;
    d.StarHashTone = 0;
    d.DCodeAssign = 0;
    d.SideTone = 1;
    d.IdCode.set("000");
    d.GroupCode = 0;
    d.AutoResetTime = 10;
    d.CallAlert = 0;
    d.Transpond = 0;
    d.ClearTranspond = 0;
    d.StunCode.setWithNul("");
    d.StunType = 0;
    r.AutodialCount = 0;

    FleetInfo& f = r.Fleet;
    f.FleetOwn = 255;
    f.IdOwn = 0;
    f.FleetBaud = 0;
    f.DataTxDelay = 400;
    f.MsgModeTimer = 10;
    f.PttIdSideTone = 1;
    r.FleetIdCount = 0;

    // The band index picks the test-frequency defaults. Rows are numbered 1 to 6 and stored in
    // TestFre[0] to TestFre[5].
    const int band = bandIndex(id.BandText);
    r.TestFreCount = kDefaultTestFreCount;
    for (int row = 1; row <= kDefaultTestFreCount; ++row) {
        TestFreEntry& e = r.TestFre[row - 1];
        const TestFreDefault& def = testFreDefault(row, band);
        e.TfNo = static_cast<std::int16_t>(row);
        e.TfRx.setWithNul(FreqText(def.rx));
        e.TfTx.setWithNul(FreqText(def.tx));
        e.TfRxMark = kTestFreMarkDefault;
        e.TfTxMark = kTestFreMarkDefault;
    }
    r.MsgLine1.setWithNul("");
    r.MsgLine2.setWithNul("");

    ModelInfo& m = r.Model;
    m.MakeDate.set(dateDigits(today));
    m.FirmVer.set("V6.00");
    m.RadioCode.setWithNul(id.ModelType);
    m.RadioBand = static_cast<std::int16_t>(bandType(id.BandText));
    m.RadioMark = 67;  // 'C'
    return r;
}

RadioInfo defaultRadioInfo(const ModelIdentity& id, Date today) {
    RadioInfo ri;
    ri.RiAreaCode = "0595";
    ri.RiRadioType = id.ModelName;
    // Eight date digits followed by eight serial digits: 2024-03-09 gives "2024030900000001".
    ri.RiSerialNo = dateDigits(today) + "00000001";
    const std::string date = shortDate(today);
    ri.RiMakeDate = date;
    ri.RiRepairDate = date;
    ri.RiStockDate = date;
    ri.RiSaleDate = date;
    // The repair note, dealer code and seller start empty.
    ri.RiFirmVer = "V6.00";
    // Month 3 gives "03-1-E-1", which is exactly eight characters; substr shortens only a month
    // written with more than two digits.
    ri.RiBatchCode = (twoDigits(today.month) + "-1-E-1").substr(0, 8);
    ri.RiUserCode = "001A";
    return ri;
}

std::string templatePath(const std::string& programDir, std::string_view bandText,
                         TemplateKind kind) {
    std::string path = programDir;
    // A forward slash is used here on every platform.
    path += "/Init/";
    path += std::to_string(bandType(bandText));
    path += kind == TemplateKind::Startup ? "_HB-7210.dat" : "_HB-7210_New.dat";
    return path;
}

bool loadTemplate(AppState& app, TemplateKind kind) {
    // Even when no template is loaded, the snapshot makes FileData match CurData, so the built-in
    // record does not count as an unsaved change.
    if (app.paths.programDir.empty()) {  // no program folder known: no templates
        snapshot(app);
        return false;
    }
    // Asking for exactly kRecordSize bytes cuts a longer file to one record, and the size check
    // below catches a shorter one.
    const auto bytes =
        readFilePrefix(templatePath(app.paths.programDir, app.id.BandText, kind), kRecordSize);
    // A template too short to hold a record counts as unreadable.
    if (!bytes || bytes->size() < kRecordSize) {
        snapshot(app);
        return false;
    }
    // FileData must hold the template before restore runs, because restore copies FileData into
    // CurData and takes DataVer and the model identity from it.
    app.doc.FileData = decodeRecord(std::span<const std::uint8_t>(*bytes));
    restore(app);
    return true;
}

void prepareStartupConfiguration(AppState& app, const Clock& clock) {
    const Date today = clock.today();
    app.doc.IsNewDoc = true;
    app.doc.CurFileName = "new.dat";
    app.doc.PrevFileName = "new.dat";
    app.doc.CurData = builtInRecord(app.id, today);
    app.radioInfo = defaultRadioInfo(app.id, today);
    // The result is not needed: on failure loadTemplate takes the snapshot itself, and the
    // snapshot below runs in either case.
    loadTemplate(app, TemplateKind::NewDocument);
    snapshot(app);
}

}  // namespace hb
