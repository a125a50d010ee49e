/*
 * Keeps two system colours and the wallpaper as text values in the current-user store and converts
 * colours between that text and 32-bit values. Reading falls back to a default colour when the
 * text does not parse. The store is obtained anew through store_ for each access, and changed_
 * tells the listener about changes.
 */
#include "core/modes/system_colours.h"

#include <sstream>

#include "core/store/key_value_store.h"

namespace tandomo {

namespace {

const char* const kColoursKey = "\\Control Panel\\Colors";
const char* const kDesktopKey = "\\Control Panel\\Desktop";

const char* ColourName(int index) {
  return index == kSystemColourDesktop ? "Background" : "Window";
}

}  // namespace

// Red sits in the lowest byte, so 0xF0CAA6 becomes "166 202 240".
std::string ColourText(uint32_t colour) {
  return std::to_string(colour & 0xFF) + " " + std::to_string((colour >> 8) & 0xFF) + " " +
         std::to_string((colour >> 16) & 0xFF);
}

bool ParseColourText(const std::string& text, uint32_t& colour) {
  std::istringstream in(text);
  int parts[3] = {};
  for (int& part : parts) {
    if (!(in >> part) || part < 0 || part > 255) return false;
  }
  // Anything but white space after the third number rejects the text, so "1 2 3 4" fails. On
  // failure colour keeps its old value.
  std::string rest;
  if (in >> rest) return false;
  colour = RgbColour(parts[0], parts[1], parts[2]);
  return true;
}

uint32_t StoreSystemSettings::DefaultColour(int index) {
  return index == kSystemColourDesktop ? RgbColour(58, 110, 165) : RgbColour(255, 255, 255);
}

uint32_t StoreSystemSettings::ReadColour(int index) const {
  uint32_t colour = 0;
  if (ParseColourText(
          store_().ReadString(RegistryRoot::CurrentUser, kColoursKey, ColourName(index)), colour))
    return colour;
  return DefaultColour(index);
}

Status StoreSystemSettings::WriteColour(int index, uint32_t colour) {
  KeyValueStore store = store_();
  Status written = store.WriteString(RegistryRoot::CurrentUser, kColoursKey, ColourName(index),
                                     ColourText(colour));
  // Runs even when the write failed; the caller learns of that from the status.
  if (changed_) changed_();
  return written;
}

std::string StoreSystemSettings::ReadWallpaper() const {
  return store_().ReadString(RegistryRoot::CurrentUser, kDesktopKey, "Wallpaper");
}

Status StoreSystemSettings::WriteWallpaper(const std::string& value) {
  KeyValueStore store = store_();
  // changed_ is not run here; Desktopchange1Click follows its writes with ApplyAndBroadcast.
  return store.WriteString(RegistryRoot::CurrentUser, kDesktopKey, "Wallpaper", value);
}

void StoreSystemSettings::ApplyAndBroadcast() {
  if (changed_) changed_();
}

}  // namespace tandomo
