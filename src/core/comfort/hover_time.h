#pragma once
// The time under the pointer on the position bar: the bar's groove runs from
// margin to width - margin (the handle's half width at either end), its
// value from 0 to the maximum in position-bar units (100 ms).

#include <cstdint>
#include <string>

namespace tandomo {

// The position-bar value at x; x outside the groove gives the nearer end.
// 0 when the bar has no length.
int HoverPosition(int x, int width, int margin, int maximum);

// "h:mm:ss" (no hours below one hour: "m:ss") of a position in
// position-bar units, as the hover label shows it.
std::string HoverTimeText(int position);

}  // namespace tandomo
