#pragma once
// The layout's boxes as Qt's rectangles and back.

#include <QRect>

#include "core/ui_layout/main_window_layout.h"

namespace tandomo {

inline QRect ToQRect(const Box& box) { return QRect(box.Left, box.Top, box.Width, box.Height); }
inline Box ToBox(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace tandomo
