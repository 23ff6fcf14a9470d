/*
 * Builds and runs the modal print window: four item boxes, a group list with a two-box channel
 * range, and a row of buttons bound to member commands through a spec table. The constructor fills
 * the controls from app.printChoice. Each output command first calls takeChoice, which reads the
 * controls into a copy of that choice, checks it, shows any problem and only then stores it back
 * program-wide. A QPrinter is made on first use and kept, so the page set-up carries into later
 * prints, previews and the paper of a saved PDF. Print and Save as PDF refuse a path that
 * chosenOutputClash reports, and warn when painting or saving fails.
 */
#include "shell/print_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "data/data_file.h"
#include "data/output_files.h"
#include "lang/channel_texts.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "lang/print_texts.h"
#include "platform/qt_standard_texts.h"
#include "platform/qt_text.h"
#include "print/printout_pages.h"

namespace hb {

namespace {

// This is the combo index of the extra entry added after the kGroups group names. takeChoice maps
// it, and any other index outside 0..kGroups-1, to kAllGroups.
constexpr int kAllGroupsEntry = kGroups;  // the entry after F

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Only Letter is told apart; every other page size the printer holds, custom ones included, counts
// as A4.
PaperSize paperOf(const QPrinter& printer) {
    return printer.pageLayout().pageSize().id() == QPageSize::Letter ? PaperSize::Letter
                                                                     : PaperSize::A4;
}

// These problems concern the typed range, so takeChoice moves the focus to the range start for
// them.
bool isRangeProblem(ChoiceProblem p) {
    return p == ChoiceProblem::RangeOutside || p == ChoiceProblem::RangeReversed;
}

}  // namespace

PrintWindow::PrintWindow(AppState& app, Prompter& prompter, const Clock& clock, QWidget* parent)
    : QDialog(parent),
      app_(app),
      prompter_(prompter),
      clock_(clock),
      group_(new QComboBox(this)),
      start_(new QLineEdit(this)),
      end_(new QLineEdit(this)),
      note_(new QLabel(this)) {
    const Lang lang = app_.lang();
    setObjectName(QStringLiteral("FrmPrintList"));
    setModal(true);
    setWindowTitle(qtText(print::Caption, lang));

    // These are in the same order as the Item enum, so items_[Channels] and the others pick the
    // right box, and the names Check1_0 to Check1_3 follow that index.
    const Text* itemTexts[kItems] = {&print::ItemChannelInfo, &print::ItemOptionFeatures,
                                     &print::ItemLocalInfo, &print::ItemEmbeddedMessage};
    for (int i = 0; i < kItems; ++i) {
        items_[i] = new QCheckBox(qtText(*itemTexts[i], lang), this);
        items_[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
    }

    // The channel choice: the group, then the range of channel numbers.
    auto* groupLabel = new QLabel(qtText(channel::GroupLabel, lang), this);
    groupLabel->setBuddy(group_);
    group_->setObjectName(QStringLiteral("ComboGroup"));
    for (const std::string_view name : channel::kGroupNames) group_->addItem(qtText(name));
    group_->addItem(qtText(print::AllGroups, lang));
    auto* rangeLabel = new QLabel(qtText(print::Range, lang), this);
    rangeLabel->setObjectName(QStringLiteral("Label1"));
    rangeLabel->setBuddy(start_);
    // Each range box takes at most four characters and is exactly as wide as "0000" plus 16
    // pixels.
    for (QLineEdit* box : {start_, end_}) {
        box->setObjectName(box == start_ ? QStringLiteral("Text1_0") : QStringLiteral("Text1_1"));
        box->setMaxLength(4);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        box->setAlignment(Qt::AlignRight);
    }
    note_->setObjectName(QStringLiteral("Label2"));
    note_->setText(qtText(print::RadioInfoNotRead, lang));
    note_->setEnabled(false);

    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(items_[Channels]);
    channelRow->addSpacing(16);
    channelRow->addWidget(groupLabel);
    channelRow->addWidget(group_);
    channelRow->addSpacing(16);
    channelRow->addWidget(rangeLabel);
    channelRow->addWidget(start_);
    channelRow->addWidget(end_);
    channelRow->addStretch(1);
    auto* radioRow = new QHBoxLayout;
    radioRow->addWidget(items_[RadioInfo]);
    radioRow->addSpacing(16);
    radioRow->addWidget(note_);
    radioRow->addStretch(1);

    auto* itemsLayout = new QVBoxLayout;
    itemsLayout->addLayout(channelRow);
    itemsLayout->addWidget(items_[Options]);
    itemsLayout->addWidget(items_[Local]);
    itemsLayout->addLayout(radioRow);

    // The group and range belong to the channel item.
    const auto followChannels = [this, groupLabel, rangeLabel](bool on) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{groupLabel, group_, rangeLabel, start_, end_})
            w->setEnabled(on);
    };
    connect(items_[Channels], &QCheckBox::toggled, this, followChannels);

