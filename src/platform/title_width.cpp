#include "platform/title_width.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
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
    widenLayout(*layout, titleBarWidth(window) - margins.left() - margins.right());
}

void widenLayout(QLayout& layout, int width) {
    auto* strut = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // In a grid the strut takes a row of its own across every column, so it widens the grid by
    // no more than it needs.
    if (auto* grid = qobject_cast<QGridLayout*>(&layout))
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout.addItem(strut);
}

}  // namespace hb
