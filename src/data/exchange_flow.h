#pragma once
// The steps of the File menu's channel exchange and comparison, the same for every face that
// has windows (the desktop program, the web page): Export Channels (CSV), Import Channels (CSV)
// and Compare With. What the user chooses and sees goes through ExchangeAsker and the Prompter;
// the rules are those of channel_csv.h and record_diff.h.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/app_state.h"
#include "data/channel_csv.h"
#include "data/edit_step.h"
#include "data/prompter.h"

namespace hb {

// A list in a window of its own: the import's report, the differences of a comparison.
struct ExchangeList {
    std::string title;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
    // Shown instead of the rows when there are none; empty: the list is shown as it is.
    std::string emptyText;
};

class ExchangeAsker {
  public:
    virtual ~ExchangeAsker() = default;
    // The CSV file to read; nothing when cancelled.
    virtual std::optional<std::string> chooseCsvToRead() = 0;
    // Where to write and in which layout; nothing when cancelled.
    virtual std::optional<std::pair<std::string, CsvLayout>> chooseCsvToWrite() = 0;
    // A question whose default button is No (the one that changes nothing).
    virtual Answer askDefaultNo(std::string_view text, Buttons buttons) = 0;
    // Shows the list until the user closes it.
    virtual void showList(const ExchangeList& list) = 0;
};

// Writes the channels as CSV: every group in this program's layout, or the group on show in the
// CHIRP layout. "file error." when the file cannot be written.
void exportChannelsFlow(const AppState& app, Prompter& prompter, ExchangeAsker& asker);

// Reads channels from CSV: the replace-or-add question, the report of every bad row and note,
// the question whether to leave bad rows out, then the import as one step. `imported` runs once
// the document holds the channels, before the count is told, so the face shows them at once.
// True when the document changed.
bool importChannelsFlow(AppState& app, Prompter& prompter, ExchangeAsker& asker,
                        EditRecorder& recorder, const std::function<void()>& imported);

// Lists the differences between the document, as saving would write it, and a data file.
void compareWithFlow(const AppState& app, Prompter& prompter, ExchangeAsker& asker);

}  // namespace hb