    // Gives a button's name, label and command; a null command makes it the Close button, which
    // rejects the dialog.
    struct ButtonSpec {
        const char* name;
        const Text& text;
        void (PrintWindow::*command)();
    };
    const ButtonSpec leftButtons[] = {
        {"CommandSelAll", print::SelectAll, &PrintWindow::selectAllItems},
        {"CommandClrAll", print::ClearAll, &PrintWindow::clearAllItems},
        {"CommandSet", print::Set, &PrintWindow::pageSetup},
    };
    const ButtonSpec rightButtons[] = {
        {"Command1", button::Print, &PrintWindow::print},
        {"CommandPreview", print::Preview, &PrintWindow::preview},
        {"CommandPdf", print::SavePdf, &PrintWindow::saveAsPdf},
        {"Command2", button::Close, nullptr},
    };
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const ButtonSpec& spec) {
        auto* b = new QPushButton(qtText(spec.text, lang), this);
        b->setObjectName(QString::fromLatin1(spec.name));
        // With autoDefault off, a focused button does not take over Enter; only Print, made
        // default below, answers it.
        b->setAutoDefault(false);
        if (spec.command)
            connect(b, &QPushButton::clicked, this, [this, c = spec.command] { (this->*c)(); });
        else
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(b);
        return b;
    };
    for (const ButtonSpec& spec : leftButtons) addButton(spec);
    buttons->addStretch(1);
    for (const ButtonSpec& spec : rightButtons) {
        QPushButton* b = addButton(spec);
        if (spec.command == &PrintWindow::print) b->setDefault(true);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(itemsLayout);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only radio information read in this run can be printed.
    items_[RadioInfo]->setEnabled(app_.radioInfoRead);
    note_->setVisible(!app_.radioInfoRead);
    showChoice(app_.printChoice);
    // toggled fires only on a change, so the enabling is applied once here for a channel box that
    // stays unticked.
    followChannels(items_[Channels]->isChecked());
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::showItems(const PrintChoice& choice) {
    items_[Channels]->setChecked(choice.channels);
    items_[Options]->setChecked(choice.options);
    items_[Local]->setChecked(choice.local);
    items_[RadioInfo]->setChecked(choice.radioInfo && app_.radioInfoRead);
}

void PrintWindow::showChoice(const PrintChoice& choice) {
    showItems(choice);
    // A stored group outside 0..kGroups-1, such as kAllGroups, selects the all-groups entry.
    group_->setCurrentIndex(choice.group >= 0 && choice.group < kGroups ? choice.group
                                                                        : kAllGroupsEntry);
    start_->setText(QString::number(choice.first));
    end_->setText(QString::number(choice.last));
}

// Only the item flags of a fresh choice are shown; the group and range boxes keep what they hold,
// because showItems touches the boxes only.
void PrintWindow::selectAllItems() {
    PrintChoice choice;
    selectAll(choice, app_.radioInfoRead);
    showItems(choice);
}

void PrintWindow::clearAllItems() {
    for (QCheckBox* box : items_) box->setChecked(false);
}

std::optional<PrintChoice> PrintWindow::takeChoice() {
    // Starting from the stored choice keeps the fields the window has no control for, such as the
    // paper when no printer has been made yet.
    PrintChoice choice = app_.printChoice;
    choice.channels = items_[Channels]->isChecked();
    choice.options = items_[Options]->isChecked();
    choice.local = items_[Local]->isChecked();
    choice.radioInfo = items_[RadioInfo]->isChecked();
    const int group = group_->currentIndex();
    choice.group = group >= 0 && group < kGroups ? group : kAllGroups;
    // Once a printer exists, its page set-up decides the paper, so a change made in Page Setup is
    // remembered with the choice.
    if (printer_) choice.paper = paperOf(*printer_);
    // The typed range goes in as raw text, and the check also depends on whether radio information
    // was read in this run.
    const ChoiceProblem problem = checkTypedChoice(choice, start_->text().toStdString(),
                                                   end_->text().toStdString(), app_.radioInfoRead);
    if (problem != ChoiceProblem::None) {
        prompter_.tell(problemText(problem, app_.lang()), Icon::Warning);
        if (isRangeProblem(problem)) {
            start_->setFocus();
            start_->selectAll();
        }
        return std::nullopt;
    }
    // The choice is stored only after it passes the check, so a rejected choice never replaces the
    // remembered one.
    app_.printChoice = choice;
    return choice;
}

Printout PrintWindow::printoutOf(const PrintChoice& choice) const {
    // Radio information is handed to the printout only when it was read in this run; otherwise the
    // pointer is null.
    const hb::RadioInfo* info = app_.radioInfoRead ? &app_.radioInfo : nullptr;
    return buildPrintout(
        {app_.doc.CurData, app_.id, info, app_.doc.CurFileName, clock_.today(), app_.lang()},
        choice);
}

QPrinter& PrintWindow::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageLayout(printPageLayout(app_.printChoice.paper));
        printer_->setDocName(qtText(print::Title, app_.lang()));
    }
    return *printer_;
}

