#pragma once
// The program's key-value store: string values under backslash-separated key
// paths ("\TandomoFile\shell\Open\command") below two roots, the class root and
// the current user. Each root is one readable text file in the program's
// config folder:
//
//   ; comment
//   [\TandomoFile\shell\Open\command]
//   @="default value"
//   "Continue"="1"
//
// Key components and value names are matched without regard to ASCII case and
// keep the case in which they were first written. An empty value name is the
// key's default value ("@"). In quoted texts \\ \" \n \r \t and \xHH stand for
// the backslash, the quote, LF, CR, tab and any byte; control bytes and bytes
// that are not part of valid UTF-8 are written as \xHH. In key headers the
// same bytes and "[", "]", "%" inside a component are written as %HH. Blank
// lines and lines starting with ";" or "#" are ignored.
//
// Reads never create anything. Every change takes an exclusive lock on
// "<file>.lock", reads the file again, applies the change and replaces the file
// atomically, so two running copies never lose each other's writes.

#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"

namespace tandomo {

enum class RegistryRoot { ClassesRoot, CurrentUser };

class KeyValueStore {
 public:
  // The root files live in folder (created on the first write).
  explicit KeyValueStore(std::string folder);

  // The value, or "" when the key or the value does not exist.
  std::string ReadString(RegistryRoot root, std::string_view key, std::string_view name) const;
  // Creates the key (and the keys above it) when needed and writes the value.
  Status WriteString(RegistryRoot root, std::string_view key, std::string_view name,
                     std::string_view value);
  // Removes the key with all its subkeys and values. A key that does not exist
  // is nothing to remove: Ok. The root itself ("" or "\") cannot be removed.
  Status DeleteKey(RegistryRoot root, std::string_view key);
  bool KeyExists(RegistryRoot root, std::string_view key) const;
  // Names of the values of a key in stored order ("" is the default value).
  std::vector<std::string> ValueNames(RegistryRoot root, std::string_view key) const;

  // Ok when both root files are missing or readable; otherwise a Format error
  // naming the damaged file. Reads of a damaged file give what can be parsed;
  // the first change afterwards keeps the damaged file as "<file>.corrupt".
  Status Check() const;

  std::string FilePath(RegistryRoot root) const;
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace tandomo
