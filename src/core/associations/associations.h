#pragma once
// The options page's association boxes against the class-root store: reading
// works the boxes out from the store (and brings the program's commands to the
// executable's present path when "Path Update" is on), writing makes the store
// match the boxes. Before the program takes over an association it keeps the
// previous value beside it ("videotmp", "VideoTmp") so that unticking gives it
// back.

#include <string>

#include "core/associations/association_boxes.h"
#include "core/common/result.h"
#include "core/store/key_value_store.h"

namespace tandomo {

struct AssociationContext {
  std::string ExePath;  // full path of the running executable
  // The system uses a separate play verb (never on Linux; kept for the rule).
  bool SeparatePlayVerb = false;
};

// "\"<exe>\" \"%L\"" and "\"<exe>\" \"%1\"".
std::string OpenCommand(const std::string& exePath);
std::string DirectoryCommand(const std::string& exePath);

// The boxes from the store; boxes the store does not decide keep their state
// in current. A failed rewrite of the "Path Update" rule is returned as the
// error (the boxes are then those of current).
Result<AssociationBoxes> ReadAssociations(KeyValueStore& store, const AssociationContext& context,
                                          AssociationBoxes current);

// Writes the store from the boxes, in the fixed order of the steps; the first
// write that fails ends the writing and is returned.
Status WriteAssociations(KeyValueStore& store, const AssociationContext& context,
                         const AssociationBoxes& boxes);

}  // namespace tandomo
