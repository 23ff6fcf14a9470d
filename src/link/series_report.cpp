/*
 * Times each radio of a series from its answer to its end and turns a finished radio into a log
 * entry, appending it to the log file when one was given. A radio's answer must reach radio()
 * before its end, because the end subtracts the moment kept at the answer. A failed append is held
 * until the next finished radio, for logFailed and tellLogFailure to report.
 */
#include "link/series_report.h"

#include <utility>

#include "data/exchange_words.h"
#include "lang/series_texts.h"
#include "link/series_words.h"

namespace hb {

SeriesReport::SeriesReport(ModelIdentity ours, Lang lang, std::optional<std::string> log,
                           SeriesClocks clocks)
    : ours_(std::move(ours)), lang_(lang), clocks_(std::move(clocks)) {
    // Without a path no log is built: radio() still returns entries but appends none, and
    // tellLogFailure stays silent.
    if (log) log_.emplace(std::move(*log), lang);
}

std::optional<SeriesLogEntry> SeriesReport::radio(const act::SeriesRadio& radio) {
    if (!radio.over) {
        answeredAt_ = clocks_.elapsedMs();
        return std::nullopt;
    }
    SeriesLogEntry entry = seriesLogEntry(radio, ours_, lang_);
    entry.time = clocks_.now();
    // The elapsed time is counted from the last answer, e.g. answered at 1000 ms and over at 3400
    // ms gives 2400.
    entry.milliseconds = static_cast<int>(clocks_.elapsedMs() - answeredAt_);
    // Cleared before each append, so a failure reported is always that of the last entry.
    logFailure_.reset();
    FileFailure why;
    if (log_ && !log_->append(entry, &why)) logFailure_ = why;
    return entry;
}

void SeriesReport::tellLogFailure(Prompter& prompter) const {
    if (!log_ || !logFailure_) return;
    prompter.tellWithReason(fillIn(series::LogNotWritten, lang_, {log_->path()}),
                            describeFailure(*logFailure_, log_->path(), lang_));
}

std::string seriesRadioLine(int number, const SeriesLogEntry& entry, Lang lang) {
    const std::string who = entry.serialNo.empty() ? entry.model : entry.serialNo;
    const std::string word(seriesResultWord(entry.result, lang));
    if (entry.detail.empty())
        return fillIn(series::RadioLine, lang, {std::to_string(number), word, who});
    return fillIn(series::RadioLineWhy, lang, {std::to_string(number), word, who, entry.detail});
}

}  // namespace hb
