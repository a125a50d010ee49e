#pragma once
// Bytes from files (names, paths, tags) as text for the screen: UTF-8 when
// they are, else code page 1251. Always shown as plain text.

#include <QString>
#include <string>
#include <string_view>

namespace tandomo {

QString ToDisplayText(std::string_view bytes);
// A path chosen in a dialog as the bytes the file system uses.
std::string ToFileBytes(const QString& path);

}  // namespace tandomo
