#pragma once
// The seven check boxes under "Associate with" on the options dialog's second
// page. There is no association state of its own: the boxes are worked out
// from the class-root store when the dialog is shown and written back to it
// when the dialog is hidden.

namespace tandomo {

struct AssociationBoxes {
  bool AviFile = false;       // "AviFile"
  bool MpegFile = false;      // "MpegFile"
  bool MovFile = false;       // "MovFile"
  bool RmFile = false;        // "RmFile"
  bool Directory = false;     // "Directory"
  bool PathUpdate = false;    // "Path Update"
  bool M4uPlaylists = false;  // "m4u playlists"
};

}  // namespace tandomo
