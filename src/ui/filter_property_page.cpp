/*
 * Shows one stage of the running chain in a dialog and keeps it current by polling. The
 * constructor lays out two forms, fills them through Build and starts a timer that calls Refresh,
 * which updates the value labels in place or rebuilds them. A choice goes from its combo box
 * through OnChosen to the engine, to the keep callback if it was accepted, and is then read back
 * so that the list shows what the engine holds. shown_ and valueLabels_ run in parallel, as do
 * settings_ and boxes_, so each pair must be changed together.
 */
#include "ui/filter_property_page.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/text/ui_text_catalogue.h"

namespace tandomo {

FilterPropertyPage::FilterPropertyPage(MediaEngine& engine, int index, const std::string& stageName,
                                       QWidget* parent)
    : QDialog(parent), engine_(engine), index_(index), stageName_(stageName) {
  setObjectName("FilterPropertyPage");
  setWindowTitle(QString::fromStdString(stageName));
  auto* layout = new QVBoxLayout(this);
  reported_ = new QGroupBox(this);
  details_ = new QFormLayout(reported_);
  details_->setLabelAlignment(Qt::AlignLeft);
  layout->addWidget(reported_);
  settingsBox_ = new QGroupBox(this);
  settingsForm_ = new QFormLayout(settingsBox_);
  layout->addWidget(settingsBox_);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->hide();
  layout->addWidget(status_);
  auto* buttons = new QDialogButtonBox(this);
  close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Runs once the boxes and the button exist, since it writes to all of them; the button was added
  // with an empty caption for this call to fill.
  ApplyTexts();

  Result<StagePage> page = engine_.FilterPage(index_);
  // A stage that cannot be read is shown as an empty page: no rows, and the settings box hidden
  // below.
  Build(page.ok() ? *page : StagePage{});
  settingsBox_->setVisible(!settings_.empty());
  setMinimumWidth(320);

  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &FilterPropertyPage::Refresh);
  refresh_.start();
}

void FilterPropertyPage::ApplyTexts() {
  reported_->setTitle(QString::fromStdString(Texts().Text(Msg::TextProperties)));
  settingsBox_->setTitle(QString::fromStdString(Texts().Text(Msg::TextSettings)));
  close_->setText(QString::fromStdString(Texts().Text(Msg::TextClose)));
  // The status line also carries engine messages from OnChosen, so it is rewritten only while it
  // holds the catalogue's own text.
  if (notRunning_) status_->setText(QString::fromStdString(Texts().Text(Msg::MsgStageNotRunning)));
}

// Detail rows are made anew at each call, but setting rows only while their form is empty. The
// combo boxes therefore outlive a rebuild, and the indices captured by their handlers stay valid.
void FilterPropertyPage::Build(const StagePage& page) {
  while (details_->rowCount() > 0) details_->removeRow(0);
  // removeRow has deleted the labels, so the pointers kept here must go before anything uses them.
  valueLabels_.clear();
  shown_ = page.Details;
  for (const StageDetail& detail : shown_) {
    auto* value = new QLabel(QString::fromStdString(detail.Value));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_->addRow(QString::fromStdString(detail.Caption) + ":", value);
    valueLabels_.push_back(value);
  }
  if (settingsForm_->rowCount() == 0) {
    settings_ = page.Settings;
    for (size_t i = 0; i < settings_.size(); ++i) {
      auto* box = new QComboBox;
      box->setObjectName(QString::fromStdString(settings_[i].Name));
      FillChoices(box, settings_[i]);
      // QComboBox emits activated for the user's choice and not for setCurrentIndex, so refilling
      // the list in code does not come back here as a choice.
      connect(box, &QComboBox::activated, this, [this, i](int row) { OnChosen(i, row); });
      settingsForm_->addRow(QString::fromStdString(settings_[i].Caption) + ":", box);
      boxes_.push_back(box);
    }
  }
}

void FilterPropertyPage::FillChoices(QComboBox* box, const StageSetting& setting) {
  const QSignalBlocker blocker(box);
  box->clear();
  int current = -1;
  for (const StageChoice& choice : setting.Choices) {
    // Before addItem, count() is the index this choice is about to get: with choices a, b, c and b
    // current, it is 1 when b is compared.
    if (choice.Value == setting.Current) current = box->count();
    box->addItem(QString::fromStdString(choice.Caption), QString::fromStdString(choice.Value));
  }
  if (current < 0 && !setting.Current.empty()) {
    // A value set elsewhere that the page does not offer is still shown.
    current = box->count();
    box->addItem(QString::fromStdString(setting.Current), QString::fromStdString(setting.Current));
  }
  // An index of -1 leaves the box without a selection, which happens when the current value is
  // empty and no choice has an empty value.
  box->setCurrentIndex(current);
}

