#include "shell/exchange_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "data/channel_edit.h"
#include "data/data_file.h"
#include "data/document.h"
#include "data/exchange_words.h"
#include "data/output_files.h"
#include "data/record_diff.h"
#include "data/record_file.h"
#include "data/text_file.h"
#include "editors/channel_table_window.h"
#include "editors/undo_history.h"
#include "lang/exchange_texts.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "platform/qt_prompter.h"
#include "platform/qt_standard_texts.h"
#include "platform/qt_text.h"
#include "shell/main_window.h"
#include "shell/report_window.h"

namespace hb {

// ---- Dialogs ----

namespace {

QString csvFilter(const Text& label, Lang lang) {
    return qtText(label, lang) + QStringLiteral(" (*.csv)");
}

}  // namespace

std::optional<std::string> QtExchangeDialogs::chooseCsvToRead() {
    const Lang lang = lang_();
    useQtStandardTexts(lang);
    QFileDialog dialog(parent_, qtText(exchange::ImportTitle, lang),
                       lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_,
                       csvFilter(exchange::FilterCsv, lang));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path.toStdString();
}

std::optional<std::pair<std::string, CsvLayout>> QtExchangeDialogs::chooseCsvToWrite() {
    const Lang lang = lang_();
    useQtStandardTexts(lang);
    const QString native = csvFilter(exchange::FilterNative, lang);
    const QString chirp = csvFilter(exchange::FilterChirp, lang);
    QFileDialog dialog(parent_, qtText(exchange::MenuExport, lang).remove(QStringLiteral("...")),
                       lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_);
    dialog.setNameFilters({native, chirp});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(path).absolutePath();
    const CsvLayout layout =
        dialog.selectedNameFilter() == chirp ? CsvLayout::Chirp : CsvLayout::Native;
    return std::make_pair(path.toStdString(), layout);
}

Answer QtExchangeDialogs::askDefaultNo(std::string_view text, Buttons buttons) {
    return QtPrompter(lang_, parent_).askWithDefault(text, buttons, Icon::Question, Answer::No);
}

void QtExchangeDialogs::showList(const QString& title, const QStringList& headers,
                                 const std::vector<QStringList>& rows, const QString& emptyText) {
    ReportWindow window(title, headers, rows, emptyText, qtText(button::Close, lang_()), parent_);
    window.exec();
}

// ---- Commands ----

ExchangeCommands::ExchangeCommands(MainWindow& window)
    : window_(window), dialogs_(std::make_unique<QtExchangeDialogs>(&window, [&window] {
          return window.app().lang();
      })) {}

ExchangeCommands::~ExchangeCommands() = default;

void ExchangeCommands::setDialogs(std::unique_ptr<ExchangeDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

Lang ExchangeCommands::lang() const {
    return window_.app().lang();
}

void ExchangeCommands::exportCsv() {
    window_.commitPendingEdits();
    const auto target = dialogs_->chooseCsvToWrite();
    if (!target) return;
    if (const auto clash = chosenOutputClash(window_.app(), target->first)) {
        window_.prompter().tell(fileClashText(*clash, lang()), Icon::Warning);
        return;
    }
    const std::string text =
        exportChannelsCsv(window_.app().doc.CurData, target->second, kAllGroups);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    FileFailure why;
    if (!replaceFileContents(target->first, bytes, &why))
        window_.prompter().tellWithReason(msg::FileError.in(lang()),
                                          describeFailure(why, target->first, lang()));
}

void ExchangeCommands::importCsv() {
    window_.commitPendingEdits();
    const auto path = dialogs_->chooseCsvToRead();
    if (!path) return;
    Prompter& prompter = window_.prompter();
    const TextFile file = readTextFile(*path);
    if (file.status != TextFile::Status::Read) {
        prompter.tell(
            (file.status == TextFile::Status::TooLarge ? exchange::TooLarge : msg::FileError)
                .in(lang()));
        return;
    }
    const Answer how =
        dialogs_->askDefaultNo(exchange::ReplaceQuestion.in(lang()), Buttons::YesNoCancel);
    if (how == Answer::Cancel) return;

    AppState& app = window_.app();
    const CsvImport result =
        importChannelsCsv(file.text, app.doc.CurData, app.id, kAllGroups,
                          how == Answer::Yes ? ImportMode::Replace : ImportMode::Merge);
    if (!result.problems.empty() || !result.notes.empty()) {
        std::vector<QStringList> rows;
        for (const CsvNote& note : result.notes)
            rows.push_back({QString(), QString(), qtText(csvNoteText(note, lang()))});
        for (const CsvProblem& p : result.problems)
            rows.push_back({p.line > 0 ? QString::number(p.line) : QString(), qtText(p.column),
                            qtText(csvProblemText(p, lang()))});
        dialogs_->showList(
            qtText(exchange::ImportTitle, lang()),
            {qtText(exchange::HeaderLine, lang()), qtText(exchange::HeaderColumn, lang()),
             qtText(exchange::HeaderReason, lang())},
            rows, QString());
    }
    if (!result.readable) return;
    if (!result.problems.empty()) {
        const std::string bad = std::to_string(result.badRows);
        if (result.goodRows == 0) {
            prompter.tell(fillIn(exchange::NothingImported, lang(), {bad}));
            return;
        }
        const std::string question =
            fillIn(exchange::ImportGoodRows, lang(), {bad, std::to_string(result.goodRows)});
        if (dialogs_->askDefaultNo(question, Buttons::YesNo) != Answer::Yes) return;
    }

    recordEdit(app, window_.history(), {exchange::ImportTitle, {}},
               EditPlace::rows(app.doc.CurData.currentGroup(), 0),
               [&] { app.doc.CurData = result.record; });
    if (auto* table =
            qobject_cast<ChannelTableWindow*>(window_.childWindow(child::kChannelTable))) {
        // An editor still open would write its old value back when its cell is left.
        table->model().SetEditNoVisable();
        table->InitComboList();
        table->SetGridData2();
    }
    prompter.tell(fillIn(exchange::Imported, lang(), {std::to_string(result.goodRows)}),
                  Icon::Information);
}

void ExchangeCommands::compareWith() {
    window_.commitPendingEdits();
    Prompter& prompter = window_.prompter();
    const auto path = prompter.chooseOpenPath();
    if (!path) return;
    AppState& app = window_.app();
    const auto other = readRecordOfFile(app, prompter, *path);
    if (!other) return;
    // The document as saving would write it, so the model block compares like for like.
    RadioData current = app.doc.CurData;
    prepareForSaving(current, app.id);

    const QString absent = qtText(exchange::Absent, lang());
    std::vector<QStringList> rows;
    for (const FieldDifference& d : diffRecords(current, *other))
        rows.push_back({qtText(d.field), d.a ? qtText(*d.a) : absent, d.b ? qtText(*d.b) : absent});
    dialogs_->showList(qtText(exchange::CompareTitle, lang()),
                       {qtText(exchange::HeaderField, lang()),
                        qtText(exchange::ThisDocument, lang()), qtText(fileNamePart(*path))},
                       rows, qtText(exchange::NoDifferences, lang()));
}

}  // namespace hb
