#pragma once
// The File menu's channel exchange and comparison: Export Channels (CSV), Import Channels (CSV)
// and Compare With. The steps are the core's (exchange_flow.h); this gives them the window's
// dialogs (ExchangeDialogs, which tests replace) and shows an import in the channel table.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/channel_csv.h"
#include "data/prompter.h"
#include "lang/text.h"

class QWidget;

namespace hb {

class MainWindow;

class ExchangeDialogs {
  public:
    virtual ~ExchangeDialogs() = default;
    // The CSV file to read; nothing when cancelled.
    virtual std::optional<std::string> chooseCsvToRead() = 0;
    // Where to write and in which layout; nothing when cancelled.
    virtual std::optional<std::pair<std::string, CsvLayout>> chooseCsvToWrite() = 0;
    // A question whose default button is No (the one that changes nothing).
    virtual Answer askDefaultNo(std::string_view text, Buttons buttons) = 0;
    // One list in a window, until the user closes it.
    virtual void showList(const QString& title, const QStringList& headers,
                          const std::vector<QStringList>& rows, const QString& emptyText) = 0;
};

// Dialogs of the desktop program, in the interface language at the time they are shown.
class QtExchangeDialogs : public ExchangeDialogs {
  public:
    QtExchangeDialogs(QWidget* parent, std::function<Lang()> lang)
        : parent_(parent), lang_(std::move(lang)) {}
    std::optional<std::string> chooseCsvToRead() override;
    std::optional<std::pair<std::string, CsvLayout>> chooseCsvToWrite() override;
    Answer askDefaultNo(std::string_view text, Buttons buttons) override;
    void showList(const QString& title, const QStringList& headers,
                  const std::vector<QStringList>& rows, const QString& emptyText) override;

  private:
    QWidget* parent_;
    std::function<Lang()> lang_;
    QString lastFolder_;
};

class ExchangeCommands {
  public:
    explicit ExchangeCommands(MainWindow& window);
    ~ExchangeCommands();

    void setDialogs(std::unique_ptr<ExchangeDialogs> dialogs);

    // Writes the channels as CSV: every group in this program's layout, or the group on show
    // in the CHIRP layout.
    void exportCsv();
    // Reads channels from CSV. A file with bad rows changes nothing unless the user agrees to
    // leave them out; what is imported counts as an unsaved change and the channel table shows
    // it at once.
    void importCsv();
    // Lists the differences between the document (as saving would write it) and a data file.
    void compareWith();

  private:
    MainWindow& window_;
    std::unique_ptr<ExchangeDialogs> dialogs_;
};

}  // namespace hb
