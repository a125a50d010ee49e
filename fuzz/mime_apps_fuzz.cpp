// The mimeapps.list reader on arbitrary bytes: a list it reads is written back
// as it was (one newline added to a last line without one), and setting or
// removing a default gives a list that reads again with exactly that change.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/associations/desktop_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Result<MimeAppsList> list = MimeAppsList::Parse(text);
  if (!list.ok()) return 0;
  std::string expected(text);
  if (!expected.empty() && expected.back() != '\n') expected += '\n';
  if (list->Text() != expected) std::abort();

  list->SetDefault("video/x-msvideo", "tandomo.desktop;");
  Result<MimeAppsList> again = MimeAppsList::Parse(list->Text());
  if (!again.ok() || again->DefaultFor("video/x-msvideo") != "tandomo.desktop;") std::abort();

  again->RemoveDefault("video/x-msvideo");
  Result<MimeAppsList> removed = MimeAppsList::Parse(again->Text());
  if (!removed.ok() || removed->DefaultFor("video/x-msvideo").has_value()) std::abort();
  return 0;
}
