/*
 * Turns channel record values into the language-independent texts used by exchanged files and
 * record comparison, and reads those texts back. The frequency checks reuse the grid's FreqRules
 * with a QuietPrompter that collects messages instead of showing them, so any collected message
 * counts as a failure.
 */
#include "data/channel_values.h"

#include "data/freq.h"
#include "data/numbers.h"
#include "data/profile_file.h"
#include "data/quiet_prompter.h"
#include "data/tone.h"

namespace hb {

std::optional<std::string> frequencyDisplay(std::string_view recordText) {
    // The grid's display rule; a text it cannot show makes it speak, which is the answer here.
    const ModelIdentity id;
    QuietPrompter quiet;
    std::string shown = FreqRules(id, Lang::English, quiet).FreqShow(readAsCode(recordText));
    if (!quiet.shown.empty()) return std::nullopt;
    return shown;
}

FreqFinding checkChannelFrequency(std::string_view text, const ModelIdentity& id) {
    if (text.empty()) return {FreqFault::Missing, {}};
    const auto value = parseDecimal(text);
    if (!value) return {FreqFault::NotANumber, {}};
    // The grid's range rule, run without a box: its warning is the finding.
    QuietPrompter quiet;
    const double checked = FreqRules(id, Lang::English, quiet).FreqCheck(*value, false);
    if (!quiet.shown.empty()) return {FreqFault::OutOfBand, {}};
    std::string display = formatMhz(checked);
    // Comparing whole hertz values: when the checked value differs from the input, the input is
    // off the raster, and display holds the checked value.
    if (mhzToHz(checked) != mhzToHz(*value)) return {FreqFault::OffRaster, std::move(display)};
    return {std::nullopt, std::move(display)};
}

std::optional<ChannelFreqFault> channelFrequencyFault(const ChInfo& ch, const ModelIdentity& id) {
    for (const int col : {ColRx, ColTx}) {
        const FixedText<8>& field = col == ColRx ? ch.RxFre : ch.TxFre;
        const std::optional<std::string> shown = frequencyDisplay(field.view());
        // A TX field that shows as empty is accepted; an empty RX reaches checkChannelFrequency
        // and is reported as Missing.
        if (col == ColTx && shown && shown->empty()) continue;
        const FreqFinding found =
            shown ? checkChannelFrequency(*shown, id) : FreqFinding{FreqFault::NotANumber, {}};
        if (!found.fault) continue;
        std::string detail = *found.fault == FreqFault::OutOfBand ? id.BandText : found.display;
        // The reported value is the display text, or the raw record code when that text cannot be
        // shown.
        return ChannelFreqFault{col, *found.fault, shown.value_or(field.code()), std::move(detail)};
    }
    return std::nullopt;
}

std::string tokenOf(std::span<const std::string_view> tokens, int value) {
    // A value outside the list is returned as its number: 2 with two tokens gives "2".
    if (value >= 0 && static_cast<std::size_t>(value) < tokens.size())
        return std::string(tokens[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

int tokenIndex(std::span<const std::string_view> tokens, std::string_view text) {
    text = trimSpaces(text);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (equalsIgnoreCase(tokens[i], text)) return static_cast<int>(i);
    return -1;
}

std::string decodeToneText(const ChInfo& ch) {
    return toneText(tonePosition(ch.DecType, ch.DecQt, ch.DecDqt));
}
std::string encodeToneText(const ChInfo& ch) {
    return toneText(tonePosition(ch.EncType, ch.EncQt, ch.EncDqt));
}

int tonePositionOfText(std::string_view text) {
    text = trimSpaces(text);
    // Scans every tone position and compares each position's text, ignoring case.
    for (int p = 0; p < kTonePositions; ++p)
        if (equalsIgnoreCase(toneText(p), text)) return p;
    return -1;
}

}  // namespace hb
