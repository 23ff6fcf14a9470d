/*
 * Supplies the desktop dialogs for channel exchange and runs the three File-menu commands. Each
 * command first stores the pending editor values, wraps the current dialogs in a DialogsAsker, and
 * hands the application state, the prompter and that asker to a core flow. DialogsAsker converts
 * the flow's string lists into Qt strings for showList. QtExchangeDialogs reads the language again
 * at every dialog, and it shares one remembered folder between reading and writing. setDialogs
 * swaps the whole dialog set, and commands after that use the new one.
 */
#include "shell/exchange_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "data/exchange_flow.h"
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
    // The standard texts are switched before the dialog is built, so its stock buttons use the
    // language in force now.
    useQtStandardTexts(lang);
    // The dialog opens in the last folder chosen, or in the home folder before any choice has been
    // made.
    QFileDialog dialog(parent_, qtText(exchange::ImportTitle, lang),
                       lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_,
                       csvFilter(exchange::FilterCsv, lang));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // On cancel or an empty selection, nothing is returned and lastFolder_ stays as it was.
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
    // The title is the export menu text without its "...".
    QFileDialog dialog(parent_, qtText(exchange::MenuExport, lang).remove(QStringLiteral("...")),
                       lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_);
    // The native filter is listed first, so it is preselected.
    dialog.setNameFilters({native, chirp});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A file name typed without an extension is given ".csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(path).absolutePath();
    // Only an exact match with the CHIRP filter text picks that layout; any other selection writes
    // the native layout.
    const CsvLayout layout =
        dialog.selectedNameFilter() == chirp ? CsvLayout::Chirp : CsvLayout::Native;
    return std::make_pair(path.toStdString(), layout);
}

Answer QtExchangeDialogs::askDefaultNo(std::string_view text, Buttons buttons) {
    // A new prompter is built for each question, so it always uses the current language.
    return QtPrompter(lang_, parent_).askWithDefault(text, buttons, Icon::Question, Answer::No);
}

void QtExchangeDialogs::showList(const QString& title, const QStringList& headers,
                                 const std::vector<QStringList>& rows, const QString& emptyText) {
    ReportWindow window(title, headers, rows, emptyText, qtText(button::Close, lang_()), parent_);
    // exec is modal: the flow does not go on until the list window is closed.
    window.exec();
}

// ---- Commands ----

namespace {

// The flows' questions and lists, through the window's dialogs.
class DialogsAsker : public ExchangeAsker {
  public:
    explicit DialogsAsker(ExchangeDialogs& dialogs) : dialogs_(dialogs) {}
    std::optional<std::string> chooseCsvToRead() override { return dialogs_.chooseCsvToRead(); }
    std::optional<std::pair<std::string, CsvLayout>> chooseCsvToWrite() override {
        return dialogs_.chooseCsvToWrite();
    }
    Answer askDefaultNo(std::string_view text, Buttons buttons) override {
        return dialogs_.askDefaultNo(text, buttons);
    }
    // Each header and cell is converted one by one, and every row keeps its order.
    void showList(const ExchangeList& list) override {
        QStringList headers;
        for (const std::string& h : list.headers) headers << qtText(h);
        std::vector<QStringList> rows;
        for (const auto& row : list.rows) {
            QStringList cells;
            for (const std::string& cell : row) cells << qtText(cell);
            rows.push_back(cells);
        }
        dialogs_.showList(qtText(list.title), headers, rows, qtText(list.emptyText));
    }

  private:
    ExchangeDialogs& dialogs_;
};

}  // namespace

ExchangeCommands::ExchangeCommands(MainWindow& window)
    : window_(window), dialogs_(std::make_unique<QtExchangeDialogs>(&window, [&window] {
          return window.app().lang();
      })) {}

ExchangeCommands::~ExchangeCommands() = default;

void ExchangeCommands::setDialogs(std::unique_ptr<ExchangeDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

void ExchangeCommands::exportCsv() {
    // Storing the editor values first makes a value still being typed part of what is exported.
    window_.commitPendingEdits();
    DialogsAsker asker(*dialogs_);
    exportChannelsFlow(window_.app(), window_.prompter(), asker);
}

void ExchangeCommands::importCsv() {
    window_.commitPendingEdits();
    DialogsAsker asker(*dialogs_);
    // The callback refreshes the channel table only if that window is open; a table that is closed
    // picks up the import when it is next built.
    importChannelsFlow(window_.app(), window_.prompter(), asker, window_.history(), [this] {
        if (auto* table =
                qobject_cast<ChannelTableWindow*>(window_.childWindow(child::kChannelTable))) {
            // An editor still open would write its old value back when its cell is left.
            table->model().SetEditNoVisable();
            table->InitComboList();
            table->SetGridData2();
        }
    });
}

void ExchangeCommands::compareWith() {
    // As in exportCsv, editor values are stored first so that the comparison sees them.
    window_.commitPendingEdits();
    DialogsAsker asker(*dialogs_);
    compareWithFlow(window_.app(), window_.prompter(), asker);
}

}  // namespace hb
