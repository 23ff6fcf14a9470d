#pragma once
// Windows laid out in fixed pixels were drawn for the usual 9-point desktop font. On a desktop
// with a larger font their texts would be cut, so their geometry grows by how much larger the
// application's font is; at the usual font (or a smaller one) it is exactly as drawn.
#include <QFont>

namespace hb {

// The point size the fixed layouts were drawn for.
inline constexpr double kLayoutFontPoints = 9.0;

// How much taller a line of `font` is than a line of the same family at the layout's point
// size; never below 1.
double fontScaleOf(const QFont& font);

// fontScaleOf the application's font as it is now.
double fontScale();

// A length of a fixed layout, grown by `scale` and rounded; unchanged at scale 1.
int scaledPixels(int pixels, double scale);

}  // namespace hb
