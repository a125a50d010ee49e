#pragma once
// The association boxes on the Linux desktop: the player's desktop entry in
// $XDG_DATA_HOME/applications and its defaults in $XDG_CONFIG_HOME/mimeapps.list,
// both written atomically. A mimeapps.list the program does not understand is
// left untouched.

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

// Installs, rewrites or removes the desktop entry and makes mimeapps.list
// match the boxes. The entry is written even when mimeapps.list cannot be
// read; the returned error then says so.
Status ApplyDesktopAssociations(KeyValueStore& store, const std::string& exePath,
                                const AssociationBoxes& boxes, const DesktopFolders& folders);

}  // namespace tandomo
