#include "ui/playlist_sort.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

#include "ui/text_display.h"

namespace tandomo {

std::vector<int> SortedRowOrder(const std::vector<PlaylistEntry>& entries) {
  // Folding the case first keeps the order case-insensitive also where the
  // locale's collation is the plain byte order (the C locale).
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<QCollatorSortKey> keys;
  keys.reserve(entries.size());
  for (const PlaylistEntry& entry : entries)
    keys.push_back(collator.sortKey(ToDisplayText(entry.DisplayName).toCaseFolded()));
  std::vector<int> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
    return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
  });
  return order;
}

}  // namespace tandomo
