/*
 * Builds the modal about dialog: an icon, the program title in a larger bold font, the version
 * line and an OK button that accepts the dialog. The language chosen at construction sets the
 * dialog's object name and whether the system-information button exists. showSystemInfo asks the
 * injected finder for a program, starts it detached through the launcher, and otherwise tells the
 * user through the prompter, in the same language.
 */
#include "shell/about_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "data/model.h"
#include "hb/version.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "platform/qt_text.h"

namespace hb {

QString programVersionText() {
    return qtText(kProgramVersion);
}

AboutWindow::AboutWindow(Lang lang, Prompter& prompter, ProcessLauncher& launcher,
                         std::function<std::optional<std::string>()> findSystemInfo,
                         QWidget* parent)
    : QDialog(parent),
      lang_(lang),
      prompter_(prompter),
      launcher_(launcher),
      findSystemInfo_(std::move(findSystemInfo)) {
    // Only the Chinese layout builds sysInfo_; in every other language it stays nullptr, which is
    // what sysInfoButton hands back.
    const bool chinese = lang == Lang::Chinese;
    setObjectName(chinese ? QStringLiteral("frmAbout") : QStringLiteral("FrmAbout2"));
    setModal(true);
    setWindowTitle(qtText(about::WindowTitle, lang));

    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    title_ = new QLabel(qtText(kProgramTitle));
    title_->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    // Scales whatever size the label's font already has, for example 10 pt becomes 14 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title_->setFont(titleFont);
    version_ = new QLabel(qtText(about::VersionPrefix, lang) + programVersionText());
    version_->setObjectName(QStringLiteral("lblVersion"));

    ok_ = new QPushButton(qtText(msg::ButtonOk, lang));
    ok_->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is also what Enter presses.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title_);
    texts->addWidget(version_);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    if (chinese) {
        sysInfo_ = new QPushButton(qtText(about::SysInfoButton, lang));
        sysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
        connect(sysInfo_, &QPushButton::clicked, this, [this] { showSystemInfo(); });
        buttons->addWidget(sysInfo_);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    // The dialog takes its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(340);
}

void AboutWindow::showSystemInfo() {
    // An empty finder is treated like a finder that finds nothing; that case and a failed start
    // both end in the same message.
    const std::optional<std::string> program = findSystemInfo_ ? findSystemInfo_() : std::nullopt;
    if (program && launcher_.startDetached(*program)) return;
    prompter_.tell(about::SysInfoUnavailable.in(lang_));
}

}  // namespace hb
