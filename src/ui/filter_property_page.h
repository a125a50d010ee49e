#pragma once
// The settings page of one stage of the chain: what the engine reports of it
// (refreshed twice a second while the page is open) and the playback
// settings it lets change, each a list of choices that takes effect at once.
// Opened by the filters window, modal, captioned with the stage's name.

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "core/playback/media_engine.h"
#include "ui/language_follower.h"

namespace tandomo {

class FilterPropertyPage : public QDialog, public LanguageFollower {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 500;
  using KeepSetting = std::function<void(const std::string& name, const std::string& value)>;

  FilterPropertyPage(MediaEngine& engine, int index, const std::string& stageName, QWidget* parent);

  void SetKeepSetting(KeepSetting keep) { keep_ = std::move(keep); }
  // Reads the stage again.
  void Refresh();
  // Chooses the choice with the given value of a setting, as the user does.
  bool Choose(const std::string& setting, const std::string& value);

  // The value shown beside a caption ("" when none), and the list of a setting.
  QString DetailText(const QString& caption) const;
  QComboBox* SettingBox(const std::string& setting) const;
  // The caption beside a setting's list ("" when there is no such setting).
  QString SettingCaption(const std::string& setting) const;
  QGroupBox* propertiesBox() const { return reported_; }
  QGroupBox* settingsBox() const { return settingsBox_; }
  QPushButton* closeButton() const { return close_; }
  QLabel* statusLabel() const { return status_; }

  void ApplyTexts() override;

 private:
  void Build(const StagePage& page);
  void OnChosen(size_t setting, int row);
  void FillChoices(QComboBox* box, const StageSetting& setting);

  MediaEngine& engine_;
  int index_;
  std::string stageName_;
  KeepSetting keep_;
  QGroupBox* reported_ = nullptr;
  QGroupBox* settingsBox_ = nullptr;
  QPushButton* close_ = nullptr;
  bool notRunning_ = false;  // the status line says so
  QFormLayout* details_ = nullptr;
  QFormLayout* settingsForm_ = nullptr;
  QLabel* status_ = nullptr;
  std::vector<StageDetail> shown_;
  std::vector<QLabel*> valueLabels_;
  std::vector<StageSetting> settings_;
  std::vector<QComboBox*> boxes_;
  QTimer refresh_;
};

}  // namespace tandomo
