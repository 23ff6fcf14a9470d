/*
 * Converts between one channel and one row of CHIRP's generic CSV, in both directions. Export goes
 * through chirpRow, which joins three derived parts: duplex and offset worked out from RX and TX,
 * the tone mode and its tone columns worked out from the encode and decode positions, and the
 * switch values packed into Comment. Import goes through readChirpRow. It runs once per data row,
 * after markChirpColumnsRead has run on the header, fills a ParsedRow from the cells and reports
 * each bad value through the RowReader.
 */
#include "data/channel_csv_chirp.h"

#include <algorithm>
#include <cctype>

#include "data/channel_csv_columns.h"
#include "data/channel_values.h"
#include "data/freq.h"
#include "data/numbers.h"
#include "data/tone.h"

namespace hb::csv {
namespace {

using Kind = CsvProblem::Kind;

// The word of a tone kind on either side of a cross mode ("Tone->DTCS"); off is empty.
std::string_view crossWord(int kind) {
    // Any kind other than CTCSS or DCS, off included, gives the empty word, so a channel with
    // encode off and decode CTCSS reads "->Tone".
    return kind == ToneCtcss ? kToneMode : (kind == ToneDcs ? kDtcsMode : "");
}
// The inverse of crossWord: an empty side is off, and a word that is neither mode gives
// ToneKind(-1), which the caller tests with < 0.
ToneKind kindOfCrossWord(std::string_view word) {
    if (word.empty()) return ToneOff;
    if (sameName(word, kToneMode)) return ToneCtcss;
    if (sameName(word, kDtcsMode)) return ToneDcs;
    return ToneKind(-1);
}

// ---- Frequencies: Frequency, Duplex, Offset ----

struct ChirpFrequencies {
    std::string duplex;
    std::string offset;
};

// CHIRP has "split" for any TX, but writes + or - with the distance, as here.
ChirpFrequencies chirpFrequencies(const ChInfo& ch) {
    // Starts as simplex with a zero offset, which stays when TX equals RX or either frequency does
    // not parse.
    ChirpFrequencies out{"", formatMhz(0)};
    const auto rx = parseDecimal(frequencyCell(ch.RxFre));
    const auto tx = parseDecimal(frequencyCell(ch.TxFre));
    // Compared in whole hertz rather than as doubles; e.g. RX 145.600 and TX 145.000 give -600000
    // Hz, so Duplex "-" and an Offset of 0.6 MHz.
    if (rx && tx && mhzToHz(*tx) != mhzToHz(*rx)) {
        const std::int64_t diff = mhzToHz(*tx) - mhzToHz(*rx);
        out.duplex = diff > 0 ? "+" : "-";
        out.offset = formatMhz(static_cast<double>(diff > 0 ? diff : -diff) / 1'000'000.0);
    }
    return out;
}

// Called only once Frequency was accepted, since the + and - cases parse r.rx without checking. An
// empty Duplex makes TX equal RX whatever Offset holds; "split" takes Offset as the TX frequency
// itself.
void readTx(RowReader& c, ParsedRow& r) {
    const std::string duplex = c.cell(chirp::kDuplex).value_or("");
    const std::string offsetText = c.cell(chirp::kOffset).value_or("");
    if (duplex.empty()) {
        r.tx = r.rx;
        return;
    }
    if (sameName(duplex, "split")) {
        c.frequency(r, chirp::kOffset, offsetText, r.tx);
        return;
    }
    if (duplex != "+" && duplex != "-") {
        // "off" too: this radio has no channel that cannot transmit.
        c.fail(r, Kind::UnknownValue, chirp::kDuplex, duplex, "(empty)/+/-/split");
        return;
    }
    // An empty Offset counts as zero, so "+" alone gives TX equal to RX.
    const auto offset = parseDecimal(offsetText.empty() ? "0" : offsetText);
    if (!offset) {
        c.fail(r, Kind::NotANumber, chirp::kOffset, offsetText);
        return;
    }
    const std::int64_t rxHz = mhzToHz(*parseDecimal(r.rx));
    // E.g. RX 439.000, "-" and Offset 7.6 give 431.400; the result goes through the same band and
    // raster checks as a typed frequency and is reported against Offset.
    const std::int64_t txHz = duplex == "+" ? rxHz + mhzToHz(*offset) : rxHz - mhzToHz(*offset);
    c.frequency(r, chirp::kOffset, formatMhz(static_cast<double>(txHz) / 1'000'000.0), r.tx);
}

// ---- Tones: Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode ----

// The tone columns of a row; those a tone mode does not use hold CHIRP's defaults, as its own
// save writes them.
struct ChirpTones {
    std::string mode;
    std::string rTone{kDefaultCtcss};  // the encode CTCSS
    std::string cTone{kDefaultCtcss};  // the decode CTCSS (TSQL: both)
    std::string dtcs{kDefaultDcs};     // the encode DCS (DTCS: both)
    std::string rxDtcs{kDefaultDcs};   // the decode DCS in a cross mode
    std::string cross = std::string(kToneMode) + std::string(kCrossArrow) + std::string(kToneMode);
};

// Picks the mode from the two sides. Encode CTCSS alone is Tone, the same CTCSS on both is TSQL
// and the same DCS on both is DTCS. Every other pairing, such as decode only or two different
// tones, becomes Cross with its CrossMode words; e.g. DCS encode with CTCSS decode gives
// "DTCS->Tone".
ChirpTones chirpTones(const ChInfo& ch) {
    // A tone of the grid's list as a kind and CHIRP's value.
    const auto part = [](int position) -> std::pair<int, std::string> {
        const ToneRecord t = toneFromPosition(position);
        if (t.kind == ToneCtcss) return {ToneCtcss, toneText(position)};
        if (t.kind == ToneDcs) return {ToneDcs, std::string(dcsTable()[t.dcs])};
        return {ToneOff, {}};
    };
    const auto [encKind, enc] = part(ChFieldListIndex(ch, ColEncode));
    const auto [decKind, dec] = part(ChFieldListIndex(ch, ColDecode));
    ChirpTones out;
    if (encKind == ToneCtcss) out.rTone = enc;
    if (decKind == ToneCtcss) out.cTone = dec;
    if (encKind == ToneDcs) out.dtcs = enc;
    if (decKind == ToneDcs) out.rxDtcs = dec;
    // Both off leaves the mode empty: no tone.
    if (encKind == ToneOff && decKind == ToneOff) {
    } else if (encKind == ToneCtcss && decKind == ToneOff) {
        out.mode = kToneMode;
    } else if (encKind == ToneCtcss && decKind == ToneCtcss && enc == dec) {
        out.mode = kTsqlMode;
    } else if (encKind == ToneDcs && decKind == ToneDcs && enc == dec) {
        out.mode = kDtcsMode;
    } else {
        out.mode = kCrossMode;
        out.cross = std::string(crossWord(encKind)) + std::string(kCrossArrow) +
                    std::string(crossWord(decKind));
    }
    return out;
}

// A CTCSS tone of a column: "88.5", "88.50" and "100" are all list entries.
int readCtcss(RowReader& c, ParsedRow& r, std::string_view column) {
    const std::string text = c.cell(column).value_or(std::string(kDefaultCtcss));
    const auto value = parseDecimal(text);
    // The number is reformatted to one decimal before the lookup, so "100" looks up "100.0". Text
    // that is no number, or a position outside 1..kCtcssCount, is refused, and 0 (off) is
    // returned.
    const int position = value ? tonePositionOfText(formatFixed(*value, 1)) : -1;
    if (position < 1 || position > kCtcssCount) {
        c.fail(r, Kind::UnknownTone, column, text);
        return 0;
    }
    return position;
}

// A DCS code of a column with its polarity, N (normal) or R (reversed, which this radio lacks).
int readDcs(RowReader& c, ParsedRow& r, std::string_view column, char polarity) {
    std::string code = c.cell(column).value_or(std::string(kDefaultDcs));
    const bool digits =
        !code.empty() && code.size() <= 3 &&
        std::all_of(code.begin(), code.end(), [](char d) { return d >= '0' && d <= '7'; });
    // One to three octal digits are padded to three, so "23" looks up "D023N"; anything else, "8"
    // or "D023" included, is refused as written.
    if (digits) code.insert(0, 3 - code.size(), '0');
    const std::string text = "D" + code + "N";
    const int position = digits ? tonePositionOfText(text) : -1;
    if (position < 0) {
        c.fail(r, Kind::UnknownTone, column, digits ? text : code);
        return 0;
    }
    // The code is checked first, so a bad code is reported rather than its polarity.
    if (polarity == 'R') {
        c.fail(r, Kind::ReversedPolarity, chirp::kDtcsPolarity,
               c.cell(chirp::kDtcsPolarity).value_or(""));
        return 0;
    }
    return position;
}

// Each polarity character belongs to one side, encode first, and an empty cell means NN. A bad
// polarity is reported and NN used in its place, so the tone cells are still checked in the same
// pass.
void readTones(RowReader& c, ParsedRow& r) {
    const std::string mode = c.cell(chirp::kTone).value_or("");
    std::string polarity = c.cell(chirp::kDtcsPolarity).value_or("");
    if (polarity.empty()) polarity = "NN";
    for (char& p : polarity) p = static_cast<char>(std::toupper(static_cast<unsigned char>(p)));
    if (polarity.size() != 2 || polarity.find_first_not_of("NR") != std::string::npos) {
        c.fail(r, Kind::UnknownValue, chirp::kDtcsPolarity, polarity, "NN/NR/RN/RR");
        polarity = "NN";
    }
    int enc = 0, dec = 0;
    if (mode.empty()) {
    } else if (sameName(mode, kToneMode)) {
        enc = readCtcss(c, r, chirp::kRToneFreq);
    } else if (sameName(mode, kTsqlMode)) {
        enc = dec = readCtcss(c, r, chirp::kCToneFreq);
    } else if (sameName(mode, kDtcsMode)) {
        // DTCS uses one code for both sides, each with its own polarity character.
        enc = readDcs(c, r, chirp::kDtcsCode, polarity[0]);
        dec = readDcs(c, r, chirp::kDtcsCode, polarity[1]);
    } else if (sameName(mode, kCrossMode)) {
        // A Cross row needs the CrossMode column in the header; without it this returns before
        // setting either tone list.
        if (!c.find(chirp::kCrossMode)) {
            c.fail(r, Kind::CrossModeMissing, chirp::kTone, mode);
            return;
        }
        const std::string cross = c.cell(chirp::kCrossMode).value_or("");
        const std::size_t arrow = cross.find(kCrossArrow);
        const std::string_view text(cross);
        // The text before the arrow is the encode side and the text after it the decode side; no
        // arrow makes both unknown.
        const ToneKind encKind =
            arrow == std::string::npos ? ToneKind(-1) : kindOfCrossWord(text.substr(0, arrow));
        const ToneKind decKind = arrow == std::string::npos
                                     ? ToneKind(-1)
                                     : kindOfCrossWord(text.substr(arrow + kCrossArrow.size()));
        if (encKind < 0 || decKind < 0) {
            c.fail(r, Kind::UnknownValue, chirp::kCrossMode, cross,
                   "Tone/DTCS/(empty) -> Tone/DTCS/(empty)");
        } else {
            if (encKind == ToneCtcss) enc = readCtcss(c, r, chirp::kRToneFreq);
            if (encKind == ToneDcs) enc = readDcs(c, r, chirp::kDtcsCode, polarity[0]);
            if (decKind == ToneCtcss) dec = readCtcss(c, r, chirp::kCToneFreq);
            // Only the decode DCS comes from RxDtcsCode; the encode DCS uses DtcsCode as in DTCS
            // mode.
            if (decKind == ToneDcs) dec = readDcs(c, r, chirp::kRxDtcsCode, polarity[1]);
        }
    } else {
        c.fail(r, Kind::UnknownValue, chirp::kTone, mode, "(empty)/Tone/TSQL/DTCS/Cross");
    }
    // 0 is off: a side the mode leaves out, or one whose tone was refused.
    r.lists[ColEncode] = enc;
    r.lists[ColDecode] = dec;
}

// ---- Scan: Skip ----

void readSkip(RowReader& c, ParsedRow& r) {
    const std::string skip = c.cell(chirp::kSkip).value_or("");
    if (skip.empty() || sameName(skip, "P"))
        r.lists[ColScan] = 1;  // scanned; a priority channel too
    else if (sameName(skip, kSkipScan))
        r.lists[ColScan] = 0;
    else
        c.fail(r, Kind::UnknownValue, chirp::kSkip, skip, "(empty)/S/P");
}

// ---- The switch columns: Comment ("Busy=OFF Echo=ON ...") ----

std::string switchesComment(const ChInfo& ch) {
    // One NAME=VALUE word per switch column in grid order, joined by single spaces.
    std::string comment;
    for (const NativeColumn& s : kSwitchColumns) {
        if (!comment.empty()) comment += ' ';
        comment += std::string(s.name) + "=" + listCell(ch, s.col);
    }
    return comment;
}

// Any other comment is not ours and is left out like the other columns the radio has no
// setting for.
void readSwitchesComment(RowReader& c, ParsedRow& r) {
    const std::string text = c.cell(chirp::kComment).value_or("");
    const auto switchOf = [](std::string_view word) -> const NativeColumn* {
        const std::size_t eq = word.find('=');
        if (eq == std::string_view::npos) return nullptr;
        for (const NativeColumn& s : kSwitchColumns)
            if (sameName(word.substr(0, eq), s.name)) return &s;
        return nullptr;
    };
    std::vector<std::string_view> words;
    // Splits on spaces and skips empty pieces, so doubled spaces do no harm; find gives npos after
    // the last word, and min clamps it to the end.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    // The first word decides: an ordinary comment leaves every switch unset.
    if (words.empty() || !switchOf(words.front())) return;  // stays unused: noted
    c.markUsed(chirp::kComment);
    // Once the column is claimed, every word must be a known switch with a known value. The first
    // bad word is reported and ends the loop, and the switches already read keep their values.
    // Switches the comment does not name stay unset.
    for (const std::string_view word : words) {
        const NativeColumn* s = switchOf(word);
        const int value = s ? tokenIndex(kSwitchTokens, word.substr(word.find('=') + 1)) : -1;
        if (value < 0) {
            c.fail(r, Kind::UnknownValue, chirp::kComment, word, "Busy=ON/OFF ... RB=ON/OFF");
            return;
        }
        r.lists[s->col] = value;
    }
}

}  // namespace

// Cells follow kChirpColumns, so a column added there needs its cell at the same place here.
// DtcsPolarity is always NN, and Name and the last four columns stay empty.
std::vector<std::string> chirpRow(const ChInfo& ch) {
    const ChirpFrequencies f = chirpFrequencies(ch);
    const ChirpTones t = chirpTones(ch);
    // The radio's mode and step are radio-wide; CHIRP wants a value in every row.
    return {std::to_string(ch.ChNo),
            "",
            frequencyCell(ch.RxFre),
            f.duplex,
            f.offset,
            t.mode,
            t.rTone,
            t.cTone,
            t.dtcs,
            "NN",
            t.rxDtcs,
            t.cross,
            "FM",
            "5.00",
            ch.Scan == 1 ? "" : std::string(kSkipScan),
            std::string(kChirpPower),
            switchesComment(ch),
            "",
            "",
            "",
            ""};
}

// Location and Frequency together mark CHIRP's header; the importer tests this before it looks for
// its own columns.
bool isChirpHeader(const RowReader& columns) {
    return columns.find(chirp::kLocation) && columns.find(chirp::kFrequency);
}

// Marking these keeps them out of the ignored-columns note even when every row leaves some of them
// empty. Comment is not here, because readSwitchesComment marks it row by row.
void markChirpColumnsRead(RowReader& columns) {
    // Some only in some tone modes.
    for (const std::string_view name :
         {chirp::kLocation, chirp::kFrequency, chirp::kDuplex, chirp::kOffset, chirp::kTone,
          chirp::kRToneFreq, chirp::kCToneFreq, chirp::kDtcsCode, chirp::kDtcsPolarity,
          chirp::kRxDtcsCode, chirp::kCrossMode, chirp::kSkip})
        columns.markUsed(name);
}

// Tones, Skip and Comment are read even when the frequency failed, so one pass reports every bad
// cell of the row.
void readChirpRow(RowReader& columns, ParsedRow& r) {
    columns.channelNumber(r, chirp::kLocation);
    if (columns.frequency(r, chirp::kFrequency, columns.cell(chirp::kFrequency).value_or(""), r.rx))
        readTx(columns, r);
    readTones(columns, r);
    readSkip(columns, r);
    readSwitchesComment(columns, r);
}

}  // namespace hb::csv
