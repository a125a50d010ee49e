#pragma once
// Draws the subtitle panel and its label over the video picture: the panel
// black over the letterbox bar or see-through over the picture, and the cue
// text centred both ways, word-wrapped, with its shadow, glow outline and
// face. The text is shown as plain text, never as markup. The drawn label is
// kept until its text, style, size or panel changes, so painting every frame
// costs one image blit.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "core/subtitles/subtitle_display.h"

class QPainter;

namespace tandomo {

// "Times New Roman", falling back to the metric-compatible Liberation Serif;
// points are taken at 96 dots per inch whatever the device.
QFont SubtitleFont(const SubtitleStyle& style, int points);

// The cue bytes decoded from the file's encoding, with each CR LF (and a lone
// CR or LF) as a line break.
QString SubtitleString(std::string_view bytes, TextEncoding encoding);

// The label drawn on a transparent ground of size x ratio device pixels:
// the shadow, then the glow around the glyphs, then the glyphs. A null image
// when the text shows nothing.
QImage RenderSubtitleLabel(const SubtitleLabel& label, QSize size, qreal ratio);

class SubtitlePainter {
 public:
  // Paints the panel of the display when it is visible; origin is where the
  // video area (the screen in full screen) starts on the painter's device.
  void Paint(QPainter& painter, const SubtitleDisplay& display, QPoint origin = {});

  // Paints a panel at panelRect with the given label and fill.
  void Paint(QPainter& painter, const QRect& panelRect, const SubtitleLabel& label, PanelFill fill);

 private:
  struct Key {
    std::string text;
    TextEncoding encoding = TextEncoding::Utf8;
    SubtitleStyle style;
    int fontSize = 0;
    QSize size;
    qreal ratio = 0;
    bool operator==(const Key&) const = default;
  };

  Key key_;
  QImage label_;  // null when the label shows nothing
  bool valid_ = false;
};

}  // namespace tandomo
