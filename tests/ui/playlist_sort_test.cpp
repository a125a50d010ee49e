// The order of the Sort command on names that trip collation up: case,
// Cyrillic with and without diaeresis, digits, equal names (which keep their
// order), in the C locale and in a real one.

#include "ui/playlist_sort.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCollator>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/text_display.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

// Row texts; the file path tells equal texts apart.
const std::vector<std::string> kNames = {
    "beta",  "Alpha",   "alpha",  "ALPHA",  "Ёлка", "ёж",   "яблоко",
    "Арбуз", "clip 10", "clip 9", "Clip 2", "beta", "Zeta", "10 Years",
};

std::vector<PlaylistEntry> Entries() {
  std::vector<PlaylistEntry> entries;
  for (size_t i = 0; i < kNames.size(); ++i) {
    PlaylistEntry e;
    e.FilePath = "/m/" + std::to_string(i) + ".avi";
    e.DisplayName = kNames[i];
    entries.push_back(e);
  }
  return entries;
}

// The rule as it was: a collator call per comparison.
std::vector<int> OrderByComparisons(const std::vector<PlaylistEntry>& entries) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<int> order;
  for (size_t i = 0; i < entries.size(); ++i) order.push_back(static_cast<int>(i));
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return collator.compare(
               ToDisplayText(entries[static_cast<size_t>(a)].DisplayName).toCaseFolded(),
               ToDisplayText(entries[static_cast<size_t>(b)].DisplayName).toCaseFolded()) < 0;
  });
  return order;
}

class DefaultLocale {
 public:
  explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocale() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

TEST(PlaylistSort, TrickyNamesInTwoLocales) {
  test::WindowTestApp();
  struct Case {
    QLocale locale;
    std::vector<int> expected;  // indices into kNames
  };
  const Case cases[] = {
      // Code point order of the folded texts: digits, Latin, then Cyrillic
      // by code point (а < я < ё).
      {QLocale::c(), {13, 1, 2, 3, 0, 11, 8, 10, 9, 12, 7, 6, 5, 4}},
      // The locale's alphabet: ё beside е, before я.
      {QLocale(QLocale::English, QLocale::UnitedStates),
       {13, 1, 2, 3, 0, 11, 8, 10, 9, 12, 7, 5, 4, 6}},
  };
  const std::vector<PlaylistEntry> entries = Entries();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    DefaultLocale locale(c.locale);
    const std::vector<int> order = SortedRowOrder(entries);
    EXPECT_EQ(order, c.expected);
    EXPECT_EQ(order, OrderByComparisons(entries));
  }
}

}  // namespace
}  // namespace tandomo
