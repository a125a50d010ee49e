/*
 * Walks the MIME types of the video and playlist kinds and makes the default of each match its
 * box. A ticked type has its old default stored before this program takes over; an unticked one
 * gets it back if this program still holds the type. When a store call fails, the edits already
 * made to the list stay.
 */
#include "core/associations/desktop_defaults.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tandomo {

namespace {

std::string SavedKey(const std::string& type) { return "\\TandomoFile\\MimeTmp\\" + type; }

}  // namespace

Result<bool> ApplyDefaultApplications(MimeAppsList& list, KeyValueStore& store,
                                      const AssociationBoxes& boxes) {
  // These five kinds are all set so that the loop also visits unticked types, whose defaults may
  // have to be given back.
  AssociationBoxes all;
  all.AviFile = all.MpegFile = all.MovFile = all.RmFile = all.M4uPlaylists = true;
  const std::vector<std::string> ticked = DefaultMimeTypes(boxes);
  const std::string ours = std::string(kDesktopEntryId) + ";";
  bool changed = false;
  for (const std::string& type : DefaultMimeTypes(all)) {
    const std::optional<std::string> current = list.DefaultFor(type);
    const bool isOurs = current && IsOurDefault(*current);
    const std::string key = SavedKey(type);
    if (std::find(ticked.begin(), ticked.end(), type) != ticked.end()) {
      // Saving here would replace the kept previous default with this program's own entry.
      if (isOurs) continue;
      if (Status saved =
              store.WriteString(RegistryRoot::ClassesRoot, key, "", current.value_or(""));
          !saved.ok())
        return saved.error();
      list.SetDefault(type, ours);
      changed = true;
      continue;
    }
    if (!isOurs) continue;
    const std::string previous = store.ReadString(RegistryRoot::ClassesRoot, key, "");
    if (previous.empty())
      list.RemoveDefault(type);
    else
      list.SetDefault(type, previous);
    changed = true;
    if (Status removed = store.DeleteKey(RegistryRoot::ClassesRoot, key); !removed.ok())
      return removed.error();
  }
  return changed;
}

}  // namespace tandomo
