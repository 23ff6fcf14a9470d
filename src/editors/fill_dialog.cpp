/*
 * A dialog for filling a range of channels of one group. The user picks a first and last channel,
 * a start frequency, a step, a transmit offset and values for the list columns. Each change to the
 * range or to the three number fields rebuilds the plan from the record with planFill, then
 * redraws the preview table and the problem text, and enables Apply only when the plan is ok.
 * request() packs the current controls into a FillRequest, both for the preview and for whoever
 * reads the dialog.
 */
#include "editors/fill_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/channel_edit.h"
#include "editors/typed_input_only.h"
#include "lang/channel_texts.h"
#include "lang/edit_texts.h"
#include "platform/accessible_names.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

constexpr int kPreviewColumns = 4;
constexpr int kPreviewWidth = 420;
constexpr int kPreviewHeight = 220;

// The entries are the same texts the grid offers for this column, so `index` means the same value
// in the dialog and in the record.
QComboBox* listBox(int col, Lang lang, int index, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const std::string& entry : cellListTexts(col, lang)) box->addItem(qtText(entry));
    box->setCurrentIndex(index);
    return box;
}

// Red that stands out from a light background and from the dark one of a high-contrast palette.
QColor warningColour(const QPalette& palette, QPalette::ColorRole background) {
    // Lightness runs from 0 to 255, and below 128 the background counts as dark. A black
    // high-contrast window (lightness 0) gets the light red (255,128,128); a white one (255) gets
    // the dark red (176,0,0).
    constexpr int kDark = 128;
    return palette.color(background).lightness() < kDark ? QColor(255, 128, 128)
                                                          : QColor(176, 0, 0);
}

// The validator only rejects text that cannot grow into a number. Both patterns also match an
// empty field or a lone ".", so half-typed input is allowed, and planFill judges whether it is
// usable.
QLineEdit* numberBox(const std::string& text, const QString& pattern, QWidget* parent) {
    auto* box = new QLineEdit(qtText(text), parent);
    acceptTypedInputOnly(box);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    return box;
}

}  // namespace

