/*
 * Builds a Printout from a record and a print choice: one table per chosen channel group, then the
 * option features, the local information and the radio information, each filled with the texts the
 * windows show. Also checks the choice. checkChoice tests the items, the range and the radio
 * information in that order. readRange parses the typed range, and checkTypedChoice runs both on a
 * copy and commits the copy only when every check passes.
 */
#include "data/printout.h"

#include <algorithm>
#include <optional>

#include "data/channel_edit.h"
#include "data/document.h"
#include "data/fixed_text.h"
#include "data/freq.h"
#include "data/numbers.h"
#include "data/option_features.h"
#include "data/quiet_prompter.h"
#include "data/radio_info_fields.h"
#include "data/utf8.h"
#include "lang/channel_texts.h"
#include "lang/info_texts.h"
#include "lang/main_texts.h"
#include "lang/option_texts.h"
#include "lang/print_texts.h"

namespace hb {

namespace {

// A message line as its box shows it: the bytes up to the first NUL, one character per byte
// (Latin-1), here without the trailing spaces that pad it.
std::string messageLineText(std::string_view bytes) {
    return latin1ToUtf8(shownText(bytes));
}

// A group outside 0..kGroups-1, such as kAllGroups, selects every group.
std::vector<int> chosenGroups(const PrintChoice& choice) {
    if (choice.group >= 0 && choice.group < kGroups) return {choice.group};
    std::vector<int> all;
    for (int g = 0; g < kGroups; ++g) all.push_back(g);
    return all;
}

PrintTable channelTable(const PrintSource& src, const PrintChoice& choice, const FreqRules& rules,
                        const EmergencyLists& emergency, int group) {
    const Lang lang = src.lang;
    const std::string groupName(channel::kGroupNames[group]);
    PrintTable t;
    t.title = print::ItemChannelInfo.str(lang) + " " + groupName;

    // A negative index means the group has no emergency channel in its list, and no note is added.
    const int emg = emergencyListIndex(emergency[group], emergencyChannel(src.record, group));
    if (emg >= 0) {
        t.notes.push_back(channel::EmergencyLabel.str(lang) + " " + groupName + ": " +
                          std::to_string(emergency[group][emg]));
    }

    std::vector<int> columns;
    for (int col = 0; col < kChColumns; ++col) {
        // Switch columns are dropped when the record does not show them, so the printout matches
        // the channel grid.
        if (!isSwitchColumn(col) || switchColumnsShown(src.record)) columns.push_back(col);
    }
    for (const int col : columns) t.header.push_back(channel::kHeaders[col].str(lang));

    // The range is clamped to 1..60; a reversed range prints no rows, and emptyNote is shown
    // instead.
    for (int row = std::max(choice.first, kFirstChannel);
         row <= std::min(choice.last, kLastChannel); ++row) {
        // Rows for which findSlot returns 0 are skipped.
        if (src.record.findSlot(group, row) == 0) continue;
        const RowTexts cells = channelRowTexts(src.record, rules, lang, group, row);
        std::vector<std::string>& out = t.rows.emplace_back();
        for (const int col : columns) out.push_back(cells[col]);
    }
    t.emptyNote = print::NoChannels.str(lang);
    return t;
}

PrintTable optionTable(const RadioData& record, Lang lang) {
    PrintTable t;
    t.title = print::ItemOptionFeatures.str(lang);
    for (int s = 0; s < opt::kSelectorCount; ++s)
        t.rows.push_back({opt::selectors()[s].label.str(lang), opt::shownEntry(record, s, lang)});
    for (int b = 0; b < opt::kCheckCount; ++b) {
        if (!opt::checkBoxes()[b].word) continue;  // the hidden box that stores nothing
        // shownChecked is used so that a word outside 0 and 1 prints the box's fallback, just as
        // the window shows it.
        const Text& value = opt::shownChecked(record, b) ? print::On : print::Off;
        t.rows.push_back({opt::checkBoxes()[b].caption.str(lang), value.str(lang)});
    }
    return t;
}

PrintTable localTable(const RadioData& record, Lang lang) {
    PrintTable t;
    t.title = print::ItemLocalInfo.str(lang);
    t.rows.push_back({"1", messageLineText(record.MsgLine1.view())});
    t.rows.push_back({"2", messageLineText(record.MsgLine2.view())});
    return t;
}

void addRadioInfoTables(const PrintSource& src, std::vector<PrintTable>& tables) {
    const Lang lang = src.lang;
    PrintTable identity;
    identity.title = print::ItemEmbeddedMessage.str(lang);
    PrintTable dealer;
    dealer.title = info::DealerFrame.str(lang);
    for (const RadioInfoField& f : radioInfoFields(*src.radioInfo, src.id))
        (f.dealer ? dealer : identity).rows.push_back({f.label->str(lang), f.value});
    tables.push_back(std::move(identity));
    tables.push_back(std::move(dealer));
}

}  // namespace

std::string_view problemText(ChoiceProblem problem, Lang lang) {
    switch (problem) {
        case ChoiceProblem::NothingSelected:
            return print::SelectItems.in(lang);
        case ChoiceProblem::RangeOutside:
            return print::RangeOutside.in(lang);
        case ChoiceProblem::RangeReversed:
            return print::RangeReversed.in(lang);
        case ChoiceProblem::RadioInfoNotRead:
            return print::RadioInfoNotRead.in(lang);
        case ChoiceProblem::None:
            break;
    }
    return {};
}

ChoiceProblem checkChoice(const PrintChoice& choice, bool radioInfoRead) {
    if (!choice.channels && !choice.options && !choice.local && !choice.radioInfo)
        return ChoiceProblem::NothingSelected;
    if (choice.channels) {
        // The range matters only when the channels are ticked.
        if (!isChannelRow(choice.first) || !isChannelRow(choice.last))
            return ChoiceProblem::RangeOutside;
        if (choice.first > choice.last) return ChoiceProblem::RangeReversed;
    }
    if (choice.radioInfo && !radioInfoRead) return ChoiceProblem::RadioInfoNotRead;
    return ChoiceProblem::None;
}

ChoiceProblem readRange(std::string_view first, std::string_view last, PrintChoice& choice) {
    // parseInteger allows surrounding spaces, so " 7 " gives 7, while "0", "61" or "7.5" give
    // nothing and count as outside.
    const auto channelNumber = [](std::string_view text) -> std::optional<int> {
        const auto n = parseInteger(text);
        if (!n || *n < kFirstChannel || *n > kLastChannel) return std::nullopt;
        return static_cast<int>(*n);
    };
    const auto a = channelNumber(first);
    const auto b = channelNumber(last);
    if (!a || !b) return ChoiceProblem::RangeOutside;
    if (*a > *b) return ChoiceProblem::RangeReversed;
    choice.first = *a;
    choice.last = *b;
    return ChoiceProblem::None;
}

ChoiceProblem checkTypedChoice(PrintChoice& choice, std::string_view first, std::string_view last,
                               bool radioInfoRead) {
    // Working on a copy leaves the caller's choice, range included, unchanged when any check
    // fails.
    PrintChoice typed = choice;
    const bool anyItem = typed.channels || typed.options || typed.local || typed.radioInfo;
    ChoiceProblem p = ChoiceProblem::None;
    // With no item ticked, the range is not read, so NothingSelected is reported before a bad
    // range.
    if (anyItem && typed.channels) p = readRange(first, last, typed);
    if (p == ChoiceProblem::None) p = checkChoice(typed, radioInfoRead);
    if (p == ChoiceProblem::None) choice = typed;
    return p;
}

void selectAll(PrintChoice& choice, bool radioInfoRead) {
    choice.channels = choice.options = choice.local = true;
    // The radio-information item is ticked only when a read has succeeded, so Select All never
    // produces RadioInfoNotRead.
    choice.radioInfo = radioInfoRead;
}

void clearAll(PrintChoice& choice) {
    choice.channels = choice.options = choice.local = choice.radioInfo = false;
}

Printout buildPrintout(const PrintSource& src, const PrintChoice& choice) {
    const Lang lang = src.lang;
    Printout out;
    out.lang = lang;
    out.title = print::Title.str(lang);
    out.facts = {
        {label::ModelType.str(lang), src.id.ModelName},
        {info::label::Band.str(lang), src.id.BandText},
        {mainwin::FileNameLabel.str(lang), fileNamePart(src.fileName)},
        {print::DatePrinted.str(lang), shortDate(src.printed)},
    };

    if (choice.channels) {
        // A record frequency that is not a number shows the lower band limit in the grid, after
        // a message box; a printout shows the same value without stopping for a box on every row.
        QuietPrompter quiet;
        const FreqRules rules(src.id, lang, quiet);
        // The emergency lists are built once and shared by every group table.
        const EmergencyLists emergency = InitComboList(src.record);
        for (const int g : chosenGroups(choice))
            out.tables.push_back(channelTable(src, choice, rules, emergency, g));
    }
    if (choice.options) out.tables.push_back(optionTable(src.record, lang));
    if (choice.local) out.tables.push_back(localTable(src.record, lang));
    // buildPrintout does not call checkChoice. The radio-information tables need both the ticked
    // item and a non-null pointer, otherwise they are silently left out.
    if (choice.radioInfo && src.radioInfo) addRadioInfoTables(src, out.tables);
    return out;
}

}  // namespace hb
