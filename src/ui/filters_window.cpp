/*
 * Lists the engine's stages and opens a settings page for a chosen row. Fill takes the snapshot
 * that the rows index into, and for a while afterwards a timer compares it with the engine's list
 * and fills again when they differ. An open page holds such refills off, and its end starts the
 * timer anew. Without an attached engine the list stays empty.
 */
#include "ui/filters_window.h"

#include <QVBoxLayout>

#include "core/playback/filter_stages.h"
#include "ui/filter_property_page.h"

namespace tandomo {

namespace {
constexpr int kRowHeight = 13;
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName("TForm3");
  setWindowTitle(QStringLiteral("Filters Loaded"));
  resize(kDesignWidth, kDesignHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  listBox1_ = new QListWidget(this);
  listBox1_->setObjectName("ListBox1");
  listBox1_->setUniformItemSizes(true);
  QPalette palette = listBox1_->palette();
  palette.setColor(QPalette::Base, kMoneyGreen);
  listBox1_->setPalette(palette);
  QFont font = listBox1_->font();
  font.setPixelSize(11);
  listBox1_->setFont(font);
  layout->addWidget(listBox1_);
  connect(listBox1_, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] {
    // Twelve ticks of 250 ms follow the chain for about three seconds. Ticks spent hidden or
    // behind an open page count too.
    if (++settleTicks_ >= kSettleTicks) settle_.stop();
    // A hidden window has given up its snapshot, so the comparison below would see a difference
    // and fill it for nobody.
    if (!isVisible() || openPage_ || engine_ == nullptr) return;
    if (engine_->ListFilters() != filterSnapshot_) Fill();
  });
}

void TForm3::Attach(MediaEngine* engine, KeepSetting keepSetting) {
  engine_ = engine;
  keepSetting_ = std::move(keepSetting);
}

void TForm3::ShowFiltersWindow() {
  FillFiltersWindow();
  show();
  raise();
}

void TForm3::FillFiltersWindow() {
  Fill();
  settleTicks_ = 0;
  settle_.start();
}

void TForm3::Fill() {
  listBox1_->clear();
  filterSnapshot_ = engine_ ? engine_->ListFilters() : std::vector<std::string>{};
  const std::vector<std::string> sources =
      engine_ ? engine_->SourceStageNames() : std::vector<std::string>{};
  for (const FilterRow& row : FilterRowsFor(filterSnapshot_, sources)) {
    auto* item = new QListWidgetItem(QString::fromStdString(row.Text), listBox1_);
    // The stage's place in the snapshot, which differs from the row number once a source stage
    // before it is left out.
    item->setData(Qt::UserRole, row.Index);
    item->setSizeHint(QSize(0, kRowHeight));
  }
}

void TForm3::ListBox1DblClick() {
  const QListWidgetItem* item = listBox1_->currentItem();
  // The current item can be one that is not selected; a double click then opens nothing.
  if (item == nullptr || !item->isSelected()) return;
  ShowFilterPropertyPage(item->data(Qt::UserRole).toInt());
}

void TForm3::ShowFilterPropertyPage(int index) {
  // Also turns away an index that outlived its snapshot, as after the window was hidden.
  if (engine_ == nullptr || index < 0 || index >= static_cast<int>(filterSnapshot_.size())) return;
  if (!engine_->FilterPage(index).ok()) return;  // nothing to show: no page
  auto* page =
      new FilterPropertyPage(*engine_, index, filterSnapshot_[static_cast<size_t>(index)], this);
  page->SetKeepSetting(keepSetting_);
  page->setAttribute(Qt::WA_DeleteOnClose);
  page->setWindowModality(Qt::ApplicationModal);
  // A QPointer, so it turns null when the closed page deletes itself, and the timer may fill
  // again.
  openPage_ = page;
  // Stages that came up while the page was open join the rows afterwards.
  // (The timer as the context: it goes before the window's children do.)
  connect(page, &QObject::destroyed, &settle_, [this] {
    settleTicks_ = 0;
    settle_.start();
  });
  page->show();
}

void TForm3::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // FormHide.
  ReleaseFilterSnapshot();
}

}  // namespace tandomo