FillDialog::FillDialog(const AppState& app, int group, const FillRequest& proposed, QWidget* parent)
    : QDialog(parent), app_(app), group_(group) {
    setObjectName(QStringLiteral("FrmFillChannels"));
    const Lang lang = app.lang();
    setWindowTitle(
        qtText(edit::fill::Title, lang) + QStringLiteral(" (") +
        qtText(channel::kGroupNames[static_cast<std::size_t>(RadioData::groupIndex(group))]) +
        QLatin1Char(')'));

    first_ = new QSpinBox(this);
    last_ = new QSpinBox(this);
    // Both ends are limited to the grid's channel numbers 1..kChRows. The dialog does not keep
    // first below last.
    for (QSpinBox* box : {first_, last_}) box->setRange(1, kChRows);
    first_->setValue(proposed.first);
    last_->setValue(proposed.last);
    const QString unsignedNumber = QStringLiteral("[0-9]*\\.?[0-9]*");
    // The start frequency is unsigned, while the step and the offset may carry a sign, e.g.
    // "-0.025" to count downward.
    const QString signedNumber = QStringLiteral("[-+]?[0-9]*\\.?[0-9]*");
    start_ = numberBox(proposed.start, unsignedNumber, this);
    step_ = numberBox(proposed.step, signedNumber, this);
    offset_ = numberBox(proposed.txOffset, signedNumber, this);
    decode_ = listBox(ColDecode, lang, proposed.decode, this);
    encode_ = listBox(ColEncode, lang, proposed.encode, this);
    // The six switch columns follow one another from ColBusy, so switches_[i] belongs to column
    // ColBusy + i.
    for (int i = 0; i < 6; ++i)
        switches_[static_cast<std::size_t>(i)] =
            listBox(ColBusy + i, lang, proposed.switches[static_cast<std::size_t>(i)], this);
    scan_ = listBox(ColScan, lang, proposed.scan, this);

    auto* form = new QGridLayout;
    // Each field takes two grid columns: its label at column*2 and the field at column*2+1. As the
    // label's buddy, the field gets the focus from the label's shortcut.
    const auto add = [&](int row, int column, const QString& label, QWidget* field) {
        auto* text = new QLabel(label, this);
        text->setBuddy(field);
        form->addWidget(text, row, column * 2, Qt::AlignRight);
        form->addWidget(field, row, column * 2 + 1);
    };
    add(0, 0, qtText(edit::fill::FirstChannel, lang), first_);
    add(0, 1, qtText(edit::fill::LastChannel, lang), last_);
    add(1, 0, qtText(edit::fill::StartFrequency, lang), start_);
    add(1, 1, qtText(edit::fill::Step, lang), step_);
    add(2, 0, qtText(edit::fill::TxOffset, lang), offset_);
    add(3, 0, qtText(channel::header::Decode, lang), decode_);
    add(3, 1, qtText(channel::header::Encode, lang), encode_);
    // The six switches go two per row on rows 4 to 6. For example, i = 5 goes to row 6, column 1,
    // which is grid columns 2 and 3. This leaves row 7 for Scan.
    for (int i = 0; i < 6; ++i)
        add(4 + i / 2, i % 2,
            qtText(channel::kHeaders[static_cast<std::size_t>(ColBusy + i)], lang),
            switches_[static_cast<std::size_t>(i)]);
    add(7, 0, qtText(channel::header::Scan, lang), scan_);

    preview_ = new QTableWidget(0, kPreviewColumns, this);
    preview_->setHorizontalHeaderLabels(
        {qtText(channel::header::ChNo, lang), qtText(channel::header::RxFre, lang),
         qtText(channel::header::TxFre, lang), qtText(edit::fill::Note, lang)});
    preview_->verticalHeader()->hide();
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    // Reached by Tab, so the keyboard scrolls a long preview and a screen reader reads it.
    preview_->setFocusPolicy(Qt::StrongFocus);
    // With Tab navigation off, Tab leaves the table instead of walking its cells.
    preview_->setTabKeyNavigation(false);
    nameControl(*preview_, edit::fill::Preview, lang);
    preview_->horizontalHeader()->setStretchLastSection(true);
    preview_->setMinimumSize(kPreviewWidth, kPreviewHeight);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    QPalette warning = problem_->palette();
    // The label's text is drawn on the Window role, so the red is chosen against that background.
    warning.setColor(QPalette::WindowText, warningColour(warning, QPalette::Window));
    problem_->setPalette(warning);

    apply_ = new QPushButton(qtText(edit::fill::Apply, lang), this);
    // As the default button, Apply accepts on Enter, but only while it is enabled.
    apply_->setDefault(true);
    auto* cancel = new QPushButton(qtText(edit::fill::Cancel, lang), this);
    connect(apply_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(qtText(edit::fill::Preview, lang), this));
    layout->addWidget(preview_, 1);
    layout->addWidget(problem_);
    layout->addLayout(buttons);

    for (QSpinBox* box : {first_, last_})
        connect(box, &QSpinBox::valueChanged, this, [this] { updatePreview(); });
    for (QLineEdit* box : {start_, step_, offset_})
        connect(box, &QLineEdit::textChanged, this, [this] { updatePreview(); });
    // This first call makes the preview, the problem text and Apply match the proposed values
    // before any edit.
    updatePreview();
}

FillRequest FillDialog::request() const {
    FillRequest r;
    r.first = first_->value();
    r.last = last_->value();
    r.start = start_->text().toStdString();
    r.step = step_->text().toStdString();
    r.txOffset = offset_->text().toStdString();
    r.decode = decode_->currentIndex();
    r.encode = encode_->currentIndex();
    for (std::size_t i = 0; i < switches_.size(); ++i) r.switches[i] = switches_[i]->currentIndex();
    r.scan = scan_->currentIndex();
    return r;
}

void FillDialog::updatePreview() {
    const FillPlan plan = planFill(request(), app_.doc.CurData, group_, app_.id);
    const Lang lang = app_.lang();
    // Table cells paint on the Base role, not on Window, so the red is chosen against Base here.
    const QColor outside = warningColour(preview_->palette(), QPalette::Base);
    // Resizing to the plan's row count drops the rows of a longer earlier plan. setItem then
    // replaces each remaining cell's item.
    preview_->setRowCount(static_cast<int>(plan.rows.size()));
    for (int r = 0; r < static_cast<int>(plan.rows.size()); ++r) {
        const FillRow& row = plan.rows[static_cast<std::size_t>(r)];
        // Said in words as well as in red, for those who cannot tell the colour.
        QStringList notes;
        if (row.replaces) notes << qtText(edit::fill::Replaces, lang);
        if (!row.inBand) notes << qtText(edit::fill::OutsideBand, lang);
        const QString cells[kPreviewColumns] = {QString::number(row.chNo), qtText(row.rx),
                                                qtText(row.tx), notes.join(QStringLiteral("; "))};
        for (int c = 0; c < kPreviewColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            if (!row.inBand) item->setForeground(outside);
            preview_->setItem(r, c, item);
        }
    }
    problem_->setText(qtText(fillProblemText(plan, app_.id, lang)));
    // A plan that is not ok leaves Apply disabled, so the dialog can then only be cancelled.
    apply_->setEnabled(plan.ok());
}

}  // namespace hb
