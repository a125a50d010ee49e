#pragma once
// Stored colour values (red in the low byte, a set top bit for a system
// colour) as Qt colours.

#include <QColor>
#include <cstdint>

namespace tandomo {

QColor ToQColor(int32_t colorValue);
int32_t FromQColor(const QColor& color);

}  // namespace tandomo
