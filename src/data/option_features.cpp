/*
 * Turns the selector and check-box table into list texts, shown positions and stored Opt words,
 * and applies the side effects of a store. Reading goes through shownPosition, shownEntry and
 * shownChecked, which map a stored word to what the window shows without changing the record.
 * Writing goes through SaveOptFeat, which checks the id and value, stores the word and reports in
 * OptEffects which other controls the window must update. changeOption wraps SaveOptFeat in a
 * recorded edit, so the store and its side effects form one undo step.
 */
#include "data/option_features.h"

#include "data/edit_step.h"
#include "data/numbers.h"
#include "lang/edit_texts.h"

namespace hb::opt {

namespace {

using table::kCheckBoxes;
using table::kSelectors;

bool validSelector(int i) {
    return i >= 0 && i < kSelectorCount;
}
bool validBox(int i) {
    return i >= 0 && i < kCheckCount;
}

// A number list with a lead entry has one more position than its count: kLevel gives 63 + 1 = 64
// positions, with the lead text at position 0.
int listSize(const NumberList& n) {
    return n.count + (n.lead ? 1 : 0);
}

// k counts from the first number, not from the lead entry. For kVoltage with k = 5: v = 90 + 5 =
// 95, divided once by 10 gives 9.5, shown as "9.5"; kTone with k = 0 gives "300".
std::string numberText(const NumberList& n, int k) {
    const int v = n.first + n.step * k;
    if (n.decimals == 0) return std::to_string(v);
    double scaled = v;
    for (int d = 0; d < n.decimals; ++d) scaled /= 10;
    return formatFixed(scaled, n.decimals);
}

}  // namespace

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

// Positions run from 0 to entryCount - 1. An invalid selector has a count of 0, so every position
// lies outside its list.
bool notInList(int selector, int position) {
    return position < 0 || position > entryCount(selector) - 1;
}

int shownPosition(const RadioData& rec, int selector) {
    if (!validSelector(selector)) return 0;
    const Selector& s = kSelectors[selector];
    // Rx NC and NrBypass are never shown ON together; Rx NC wins.
    if (s.word == NrBypass && rec.Opt[RxNc] == 1) return 0;
    // The stored word minus the offset gives the position: RbFreq, with offset 30, storing 30
    // shows position 0, which is "300".
    const int position = rec.Opt[s.word] - s.offset;
    return notInList(selector, position) ? s.fallback : position;
}

std::string shownEntry(const RadioData& rec, int selector, Lang lang) {
    const auto list = entries(selector, lang);
    const int position = shownPosition(rec, selector);
    // An invalid selector yields position 0 against an empty list, and a fallback may itself lie
    // outside the list. This check turns both cases into empty text instead of indexing past the
    // list.
    return notInList(selector, position) ? std::string() : list[position];
}

bool shownChecked(const RadioData& rec, int box) {
    if (!validBox(box)) return false;
    const CheckBox& c = kCheckBoxes[box];
    if (!c.word) return false;
    const std::int16_t v = rec.Opt[*c.word];
    // A stored 2 or -1 shows the box's fallback, but the word itself stays in the record.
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
        // The position is checked before anything is stored. The stored word is position + offset,
        // so SwrProtectValue at position 0 stores 12.
        if (notInList(id, value)) return fx;
        const Selector& s = kSelectors[id];
        rec.Opt[s.word] = static_cast<std::int16_t>(value + s.offset);
        // Position 0 of the VOX level list is its lead entry, so every other position enables the
        // VOX time selector.
        if (id == kVoxLevelSelector) fx.voxTimeEnabled = value != 0;
        // Picking position 1 in either Rx NC or NrBypass stores 0 in the other and asks the window
        // to show the other at position 0. This keeps the pair matching what shownPosition
        // reports.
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

    // Ids from kSelectorCount up to 99 give a negative box and are rejected here.
    const int box = id - kCheckIdBase;
    if (!validBox(box)) return fx;
    const bool on = value != 0;
    const CheckBox& c = kCheckBoxes[box];
    if (!c.word) return fx;
    rec.Opt[*c.word] = on ? 1 : 0;

    if (box == kSingleChgDataBox) {
        if (on) {
            // Turning this box on clears every Opt word from ComBusy to ComRb by index. It reports
            // each box from kFirstFunctionBox to kLastFunctionBox as clear, the hidden box
            // included.
            for (int w = ComBusy; w <= ComRb; ++w) rec.Opt[w] = 0;
            for (int b = kFirstFunctionBox; b <= kLastFunctionBox; ++b)
                fx.checkValues.emplace_back(b, false);
        }
        fx.functionBoxesEnabled = !on;
        fx.switchColumnsVisible = on;
    }

    // Unticking a mode box checks the others through shownChecked. A mode word outside 0 and 1
    // therefore counts by its fallback, which is true for every mode box.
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

OptEffects changeOption(AppState& app, EditRecorder& recorder, int id, int value) {
    const bool isCheck = id >= kCheckIdBase;
    const std::size_t index = static_cast<std::size_t>(isCheck ? id - kCheckIdBase : id);
    // Negative ids are rejected first. The rest must index into the selector table or, from
    // kCheckIdBase on, into the check-box table.
    if (id < 0 || index >= (isCheck ? checkBoxes().size() : selectors().size())) return {};
    const Text& control = isCheck ? checkBoxes()[index].caption : selectors()[index].label;
    OptEffects effects;
    // effects is captured by reference, so whatever SaveOptFeat reports inside the recorded edit
    // is returned. If the lambda does not run, an empty result is returned.
    recordEdit(app, recorder, {edit::step::Change, {StepWord::of(control)}}, EditPlace::option(id),
               [&] { effects = SaveOptFeat(app.doc.CurData, id, value); });
    return effects;
}

}  // namespace hb::opt
