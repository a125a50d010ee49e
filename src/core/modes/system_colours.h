#pragma once
// The desktop settings desktop mode and desktop change work on: two system
// colours and the wallpaper setting. They are values of the program's own
// current-user store, not of the user's desktop:
//
//   [\Control Panel\Colors]   "Window"="255 255 255"   (index 5)
//                             "Background"="58 110 165" (index 1)
//   [\Control Panel\Desktop]  "Wallpaper"="..."
//
// Colours are 32-bit values with red in bits 0 to 7, green 8 to 15 and blue
// 16 to 23; the store keeps them as "red green blue". The program's windows
// show the window background colour; the desktop colour and the wallpaper
// have no picture of their own here.

#include <cstdint>
#include <functional>
#include <string>

#include "core/common/result.h"

namespace tandomo {

class KeyValueStore;

constexpr int kSystemColourDesktop = 1;
constexpr int kSystemColourWindow = 5;

constexpr uint32_t RgbColour(int red, int green, int blue) {
  return static_cast<uint32_t>(red & 0xFF) | (static_cast<uint32_t>(green & 0xFF) << 8) |
         (static_cast<uint32_t>(blue & 0xFF) << 16);
}

// "r g b" of a colour, and back; nullopt-like false for a text that is not
// three numbers 0..255.
std::string ColourText(uint32_t colour);
bool ParseColourText(const std::string& text, uint32_t& colour);

class SystemSettings {
 public:
  virtual ~SystemSettings() = default;
  virtual uint32_t ReadColour(int index) const = 0;
  virtual Status WriteColour(int index, uint32_t colour) = 0;
  virtual std::string ReadWallpaper() const = 0;
  virtual Status WriteWallpaper(const std::string& value) = 0;
  // The wallpaper setting is applied again and every window told of the change.
  virtual void ApplyAndBroadcast() = 0;
};

// SystemSettings over the current-user root of a key-value store. Colours
// that are absent or unreadable read as the system's defaults (window white,
// desktop 58 110 165). changed runs after every write and on
// ApplyAndBroadcast, so the windows can repaint themselves.
class StoreSystemSettings : public SystemSettings {
 public:
  StoreSystemSettings(std::function<KeyValueStore()> store, std::function<void()> changed)
      : store_(std::move(store)), changed_(std::move(changed)) {}

  uint32_t ReadColour(int index) const override;
  Status WriteColour(int index, uint32_t colour) override;
  std::string ReadWallpaper() const override;
  Status WriteWallpaper(const std::string& value) override;
  void ApplyAndBroadcast() override;

  static uint32_t DefaultColour(int index);

 private:
  std::function<KeyValueStore()> store_;
  std::function<void()> changed_;
};

}  // namespace tandomo
