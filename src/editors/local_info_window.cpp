#include "editors/local_info_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "data/fixed_text.h"
#include "data/typed_keys.h"
#include "editors/close_window.h"
#include "editors/typed_input_only.h"
#include "lang/edit_texts.h"
#include "lang/info_texts.h"
#include "lang/main_texts.h"
#include "platform/accessible_names.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

FixedText<32>& lineField(RadioData& record, int index) {
    return index == 0 ? record.MsgLine1 : record.MsgLine2;
}

// A stored line as its box shows it: the bytes up to the first NUL, one character per byte,
// trailing spaces included. Latin-1 keeps every byte a file may hold when it is stored back.
QString boxTextOf(const FixedText<32>& field) {
    const std::string_view text = beforeNul(field.view());
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LocalInfoWindow::LocalInfoWindow(AppState& app, EditRecorder& recorder, QWidget* parent)
    : QWidget(parent),
      app_(app),
      recorder_(recorder),
      close_(new QPushButton(this)),
      help_(new QPushButton(this)) {
    const Lang lang = app.lang();
    setObjectName(QStringLiteral("FrmEmbMsg"));
    setWindowTitle(qtText(embmsg::Caption, lang));
    close_->setObjectName(QStringLiteral("CommandClose"));
    help_->setObjectName(QStringLiteral("CommandHelp"));
    close_->setText(qtText(button::Close, lang));
    help_->setText(qtText(button::Help, lang));
    connect(close_, &QPushButton::clicked, this, [this] { closeEditorWindow(this); });
    // Help has no action and is shown switched off, captioned all the same.
    help_->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(kLineLength);
        box->setText(boxTextOf(lineField(app_.doc.CurData, i)));
        box->setCursorPosition(0);
        // Only what is typed reaches the line, so the key filter below sees every character:
        // an input method or a paste would bring characters the radio cannot show.
        acceptTypedInputOnly(box);
        // Room for a full line of capitals, the usual form of these lines.
        box->setMinimumWidth(
            box->fontMetrics().horizontalAdvance(QString(kLineLength, QLatin1Char('N'))) + 16);
        box->installEventFilter(this);
        nameControl(*box, i == 0 ? embmsg::Line1 : embmsg::Line2, lang);
        describeControl(*box, embmsg::LineRule, lang);
        boxes_[i] = box;
        layout->addWidget(box);
    }
    // The buttons were made first; the lines come first in the focus chain all the same.
    setTabOrder(boxes_[0], boxes_[1]);
    setTabOrder(boxes_[1], close_);
    setTabOrder(close_, help_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    layout->addLayout(buttons);
}

bool LocalInfoWindow::eventFilter(QObject* watched, QEvent* event) {
    const int index = watched == boxes_[0] ? 0 : watched == boxes_[1] ? 1 : -1;
    if (index < 0) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            // Only ASCII can be typed.
            const QString typed = key->text();
            return std::any_of(typed.begin(), typed.end(),
                               [](QChar c) { return !isMessageLineKey(c.unicode()); });
        }
        case QEvent::FocusOut:
            store(index);
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void LocalInfoWindow::store(int index) {
    const QByteArray bytes = boxes_[index]->text().toLatin1();
    recordEdit(app_, recorder_,
               {edit::step::EditMessageLine, {StepWord::plain(std::to_string(index + 1))}},
               EditPlace::messageLine(index), [&] {
                   lineField(app_.doc.CurData, index)
                       .setWithNul(std::string_view(bytes.constData(),
                                                    static_cast<std::size_t>(bytes.size())));
               });
    boxes_[index]->setModified(false);
}

void LocalInfoWindow::reload() {
    for (int i = 0; i < 2; ++i) {
        boxes_[i]->setText(boxTextOf(lineField(app_.doc.CurData, i)));
        boxes_[i]->setCursorPosition(0);
        boxes_[i]->setModified(false);
    }
}

void LocalInfoWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window opens ready for typing line 1, as the other editors open on their first field;
    // later showings keep the focus where the user left it.
    if (!shownBefore_) boxes_[0]->setFocus(Qt::OtherFocusReason);
    shownBefore_ = true;
}

void LocalInfoWindow::commitEdits() {
    // What the focus-out would store, and anything typed that was not stored yet.
    for (int i = 0; i < 2; ++i)
        if (boxes_[i]->hasFocus() || boxes_[i]->isModified()) store(i);
}

void LocalInfoWindow::closeEvent(QCloseEvent* event) {
    commitEdits();
    QWidget::closeEvent(event);
}

}  // namespace hb
