/*
 * Shows a series of writes that a SeriesControl runs, and passes the user's Start, Stop and close
 * on to it. The link side calls seriesStarted, radioAnswered, radioFinished, showProgress and
 * seriesEnded, which fill the table, the bar and the status line. After each of these, showState
 * reads control_.seriesRunning() and stopping_ again to enable the buttons and choices. A close
 * while a radio is being programmed goes through mayClose: it stops the series, sets
 * closeWhenOver_, and seriesEnded closes the window later.
 */
#include "shell/series_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "data/exchange_words.h"
#include "lang/main_texts.h"
#include "lang/series_texts.h"
#include "platform/accessible_names.h"
#include "platform/qt_standard_texts.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

// Table column indices; kColumns, 4, is the column count the table is created with.
enum Column { kNumber, kSerial, kResult, kTime, kColumns };

QString titleText(Lang lang) {
    // The title is the menu item's text with every "..." removed.
    return qtText(series::MenuItem, lang).remove(QStringLiteral("..."));
}

}  // namespace

SeriesWindow::SeriesWindow(SeriesControl& control, Lang lang, const QString& file, bool verify,
                           QWidget* parent)
    : QDialog(parent),
      control_(control),
      lang_(lang),
      fileLabel_(new QLabel(this)),
      file_(new QLineEdit(file, this)),
      verify_(new QCheckBox(this)),
      info_(new QCheckBox(this)),
      logLabel_(new QLabel(this)),
      log_(new QLineEdit(this)),
      chooseLog_(new QPushButton(this)),
      table_(new QTableWidget(0, kColumns, this)),
      bar_(new QProgressBar(this)),
      status_(new QLabel(this)),
      start_(new QPushButton(this)),
      stop_(new QPushButton(this)),
      close_(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmSeries"));
    file_->setObjectName(QStringLiteral("SeriesFile"));
    verify_->setObjectName(QStringLiteral("SeriesVerify"));
    info_->setObjectName(QStringLiteral("SeriesInfo"));
    log_->setObjectName(QStringLiteral("SeriesLog"));
    chooseLog_->setObjectName(QStringLiteral("SeriesChooseLog"));
    table_->setObjectName(QStringLiteral("SeriesRadios"));
    bar_->setObjectName(QStringLiteral("SeriesProgress"));
    status_->setObjectName(QStringLiteral("SeriesStatus"));
    start_->setObjectName(QStringLiteral("SeriesStart"));
    stop_->setObjectName(QStringLiteral("SeriesStop"));
    close_->setObjectName(QStringLiteral("SeriesClose"));

    // The file field only shows the document being written; it cannot be edited here.
    file_->setReadOnly(true);
    fileLabel_->setBuddy(file_);
    logLabel_->setBuddy(log_);
    verify_->setChecked(verify);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    // The result takes the room: a failure's words are long, the other columns are not.
    QHeaderView* header = table_->horizontalHeader();
    for (const int column : {kNumber, kSerial, kTime})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kResult, QHeaderView::Stretch);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    status_->setTextFormat(Qt::PlainText);
    // Enter in the window presses Start.
    start_->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(fileLabel_, 0, 0);
    fields->addWidget(file_, 0, 1, 1, 2);
    fields->addWidget(logLabel_, 1, 0);
    fields->addWidget(log_, 1, 1);
    fields->addWidget(chooseLog_, 1, 2);
    auto* switches = new QHBoxLayout;
    switches->addWidget(verify_);
    switches->addWidget(info_);
    switches->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(stop_);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(switches);
    layout->addWidget(table_, 1);
    layout->addWidget(bar_);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    // Tab goes as the eye reads: the fields, the switches below them, the table, the buttons.
    QWidget* const order[] = {file_, log_, chooseLog_, verify_, info_,
                              table_, start_, stop_, close_};
    // Links each widget to the next, so the 9 widgets make 8 tab links, from the file field
    // through to Close.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(start_, &QPushButton::clicked, this, &SeriesWindow::start);
    connect(stop_, &QPushButton::clicked, this, &SeriesWindow::stop);
    connect(close_, &QPushButton::clicked, this, &SeriesWindow::reject);
    connect(chooseLog_, &QPushButton::clicked, this, &SeriesWindow::chooseLog);

    // The texts come before showState; applyTexts can be called again later to switch the
    // language.
    applyTexts(lang);
    showState();
    resize(620, 440);
}

void SeriesWindow::applyTexts(Lang lang) {
    lang_ = lang;
    setWindowTitle(titleText(lang));
    fileLabel_->setText(qtText(series::window::File, lang));
    verify_->setText(qtText(series::window::Verify, lang));
    info_->setText(qtText(series::window::ReadInformation, lang));
    logLabel_->setText(qtText(series::window::LogFile, lang));
    chooseLog_->setText(qtText(series::window::ChooseLog, lang));
    describeControl(*chooseLog_, series::window::LogFile, lang);
    table_->setHorizontalHeaderLabels({qtText(series::window::ColumnNumber, lang),
                                       qtText(series::window::ColumnSerial, lang),
                                       qtText(series::window::ColumnResult, lang),
                                       qtText(series::window::ColumnTime, lang)});
    // The table is what the window is about: it goes by the window's title.
    nameControl(*table_, titleText(lang));
    nameControl(*bar_, series::window::Progress, lang);
    start_->setText(qtText(series::window::Start, lang));
    stop_->setText(qtText(series::window::Stop, lang));
    close_->setText(qtText(button::Close, lang));
}

