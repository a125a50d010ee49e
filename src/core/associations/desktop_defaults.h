#pragma once
// The program as default application of the ticked kinds in mimeapps.list.
// Before it takes over a type it keeps the previous default in the class-root
// store (key "\TandomoFile\MimeTmp\<type>", its default value; an empty value
// means the type had no default), as the store keeps "videotmp"; unticking
// gives the previous default back while the program is still the default.

#include "core/associations/association_boxes.h"
#include "core/associations/desktop_files.h"
#include "core/common/result.h"
#include "core/store/key_value_store.h"

namespace tandomo {

// Edits list for boxes; true when it changed. A failing store write ends the
// work and is returned.
Result<bool> ApplyDefaultApplications(MimeAppsList& list, KeyValueStore& store,
                                      const AssociationBoxes& boxes);

}  // namespace tandomo
