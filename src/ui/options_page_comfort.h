#pragma once
// The "Comfort" page of the options dialog: files resume where they were
// left, hardware decoding (off, or "auto-safe" where the machine has it),
// frame pictures as PNG instead of BMP.

#include <QString>

#include "ui/options_page.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace tandomo {

struct ComfortOptions {
  bool ResumeFiles = true;
  bool HardwareDecoding = false;  // "auto-safe"; off is "no"
  bool FramesAsPng = false;

  bool operator==(const ComfortOptions&) const = default;
};

class OptionsComfortPage : public OptionsPage {
 public:
  explicit OptionsComfortPage(QWidget* parent = nullptr);

  void Fill(const ComfortOptions& options);
  ComfortOptions Read() const;
  void ApplyLanguage(int languageIndex);

  QCheckBox* resumeBox() const { return resume_; }
  QComboBox* hwdecList() const { return hwdec_; }
  QCheckBox* pngBox() const { return png_; }

 private:
  QCheckBox* resume_;
  QLabel* hwdecCaption_;
  QComboBox* hwdec_;
  QCheckBox* png_;
};

}  // namespace tandomo
