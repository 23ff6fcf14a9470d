/*
 * Builds a modal dialog with a label, a combo box of the offered languages and OK and Cancel
 * buttons, all captioned in the language in force when it opens. The combo starts on that
 * language. OK maps the selected name back to a language, hands it to chooseLanguage, stores it in
 * the settings file and accepts. Cancel only rejects. An event filter keeps Enter in the combo
 * from pressing the default OK button.
 */
#include "shell/language_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "data/language_choice.h"
#include "data/settings_file.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "platform/qt_file_locker.h"
#include "platform/qt_text.h"
#include "platform/title_width.h"

namespace hb {

LanguageDialog::LanguageDialog(LanguageState& language, std::filesystem::path settingsFile,
                               QWidget* parent)
    : QDialog(parent), language_(language), settingsFile_(std::move(settingsFile)) {
    setObjectName(QStringLiteral("FrmSetLanguage"));
    setModal(true);
    // Read once, so that every caption and every language name in the list uses the same language,
    // even after confirm changes the state.
    const Lang shown = language_.current;
    setWindowTitle(qtText(label::LanguageSetup, shown));

    label_ = new QLabel(qtText(label::LanguageMode, shown));
    label_->setObjectName(QStringLiteral("Label1"));
    list_ = new QComboBox;
    list_->setObjectName(QStringLiteral("Combo1"));
    label_->setBuddy(list_);
    // Each entry is a language's name as written in the shown language; confirm later compares
    // against the same kind of text.
    for (const Lang offered : offeredLanguages(language_))
        list_->addItem(qtText(language::name(shown, offered)));
    // The current language is found again by its displayed name. findText gives -1 when it is
    // absent, and the list then starts on its first entry.
    const int current = list_->findText(qtText(language::name(shown, language_.current)));
    list_->setCurrentIndex(current >= 0 ? current : 0);
    // The dialog watches the combo's key presses through eventFilter below.
    list_->installEventFilter(this);

    ok_ = new QPushButton(qtText(msg::ButtonOk, shown));
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(qtText(msg::ButtonCancel, shown));
    cancel_->setObjectName(QStringLiteral("Command2"));
    // OK goes through confirm, which stores the choice before accepting. Cancel rejects at once
    // and changes nothing.
    connect(ok_, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QHBoxLayout;
    form->addWidget(label_);
    form->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    // The form sits in row 0 and the buttons in row 2, with at least 12 pixels of empty row 1
    // between them. SetFixedSize keeps the dialog at its layout's size.
    auto* layout = new QGridLayout(this);
    layout->addLayout(form, 0, 0);
    layout->setRowMinimumHeight(1, 12);
    layout->addLayout(buttons, 2, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepTitleWhole(*this);
    setMinimumWidth(320);
}

bool LanguageDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list moves on to the next control, as Tab does.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true swallows the key, so the default OK button never receives it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LanguageDialog::confirm() {
    const Lang shown = language_.current;
    const QString chosenName = list_->currentText();
    // Any selected name other than the Chinese name maps to English. With English shown and the
    // Chinese entry selected, the text matches its name in English and Chinese is chosen.
    const Lang chosen =
        chosenName == qtText(language::name(shown, Lang::Chinese)) ? Lang::Chinese : Lang::English;
    chooseLanguage(language_, chosen);
    // Stored even when unchanged; a failed write is not reported, the choice holds for this run.
    writeCurrentLanguage(settingsFile_, language_.current, QtFileLocker());
    // Accepting comes after the write, so the settings file already holds the choice when exec
    // returns.
    accept();
}

}  // namespace hb
