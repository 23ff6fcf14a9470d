#pragma once
// What every face makes of the radios of a series: each radio timed from its answer to its
// end, its log entry (appended to the log when there is one), its line of words, and what to
// say once it is finished. The clocks are given, so that tests run it without waiting.
#include <functional>
#include <optional>
#include <string>

#include "data/model.h"
#include "data/prompter.h"
#include "data/series_log.h"
#include "link/transfer_actions.h"

namespace hb {

struct SeriesClocks {
    // Milliseconds on a clock that only goes forward.
    std::function<long long()> elapsedMs;
    // The local time a radio's log line carries.
    std::function<BackupTime()> now;
};

class SeriesReport {
  public:
    // ours: the identity of the configuration written; log: the file the radios are logged
    // in, none when empty.
    SeriesReport(ModelIdentity ours, Lang lang, std::optional<std::string> log,
                 SeriesClocks clocks);

    // A radio answered (its time starts) or is finished: then its entry, with the time and
    // the seconds, appended to the log. Nothing for a radio that only answered.
    std::optional<SeriesLogEntry> radio(const act::SeriesRadio& radio);
    // The log did not take the last entry: the series should stop, and the user be told.
    bool logFailed() const { return logFailure_.has_value(); }
    void tellLogFailure(Prompter& prompter) const;

  private:
    ModelIdentity ours_;
    Lang lang_;
    std::optional<SeriesLog> log_;
    SeriesClocks clocks_;
    long long answeredAt_ = 0;
    std::optional<FileFailure> logFailure_;
};

// "Radio 2 (1234): failed: why": a finished radio in one line, named by its serial number when
// it was read, otherwise by its model.
std::string seriesRadioLine(int number, const SeriesLogEntry& entry, Lang lang);

}  // namespace hb
