/*
 * Refuses a title that holds one of the words in kScannedIds, at any position and in exactly that
 * case.
 */
#include "core/tags/tag_text_check.h"

#include <array>
#include <string_view>

#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

// The words the tag scan stops at.
constexpr std::array<std::string_view, 6> kScannedIds = {"ISFT", "INAM", "IART",
                                                         "ICOP", "ICMT", "JUNK"};

}  // namespace

Status CheckTagTexts(const TAviTag& tag) {
  // The table's order decides which word is named: "JUNK INAM" is reported for INAM.
  for (const std::string_view id : kScannedIds) {
    if (tag.Title.find(id) != std::string::npos)
      return Error{ErrorCode::InvalidValue,
                   Texts().Text(Msg::MsgTagTextHasChunkId) + std::string(id)};
  }
  return Status::Ok();
}

}  // namespace tandomo
