#pragma once
// A channel's settings as the exchanged files and the comparison of records show them: the
// same in every language. Frequencies in display form ("28.500250"), the switch columns as
// ON/OFF, Scan as Add/Del, tones as the grid's tone list has them ("Off", "88.5", "D023N").
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/channel_edit.h"
#include "data/model.h"
#include "data/radio_data.h"

namespace hb {

inline constexpr std::array<std::string_view, 2> kSwitchTokens{"OFF", "ON"};
inline constexpr std::array<std::string_view, 2> kScanTokens{"Del", "Add"};

// Display text of a record frequency, as the grid shows it: empty for no frequency; nothing
// when the record text is not a number.
std::optional<std::string> frequencyDisplay(std::string_view recordText);

// What the channel table and the CSV import refuse in a channel frequency given as display text:
// none, not a number, outside the band of `id`, off the band's 10 Hz raster.
enum class FreqFault { Missing, NotANumber, OutOfBand, OffRaster };
struct FreqFinding {
    std::optional<FreqFault> fault;
    // The frequency as the grid keeps it; for OffRaster the raster value next below.
    std::string display;
};
FreqFinding checkChannelFrequency(std::string_view text, const ModelIdentity& id);

// The first frequency of a channel that an import of its exported row would refuse: the RX
// must be a frequency, the TX may be none (it then takes the RX). `value` is the field as the
// export writes it, `detail` the band text or the raster value next below.
struct ChannelFreqFault {
    int col;  // ColRx or ColTx
    FreqFault fault;
    std::string value;
    std::string detail;
};
std::optional<ChannelFreqFault> channelFrequencyFault(const ChInfo& ch, const ModelIdentity& id);

// The token of a stored 0/1 value; any other value as its number.
std::string tokenOf(std::span<const std::string_view> tokens, int value);
// Position of a token in the list, ignoring case and surrounding spaces; -1 when it is not one.
int tokenIndex(std::span<const std::string_view> tokens, std::string_view text);

// The receive and transmit tones as the grid shows them.
std::string decodeToneText(const ChInfo& ch);
std::string encodeToneText(const ChInfo& ch);
// Position in the grid's tone list of a tone text ("off" and "d023n" in any case); -1 when the
// list does not have it.
int tonePositionOfText(std::string_view text);

}  // namespace hb
