#pragma once
// The filters window "Filters Loaded": the stages of the chain the engine
// runs for the current file, as a snapshot taken at each fill. The stages
// that read the files themselves (named after them) are not listed;
// the video window's own stage shows as "VideoRender". A double click opens
// the settings page of the row's stage.

#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "core/playback/media_engine.h"
#include "ui/filter_property_page.h"

namespace tandomo {

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 239;
  static constexpr int kDesignHeight = 209;
  static constexpr int kSettleMs = 250;
  static constexpr int kSettleTicks = 12;
  // A playback setting changed on a page, to be kept in the settings store.
  using KeepSetting = std::function<void(const std::string& name, const std::string& value)>;

  explicit TForm3(QWidget* parent = nullptr);

  void Attach(MediaEngine* engine, KeepSetting keepSetting);

  // "Filters" and F7: fill, then show.
  void ShowFiltersWindow();
  void FillFiltersWindow();
  void ReleaseFilterSnapshot() { filterSnapshot_.clear(); }
  void ListBox1DblClick();  // a stage double-clicked: its settings page
  // The settings page of stage index of the snapshot, modal, owned by this
  // window; nothing happens for a stage with nothing to show.
  void ShowFilterPropertyPage(int index);

  QListWidget* ListBox1() const { return listBox1_; }
  const std::vector<std::string>& FilterSnapshot() const { return filterSnapshot_; }
  // The page open now (null when none).
  FilterPropertyPage* OpenPage() const { return openPage_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Fill();
  MediaEngine* engine_ = nullptr;
  KeepSetting keepSetting_;
  QListWidget* listBox1_ = nullptr;
  std::vector<std::string> filterSnapshot_;
  QPointer<FilterPropertyPage> openPage_;
  // A chain just built gains its outputs once the first frames are decoded:
  // for a while after a fill the rows follow the stages that come up.
  QTimer settle_;
  int settleTicks_ = 0;
};

}  // namespace tandomo
