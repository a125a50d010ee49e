#pragma once
// The options dialog's association steps on this desktop: the boxes read from
// and written to the class-root store, with the desktop entry and the default
// applications made to match after every write.

#include <string>

#include "core/associations/association_boxes.h"
#include "core/common/prompter.h"
#include "core/common/result.h"
#include "core/store/key_value_store.h"

namespace tandomo {

// ReadAssociations: boxes the store does not decide keep their state in
// current. A failing "Path Update" rewrite is shown and current is returned.
AssociationBoxes ReadAssociationBoxes(KeyValueStore store, const std::string& exePath,
                                      AssociationBoxes current, Prompter& prompter);

// WriteAssociations and then the desktop. A failing store write ends the
// steps and is returned (the caller shows it); a desktop file that cannot be
// changed is shown here and is no failure of the steps.
Status WriteAssociationBoxes(KeyValueStore store, const std::string& exePath,
                             const AssociationBoxes& boxes, Prompter& prompter);

}  // namespace tandomo
