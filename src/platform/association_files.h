#pragma once
// The association boxes on the Linux desktop: the player's own desktop entries
// in $XDG_DATA_HOME/applications and its defaults and folder association in
// $XDG_CONFIG_HOME/mimeapps.list, all written atomically. A mimeapps.list the program does not
// understand is left untouched.

#include <string>

#include "core/associations/association_boxes.h"
#include "core/common/result.h"
#include "core/store/key_value_store.h"

namespace tandomo {

struct DesktopFolders {
  std::string Applications;  // where the desktop entry goes
  std::string MimeAppsList;  // the user's mimeapps.list
};

// From $XDG_DATA_HOME and $XDG_CONFIG_HOME (else ~/.local/share, ~/.config).
DesktopFolders UserDesktopFolders();

// Installs, rewrites or removes the program's own entries and makes
// mimeapps.list match the boxes. A file the program did not write is never
// changed or removed. The entries are written even when mimeapps.list
// cannot be read; the returned error then says so.
Status ApplyDesktopAssociations(KeyValueStore& store, const std::string& exePath,
                                const AssociationBoxes& boxes, const DesktopFolders& folders);

// The boxes as the desktop has them (DesktopAssociationBoxes); boxes as they
// are when mimeapps.list cannot be read.
AssociationBoxes ReadDesktopAssociations(const KeyValueStore& store, AssociationBoxes boxes,
                                         const DesktopFolders& folders);

}  // namespace tandomo
