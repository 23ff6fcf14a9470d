#pragma once
// The generic CSV of CHIRP both ways, side by side: a channel as the row CHIRP's own save
// writes, and a row as CHIRP means it, back into a channel. One row is one memory: Location is
// the channel number, Frequency with Duplex (+, -, split) and Offset make RX and TX, the tone
// mode with its tone columns makes the decode and encode tones, Skip "S" is Scan Del, and
// Comment carries the switch columns CHIRP has no place for.
#include <string>
#include <string_view>
#include <vector>

#include "data/channel_csv_rows.h"

namespace hb::csv {

// The row of a channel, in the order of kChirpColumns.
std::vector<std::string> chirpRow(const ChInfo& ch);

// Whether a header is CHIRP's, and the columns whose values an import takes from it (Comment
// only once a row shows that it holds the switch columns).
bool isChirpHeader(const RowReader& columns);
void markChirpColumnsRead(RowReader& columns);
// Reads the current row into r (the caller sets its line and group); problems go to the reader.
void readChirpRow(RowReader& columns, ParsedRow& r);

}  // namespace hb::csv
