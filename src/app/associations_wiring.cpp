#include "app/associations_wiring.h"

#include "core/associations/associations.h"
#include "core/store/key_value_store.h"
#include "platform/association_files.h"

namespace tandomo {

namespace {

AssociationContext ContextFor(const std::string& exePath) {
  // No separate play verb on this system.
  return AssociationContext{exePath, false};
}

}  // namespace

AssociationBoxes ReadAssociationBoxes(KeyValueStore store, const std::string& exePath,
                                      AssociationBoxes current, Prompter& prompter) {
  Result<AssociationBoxes> boxes = ReadAssociations(store, ContextFor(exePath), current);
  if (!boxes.ok()) {
    prompter.ShowMessage(boxes.error().message);
    return current;
  }
  // The desktop has the last word: a default the user gave another program
  // since shows unticked, and a kind ticked alone stays ticked.
  return ReadDesktopAssociations(store, *boxes, UserDesktopFolders());
}

Status WriteAssociationBoxes(KeyValueStore store, const std::string& exePath,
                             const AssociationBoxes& boxes, Prompter& prompter) {
  if (Status written = WriteAssociations(store, ContextFor(exePath), boxes); !written.ok())
    return written;
  if (Status desktop = ApplyDesktopAssociations(store, exePath, boxes, UserDesktopFolders());
      !desktop.ok())
    prompter.ShowMessage(desktop.message());
  return Status::Ok();
}

}  // namespace tandomo
