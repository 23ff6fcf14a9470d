// Opens arbitrary bytes as a data file, the way File > Open does, and dumps what opened.
// Every question is answered Yes, so the hand-over path runs too (its launcher starts nothing).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "data/document.h"
#include "data/printout.h"
#include "data/record_json.h"
#include "data/record_layout.h"
#include "data/version_table.h"

namespace {

class YesPrompter : public hb::Prompter {
  public:
    hb::Answer ask(std::string_view, hb::Buttons buttons, hb::Icon) override {
        return buttons == hb::Buttons::OkCancel ? hb::Answer::Ok : hb::Answer::Yes;
    }
    std::optional<std::string> chooseOpenPath() override { return std::nullopt; }
    std::optional<std::string> chooseSavePath(std::string_view) override { return std::nullopt; }
};

class NoLauncher : public hb::ProcessLauncher {
  public:
    bool startDetached(const std::string&) override { return false; }
    void exitNow() override { std::abort(); }  // never reached: nothing starts
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    YesPrompter prompter;
    NoLauncher launcher;
    hb::NoDocumentWindows windows;
    hb::AppState app;
    app.paths = {"/nonexistent/V700", "/nonexistent"};
    app.versions = hb::builtInVersionTable();
    hb::DocumentCommands commands(app, prompter, windows, hb::HandOver{launcher, "hb7210", {}});

    const std::span<const std::uint8_t> bytes(data, size);
    if (commands.openDataBytes(bytes) != hb::OpenResult::Opened) return 0;

    // What opened is the file's record, with this program's version.
    const auto encoded = hb::encodeRecord(app.doc.CurData);
    if (size != hb::kRecordSize || !std::equal(encoded.begin() + 4, encoded.end(), data + 4))
        std::abort();
    if (hb::hasUnsavedChanges(app.doc)) std::abort();

    const std::string json = hb::recordToJson(app.doc.CurData);
    if (json.empty() || json.back() != '\n') std::abort();

    // Every item of the printout, in both languages: grid rows as wide as their header.
    hb::PrintChoice choice;
    hb::selectAll(choice, true);
    for (const hb::Lang lang : {hb::Lang::English, hb::Lang::Chinese}) {
        const hb::Printout printout = hb::buildPrintout(
            {app.doc.CurData, app.id, &app.radioInfo, "fuzz.dat", {2024, 1, 31}, lang}, choice);
        for (const hb::PrintTable& t : printout.tables)
            for (const auto& row : t.rows)
                if (!t.header.empty() && row.size() != t.header.size()) std::abort();
    }

    // Edits through the clamped accessors stay inside the record.
    for (int g = 0; g < hb::kGroups; ++g) {
        const int count = app.doc.CurData.channelCount(g);
        if (count > 0) app.doc.CurData.deleteSlot(g, count);
    }
    (void)hb::hasUnsavedChanges(app.doc);
    return 0;
}
