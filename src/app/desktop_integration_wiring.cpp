/*
 * Reads and writes the association boxes through the user's key-value store, fetched anew on each
 * call, and brings the desktop in line after a successful store write. The same read and write are
 * offered as a pair of callbacks, and the start-up step runs that pair once, writing back what it
 * has read. Failures reach the user through the prompter.
 */
#include "app/desktop_integration_wiring.h"

#include "core/associations/associations.h"
#include "core/store/key_value_store.h"
#include "platform/desktop_integration.h"

namespace tandomo {

namespace {

AssociationContext ContextFor(const std::string& exePath) {
  // No separate play verb on this system.
  return AssociationContext{exePath, false};
}

}  // namespace

AssociationBoxes ReadAssociationBoxes(const std::string& exePath, AssociationBoxes current,
                                      Prompter& prompter) {
  KeyValueStore store = UserKeyValueStore();
  Result<AssociationBoxes> boxes = ReadAssociations(store, ContextFor(exePath), current);
  if (!boxes.ok()) {
    prompter.ShowMessage(boxes.error().message);
    return current;
  }
  return *boxes;
}

Status WriteAssociationBoxes(const std::string& exePath, const AssociationBoxes& boxes,
                             Prompter& prompter) {
  KeyValueStore store = UserKeyValueStore();
  if (Status written = WriteAssociations(store, ContextFor(exePath), boxes); !written.ok())
    return written;
  // Reached only once the store is written; a failure here is shown but the result stays Ok.
  if (Status desktop = ApplyDesktopAssociations(store, exePath, boxes, UserDesktopFolders());
      !desktop.ok())
    prompter.ShowMessage(desktop.message());
  return Status::Ok();
}

// Each callback owns a copy of exePath but refers to prompter, which must outlive them.
AssociationCallbacks MakeAssociationCallbacks(std::string exePath, Prompter& prompter) {
  AssociationCallbacks callbacks;
  callbacks.Read = [exePath, &prompter](AssociationBoxes current) {
    return ReadAssociationBoxes(exePath, current, prompter);
  };
  callbacks.Write = [exePath, &prompter](const AssociationBoxes& boxes) {
    if (Status written = WriteAssociationBoxes(exePath, boxes, prompter); !written.ok())
      prompter.ShowMessage(written.message());
  };
  return callbacks;
}

void ApplyAssociationsAtStart(const std::string& exePath, Prompter& prompter) {
  const AssociationCallbacks callbacks = MakeAssociationCallbacks(exePath, prompter);
  callbacks.Write(callbacks.Read(AssociationBoxes{}));
}

}  // namespace tandomo
