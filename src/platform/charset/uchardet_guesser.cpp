/*
 * Runs the whole text through a fresh uchardet detector and returns its verdict, with an empty
 * string for any failure.
 */
#include "platform/charset/uchardet_guesser.h"

#include <uchardet.h>

#include <memory>
#include <type_traits>

namespace tandomo {

std::string GuessCharset(std::string_view text) {
  const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
      uchardet_new(), uchardet_delete);
  if (!detector) return {};
  if (uchardet_handle_data(detector.get(), text.data(), text.size()) != 0) return {};
  // Tells the detector that the input is complete, which it needs before the charset is asked for.
  uchardet_data_end(detector.get());
  const char* name = uchardet_get_charset(detector.get());
  return name ? std::string(name) : std::string();
}

}  // namespace tandomo
