#pragma once
// The contents of one root of the key-value store and its text form (see
// key_value_store.h for the format). Key components and value names are
// matched without regard to ASCII case; the first spelling is kept.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tandomo {

struct StoredValue {
  std::string name;  // "" is the default value
  std::string data;
};

struct StoredKey {
  std::vector<std::string> parts;  // components below the root
  std::vector<StoredValue> values;
};

// "\A\B", "A\B\" and "\A\\B" all name the components {"A", "B"}.
std::vector<std::string> SplitKeyPath(std::string_view path);
bool SameName(std::string_view a, std::string_view b);

class StoreDocument {
 public:
  // Every key of the document; the keys above a key are always present too.
  const std::vector<StoredKey>& keys() const { return keys_; }

  const StoredKey* Find(const std::vector<std::string>& parts) const;
  // Finds the key or adds it with the keys above it.
  StoredKey& FindOrAdd(const std::vector<std::string>& parts);
  // False when the value was there already with these bytes.
  bool SetValue(const std::vector<std::string>& parts, std::string_view name,
                std::string_view data);
  // Removes the key and every key below it; false when there was none.
  bool Remove(const std::vector<std::string>& parts);

  // The value of the key, or nullptr.
  const StoredValue* FindValue(const std::vector<std::string>& parts, std::string_view name) const;

 private:
  size_t FindOrAddIndex(const std::vector<std::string>& parts);
  void Reindex();

  std::vector<StoredKey> keys_;
  // Case-folded key paths and key:value names to their positions, so that a
  // large file still loads in linear time.
  std::unordered_map<std::string, size_t> keyIndex_;
  std::unordered_map<std::string, size_t> valueIndex_;
};

struct ParsedStore {
  StoreDocument document;
  int firstBadLine = 0;  // 1-based number of the first line that was not understood; 0 none
};

ParsedStore ParseStoreText(std::string_view text);
// heading is written as a comment line at the top.
std::string FormatStoreText(const StoreDocument& document, std::string_view heading);

}  // namespace tandomo
