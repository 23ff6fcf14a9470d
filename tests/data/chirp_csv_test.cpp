// The CHIRP layout of the channel export, checked against the rules of CHIRP's generic CSV
// driver: what each column must hold for CHIRP to take the row, and what CHIRP reads the row to
// mean. Both are written here from CHIRP's behaviour, independent of our import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "data/channel_csv.h"
#include "data/channel_edit.h"
#include "data/channel_values.h"
#include "data/csv_reader.h"
#include "data/defaults.h"
#include "data/document.h"
#include "data/freq.h"
#include "data/numbers.h"
#include "data/tone.h"
#include "data/utf8.h"
#include "support/document_fakes.h"

namespace hb {
namespace {

// ---- What CHIRP accepts in a column ----

// Python's int(): optional spaces and sign around decimal digits.
bool pythonInt(std::string_view s) {
    return std::regex_match(std::string(s), std::regex(R"(\s*[+-]?\d+\s*)"));
}
// Python's float() of a plain decimal number.
std::optional<double> pythonFloat(std::string_view s) {
    if (!std::regex_match(std::string(s), std::regex(R"(\s*[+-]?(\d+\.?\d*|\.\d+)\s*)")))
        return std::nullopt;
    return std::stod(std::string(s));
}
// CHIRP's parse_freq: MHz with at most six decimals, in whole Hz; empty is 0.
std::optional<std::int64_t> chirpFreq(std::string_view s) {
    const std::string t(trimSpaces(s));
    if (t.empty()) return 0;
    std::smatch m;
    if (!std::regex_match(t, m, std::regex(R"((\d*)\.?(\d{0,6}))"))) return std::nullopt;
    std::string khz = m[2].str();
    khz.resize(6, '0');
    return (m[1].str().empty() ? 0 : std::stoll(m[1].str())) * 1'000'000 + std::stoll(khz);
}
bool oneOf(std::string_view s, std::initializer_list<std::string_view> values) {
    return std::find(values.begin(), values.end(), s) != values.end();
}

struct ColumnRule {
    std::string_view column;
    std::function<bool(std::string_view)> accepts;
};

// CHIRP's generic CSV driver types each column it knows and validates the value on the memory;
// an exception refuses the row. A Frequency of 0 (or empty) leaves the row out.
const ColumnRule kChirpRules[] = {
    {"Location", pythonInt},
    {"Frequency", [](std::string_view s) { return chirpFreq(s).value_or(0) > 0; }},
    {"Duplex",
     [](std::string_view s) {
         return oneOf(s, {"", "+", "-", "split", "off"});
     }},
    {"Offset", [](std::string_view s) { return chirpFreq(s).has_value(); }},
    {"Tone",
     [](std::string_view s) {
         return oneOf(s, {"", "Tone", "TSQL", "DTCS", "DTCS-R", "TSQL-R", "Cross"});
     }},
    // Any tone strictly between 50 and 300 Hz.
    {"rToneFreq",
     [](std::string_view s) {
         return pythonFloat(s) && *pythonFloat(s) > 50 && *pythonFloat(s) < 300;
     }},
    {"cToneFreq",
     [](std::string_view s) {
         return pythonFloat(s) && *pythonFloat(s) > 50 && *pythonFloat(s) < 300;
     }},
    // Any of the 512 octal codes; an empty cell is no code and is refused.
    {"DtcsCode",
     [](std::string_view s) { return std::regex_match(std::string(s), std::regex("[0-7]{1,3}")); }},
    {"DtcsPolarity",
     [](std::string_view s) {
         return oneOf(s, {"NN", "NR", "RN", "RR"});
     }},
    {"RxDtcsCode",
     [](std::string_view s) { return std::regex_match(std::string(s), std::regex("[0-7]{1,3}")); }},
    {"CrossMode",
     [](std::string_view s) {
         return oneOf(s, {"Tone->Tone", "DTCS->", "->DTCS", "Tone->DTCS", "DTCS->Tone", "->Tone",
                          "DTCS->DTCS", "Tone->"});
     }},
    {"Mode",
     [](std::string_view s) {
         return oneOf(s, {"WFM",  "FM",    "NFM", "AM",   "NAM", "DV",   "USB", "LSB",
                          "CW",   "RTTY",  "DIG", "PKT",  "NCW", "NCWR", "CWR", "P25",
                          "Auto", "RTTYR", "FSK", "FSKR", "DMR", "DN",   "NXDN"});
     }},
    {"TStep", [](std::string_view s) { return pythonFloat(s).has_value(); }},
    {"Skip",
     [](std::string_view s) {
         return oneOf(s, {"", "S", "P"});
     }},
    // Watts as digits, or a number with an optional W; empty is "Invalid power specification".
    {"Power",
     [](std::string_view s) {
         return std::regex_match(std::string(s), std::regex(R"(\d+|\s*[0-9.]+\s*[Ww]?\s*)")) &&
                pythonFloat(std::regex_replace(std::string(s), std::regex("[Ww]"), ""));
     }},
};

// The form each column takes in CHIRP's own save (its memory's to_csv): whole numbers, MHz with
// six decimals, tones with one, DCS codes with three digits, the step with two, and a power level
// named by its watts; the D-STAR columns stay empty.
const std::pair<std::string_view, std::regex> kChirpSaveForms[] = {
    {"Location", std::regex(R"(\d+)")},
    {"Frequency", std::regex(R"(\d+\.\d{6})")},
    {"Offset", std::regex(R"(\d+\.\d{6})")},
    {"rToneFreq", std::regex(R"(\d+\.\d)")},
    {"cToneFreq", std::regex(R"(\d+\.\d)")},
    {"DtcsCode", std::regex(R"(\d{3})")},
    {"RxDtcsCode", std::regex(R"(\d{3})")},
    {"TStep", std::regex(R"(\d+\.\d\d)")},
    {"Power", std::regex(R"([1-9]\d+W|\d\.\dW)")},
    {"URCALL", std::regex("")},
    {"RPT1CALL", std::regex("")},
    {"RPT2CALL", std::regex("")},
    {"DVCODE", std::regex("")},
};

// The header CHIRP writes, and reads by exact name.
const std::vector<std::string> kChirpHeader{
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// ---- What CHIRP reads a row to mean ----

struct ChirpMemory {
    int location;
    std::int64_t rxHz;
    std::int64_t txHz;
    std::string encode;  // as the grid lists tones: "Off", "88.5", "D023N"
    std::string decode;
    bool scanned;
};

// CHIRP's reading of a row: TX from duplex and offset, the tones as its split_tone_encode takes
// them apart from the tone mode (the DCS polarity letters are TX then RX).
ChirpMemory chirpMemory(const std::vector<std::string>& header, const CsvRow& row) {
    const auto cell = [&](std::string_view name) {
        const auto at = std::find(header.begin(), header.end(), name) - header.begin();
        return row.cells.at(static_cast<std::size_t>(at));
    };
    ChirpMemory m;
    m.location = std::stoi(cell("Location"));
    m.rxHz = *chirpFreq(cell("Frequency"));
    const std::int64_t offset = *chirpFreq(cell("Offset"));
    const std::string duplex = cell("Duplex");
    m.txHz = duplex == "+"       ? m.rxHz + offset
             : duplex == "-"     ? m.rxHz - offset
             : duplex == "split" ? offset
                                 : m.rxHz;
    const std::string mode = cell("Tone");
    const std::string polarity = cell("DtcsPolarity");
    std::string tx, rx;
    if (mode == "Tone") tx = "Tone";
    if (mode == "TSQL" || mode == "DTCS") tx = rx = mode == "TSQL" ? "Tone" : "DTCS";
    if (mode == "Cross") {
        const std::string cross = cell("CrossMode");
        tx = cross.substr(0, cross.find("->"));
        rx = cross.substr(cross.find("->") + 2);
    }
    const auto ctcss = [&](std::string_view column) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", *pythonFloat(cell(column)));
        return std::string(text);
    };
    const auto dcs = [&](std::string_view column, char pol) {
        char text[16];
        std::snprintf(text, sizeof text, "D%03d%c", std::stoi(cell(column)),
                      pol == 'R' ? 'I' : 'N');
        return std::string(text);
    };
    m.encode = tx == "Tone"   ? ctcss(mode == "TSQL" ? "cToneFreq" : "rToneFreq")
               : tx == "DTCS" ? dcs("DtcsCode", polarity[0])
                              : "Off";
    m.decode = rx == "Tone"   ? ctcss("cToneFreq")
               : rx == "DTCS" ? dcs(mode == "DTCS" ? "DtcsCode" : "RxDtcsCode", polarity[1])
                              : "Off";
    m.scanned = cell("Skip") != "S";
    return m;
}

// ---- A group with every form a channel can take ----

RadioData variedGroup() {
    AppState app;
    prepareStartupConfiguration(app, testing::FixedClock{});
    RadioData r = app.doc.CurData;
    // decode, encode as tone list positions: 0 off, 1..38 CTCSS, 39.. DCS.
    struct Channel {
        int number;
        const char* rx;
        const char* tx;
        int decode;
        int encode;
    };
    const int d645 = 39 + 93;  // a code CHIRP lists only among its 512
    const Channel channels[] = {
        {2, "28.500000", "28.600000", 0, 9},        // TX above; Tone
        {3, "29.600000", "29.500000", 9, 9},        // TX below; TSQL
        {4, "28.100000", "28.100000", d645, d645},  // DTCS
        {5, "28.110000", "28.110000", 20, 9},       // Tone->Tone
        {6, "28.120000", "28.120000", 0, 40},       // DTCS->
        {7, "28.130000", "28.130000", 41, 0},       // ->DTCS
        {8, "28.140000", "28.140000", 42, 12},      // Tone->DTCS
        {9, "28.150000", "28.150000", 13, 43},      // DTCS->Tone
        {10, "28.160000", "28.160000", 14, 0},      // ->Tone
        {11, "28.170000", "28.170000", 44, 143},    // DTCS->DTCS
        {12, "28.000000", "29.700000", 38, 1},      // split far apart, the ends of the tone lists
        {13, "28.000010", "28.000020", 0, 0},       // 10 Hz steps
        {14, "29.700000", "29.700000", 0, 0},       // switches on, not scanned
        {15, "28.900000", "", 0, 0},                // no TX: transmits on RX
    };
    for (const Channel& c : channels) {
        ChInfo& ch = r.slot(0, appendChannel(r, 0, c.number, c.rx));
        ch.TxFre.set(FreqText(c.tx));
        SetChField(ch, ColDecode, c.decode);
        SetChField(ch, ColEncode, c.encode);
    }
    ChInfo& fourteen = r.slot(0, r.findSlot(0, 14));
    fourteen.Scan = 0;
    fourteen.Busy = fourteen.HiCut = fourteen.Plus10k = fourteen.NbAnl = fourteen.Rb = 1;
    CheckEmgChannels(r);
    return r;
}

TEST(ChirpCsv, EveryCellIsOneChirpTakesAndTheFileIsWrittenAsChirpWritesIt) {
    const CsvExport exported =
        exportChannelsCsv(variedGroup(), CsvLayout::Chirp, 0, ModelIdentity{});
    ASSERT_TRUE(exported.ok());
    // Older CHIRP reads a byte-order mark into the first column's name.
    EXPECT_FALSE(exported.text.starts_with(kUtf8Bom));
    EXPECT_TRUE(isValidUtf8(exported.text));
    // Python's csv writer ends every row with CR LF.
    for (std::size_t at = exported.text.find('\n'); at != std::string::npos;
         at = exported.text.find('\n', at + 1))
        EXPECT_EQ(exported.text[at - 1], '\r') << "byte " << at;
    EXPECT_TRUE(exported.text.ends_with("\r\n"));
    const CsvTable table = readCsv(exported.text);
    ASSERT_EQ(table.rows.size(), 16u);
    EXPECT_EQ(table.rows[0].cells, kChirpHeader);
    for (std::size_t i = 1; i < table.rows.size(); ++i) {
        const CsvRow& row = table.rows[i];
        ASSERT_EQ(row.cells.size(), kChirpHeader.size()) << "line " << row.line;
        for (const ColumnRule& rule : kChirpRules) {
            const auto at = std::find(kChirpHeader.begin(), kChirpHeader.end(), rule.column) -
                            kChirpHeader.begin();
            const std::string& value = row.cells[static_cast<std::size_t>(at)];
            EXPECT_TRUE(rule.accepts(value))
                << "line " << row.line << ": " << rule.column << " \"" << value << "\"";
        }
        for (const auto& [column, form] : kChirpSaveForms) {
            const auto at =
                std::find(kChirpHeader.begin(), kChirpHeader.end(), column) - kChirpHeader.begin();
            const std::string& value = row.cells[static_cast<std::size_t>(at)];
            EXPECT_TRUE(std::regex_match(value, form))
                << "line " << row.line << ": " << column << " \"" << value << "\"";
        }
    }
}

TEST(ChirpCsv, ChirpReadsEveryChannelAsTheGridShowsIt) {
    const RadioData record = variedGroup();
    const CsvTable table =
        readCsv(exportChannelsCsv(record, CsvLayout::Chirp, 0, ModelIdentity{}).text);
    ASSERT_EQ(table.rows.size(), 16u);
    std::set<int> seen;
    for (std::size_t i = 1; i < table.rows.size(); ++i) {
        const ChirpMemory m = chirpMemory(table.rows[0].cells, table.rows[i]);
        SCOPED_TRACE("channel " + std::to_string(m.location));
        seen.insert(m.location);
        const ChInfo& ch = record.slot(0, record.findSlot(0, m.location));
        const std::string tx = frequencyDisplay(ch.TxFre.view()).value();
        EXPECT_EQ(m.rxHz, mhzToHz(*parseDecimal(*frequencyDisplay(ch.RxFre.view()))));
        EXPECT_EQ(m.txHz,
                  mhzToHz(*parseDecimal(tx.empty() ? *frequencyDisplay(ch.RxFre.view()) : tx)));
        EXPECT_EQ(m.encode, encodeToneText(ch));
        EXPECT_EQ(m.decode, decodeToneText(ch));
        EXPECT_EQ(m.scanned, ch.Scan == 1);
    }
    EXPECT_EQ(seen.size(), 15u);
}

}  // namespace
}  // namespace hb