// ---- The user ----

void SeriesWindow::start() {
    // A second Start while a series runs does nothing.
    if (control_.seriesRunning()) return;
    // Clears the previous series' rows, bar and status before the new one starts.
    table_->setRowCount(0);
    bar_->setValue(0);
    status_->clear();
    // Cleared so that Stop can be pressed again in the new series.
    stopping_ = false;
    const SeriesChoice choice{verify_->isChecked(), info_->isChecked(),
                              log_->text().trimmed().toStdString()};
    control_.startSeries(choice);
    // The confirmation's box handed the focus back to the main window, which this window
    // blocks: it comes back here, where Stop and Escape work.
    activateWindow();
    // The state is read back from seriesRunning(), not from startSeries' result, so a declined
    // confirmation leaves Start enabled.
    showState();
}

void SeriesWindow::stop() {
    if (!control_.seriesRunning()) return;
    // The notice appears only while a radio is mid-write; with none being programmed, the series
    // ends at once.
    if (control_.radioBeingProgrammed()) status_->setText(qtText(series::window::Stopping, lang_));
    // Set before stopSeries, so any showState that runs from here on keeps Stop disabled.
    stopping_ = true;
    control_.stopSeries();
    showState();
}

void SeriesWindow::chooseLog() {
    useQtStandardTexts(lang_);
    const QString now = log_->text().trimmed();
    QFileDialog dialog(this, qtText(series::window::LogFile, lang_),
                       now.isEmpty() ? QDir::homePath() : now,
                       qtText(series::window::LogFilter, lang_) + QStringLiteral(" (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The log is continued, never replaced: no question about replacing it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an extension gets one, so "radios" becomes "radios.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // On cancel the log field keeps its old text.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        log_->setText(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}

bool SeriesWindow::mayClose() {
    if (!control_.seriesRunning()) return true;
    // The radio being programmed is finished; the window goes when the series is over.
    stop();
    // Stop ended the series at once because no radio was being programmed, so the window may close
    // now.
    if (!control_.seriesRunning()) return true;
    // A radio is still being programmed: seriesEnded will close the window.
    closeWhenOver_ = true;
    return false;
}

void SeriesWindow::reject() {
    // The Close button and Escape take the same path as the close box.
    if (mayClose()) QDialog::reject();
}

void SeriesWindow::closeEvent(QCloseEvent* event) {
    if (mayClose()) {
        QDialog::closeEvent(event);
        return;
    }
    // Ignoring the event keeps the window open until the series is over.
    event->ignore();
}

// ---- The series ----

void SeriesWindow::seriesStarted(const std::string& status) {
    status_->setText(qtText(status));
    showState();
}

void SeriesWindow::setRow(int number, int column, const QString& text) {
    // Radio numbers are 1-based and map to row number - 1; a number below 1 is dropped.
    if (number < 1) return;
    // The table grows to the number: number 3 on an empty table gives 3 rows, and rows 1 and 2
    // stay blank until they are filled.
    if (table_->rowCount() < number) table_->setRowCount(number);
    // Each call replaces the cell's item, so a radio's number written by radioAnswered is written
    // again by radioFinished.
    auto* item = new QTableWidgetItem(text);
    if (column == kNumber) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setItem(number - 1, column, item);
}

void SeriesWindow::radioAnswered(int number) {
    setRow(number, kNumber, QString::number(number));
    // The bar restarts at 0 for each radio that answers.
    bar_->setValue(0);
    table_->scrollToBottom();
    showState();
}

void SeriesWindow::radioFinished(int number, const SeriesLogEntry& entry,
                                 const std::string& status) {
    const std::string word(seriesResultWord(entry.result, lang_));
    // The result is the bare word, or the word and entry.detail filled into ResultWhy when a
    // detail is given.
    const QString result = qtText(entry.detail.empty()
                                      ? word
                                      : fillIn(series::window::ResultWhy, lang_, {word, entry.detail}));
    setRow(number, kNumber, QString::number(number));
    setRow(number, kSerial, qtText(entry.serialNo));
    setRow(number, kResult, result);
    // The whole of a long failure, when the column cuts it.
    table_->item(number - 1, kResult)->setToolTip(result);
    setRow(number, kTime, qtText(seriesTimeText(entry.time)));
    table_->scrollToBottom();
    // "The series stops after..." stays until the series is over.
    if (!status.empty()) status_->setText(qtText(status));
    showState();
}

void SeriesWindow::showProgress(int percent) {
    // Out-of-range values are held at the ends: 130 shows 100, and -5 shows 0.
    bar_->setValue(std::clamp(percent, 0, 100));
}

void SeriesWindow::seriesEnded(const std::string& status) {
    status_->setText(qtText(status));
    bar_->setValue(0);
    showState();
    // A close deferred by mayClose happens here, through the base reject, not this class's reject.
    if (closeWhenOver_) QDialog::reject();
}

void SeriesWindow::showState() {
    const bool running = control_.seriesRunning();
    start_->setEnabled(!running);
    // Stop is enabled only while a series runs and it has not yet been pressed; the choices and
    // Start are locked for the whole run.
    stop_->setEnabled(running && !stopping_);
    verify_->setEnabled(!running);
    info_->setEnabled(!running);
    log_->setEnabled(!running);
    chooseLog_->setEnabled(!running);
}

}  // namespace hb
