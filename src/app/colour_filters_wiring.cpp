/*
 * Hands the colour control and filters windows the engine they act on, then applies the stored
 * playback settings to that engine as the last step. The lambdas keep raw pointers to the video
 * widget and the filters window, so both must outlive the hooks.
 */
#include "app/colour_filters_wiring.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "core/playback/colour_key.h"
#include "platform/mpv_engine.h"
#include "ui/color_control_window.h"
#include "ui/filters_window.h"
#include "ui/main_window.h"
#include "ui/qt_colours.h"

namespace tandomo {

void ConnectColourAndFilters(const ColourFiltersParts& parts) {
  QWidget* video = &parts.Video;
  // The rectangle is worked out in screen coordinates at each call, so it follows a moved or
  // resized video area.
  parts.ColourControl.Attach(
      &parts.Engine, [video] { return QRect(video->mapToGlobal(QPoint(0, 0)), video->size()); });
  parts.ColourControl.SetColourKey(ToQColor(kVideoColourKey));

  parts.Engine.SetExternalStages(parts.ExternalAudio);
  parts.Filters.Attach(&parts.Engine, [store = parts.Store](const std::string& name,
                                                            const std::string& value) mutable {
    // A store that cannot be written loses the setting for the next run only.
    (void)KeepPlaybackSetting(store, name, value);
  });
  TForm3* filters = &parts.Filters;
  parts.Main.SetFiltersWindowHooks({[filters] { return filters->isVisible(); },
                                    [filters] { filters->ReleaseFilterSnapshot(); },
                                    [filters] { filters->FillFiltersWindow(); }});
  ApplyStoredPlaybackSettings(parts.Store, parts.Engine);
}

}  // namespace tandomo
