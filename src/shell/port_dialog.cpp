/*
 * Runs the modal port dialog on a port model shared by all its methods. The constructor loads the
 * model from the lister's adapters and the settings, shows it, and starts a timer whose refresh
 * reads the adapters again every kRefreshMs. The combo box and the model stay in step both ways:
 * showModel copies the model's entries and selection into the list with its signals blocked, and
 * the user's pick goes to model_.select and redraws the details. On accept the model stores the
 * choice in the settings, and the file is written only when it returns true; done stops the timer
 * however the dialog closes.
 */
#include "shell/port_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "data/settings_file.h"
#include "lang/link_texts.h"
#include "lang/messages.h"
#include "platform/qt_file_locker.h"
#include "platform/qt_text.h"
#include "platform/title_width.h"

namespace hb {

PortDialog::PortDialog(Settings& settings, PortLister& ports, Lang lang,
                       std::filesystem::path settingsFile, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      ports_(ports),
      settingsFile_(std::move(settingsFile)),
      lang_(lang),
      label_(new QLabel(qtText(port::ListLabel, lang), this)),
      list_(new QComboBox(this)),
      details_(new QLabel(this)),
      ok_(new QPushButton(qtText(msg::ButtonOk, lang), this)),
      cancel_(new QPushButton(qtText(msg::ButtonCancel, lang), this)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("FrmComSet"));
    setWindowTitle(qtText(port::Caption, lang));
    setModal(true);
    list_->setObjectName(QStringLiteral("Combo1"));
    ok_->setObjectName(QStringLiteral("CommandOK"));
    cancel_->setObjectName(QStringLiteral("CommandCancel"));
    list_->setMinimumWidth(160);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label_->setBuddy(list_);
    details_->setObjectName(QStringLiteral("AdapterDetails"));
    details_->setTextFormat(Qt::PlainText);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ok_->setDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(label_);
    row->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(details_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepTitleWhole(*this);

    connect(buttons, &QDialogButtonBox::accepted, this, &PortDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PortDialog::reject);
    // This handles only the user's picks, because showModel blocks the signal while it fills the
    // list, so the model is never told of a selection it already holds.
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.select(index);
        showDetails();
    });

    // The first fill happens here rather than at the first timeout, so the list is complete when
    // the dialog appears.
    model_.load(ports_.adapters(), settings_);
    showModel();
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &PortDialog::refresh);
    timer_->start();
}

void PortDialog::refresh() {
    model_.refresh(ports_.adapters());
    showModel();
}

void PortDialog::showModel() {
    // Filled by the program, not chosen by the user: the model already holds the selection.
    const QSignalBlocker blocker(list_);
    QStringList entries;
    for (const auto& e : model_.entries()) entries << qtText(e);
    QStringList shown;
    for (int i = 0; i < list_->count(); ++i) shown << list_->itemText(i);
    // Rebuilt only when the ports changed, so an open drop-down stays as the user sees it.
    if (entries != shown) {
        list_->clear();
        list_->addItems(entries);
    }
    // This is set even when the list was not rebuilt, because a refresh may have moved the model's
    // selection.
    list_->setCurrentIndex(model_.selectedIndex());
    showDetails();
}

void PortDialog::showDetails() {
    const auto port = model_.selectedPort();
    QStringList lines;
    // With no selected port the details stay empty. A selected port whose adapter reports nothing
    // gets the NoDetails line, so a chosen port never shows a blank label.
    if (port) {
        for (const PortDetail& d : portDetails(*port))
            lines << qtText(*d.label, lang_) + ' ' + qtText(d.value);
        if (lines.isEmpty()) lines << qtText(port::detail::NoDetails, lang_);
    }
    details_->setText(lines.join('\n'));
}

QString PortDialog::selectedPort() const {
    return qtText(model_.selected());
}

void PortDialog::accept() {
    // The settings file is written only when model_.accept returns true; either way the dialog
    // closes as accepted.
    if (model_.accept(settings_)) writePortChoice(settingsFile_, settings_, QtFileLocker());
    QDialog::accept();
}

void PortDialog::done(int result) {
    // accept, reject and a closed window all pass through done, so stopping here means no refresh
    // reaches the model after the dialog has closed.
    timer_->stop();
    QDialog::done(result);
}

}  // namespace hb
