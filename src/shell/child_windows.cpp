#include "shell/child_windows.h"

#include <QRegularExpression>

#include "lang/info_texts.h"
#include "lang/main_texts.h"
#include "lang/option_texts.h"
#include "platform/qt_text.h"
#include "shell/main_window.h"

namespace hb {
namespace {

// A menu caption without its access key: "&Channel Information", "信道信息(&C)".
QString withoutAccessKey(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return caption.remove('&');
}

// A child window that only carries its caption, for an editor this build does not have yet.
QWidget* captionOnlyWindow(const QString& caption) {
    auto* widget = new QWidget;
    widget->setWindowTitle(caption);
    widget->resize(480, 320);
    return widget;
}

}  // namespace

void registerEditorWindows(MainWindow& window) {
    window.registerChildWindow(child::kChannelTable, [](MainWindow& main) {
        return captionOnlyWindow(withoutAccessKey(qtText(menu::mnuChannelInfo, main.app().lang())));
    });
    window.registerChildWindow(child::kOptFeatures, [](MainWindow& main) {
        return captionOnlyWindow(qtText(option::Caption, main.app().lang()));
    });
    window.registerChildWindow(child::kLocalInfo, [](MainWindow& main) {
        return captionOnlyWindow(qtText(embmsg::Caption, main.app().lang()));
    });
}

}  // namespace hb
