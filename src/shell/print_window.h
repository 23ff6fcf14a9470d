#pragma once
// FrmPrintList: the modal print window. The user ticks what to print (the channel groups with a
// group and a channel range, the option features, the local information, the radio information
// last read) and prints it, previews it or saves it as a PDF file. The choice and its rules are
// the core's (data/printout.h); the window shows them and hands the printout to Qt's printing.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/app_state.h"
#include "data/defaults.h"
#include "data/printout.h"
#include "data/prompter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace hb {

class PrintWindow : public QDialog {
    Q_OBJECT

  public:
    // Item boxes Check1(0..3), in this order.
    enum Item { Channels, Options, Local, RadioInfo, kItems };

    // Asks where to save the PDF file, proposing a path; nothing when cancelled. The window
    // uses a file dialog unless one is set.
    using PdfPathChooser = std::function<std::optional<std::string>(const std::string& proposed)>;

    // Opens with the choice kept in app.printChoice. The printout is made from the document
    // being edited, dated by the clock.
    PrintWindow(AppState& app, Prompter& prompter, const Clock& clock, QWidget* parent = nullptr);
    ~PrintWindow() override;

    void setPdfPathChooser(PdfPathChooser chooser) { choosePdfPath_ = std::move(chooser); }

    // The buttons' commands.
    void selectAllItems();
    void clearAllItems();
    void pageSetup();
    void print();
    void preview();
    void saveAsPdf();

    QCheckBox* itemBox(Item item) const { return items_[item]; }
    QComboBox* groupList() const { return group_; }
    QLineEdit* rangeStart() const { return start_; }
    QLineEdit* rangeEnd() const { return end_; }
    // The note beside the radio-information item while none was read.
    QLabel* radioInfoNote() const { return note_; }

  private:
    // The choice on show, checked; kept program-wide when it can be printed. Shows the problem
    // and returns nothing otherwise.
    std::optional<PrintChoice> takeChoice();
    Printout printoutOf(const PrintChoice& choice) const;
    // Ticks the item boxes of the choice; radio information only once it was read.
    void showItems(const PrintChoice& choice);
    void showChoice(const PrintChoice& choice);
    std::string proposedPdfPath() const;
    std::optional<std::string> choosePdfPathWithDialog(const std::string& proposed);
    QPrinter& printer();

    AppState& app_;
    Prompter& prompter_;
    const Clock& clock_;
    PdfPathChooser choosePdfPath_;
    // Made on first use and kept while the window is open: the page set-up applies to the
    // prints and previews that follow.
    std::unique_ptr<QPrinter> printer_;

    std::array<QCheckBox*, kItems> items_{};
    QComboBox* group_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLabel* note_;
};

}  // namespace hb
