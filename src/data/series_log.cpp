/*
 * Builds the series log's CSV text and the run's words in the asked language, and appends radio
 * lines to the log file. seriesLogLine formats the time and seconds itself, passes the radio's
 * texts through spreadsheetText, and csvLine joins the cells. SeriesLog::append checks the file's
 * size first, so a missing or empty file gets the byte-order mark and header ahead of the line,
 * then writes everything in one append.
 */
#include "data/series_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

#include "data/csv_reader.h"
#include "data/data_file.h"
#include "data/exchange_words.h"
#include "lang/series_texts.h"

namespace hb {

std::string seriesTimeText(const BackupTime& t) {
    char text[32];
    // snprintf stops at the end of the 32-byte buffer instead of writing past it, whatever the
    // field values are.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

namespace {

// Tenths of a second with a point whatever the locale, rounded: 12345 ms -> "12.3".
std::string secondsText(int milliseconds) {
    // A negative duration counts as zero, and adding 50 before dividing by 100 rounds half up:
    // 12345 ms gives 123 tenths ("12.3"), 12350 ms gives 124 ("12.4").
    const int tenths = (std::max(milliseconds, 0) + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

FileFailure systemFailure() {
    // Turns the errno left by the failed open or write into a FileFailure.
    return failureOf(std::error_code(errno, std::generic_category()));
}

}  // namespace

std::string_view seriesResultWord(SeriesResult result, Lang lang) {
    switch (result) {
        case SeriesResult::Done:
            return series::result::Done.in(lang);
        case SeriesResult::Refused:
            return series::result::Refused.in(lang);
        case SeriesResult::Failed:
            // Failed breaks out rather than returning, so a value outside the three also gets the
            // Failed word.
            break;
    }
    return series::result::Failed.in(lang);
}

std::string seriesLogHeader(Lang lang) {
    std::vector<std::string> cells;
    // One cell per entry of kLogColumns, in that order.
    for (const Text& column : series::kLogColumns) cells.push_back(column.str(lang));
    return csvLine(cells);
}

std::string seriesLogLine(const SeriesLogEntry& e, Lang lang) {
    const std::vector<std::string> cells{
        seriesTimeText(e.time),
        spreadsheetText(e.serialNo),
        spreadsheetText(e.model),
        spreadsheetText(e.band),
        spreadsheetText(e.firmware),
        std::string(seriesResultWord(e.result, lang)),
        secondsText(e.milliseconds),
        spreadsheetText(e.detail),
    };
    return csvLine(cells);
}

void SeriesTally::add(SeriesResult result) {
    switch (result) {
        case SeriesResult::Done:
            ++done;
            return;
        case SeriesResult::Refused:
            ++refused;
            return;
        case SeriesResult::Failed:
            ++failed;
            return;
    }
}

std::string seriesSummary(const SeriesTally& tally, Lang lang) {
    return fillIn(
        series::Summary, lang,
        {std::to_string(tally.done), std::to_string(tally.refused), std::to_string(tally.failed)});
}

std::string nextRadioCall(int number, Lang lang) {
    return fillIn(series::NextRadio, lang, {std::to_string(number)});
}

bool SeriesLog::append(const SeriesLogEntry& entry, FileFailure* why) const {
    FileFailure failure;
    const auto size = regularFileSize(path_, &failure);
    // An absent file is not an error, because the append creates it; any other failure returns
    // before the file is opened, so nothing is written.
    if (!size && failure.problem != FileProblem::NotFound) {
        if (why) *why = failure;
        return false;
    }
    std::string text;
    // The header goes in only when the file is missing or holds zero bytes; a file with content
    // gets just the new line.
    if (!size || *size == 0) text = std::string(kUtf8Bom) + seriesLogHeader(lang_);
    text += seriesLogLine(entry, lang_);

    // errno is cleared so that a non-zero value afterwards comes from this open or write; a stream
    // failure that sets no errno reports a default FileFailure.
    errno = 0;
    std::ofstream out(fsPath(path_), std::ios::binary | std::ios::app);
    // The header and the line go out in one write in append mode.
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out) out.flush();
    if (out) return true;
    if (why) *why = errno ? systemFailure() : FileFailure{};
    return false;
}

}  // namespace hb
