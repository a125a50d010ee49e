/*
 * Turns a snapshot's stage names into display rows, dropping those that exactly match a source
 * name.
 */
#include "core/playback/filter_stages.h"

#include <algorithm>

namespace tandomo {

std::vector<FilterRow> FilterRowsFor(const std::vector<std::string>& names,
                                     const std::vector<std::string>& sourceNames) {
  std::vector<FilterRow> rows;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (std::find(sourceNames.begin(), sourceNames.end(), name) != sourceNames.end()) continue;
    // The index counts skipped names too: with the first of three left out, the rows carry 1 and
    // 2.
    rows.push_back(
        {name == kVideoWindowStageName ? kVideoRenderRowText : name, static_cast<int>(i)});
  }
  return rows;
}

}  // namespace tandomo
