/*
 * Runs the File menu's CSV export, CSV import and comparison, asking through ExchangeAsker and
 * telling through the Prompter. Export is refused for a clashing target and writes nothing when
 * any channel cannot go into CSV. Import reads the file, asks whether to replace or merge, reports
 * notes and problems, and puts the resulting record into CurData as one recorded edit. Compare
 * lists field differences between a data file and the document prepared as a save would write it.
 */
#include "data/exchange_flow.h"

#include <cstdint>
#include <span>

#include "data/data_file.h"
#include "data/document.h"
#include "data/exchange_words.h"
#include "data/file_failure.h"
#include "data/output_files.h"
#include "data/record_diff.h"
#include "data/record_file.h"
#include "data/text_file.h"
#include "lang/exchange_texts.h"
#include "lang/messages.h"

namespace hb {

void exportChannelsFlow(const AppState& app, Prompter& prompter, ExchangeAsker& asker) {
    const Lang lang = app.lang();
    const auto target = asker.chooseCsvToWrite();
    if (!target) return;
    // A target that chosenOutputClash reports is refused with a warning before anything is
    // exported.
    if (const auto clash = chosenOutputClash(app, target->first)) {
        prompter.tell(fileClashText(*clash, lang), Icon::Warning);
        return;
    }
    const CsvExport exported =
        exportChannelsCsv(app.doc.CurData, target->second, kAllGroups, app.id);
    // With any problem no file is written; each problem line and the closing count are joined with
    // newlines into one message.
    if (!exported.ok()) {
        std::string lines;
        for (const std::string& line : csvExportRefusal(exported, lang))
            lines += (lines.empty() ? "" : "\n") + line;
        prompter.tell(lines);
        return;
    }
    const std::string& text = exported.text;
    // The CSV text is written as its raw bytes; on failure why holds the reason shown under "file
    // error.".
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    FileFailure why;
    if (!replaceFileContents(target->first, bytes, &why))
        prompter.tellWithReason(msg::FileError.in(lang), describeFailure(why, target->first, lang));
}

bool importChannelsFlow(AppState& app, Prompter& prompter, ExchangeAsker& asker,
                        EditRecorder& recorder, const std::function<void()>& imported) {
    const Lang lang = app.lang();
    const auto path = asker.chooseCsvToRead();
    if (!path) return false;
    const TextFile file = readTextFile(*path);
    // Any status but Read stops the import: TooLarge gets its own message, every other status
    // "file error.".
    if (file.status != TextFile::Status::Read) {
        prompter.tell(
            (file.status == TextFile::Status::TooLarge ? exchange::TooLarge : msg::FileError)
                .in(lang));
        return false;
    }
    // Yes replaces, No merges, Cancel stops before anything is parsed.
    const Answer how = asker.askDefaultNo(exchange::ReplaceQuestion.in(lang), Buttons::YesNoCancel);
    if (how == Answer::Cancel) return false;

    const CsvImport result =
        importChannelsCsv(file.text, app.doc.CurData, app.id, kAllGroups,
                          how == Answer::Yes ? ImportMode::Replace : ImportMode::Merge);
    if (!result.problems.empty() || !result.notes.empty()) {
        ExchangeList report{exchange::ImportTitle.str(lang),
                            {exchange::HeaderLine.str(lang), exchange::HeaderColumn.str(lang),
                             exchange::HeaderReason.str(lang)},
                            {},
                            {}};
        for (const CsvNote& note : result.notes)
            report.rows.push_back({{}, {}, csvNoteText(note, lang)});
        for (const CsvProblem& p : result.problems)
            report.rows.push_back({p.line > 0 ? std::to_string(p.line) : std::string(), p.column,
                                   csvProblemText(p, lang)});
        asker.showList(report);
    }
    // An unreadable file changes nothing. With bad rows and no good ones the user is told and
    // nothing changes; with some good ones, say 3 bad and 7 good, the user must answer Yes to take
    // the 7.
    if (!result.readable) return false;
    if (!result.problems.empty()) {
        const std::string bad = std::to_string(result.badRows);
        if (result.goodRows == 0) {
            prompter.tell(fillIn(exchange::NothingImported, lang, {bad}));
            return false;
        }
        const std::string question =
            fillIn(exchange::ImportGoodRows, lang, {bad, std::to_string(result.goodRows)});
        if (asker.askDefaultNo(question, Buttons::YesNo) != Answer::Yes) return false;
    }

    // The whole CurData is replaced inside recordEdit, so one undo restores it; the place is row 0
    // of the group on show.
    recordEdit(app, recorder, {exchange::ImportTitle, {}},
               EditPlace::rows(app.doc.CurData.currentGroup(), 0),
               [&] { app.doc.CurData = result.record; });
    if (imported) imported();
    prompter.tell(fillIn(exchange::Imported, lang, {std::to_string(result.goodRows)}),
                  Icon::Information);
    return true;
}

void compareWithFlow(const AppState& app, Prompter& prompter, ExchangeAsker& asker) {
    const Lang lang = app.lang();
    const auto path = prompter.chooseOpenPath();
    if (!path) return;
    // Nothing comes back when the file could not be read as a record, and the comparison stops.
    const auto other = readRecordOfFile(app, prompter, *path);
    if (!other) return;
    // The document as saving would write it, so the model block compares like for like.
    RadioData current = app.doc.CurData;
    prepareForSaving(current, app.id);

    ExchangeList list{
        exchange::CompareTitle.str(lang),
        {exchange::HeaderField.str(lang), exchange::ThisDocument.str(lang), fileNamePart(*path)},
        {},
        exchange::NoDifferences.str(lang)};
    const std::string absent = exchange::Absent.str(lang);
    for (const FieldDifference& d : diffRecords(current, *other))
        list.rows.push_back({d.field, d.a.value_or(absent), d.b.value_or(absent)});
    asker.showList(list);
}

}  // namespace hb
