#pragma once
// The radio-wide settings of the optional-features window, described once as data: which Opt
// word each selector and check box edits, how a selector's list is made and how a list position
// maps to the stored word. The window turns this table into controls; everything it decides
// (what to show, what to store, which other controls follow) lives here.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/radio_data.h"
#include "lang/option_texts.h"
#include "lang/text.h"

namespace hb {
struct AppState;
class EditRecorder;
}  // namespace hb

namespace hb::opt {

inline constexpr int kSelectorCount = 28;
inline constexpr int kCheckCount = 18;
// SaveOptFeat ids: 0..27 are selectors, 100..117 check boxes.
inline constexpr int kCheckIdBase = 100;

// A generated list of numbers: first, first + step, ... (count entries), each divided by
// 10^decimals and shown with that many decimals, optionally after a leading text entry.
struct NumberList {
    int first = 0;
    int step = 1;
    int count = 0;
    int decimals = 0;
    const Text* lead = nullptr;
};

using TextList = std::span<const Text>;

struct Selector {
    Text label;
    OptIndex word;
    std::variant<NumberList, TextList> list;
    // Stored word = list position + offset.
    int offset = 0;
    // Position shown for a word whose position lies outside the list.
    int fallback = 0;
};

struct CheckBox {
    Text caption;
    // Nothing for the hidden box that stores no word.
    std::optional<OptIndex> word;
    // Shown for a stored word other than 0 and 1.
    bool fallback = false;
};

namespace table {
namespace L = option::list;
namespace label = option::label;
namespace check = option::check;

inline constexpr NumberList kTone{300, 10, 271};           // 300 .. 3000 Hz
inline constexpr NumberList kLevel{1, 1, 63, 0, &L::Off};  // OFF, 1 .. 63
inline constexpr NumberList kSqDelay{5, 5, 60};            // 5 .. 300
inline constexpr NumberList kVoltage{90, 1, 81, 1};        // 9.0 .. 17.0

// Selectors Combo1(0..27), in control order.
inline constexpr std::array<Selector, kSelectorCount> kSelectors{{
    {label::Tot, Tot, NumberList{30, 30, 20, 0, &L::TotOff}},
    {label::RbFreq, RbFreq, kTone, 30},
    {label::RbTime, RbTime, NumberList{50, 50, 20}},
    {label::CwSideTone, CwSideTone, kTone, 30},
    {label::FreqStep, FreqStep, TextList{L::kFreqStep}},
    {label::LcdDisplay, LcdDisplay, TextList{L::kOffOn}},
    {label::ScanMode, ScanMode, TextList{L::kScanMode}},
    {label::ScanResumeTime, ScanResumeTime, NumberList{1, 1, 60}},
    {label::LcdDisplayTx, LcdDisplayTx, TextList{L::kLcdDisplayTx}},
    {label::SwrProtectValue, SwrProtectValue, NumberList{12, 1, 189, 1}, 12},  // 1.2 .. 20.0
    {label::BattProtectMin, BattProtectMin, kVoltage, 90},
    {label::BattProtectMax, BattProtectMax, kVoltage, 90},
    {label::FmSqDelay, FmSqDelay, kSqDelay},
    {label::AmSqDelay, AmSqDelay, kSqDelay},
    {label::CwSqDelay, CwSqDelay, NumberList{5, 5, 200}},  // 5 .. 1000
    {label::SingleTone, SingleTone, kTone, 30},
    {label::ClarifierMode, ClarifierMode, TextList{L::kClarifierMode}},
    {label::PushMode, PushMode, TextList{L::kPushMode}},
    {label::MicGain, MicGain, kLevel},
    {label::MonGain, MonGain, kLevel},
    {label::CwSideVol, CwSideVol, kLevel},
    {label::BeepVol, BeepVol, kLevel},
    {label::VoxLevel, VoxLevel, NumberList{1, 1, 9, 0, &L::Off}},
    {label::VoxTime, VoxTime, NumberList{1, 1, 9}},
    {label::TxGate, TxGate, TextList{L::kOffOn}},
    {label::RxNc, RxNc, TextList{L::kOffOn}},
    {label::NrBypass, NrBypass, TextList{L::kOffOn}},
    {label::MicType, MicType, TextList{L::kMicType}},
}};

// Check boxes Check1(0..17), in control order.
inline constexpr std::array<CheckBox, kCheckCount> kCheckBoxes{{
    {check::LsbEnable, LsbEnable, true},
    {check::UsbEnable, UsbEnable, true},
    {check::FmEnable, FmEnable, true},
    {check::AmEnable, AmEnable, true},
    {check::PaEnable, PaEnable, true},
    {check::CwEnable, CwEnable, true},
    {check::SingleChgData, SingleChgData, false},
    {check::CommonOption, CommonOption, false},
    {check::SingleChgFreq, SingleChgFreq, false},
    {check::ComBusy, ComBusy, false},
    {check::Voic, std::nullopt, false},  // hidden, stores nothing
    {check::ComEcho, ComEcho, true},
    {check::ComHiCut, ComHiCut, false},
    {check::ComPlus10k, ComPlus10k, false},
    {check::ComNbAnl, ComNbAnl, false},
    {check::ComRb, ComRb, false},
    {check::SwrProtectEn, SwrProtectEn, true},
    {check::DcProtectEn, DcProtectEn, true},
}};
}  // namespace table

// The control that edits a word; -1 for none.
constexpr int selectorOf(OptIndex word) {
    for (std::size_t i = 0; i < table::kSelectors.size(); ++i)
        if (table::kSelectors[i].word == word) return static_cast<int>(i);
    return -1;
}
constexpr int boxOf(std::optional<OptIndex> word) {
    for (std::size_t i = 0; i < table::kCheckBoxes.size(); ++i)
        if (table::kCheckBoxes[i].word == word) return static_cast<int>(i);
    return -1;
}

// Controls with a role in the side effects, found by the word they edit.
inline constexpr int kFirstModeBox = boxOf(LsbEnable);  // LSB .. CW Enable
inline constexpr int kModeBoxCount = boxOf(CwEnable) - kFirstModeBox + 1;
inline constexpr int kSingleChgDataBox = boxOf(SingleChgData);
inline constexpr int kFirstFunctionBox = boxOf(ComBusy);  // BUSY .. RB, with the hidden VOIC
inline constexpr int kLastFunctionBox = boxOf(ComRb);
inline constexpr int kVoicBox = boxOf(std::nullopt);
inline constexpr int kVoxLevelSelector = selectorOf(VoxLevel);
inline constexpr int kVoxTimeSelector = selectorOf(VoxTime);
inline constexpr int kRxNcSelector = selectorOf(RxNc);
inline constexpr int kNrBypassSelector = selectorOf(NrBypass);
static_assert(kModeBoxCount == 6 && kVoicBox > kFirstFunctionBox && kVoicBox < kLastFunctionBox);

// Selectors Combo1(0..27) and check boxes Check1(0..17), in control order.
inline const std::array<Selector, kSelectorCount>& selectors() {
    return table::kSelectors;
}
inline const std::array<CheckBox, kCheckCount>& checkBoxes() {
    return table::kCheckBoxes;
}

int entryCount(int selector);
// The list of a selector in a language, position 0 first.
std::vector<std::string> entries(int selector, Lang lang);
// True when the position lies outside the selector's list (below 0 or beyond its last entry).
bool notInList(int selector, int position);

// What the window shows for a record. Only displays: a word outside its list shows the first
// entry but stays in the record until the user picks an entry.
int shownPosition(const RadioData& rec, int selector);
std::string shownEntry(const RadioData& rec, int selector, Lang lang);
// Check boxes show their word when it is 0 or 1 and their fallback otherwise; the hidden box
// shows clear.
bool shownChecked(const RadioData& rec, int box);
bool voxTimeEnabled(const RadioData& rec);
// BUSY .. RB are greyed while the channels carry those functions themselves.
bool functionBoxesEnabled(const RadioData& rec);

// What the window must change after a store besides the control the user just used.
struct OptEffects {
    // (selector, position to show)
    std::vector<std::pair<int, int>> selectorPositions;
    // (check box, ticked)
    std::vector<std::pair<int, bool>> checkValues;
    std::optional<bool> voxTimeEnabled;
    std::optional<bool> functionBoxesEnabled;
    // Set after "Single Change Data" changed: whether the channel table shows its per-channel
    // function columns.
    std::optional<bool> switchColumnsVisible;
};

// Stores one control into the record: id 0..27 with a list position, id 100..117 with 0 or 1
// (any nonzero value ticks). An unknown id or a position outside the list changes nothing.
OptEffects SaveOptFeat(RadioData& rec, int id, int value);

// A control changed by the user: stored as SaveOptFeat stores it and kept as one undo step
// named after the control. An id no control has changes nothing.
OptEffects changeOption(AppState& app, EditRecorder& recorder, int id, int value);

}  // namespace hb::opt
