#include "editors/radio_info_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>
#include <vector>

#include "data/fixed_text.h"
#include "lang/info_texts.h"
#include "lang/main_texts.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

// A field as its box shows it: cut at the first NUL, then without trailing spaces.
QString shown(std::string_view field) {
    return qtText(shownText(field));
}

// Labels end close to the right of their column, just left of their field.
QFormLayout* fieldForm() {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(4);
    form->setVerticalSpacing(4);
    return form;
}

}  // namespace

RadioInfoWindow::RadioInfoWindow(const AppState& app, QWidget* parent)
    : QDialog(parent),
      radioType_(new QComboBox(this)),
      band_(new QComboBox(this)),
      note_(new QPlainTextEdit(this)),
      dealer_(new QGroupBox(this)),
      close_(new QPushButton(this)),
      help_(new QPushButton(this)) {
    const Lang lang = app.lang();
    setObjectName(QStringLiteral("FrmEMG"));
    setWindowTitle(qtText(info::Caption, lang));
    setModal(true);

    for (int i = 0; i < kBoxes; ++i) {
        if (i == RepairNote) continue;
        lines_[i] = new QLineEdit(this);
        lines_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    }
    note_->setObjectName(QStringLiteral("Text1_4"));
    radioType_->setObjectName(QStringLiteral("Combo1_0"));
    band_->setObjectName(QStringLiteral("Combo1_1"));
    dealer_->setObjectName(QStringLiteral("Frame1"));
    close_->setObjectName(QStringLiteral("CommandClose"));
    help_->setObjectName(QStringLiteral("CommandHelp"));

    // The band list holds the band in force and nothing else.
    band_->addItem(qtText(app.id.BandText));
    band_->setCurrentIndex(0);

    const auto label = [&](const Text& text) { return new QLabel(qtText(text, lang), this); };
    namespace l = info::label;

    // One grid: labels in column 0 standing just left of their fields in column 1, the dealer
    // frame in column 2, the repair note across both field columns below.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    const std::pair<const Text*, QWidget*> identity[] = {
        {&l::RiRadioType, radioType_},          {&l::Band, band_},
        {&l::RiFirmVer, lines_[FirmVer]},       {&l::RiAreaCode, lines_[AreaCode]},
        {&l::RiSerialNo, lines_[SerialNo]},     {&l::RiBatchCode, lines_[BatchCode]},
        {&l::RiUserCode, lines_[UserCode]},     {&l::RiMakeDate, lines_[MakeDate]},
        {&l::RiRepairDate, lines_[RepairDate]},
    };
    int row = 0;
    for (const auto& [text, field] : identity) {
        QLabel* lab = label(*text);
        lab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The label names its field for screen readers.
        lab->setBuddy(field);
        grid->addWidget(lab, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }

    dealer_->setTitle(qtText(info::DealerFrame, lang));
    auto* dealerForm = fieldForm();
    dealerForm->addRow(label(l::RiDealerCode), lines_[DealerCode]);
    dealerForm->addRow(label(l::RiStockDate), lines_[StockDate]);
    dealerForm->addRow(label(l::RiSaleDate), lines_[SaleDate]);
    dealerForm->addRow(label(l::RiSeller), lines_[Seller]);
    dealer_->setLayout(dealerForm);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(12, 0, 0, 0);
    right->addWidget(dealer_);
    right->addStretch(1);
    grid->addLayout(right, 0, 2, row, 1);

    // The repair note: its label, with the second label below it, left of a three-line box.
    auto* noteLabels = new QVBoxLayout;
    noteLabels->setSpacing(0);
    for (const Text* t : {&l::RiRepairNote, &l::RiRepairNoteDescription}) {
        QLabel* lab = label(*t);
        lab->setAlignment(Qt::AlignRight | Qt::AlignTop);
        noteLabels->addWidget(lab);
        if (t == &l::RiRepairNote) lab->setBuddy(note_);
    }
    noteLabels->addStretch(1);
    note_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    note_->setTabChangesFocus(true);
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 12);
    grid->addLayout(noteLabels, row, 0);
    grid->addWidget(note_, row, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Any height to spare goes below the fields, not between them.
    grid->setRowStretch(row + 1, 1);

    close_->setText(qtText(button::Close, lang));
    help_->setText(qtText(button::Help, lang));
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    // Help has no action and is shown switched off, captioned all the same.
    help_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);
    buttons->addWidget(help_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(640);

    // Tab goes as the eye reads: down the identity fields, down the dealer frame beside them,
    // then the note below both and the buttons.
    std::vector<QWidget*> order;
    for (const auto& [text, field] : identity) order.push_back(field);
    for (Box box : {DealerCode, StockDate, SaleDate, Seller}) order.push_back(lines_[box]);
    order.insert(order.end(), {note_, close_, help_});
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    showByData(app.radioInfo);
}

void RadioInfoWindow::showByData(const RadioInfo& info) {
    radioType_->clear();
    radioType_->addItem(shown(info.RiRadioType));
    radioType_->setCurrentIndex(0);
    band_->setCurrentIndex(0);

    const std::pair<Box, const std::string*> fields[] = {
        {AreaCode, &info.RiAreaCode},   {SerialNo, &info.RiSerialNo},
        {MakeDate, &info.RiMakeDate},   {RepairDate, &info.RiRepairDate},
        {FirmVer, &info.RiFirmVer},     {BatchCode, &info.RiBatchCode},
        {UserCode, &info.RiUserCode},   {DealerCode, &info.RiDealerCode},
        {StockDate, &info.RiStockDate}, {SaleDate, &info.RiSaleDate},
        {Seller, &info.RiSeller},
    };
    for (const auto& [box, field] : fields) {
        lines_[box]->setText(shown(*field));
        lines_[box]->setCursorPosition(0);
    }
    note_->setPlainText(shown(info.RiRepairNote));
}

QString RadioInfoWindow::boxText(Box box) const {
    return box == RepairNote ? note_->toPlainText() : lines_[box]->text();
}

}  // namespace hb
