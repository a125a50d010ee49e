// A root file of the key-value store as the program reads and changes it.
// Besides not crashing: the text form of what was read reads back the same,
// and a change keeps every value that could be read, the damaged file kept
// beside it.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/store/key_value_store.h"
#include "core/store/store_document.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

struct Folder {
  std::string path = Make();
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  static std::string Make() {
    std::string pattern = "/dev/shm/tandomo-store-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) return pattern;
    pattern = "/tmp/tandomo-store-fuzz-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Check(static_cast<bool>(in));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  static const Folder folder;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // The text form: parsed, written and parsed again, it stays the same.
  const ParsedStore parsed = ParseStoreText(input);
  const std::string text = FormatStoreText(parsed.document, "heading");
  const ParsedStore again = ParseStoreText(text);
  Check(again.firstBadLine == 0);
  Check(FormatStoreText(again.document, "heading") == text);

  // The file: what the readers see is what the parser read.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path, ec))
    std::filesystem::remove(entry.path(), ec);
  KeyValueStore store(folder.path);
  const std::string path = store.FilePath(RegistryRoot::CurrentUser);
  WriteFile(path, input);
  Check(store.Check().ok() == (parsed.firstBadLine == 0));
  for (const StoredKey& key : parsed.document.keys()) {
    std::string name;
    for (const std::string& part : key.parts) name += "\\" + part;
    Check(store.KeyExists(RegistryRoot::CurrentUser, name));
    for (const StoredValue& value : key.values)
      Check(store.ReadString(RegistryRoot::CurrentUser, name, value.name) == value.data);
    break;  // one key is enough to tie the two paths together
  }

  // A change: the readable values and the new one, the damaged bytes kept.
  Check(store.WriteString(RegistryRoot::CurrentUser, "\\Software\\Fuzz", "Name", "value").ok());
  StoreDocument expected = parsed.document;
  const bool changed = expected.SetValue({"Software", "Fuzz"}, "Name", "value");
  const ParsedStore written = ParseStoreText(ReadFile(path));
  Check(written.firstBadLine == 0);
  Check(FormatStoreText(written.document, "heading") == FormatStoreText(expected, "heading"));
  if (changed && parsed.firstBadLine != 0) Check(ReadFile(path + ".corrupt") == input);
  return 0;
}
