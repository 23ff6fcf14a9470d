#pragma once
// A finished radio of a series in words: its line of the series log, as both faces write it.
#include "data/model.h"
#include "data/series_log.h"
#include "link/transfer_actions.h"

namespace hb {

// Everything but the time and the seconds, which the face takes from its clocks. The detail is
// why the radio was refused, the first line of what the doctor says of its failure, or the
// first field the check found different.
SeriesLogEntry seriesLogEntry(const act::SeriesRadio& radio, const ModelIdentity& ours, Lang lang);

}  // namespace hb
