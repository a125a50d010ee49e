#pragma once
// The program as default application of the ticked kinds in mimeapps.list,
// and the folder entry as an added association for folders. Before it takes
// over a type it keeps the previous default in the class-root store (key
// "\TandomoFile\MimeTmp\<type>", its default value; an empty value means the
// type had no default), as the store keeps "videotmp", and beside it (value
// "Written") what it wrote. Where the desktop's default is still that, the
// type is the program's: unticking gives the previous default back. Where it
// is no longer that, the user chose another since: the default is left alone
// and the kind's box reads unticked.

#include "core/associations/association_boxes.h"
#include "core/associations/desktop_entries.h"
#include "core/common/result.h"
#include "core/store/key_value_store.h"

namespace tandomo {

// Edits list for boxes; true when it changed. A failing store write ends the
// work and is returned.
Result<bool> ApplyDefaultApplications(MimeAppsList& list, KeyValueStore& store,
                                      const AssociationBoxes& boxes);

// The boxes as the desktop has them: each video and playlist kind ticked
// while its type's default is what the program wrote, "Directory" while the
// folder entry is an added association for folders. The other boxes stay as
// in boxes.
AssociationBoxes DesktopAssociationBoxes(const MimeAppsList& list, const KeyValueStore& store,
                                         AssociationBoxes boxes);

// Whether the store remembers taking over any type.
bool HasTakenOverTypes(const KeyValueStore& store);

}  // namespace tandomo
