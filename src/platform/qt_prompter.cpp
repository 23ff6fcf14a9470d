#include "platform/qt_prompter.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <utility>
#include <vector>

#include "data/model.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "platform/qt_standard_texts.h"
#include "platform/qt_text.h"
#include "platform/title_width.h"

namespace hb {
namespace {

// The least width of a box with details, in pixels.
constexpr int kDetailWidth = 460;

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

struct BoxButton {
    QMessageBox::StandardButton standard;
    Answer answer;
    Text caption;
};

std::vector<BoxButton> buttonsOf(Buttons buttons) {
    const BoxButton ok{QMessageBox::Ok, Answer::Ok, msg::ButtonOk};
    const BoxButton cancel{QMessageBox::Cancel, Answer::Cancel, msg::ButtonCancel};
    const BoxButton yes{QMessageBox::Yes, Answer::Yes, button::Yes};
    const BoxButton no{QMessageBox::No, Answer::No, button::No};
    const BoxButton retry{QMessageBox::Retry, Answer::Retry, button::Retry};
    switch (buttons) {
        case Buttons::Ok:
            return {ok};
        case Buttons::OkCancel:
            return {ok, cancel};
        case Buttons::YesNo:
            return {yes, no};
        case Buttons::YesNoCancel:
            return {yes, no, cancel};
        case Buttons::RetryCancel:
            return {retry, cancel};
    }
    return {ok};
}

}  // namespace

QtPrompter::QtPrompter(std::function<Lang()> lang, QWidget* parent)
    : lang_(std::move(lang)), parent_(parent) {}

Answer QtPrompter::ask(std::string_view text, Buttons buttons, Icon icon) {
    return show(text, buttons, icon, {});
}

Answer QtPrompter::askWith(std::string_view text, Buttons buttons, Icon icon,
                           const BoxExtras& extras) {
    return show(text, buttons, icon, {}, extras);
}

Answer QtPrompter::askWithDefault(std::string_view text, Buttons buttons, Icon icon,
                                  Answer defaultAnswer) {
    return show(text, buttons, icon, {}, {}, defaultAnswer);
}

void QtPrompter::tellWithReason(std::string_view text, std::string_view reason) {
    show(text, Buttons::Ok, Icon::None, reason);
}

Answer QtPrompter::show(std::string_view text, Buttons buttons, Icon icon, std::string_view reason,
                        const BoxExtras& extras, std::optional<Answer> defaultAnswer) {
    const Lang lang = lang_();
    QString body = qtText(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QMessageBox box(boxIcon(icon), qtText(kProgramTitle), body, QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    // A path is text, never markup: the reason goes in as markup of its plain text.
    if (!reason.empty()) box.setInformativeText(Qt::convertFromPlainText(qtText(reason)));
    // The button that shows the details carries Qt's own caption, in the language of the
    // standard texts.
    useQtStandardTexts(lang);
    if (!extras.detail.empty()) box.setDetailedText(qtText(extras.detail));
    QCheckBox* check = nullptr;
    if (extras.checked) {
        check = new QCheckBox(qtText(extras.checkLabel), &box);
        check->setChecked(*extras.checked);
        box.setCheckBox(check);
    }
    const std::vector<BoxButton> list = buttonsOf(buttons);
    for (const BoxButton& b : list) {
        QPushButton* pushButton = box.addButton(b.standard);
        pushButton->setText(qtText(b.caption.in(lang)));
    }
    box.setDefaultButton(list.front().standard);
    for (const BoxButton& b : list)
        if (defaultAnswer == b.answer) box.setDefaultButton(b.standard);
    // Widened last: setting the box's texts and check box lays it out anew. The details are
    // sentences and commands, which a box as narrow as its short message would wrap into a
    // column; the title is cut by the window manager when the box is narrower.
    if (QLayout* layout = box.layout(); layout && !extras.detail.empty())
        widenLayout(*layout, kDetailWidth);
    keepTitleWhole(box);
    box.exec();
    if (check) *extras.checked = check->isChecked();

    const auto* clicked = box.clickedButton();
    for (const BoxButton& b : list)
        if (clicked == box.button(b.standard)) return b.answer;
    return refusingAnswer(buttons);
}

QString QtPrompter::dataFileFilter(Lang lang) {
    return qtText(msg::DataFile.in(lang)) + QStringLiteral(" (*.dat)");
}

QString QtPrompter::startFolder() const {
    return lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
}

void QtPrompter::remember(const QString& path) {
    lastFolder_ = QFileInfo(path).absolutePath();
}

std::optional<std::string> QtPrompter::chooseOpenPath() {
    useQtStandardTexts(lang_());
    QFileDialog dialog(parent_, QString(), startFolder(), dataFileFilter(lang_()));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Opening never creates a file: only an existing one can be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    remember(path);
    return path.toStdString();
}

std::optional<std::string> QtPrompter::chooseSavePath(std::string_view proposed) {
    // The proposal is the document's file; a bare name such as "new.dat" goes into the folder
    // the dialogs last used.
    const QFileInfo proposal(qtText(proposed));
    const QString start = proposal.isAbsolute() ? proposal.absoluteFilePath()
                                                : QDir(startFolder()).filePath(proposal.fileName());
    useQtStandardTexts(lang_());
    QFileDialog dialog(parent_, QString(), start, dataFileFilter(lang_()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    remember(path);
    return path.toStdString();
}

}  // namespace hb
