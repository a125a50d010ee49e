/*
 * Builds the shared open error, passing the path through DisplayText before it is shown.
 */
#include "core/playlist/open_error.h"

#include "core/common/text_codec.h"

namespace tandomo {

Error CannotOpenFileError(const std::string& path) {
  return Error{ErrorCode::CannotOpen, "Cannot open file " + DisplayText(path)};
}

}  // namespace tandomo
