/*
 * Converts file bytes to screen text and chosen paths to bytes; the UTF-8 test comes first, and
 * plain ASCII passes it too.
 */
#include "ui/text_display.h"

#include <QFile>

#include "core/common/text_codec.h"

namespace tandomo {

QString ToDisplayText(std::string_view bytes) {
  if (IsValidUtf8(bytes))
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return QString::fromStdString(DisplayText(bytes));
}

std::string ToFileBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace tandomo