void PrintWindow::pageSetup() {
    // Qt's own dialog texts are switched to the program's language before each standard dialog
    // opens.
    useQtStandardTexts(app_.lang());
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec();
}

void PrintWindow::print() {
    const auto choice = takeChoice();
    if (!choice) return;
    useQtStandardTexts(app_.lang());
    QPrintDialog dialog(&printer(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog's "print to file" names a file too.
    const std::string file = printer().outputFileName().toStdString();
    if (const auto clash = file.empty() ? std::nullopt : chosenOutputClash(app_, file)) {
        prompter_.tell(fileClashText(*clash, app_.lang()), Icon::Warning);
        return;
    }
    // A result of 0 from paintPrintout counts as a failure and is reported as a file error.
    if (paintPrintout(printoutOf(*choice), printer()) == 0)
        prompter_.tell(msg::FileError.in(app_.lang()), Icon::Warning);
}

void PrintWindow::preview() {
    const auto choice = takeChoice();
    if (!choice) return;
    // The printout is built once and captured by reference; it outlives the dialog because exec
    // returns first. The preview repaints from it whenever it asks for pages again.
    const Printout printout = printoutOf(*choice);
    useQtStandardTexts(app_.lang());
    QPrintPreviewDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&printout](QPrinter* p) { paintPrintout(printout, *p); });
    dialog.exec();
}

std::string PrintWindow::proposedPdfPath() const {
    // The document's name with the PDF suffix, beside the document when it has a folder.
    const QFileInfo doc(fromUtf8(app_.doc.CurFileName));
    const QString name = doc.completeBaseName() + QStringLiteral(".pdf");
    const QString folder = doc.isAbsolute() ? doc.absolutePath() : QDir::homePath();
    return QDir(folder).filePath(name).toStdString();
}

std::optional<std::string> PrintWindow::choosePdfPathWithDialog(const std::string& proposed) {
    const Lang lang = app_.lang();
    useQtStandardTexts(lang);
    QFileDialog dialog(this, QString(), fromUtf8(proposed), qtText(print::PdfFilter, lang));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(fromUtf8(proposed));
    // Returns nothing when the user cancels or selects no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void PrintWindow::saveAsPdf() {
    const auto choice = takeChoice();
    if (!choice) return;
    const std::string proposed = proposedPdfPath();
    // A chooser set with setPdfPathChooser replaces the file dialog; a cancelled choice and an
    // empty path both end the command quietly.
    auto path = choosePdfPath_ ? choosePdfPath_(proposed) : choosePdfPathWithDialog(proposed);
    if (!path || path->empty()) return;
    // A PDF file always carries its suffix, so a typed name never lands on a data file.
    if (QFileInfo(fromUtf8(*path)).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive))
        *path += ".pdf";
    const Lang lang = app_.lang();
    // The clash check runs after the suffix is added, so it sees the name that will actually be
    // written.
    if (const auto clash = chosenOutputClash(app_, *path)) {
        prompter_.tell(fileClashText(*clash, lang), Icon::Warning);
        return;
    }
    if (!savePrintoutPdf(printoutOf(*choice), choice->paper, *path))
        prompter_.tell(msg::FileError.in(lang), Icon::Warning);
}

}  // namespace hb
