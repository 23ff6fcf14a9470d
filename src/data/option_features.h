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
#include "lang/text.h"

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
    OptIndex word;
    std::variant<NumberList, TextList> list;
    // Stored word = list position + offset.
    int offset = 0;
    // Position shown for a word whose position lies outside the list.
    int fallback = 0;
};

struct CheckBox {
    // Nothing for the hidden box that stores no word.
    std::optional<OptIndex> word;
    // Shown for a stored word other than 0 and 1.
    bool fallback = false;
};

// Selectors Combo1(0..27) and check boxes Check1(0..17), in control order.
const std::array<Selector, kSelectorCount>& selectors();
const std::array<CheckBox, kCheckCount>& checkBoxes();

// Check-box indexes with a role in the side effects.
inline constexpr int kFirstModeBox = 0;  // LSB .. CW Enable: boxes 0..5
inline constexpr int kModeBoxCount = 6;
inline constexpr int kSingleChgDataBox = 6;
inline constexpr int kFirstFunctionBox = 9;  // BUSY .. RB (with the hidden VOIC): boxes 9..15
inline constexpr int kLastFunctionBox = 15;
inline constexpr int kVoicBox = 10;
// Selector indexes with a role in the side effects.
inline constexpr int kVoxLevelSelector = 22;
inline constexpr int kVoxTimeSelector = 23;
inline constexpr int kRxNcSelector = 25;
inline constexpr int kNrBypassSelector = 26;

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

}  // namespace hb::opt