void FilterPropertyPage::Refresh() {
  // The chain may have changed under the page (the next file began).
  const std::vector<std::string> names = engine_.ListFilters();
  // The index alone could point at a different stage of a new chain, so the name must match as
  // well.
  const bool running =
      index_ < static_cast<int>(names.size()) && names[static_cast<size_t>(index_)] == stageName_;
  Result<StagePage> page = running ? engine_.FilterPage(index_) : Error{ErrorCode::NotFound, ""};
  if (!page.ok()) {
    // An empty page removes the detail rows but leaves the setting rows standing, so these are
    // disabled instead.
    Build(StagePage{});
    for (QComboBox* box : boxes_) box->setEnabled(false);
    notRunning_ = true;
    ApplyTexts();
    status_->show();
    return;
  }
  // Labels are reused only if the captions agree in number and order; otherwise new values would
  // stand beside old captions. The test of sameRows in the loop also keeps the index in range when
  // the sizes differ.
  bool sameRows = page->Details.size() == shown_.size();
  for (size_t i = 0; sameRows && i < shown_.size(); ++i)
    sameRows = page->Details[i].Caption == shown_[i].Caption;
  if (sameRows) {
    for (size_t i = 0; i < shown_.size(); ++i) {
      shown_[i].Value = page->Details[i].Value;
      valueLabels_[i]->setText(QString::fromStdString(shown_[i].Value));
    }
  } else {
    Build(*page);
  }
  // Both bounds count: the stage may now report fewer settings than it did when the boxes were
  // made.
  for (size_t i = 0; i < boxes_.size() && i < page->Settings.size(); ++i) {
    if (boxes_[i]->view()->isVisible()) continue;  // the user is choosing
    boxes_[i]->setEnabled(true);
    settings_[i] = page->Settings[i];
    // The caption follows the language as the details do.
    if (auto* label = qobject_cast<QLabel*>(settingsForm_->labelForField(boxes_[i])))
      label->setText(QString::fromStdString(settings_[i].Caption) + ":");
    FillChoices(boxes_[i], settings_[i]);
  }
}

// Applies one choice at once. The status line is taken over whatever the outcome, so a later
// language change does not replace an engine message with the not-running text.
void FilterPropertyPage::OnChosen(size_t setting, int row) {
  if (setting >= boxes_.size()) return;
  const std::string name = settings_[setting].Name;
  const std::string value = boxes_[setting]->itemData(row).toString().toStdString();
  const Status changed = engine_.SetPlaybackSetting(name, value);
  notRunning_ = false;
  if (changed.ok()) {
    status_->hide();
    if (keep_) keep_(name, value);
  } else {
    status_->setText(QString::fromStdString(changed.message()));
    status_->show();
  }
  // Read back after a refusal too, so the list returns to the value in force.
  settings_[setting].Current = engine_.GetPlaybackSetting(name);
  FillChoices(boxes_[setting], settings_[setting]);
}

bool FilterPropertyPage::Choose(const std::string& setting, const std::string& value) {
  for (size_t i = 0; i < boxes_.size(); ++i) {
    if (settings_[i].Name != setting) continue;
    const int row = boxes_[i]->findData(QString::fromStdString(value));
    if (row < 0) return false;
    // This does not emit activated, so OnChosen is called directly to do what a choice by hand
    // does.
    boxes_[i]->setCurrentIndex(row);
    OnChosen(i, row);
    return true;
  }
  return false;
}

QString FilterPropertyPage::DetailText(const QString& caption) const {
  // Captions are compared without the colon that Build adds to the row's label.
  for (size_t i = 0; i < shown_.size(); ++i)
    if (QString::fromStdString(shown_[i].Caption) == caption) return valueLabels_[i]->text();
  return {};
}

QComboBox* FilterPropertyPage::SettingBox(const std::string& setting) const {
  for (size_t i = 0; i < boxes_.size(); ++i)
    if (settings_[i].Name == setting) return boxes_[i];
  return nullptr;
}

QString FilterPropertyPage::SettingCaption(const std::string& setting) const {
  QComboBox* box = SettingBox(setting);
  // The text returned is that of the label itself, colon included.
  const auto* label = box ? qobject_cast<QLabel*>(settingsForm_->labelForField(box)) : nullptr;
  return label ? label->text() : QString();
}

}  // namespace tandomo
