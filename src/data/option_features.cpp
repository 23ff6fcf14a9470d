#include "data/option_features.h"

#include "data/numbers.h"
#include "lang/option_texts.h"

namespace hb::opt {

namespace {

namespace L = option::list;

constexpr NumberList kTone{300, 10, 271};           // 300 .. 3000 Hz
constexpr NumberList kLevel{1, 1, 63, 0, &L::Off};  // OFF, 1 .. 63
constexpr NumberList kSqDelay{5, 5, 60};            // 5 .. 300
constexpr NumberList kVoltage{90, 1, 81, 1};        // 9.0 .. 17.0

constexpr std::array<Selector, kSelectorCount> kSelectors{{
    {Tot, NumberList{30, 30, 20, 0, &L::TotOff}},
    {RbFreq, kTone, 30},
    {RbTime, NumberList{50, 50, 20}},
    {CwSideTone, kTone, 30},
    {FreqStep, TextList{L::kFreqStep}},
    {LcdDisplay, TextList{L::kOffOn}},
    {ScanMode, TextList{L::kScanMode}},
    {ScanResumeTime, NumberList{1, 1, 60}},
    {LcdDisplayTx, TextList{L::kLcdDisplayTx}},
    {SwrProtectValue, NumberList{12, 1, 189, 1}, 12},  // 1.2 .. 20.0
    {BattProtectMin, kVoltage, 90},
    {BattProtectMax, kVoltage, 90},
    {FmSqDelay, kSqDelay},
    {AmSqDelay, kSqDelay},
    {CwSqDelay, NumberList{5, 5, 200}},  // 5 .. 1000
    {SingleTone, kTone, 30},
    {ClarifierMode, TextList{L::kClarifierMode}},
    {PushMode, TextList{L::kPushMode}},
    {MicGain, kLevel},
    {MonGain, kLevel},
    {CwSideVol, kLevel},
    {BeepVol, kLevel},
    {VoxLevel, NumberList{1, 1, 9, 0, &L::Off}},
    {VoxTime, NumberList{1, 1, 9}},
    {TxGate, TextList{L::kOffOn}},
    {RxNc, TextList{L::kOffOn}},
    {NrBypass, TextList{L::kOffOn}},
    {MicType, TextList{L::kMicType}},
}};

constexpr std::array<CheckBox, kCheckCount> kCheckBoxes{{
    {LsbEnable, true},
    {UsbEnable, true},
    {FmEnable, true},
    {AmEnable, true},
    {PaEnable, true},
    {CwEnable, true},
    {SingleChgData, false},
    {CommonOption, false},
    {SingleChgFreq, false},
    {ComBusy, false},
    {std::nullopt, false},  // VOIC: hidden, stores nothing
    {ComEcho, true},
    {ComHiCut, false},
    {ComPlus10k, false},
    {ComNbAnl, false},
    {ComRb, false},
    {SwrProtectEn, true},
    {DcProtectEn, true},
}};

bool validSelector(int i) {
    return i >= 0 && i < kSelectorCount;
}
bool validBox(int i) {
    return i >= 0 && i < kCheckCount;
}

int listSize(const NumberList& n) {
    return n.count + (n.lead ? 1 : 0);
}

std::string numberText(const NumberList& n, int k) {
    const int v = n.first + n.step * k;
    if (n.decimals == 0) return std::to_string(v);
    double scaled = v;
    for (int d = 0; d < n.decimals; ++d) scaled /= 10;
    return formatFixed(scaled, n.decimals);
}

}  // namespace

const std::array<Selector, kSelectorCount>& selectors() {
    return kSelectors;
}
const std::array<CheckBox, kCheckCount>& checkBoxes() {
    return kCheckBoxes;
}

int entryCount(int selector) {
    if (!validSelector(selector)) return 0;
    const auto& list = kSelectors[selector].list;
    if (const auto* n = std::get_if<NumberList>(&list)) return listSize(*n);
    return static_cast<int>(std::get<TextList>(list).size());
}

std::vector<std::string> entries(int selector, Lang lang) {
    std::vector<std::string> out;
    if (!validSelector(selector)) return out;
    const auto& list = kSelectors[selector].list;
    if (const auto* n = std::get_if<NumberList>(&list)) {
        out.reserve(listSize(*n));
        if (n->lead) out.push_back(n->lead->str(lang));
        for (int k = 0; k < n->count; ++k) out.push_back(numberText(*n, k));
    } else {
        for (const Text& t : std::get<TextList>(list)) out.push_back(t.str(lang));
    }
    return out;
}

bool notInList(int selector, int position) {
    return position < 0 || position > entryCount(selector) - 1;
}

int shownPosition(const RadioData& rec, int selector) {
    if (!validSelector(selector)) return 0;
    const Selector& s = kSelectors[selector];
    // Rx NC and NrBypass are never shown ON together; Rx NC wins.
    if (s.word == NrBypass && rec.Opt[RxNc] == 1) return 0;
    const int position = rec.Opt[s.word] - s.offset;
    return notInList(selector, position) ? s.fallback : position;
}

std::string shownEntry(const RadioData& rec, int selector, Lang lang) {
    const auto list = entries(selector, lang);
    const int position = shownPosition(rec, selector);
    return notInList(selector, position) ? std::string() : list[position];
}

bool shownChecked(const RadioData& rec, int box) {
    if (!validBox(box)) return false;
    const CheckBox& c = kCheckBoxes[box];
    if (!c.word) return false;
    const std::int16_t v = rec.Opt[*c.word];
    return v == 0 || v == 1 ? v == 1 : c.fallback;
}

bool voxTimeEnabled(const RadioData& rec) {
    return rec.Opt[VoxLevel] != 0;
}

bool functionBoxesEnabled(const RadioData& rec) {
    return !shownChecked(rec, kSingleChgDataBox);
}

OptEffects SaveOptFeat(RadioData& rec, int id, int value) {
    OptEffects fx;
    if (validSelector(id)) {
        if (notInList(id, value)) return fx;
        const Selector& s = kSelectors[id];
        rec.Opt[s.word] = static_cast<std::int16_t>(value + s.offset);
        if (id == kVoxLevelSelector) fx.voxTimeEnabled = value != 0;
        if (id == kRxNcSelector && value == 1) {
            rec.Opt[NrBypass] = 0;
            fx.selectorPositions.emplace_back(kNrBypassSelector, 0);
        }
        if (id == kNrBypassSelector && value == 1) {
            rec.Opt[RxNc] = 0;
            fx.selectorPositions.emplace_back(kRxNcSelector, 0);
        }
        return fx;
    }

    const int box = id - kCheckIdBase;
    if (!validBox(box)) return fx;
    const bool on = value != 0;
    const CheckBox& c = kCheckBoxes[box];
    if (!c.word) return fx;
    rec.Opt[*c.word] = on ? 1 : 0;

    if (box == kSingleChgDataBox) {
        if (on) {
            for (int w = ComBusy; w <= ComRb; ++w) rec.Opt[w] = 0;
            for (int b = kFirstFunctionBox; b <= kLastFunctionBox; ++b)
                fx.checkValues.emplace_back(b, false);
        }
        fx.functionBoxesEnabled = !on;
        fx.switchColumnsVisible = on;
    }

    if (box >= kFirstModeBox && box < kFirstModeBox + kModeBoxCount && !on) {
        bool anyMode = false;
        for (int b = kFirstModeBox; b < kFirstModeBox + kModeBoxCount; ++b)
            anyMode = anyMode || shownChecked(rec, b);
        if (!anyMode) {
            // At least one operating mode stays enabled: the last one cleared comes back.
            rec.Opt[*c.word] = 1;
            fx.checkValues.emplace_back(box, true);
        }
    }
    return fx;
}

}  // namespace hb::opt
