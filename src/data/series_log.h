#pragma once
// The log of a series of radios programmed one after another with one configuration: one CSV
// line per radio (time, serial number, model, band, firmware, result, seconds, the failure or
// first difference), in UTF-8 under a header row, appended as each radio is finished so that
// the lines of an interrupted run are kept. Also the run's own words: the result of a radio,
// the call for the next one and the summary, in the language asked for.
#include <optional>
#include <string>
#include <string_view>

#include "data/backups.h"
#include "data/file_failure.h"
#include "lang/text.h"

namespace hb {

enum class SeriesResult {
    Done,     // written (and verified, when asked)
    Refused,  // of another model or band than the configuration: nothing written
    Failed,   // the write, the verify or the information read went wrong
};

struct SeriesLogEntry {
    BackupTime time;       // when the radio was finished, by the local clock
    std::string serialNo;  // empty when the information was not read
    std::string model;
    std::string band;
    std::string firmware;  // empty when the information was not read
    SeriesResult result = SeriesResult::Done;
    int milliseconds = 0;  // from the radio answering to its line in the log
    std::string detail;    // the failure or the first difference; empty when done
};

// The result as the log and the window's table show it: "done", "refused", "failed".
std::string_view seriesResultWord(SeriesResult result, Lang lang);

// "2026-12-14 09:05:03": when a radio was finished, as its log line and the window show it.
std::string seriesTimeText(const BackupTime& time);

// The header row and a radio's line, each ended by CRLF; texts with commas, quotes or line
// breaks are quoted, and texts from the radio that a spreadsheet would take for a formula are
// kept as text (spreadsheetText). The time reads "2026-12-14 09:05:03", the seconds "12.3".
std::string seriesLogHeader(Lang lang);
std::string seriesLogLine(const SeriesLogEntry& entry, Lang lang);

// How many radios came to each result.
struct SeriesTally {
    int done = 0;
    int refused = 0;
    int failed = 0;
    void add(SeriesResult result);
    int radios() const { return done + refused + failed; }
    // The run succeeded: at least one radio, and every radio done.
    bool allDone() const { return radios() > 0 && done == radios(); }
};

// "3 done, 1 refused, 0 failed"
std::string seriesSummary(const SeriesTally& tally, Lang lang);
// "Radio 2 done: connect the next one"; number counts from 1.
std::string nextRadioCall(int number, Lang lang);

// A log file that lines are appended to: a file that is not there or is empty gets the
// byte-order mark and the header row first; an existing log is continued, never rewritten.
class SeriesLog {
  public:
    SeriesLog(std::string path, Lang lang) : path_(std::move(path)), lang_(lang) {}
    const std::string& path() const { return path_; }
    // Appends the line (after the header when the file is new); false, with the reason in
    // *why, when it cannot. A path that names a folder or a device is refused untouched.
    bool append(const SeriesLogEntry& entry, FileFailure* why = nullptr) const;

  private:
    std::string path_;
    Lang lang_;
};

}  // namespace hb
