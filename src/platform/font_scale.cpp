#include "platform/font_scale.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace hb {

double fontScaleOf(const QFont& font) {
    QFont layoutFont = font;
    layoutFont.setPointSizeF(kLayoutFontPoints);
    // Line heights rather than point sizes: a font given in pixels has no point size, and the
    // height is what rows and headers must hold.
    const double layoutHeight = QFontMetricsF(layoutFont).height();
    if (layoutHeight <= 0) return 1.0;
    return std::max(1.0, QFontMetricsF(font).height() / layoutHeight);
}

double fontScale() {
    return fontScaleOf(QGuiApplication::font());
}

int scaledPixels(int pixels, double scale) {
    if (scale <= 1.0) return pixels;
    return static_cast<int>(std::lround(pixels * scale));
}

}  // namespace hb
