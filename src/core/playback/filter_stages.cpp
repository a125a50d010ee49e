/*
 * Turns a snapshot of stage names into rows for the filters window.
 */
#include "core/playback/filter_stages.h"

namespace tandomo {

bool HasFileExtension(std::string_view name) {
  const size_t point = name.rfind('.');
  return point != std::string_view::npos && name.find('/', point) == std::string_view::npos;
}

std::vector<FilterRow> FilterRowsFor(const std::vector<std::string>& names) {
  std::vector<FilterRow> rows;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (HasFileExtension(name)) continue;
    // Index is the place in names, not the row number: "clip.avi", "decoder" gives one row with
    // Index 1.
    rows.push_back(
        {name == kVideoWindowStageName ? kVideoRenderRowText : name, static_cast<int>(i)});
  }
  return rows;
}

}  // namespace tandomo
