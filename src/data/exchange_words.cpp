/*
 * Words the findings of CSV import and export, JSON load and record comparison in the language
 * asked for. Each text comes from a pattern with numbered placeholders that fillIn replaces, so
 * each call's arguments must follow the pattern's numbering. A kind that no switch case covers
 * gives an empty string.
 */
#include "data/exchange_words.h"

#include "lang/channel_texts.h"
#include "lang/exchange_texts.h"

namespace hb {

// Scans the pattern once; a "%" followed by a digit 1..9 whose argument exists is replaced and
// both characters consumed. Anything else, "%0", a "%" at the end, or a number past the arguments,
// is copied as it stands. Example: "%2 of %1" with {"5","A"} gives "A of 5"; with only {"5"} it
// gives "%2 of 5". Only one digit counts, so "%12" is argument 1 followed by "2".
std::string fillIn(const Text& text, Lang lang, std::span<const std::string> args) {
    const std::string_view pattern = text.in(lang);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < args.size()) {
            out += args[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string csvProblemText(const CsvProblem& p, Lang lang) {
    namespace r = exchange::reason;
    using K = CsvProblem::Kind;
    // Kinds with no values map straight to their text; the others pass value, detail, count or
    // number in the order their pattern numbers them, e.g. WrongColumnCount gives count as %1 and
    // number as %2.
    switch (p.kind) {
        case K::NoHeader:
            return r::NoHeader.str(lang);
        case K::UnknownHeader:
            return r::UnknownHeader.str(lang);
        case K::MissingColumn:
            return fillIn(r::MissingColumn, lang, {p.column});
        case K::BadSeparator:
            return r::BadSeparator.str(lang);
        case K::TabSeparated:
            return r::TabSeparated.str(lang);
        case K::WrongColumnCount:
            return fillIn(r::WrongColumnCount, lang,
                          {std::to_string(p.count), std::to_string(p.number)});
        case K::InvalidUtf8:
            return r::InvalidUtf8.str(lang);
        case K::BadQuoting:
            return r::BadQuoting.str(lang);
        case K::MissingValue:
            return r::MissingValue.str(lang);
        case K::NotANumber:
            return fillIn(r::NotANumber, lang, {p.value});
        case K::OutOfBand:
            return fillIn(r::OutOfBand, lang, {p.value, p.detail});
        case K::OffRaster:
            return fillIn(r::OffRaster, lang, {p.value, p.detail});
        case K::UnknownTone:
            return fillIn(r::UnknownTone, lang, {p.value});
        case K::ReversedPolarity:
            return fillIn(r::ReversedPolarity, lang, {p.value});
        case K::CrossModeMissing:
            return r::CrossModeMissing.str(lang);
        case K::UnknownValue:
            return fillIn(r::UnknownValue, lang, {p.value, p.detail});
        case K::BadGroup:
            return fillIn(r::BadGroup, lang, {p.value});
        case K::ChannelOutOfRange:
            return fillIn(r::ChannelOutOfRange, lang, {p.value});
        case K::DuplicateChannel:
            return fillIn(r::DuplicateChannel, lang, {p.value, p.detail, std::to_string(p.number)});
        case K::TooManyChannels:
            return fillIn(r::TooManyChannels, lang, {p.detail});
    }
    // Reached only for a Kind value outside the cases above.
    return {};
}

std::string csvNoteText(const CsvNote& n, Lang lang) {
    namespace t = exchange::note;
    switch (n.kind) {
        case CsvNote::Kind::IgnoredColumns:
            return fillIn(t::IgnoredColumns, lang, {n.detail});
        case CsvNote::Kind::Renumbered:
            return fillIn(t::Renumbered, lang, {std::to_string(n.count)});
        case CsvNote::Kind::OtherGroups:
            return fillIn(t::OtherGroups, lang, {std::to_string(n.count)});
        case CsvNote::Kind::IntoGroup:
            return fillIn(t::IntoGroup, lang, {n.detail});
    }
    return {};
}

std::string csvProblemLine(std::string_view file, const CsvProblem& p, Lang lang) {
    std::string out(file);
    if (p.line > 0) out += ":" + std::to_string(p.line);
    out += ": ";
    if (!p.column.empty()) out += p.column + ": ";
    return out + csvProblemText(p, lang);
}

std::string csvExportProblemLine(const CsvExportProblem& p, Lang lang) {
    // p.group indexes channel::kGroupNames directly, so it must lie within that table; the channel
    // number is %1 and the group name %2.
    const std::string channel =
        fillIn(exchange::ChannelOfGroup, lang,
               {std::to_string(p.channel), std::string(channel::kGroupNames[p.group])});
    return channel + ": " + p.reason.column + ": " + csvProblemText(p.reason, lang);
}

std::vector<std::string> csvExportRefusal(const CsvExport& exported, Lang lang) {
    std::vector<std::string> lines;
    for (const CsvExportProblem& p : exported.problems)
        lines.push_back(csvExportProblemLine(p, lang));
    // The count line comes last, after one line per problem, and counts every problem.
    lines.push_back(
        fillIn(exchange::NothingExported, lang, {std::to_string(exported.problems.size())}));
    return lines;
}

std::string loadErrorText(const LoadError& e, Lang lang) {
    namespace t = exchange::load;
    using K = LoadError::Kind;
    // The whole text is the place "/".
    const std::string path = e.path.empty() ? "/" : e.path;
    switch (e.kind) {
        case K::TooLarge:
            // TooLarge and TooManyProblems carry their limit in high; OutOfRange shows low and
            // high as its bounds; DuplicateChannel shows its channel number from low.
            return fillIn(t::TooLarge, lang, {std::to_string(e.high)});
        case K::Syntax:
            return fillIn(t::Syntax, lang, {std::to_string(e.line), std::to_string(e.column)});
        case K::UnknownField:
            return fillIn(t::UnknownField, lang, {path});
        case K::DuplicateField:
            return fillIn(t::DuplicateField, lang, {path});
        case K::WrongKind:
            return fillIn(t::WrongKind, lang, {path});
        case K::OutOfRange:
            return fillIn(t::OutOfRange, lang,
                          {path, std::to_string(e.low), std::to_string(e.high)});
        case K::TooLong:
            return fillIn(t::TooLong, lang, {path, std::to_string(e.high)});
        case K::NotAByte:
            return fillIn(t::NotAByte, lang, {path});
        case K::TooManyElements:
            return fillIn(t::TooManyElements, lang, {path, std::to_string(e.high)});
        case K::TooDeep:
            return fillIn(t::TooDeep, lang, {path});
        case K::TooManyProblems:
            return fillIn(t::TooManyProblems, lang, {std::to_string(e.high)});
        case K::NoFrequency:
            return fillIn(t::NoFrequency, lang, {path});
        case K::NotAFrequency:
            return fillIn(t::NotAFrequency, lang, {path, e.value});
        // Band and raster faults reuse the CSV reason texts, filled first and then nested as the
        // second argument of InField after the path.
        case K::OutOfBand:
            return fillIn(t::InField, lang,
                          {path, fillIn(exchange::reason::OutOfBand, lang, {e.value, e.detail})});
        case K::OffRaster:
            return fillIn(t::InField, lang,
                          {path, fillIn(exchange::reason::OffRaster, lang, {e.value, e.detail})});
        case K::DuplicateChannel:
            return fillIn(t::DuplicateChannel, lang, {path, std::to_string(e.low), e.detail});
    }
    return {};
}

std::string differenceLine(const FieldDifference& d, Lang lang) {
    // d.a goes before the arrow and d.b after; either side without a value shows the Absent text.
    const std::string absent = exchange::Absent.str(lang);
    return d.field + ": " + d.a.value_or(absent) + " -> " + d.b.value_or(absent);
}

}  // namespace hb
