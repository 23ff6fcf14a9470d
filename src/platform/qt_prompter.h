#pragma once
// The desktop program's answers to the core's questions: message boxes and the data-file
// dialogs, captioned in the interface language in force when they are shown.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/prompter.h"
#include "lang/text.h"

class QWidget;

namespace hb {

class QtPrompter : public Prompter {
  public:
    // `lang` is asked at every box, so a box shown after a language change is in the new one.
    explicit QtPrompter(std::function<Lang()> lang, QWidget* parent = nullptr);

    // The window the boxes and dialogs are centred on.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    Answer ask(std::string_view text, Buttons buttons, Icon icon) override;
    // The detail is the box's detailed text (behind its "Show Details..." button); the check
    // box sits below the text.
    Answer askWith(std::string_view text, Buttons buttons, Icon icon,
                   const BoxExtras& extras) override;
    // A box whose default button (the one Enter presses) answers `defaultAnswer`, such as a
    // question that Enter must not let change anything.
    Answer askWithDefault(std::string_view text, Buttons buttons, Icon icon, Answer defaultAnswer);
    // The reason is the box's informative text, below the message.
    void tellWithReason(std::string_view text, std::string_view reason) override;
    std::optional<std::string> chooseOpenPath() override;
    std::optional<std::string> chooseSavePath(std::string_view proposed) override;

    // "Data File (*.dat)" or "数据文件 (*.dat)".
    static QString dataFileFilter(Lang lang);

  private:
    // The default button is the first one unless `defaultAnswer` names another.
    Answer show(std::string_view text, Buttons buttons, Icon icon, std::string_view reason,
                const BoxExtras& extras = BoxExtras(),
                std::optional<Answer> defaultAnswer = std::nullopt);
    QString startFolder() const;
    void remember(const QString& path);

    std::function<Lang()> lang_;
    QWidget* parent_;
    // The folder of the last file chosen, where the next dialog starts.
    QString lastFolder_;
};

}  // namespace hb
