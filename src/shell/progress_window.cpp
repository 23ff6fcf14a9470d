#include "shell/progress_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/link_texts.h"
#include "platform/qt_text.h"

namespace hb {

namespace {
QString percentString(int percent) {
    return QString::number(percent) + qtText(progress::kPercentSign);
}
}  // namespace

ProgressWindow::ProgressWindow(Lang lang, bool reading, QWidget* parent)
    : QDialog(parent),
      completion_(new QLabel(qtText(progress::Completion, lang), this)),
      percent_(new QLabel(percentString(0), this)),
      bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowTitle(qtText(progress::caption(reading), lang));
    setModal(true);
    // No close box and no help button: only the finish takes the window down.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    completion_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for "100%", so the label to its left does not move while the number grows.
    percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance(percentString(100)));
    percent_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    // Screen readers announce the bar by its label and say its value as the percentage.
    completion_->setBuddy(bar_);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(completion_);
    row->setSpacing(2);
    row->addWidget(percent_);
    row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addLayout(row);
    layout->addWidget(bar_);
    // Room for the longest caption, the one of the port search, in the title bar.
    setMinimumWidth(440);
}

void ProgressWindow::setProgress(int percent) {
    percent = std::clamp(percent, 0, 100);
    bar_->setValue(percent);
    percent_->setText(percentString(percent));
}

void ProgressWindow::setCaption(const std::string& caption) {
    setWindowTitle(qtText(caption));
}

std::string ProgressWindow::caption() const {
    return windowTitle().toStdString();
}

void ProgressWindow::finish() {
    finished_ = true;
    accept();
}

int ProgressWindow::progress() const {
    return bar_->value();
}

QString ProgressWindow::percentText() const {
    return percent_->text();
}

void ProgressWindow::reject() {
    if (finished_) QDialog::reject();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    if (finished_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

}  // namespace hb
