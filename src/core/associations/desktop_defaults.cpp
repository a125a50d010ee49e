/*
 * Moves the default application of the video and playlist types between the program and whatever
 * held them before. IsOurs compares a type's current default in the list with the record in the
 * class-root store; ApplyDefaultApplications writes that record before it edits the list and drops
 * it when the box is unticked. DesktopAssociationBoxes reads the same pair back into boxes. The
 * list is only changed in memory here.
 */
#include "core/associations/desktop_defaults.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tandomo {

namespace {

constexpr std::string_view kSavedRoot = "\\TandomoFile\\MimeTmp";
constexpr std::string_view kWrittenValue = "Written";

std::string SavedKey(const std::string& type) { return std::string(kSavedRoot) + "\\" + type; }

std::string OursValue() { return std::string(kDesktopEntryId) + ";"; }

std::vector<std::string> AllDefaultTypes() {
  AssociationBoxes all;
  // Every kind with a default type has to be ticked here, since a type left out would never be
  // given back.
  all.AviFile = all.MpegFile = all.MovFile = all.RmFile = all.M4uPlaylists = true;
  return DefaultMimeTypes(all);
}

// The default of type is still the one the program wrote. A type taken over
// by an earlier version, which kept no "Written", was given the old id.
bool IsOurs(const MimeAppsList& list, const KeyValueStore& store, const std::string& type) {
  const std::optional<std::string> current = list.DefaultFor(type);
  if (!current) return false;
  const std::string key = SavedKey(type);
  if (!store.KeyExists(RegistryRoot::ClassesRoot, key)) return false;
  const std::string written = store.ReadString(RegistryRoot::ClassesRoot, key, kWrittenValue);
  // Only the first id counts here: "tandomo.desktop;other.desktop;" is still the program's,
  // "other.desktop;tandomo.desktop;" is not.
  if (written.empty()) return NamesFirst(*current, kLegacyEntryId);
  return *current == written;
}

}  // namespace

Result<bool> ApplyDefaultApplications(MimeAppsList& list, KeyValueStore& store,
                                      const AssociationBoxes& boxes) {
  const std::vector<std::string> ticked = DefaultMimeTypes(boxes);
  const std::string ours = OursValue();
  bool changed = false;
  // Runs over all types, not just the ticked ones, so that one pass both takes over and gives
  // back.
  for (const std::string& type : AllDefaultTypes()) {
    const std::optional<std::string> current = list.DefaultFor(type);
    const bool isOurs = IsOurs(list, store, type);
    const std::string key = SavedKey(type);
    if (std::find(ticked.begin(), ticked.end(), type) != ticked.end()) {
      if (isOurs && current == ours) continue;
      // A default of an earlier version is brought to the present id; its
      // saved previous default stays.
      if (!isOurs) {
        // Saved only while the default is someone else's; otherwise the program's own value would
        // overwrite the previous default and unticking would restore that.
        if (Status saved =
                store.WriteString(RegistryRoot::ClassesRoot, key, "", current.value_or(""));
            !saved.ok())
          return saved.error();
      }
      // A failed write returns before this type's default is touched, but types handled earlier in
      // the loop stay edited in list.
      if (Status saved = store.WriteString(RegistryRoot::ClassesRoot, key, kWrittenValue, ours);
          !saved.ok())
        return saved.error();
      list.SetDefault(type, ours);
      changed = true;
      continue;
    }
    if (!store.KeyExists(RegistryRoot::ClassesRoot, key)) continue;
    if (isOurs) {
      const std::string previous = store.ReadString(RegistryRoot::ClassesRoot, key, "");
      if (previous.empty())
        list.RemoveDefault(type);
      else
        list.SetDefault(type, previous);
      changed = true;
    }
    // Given back, or the user's own choice since: nothing left to remember.
    if (Status removed = store.DeleteKey(RegistryRoot::ClassesRoot, key); !removed.ok())
      return removed.error();
  }
  const bool folderAdded = list.HasAdded(kFolderType, kFolderEntryId);
  if (boxes.Directory && !folderAdded) {
    list.AddAssociation(kFolderType, kFolderEntryId);
    changed = true;
  } else if (!boxes.Directory && folderAdded) {
    list.RemoveAssociation(kFolderType, kFolderEntryId);
    changed = true;
  }
  return changed;
}

AssociationBoxes DesktopAssociationBoxes(const MimeAppsList& list, const KeyValueStore& store,
                                         AssociationBoxes boxes) {
  // These pairs must match DefaultMimeTypes, because IsOurs finds records only under the types
  // ApplyDefaultApplications used.
  const std::pair<bool*, const char*> kinds[] = {
      {&boxes.AviFile, "video/x-msvideo"},        {&boxes.MpegFile, "video/mpeg"},
      {&boxes.MovFile, "video/quicktime"},        {&boxes.RmFile, "application/vnd.rn-realmedia"},
      {&boxes.M4uPlaylists, "video/vnd.mpegurl"},
  };
  for (const auto& [box, type] : kinds) *box = IsOurs(list, store, type);
  boxes.Directory = list.HasAdded(kFolderType, kFolderEntryId);
  return boxes;
}

bool HasTakenOverTypes(const KeyValueStore& store) {
  const std::vector<std::string> types = AllDefaultTypes();
  return std::any_of(types.begin(), types.end(), [&](const std::string& type) {
    // Looks at the record alone, so a type the user has since given to another program counts
    // until the next apply deletes its key.
    return store.KeyExists(RegistryRoot::ClassesRoot, SavedKey(type));
  });
}

}  // namespace tandomo
