/*
 * Answers the playlist window's geometry questions from a constant table and simple arithmetic,
 * keeping no state.
 */
#include "core/ui_layout/playlist_window_layout.h"

namespace tandomo {
namespace {

// Indexed by the value of ToolBarControl, so rows and enum must stay in the same order.
constexpr std::array<ToolBarSlot, kToolBarControlCount> kSlots = {{
    {2, 2, 22, 20},    // AddFolder
    {24, 2, 22, 20},   // DeleteSelected
    {48, 2, 22, 20},   // LoadList
    {70, 2, 22, 20},   // SaveList
    {93, 2, 22, 20},   // DesktopMode
    {117, 2, 22, 20},  // AddFiles
    {141, 2, 22, 20},  // Previous
    {163, 2, 22, 20},  // Play
    {185, 2, 22, 20},  // Pause
    {207, 2, 22, 20},  // Next
    {231, 2, 22, 20},  // FullScreen
    {257, 2, 21, 20},  // "?"
    {280, 2, 52, 20},  // "Filters"
    {335, 2, 30, 20},  // "CC"
    {370, 4, 45, 17},  // "MCV"
}};

}  // namespace

ToolBarSlot ToolBarSlotOf(ToolBarControl control) { return kSlots[static_cast<size_t>(control)]; }

bool ToolBarControlVisible(ToolBarControl control, int windowWidth) {
  const ToolBarSlot& slot = ToolBarSlotOf(control);
  // At the minimum width of 417 the limit is 402: "CC", ending at 365, shows, while "MCV", ending
  // at 415, needs a width of 430.
  return slot.Left + slot.Width <= windowWidth - 15;
}

int PlaylistScrollBarWidth(int windowWidth) { return windowWidth - 24; }

int PlaylistRowHeight(int sampleTextHeight) { return sampleTextHeight + 2; }

int PopupRowFor(bool pointerInList, int rowUnderPointer, int rowCount) {
  if (!pointerInList) return -1;
  // A negative row means the pointer is below the last row; rowCount is one past the last valid
  // index.
  return rowUnderPointer >= 0 ? rowUnderPointer : rowCount;
}

}  // namespace tandomo
