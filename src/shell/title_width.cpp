#include "shell/title_width.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QSpacerItem>
#include <QStyle>

namespace hb {

int titleBarWidth(const QWidget& window) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(window.windowTitle());
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return text + 4 * button;
}

void keepTitleWhole(QWidget& window) {
    QLayout* layout = window.layout();
    if (!layout) {
        window.setMinimumWidth(titleBarWidth(window));
        return;
    }
    // A fixed-size layout sets the window's size from its own size hint, so the width goes in
    // as a strut of the layout rather than as the window's minimum.
    const QMargins margins = layout->contentsMargins();
    const int inner = titleBarWidth(window) - margins.left() - margins.right();
    layout->addItem(new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
}

}  // namespace hb
