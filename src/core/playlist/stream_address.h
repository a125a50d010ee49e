#pragma once
// Network addresses the engine plays (http, https, rtsp, rtmp and their
// secured forms), told from paths. An address is an entry like a file, but
// nothing on the disk belongs to it: no tag, no name to edit, no companion
// files, no existence check.

#include <string>
#include <string_view>

namespace tandomo {

// True for "scheme://rest" with a scheme the player opens (case-insensitive),
// a non-empty rest, and no blank or control character anywhere. Anything
// else (file://, data:, a relative path that happens to hold "://") is not an
// address and is taken for a path, as before.
bool IsStreamAddress(std::string_view text);

// True for http and https addresses: the ones that can name a page of a
// video site, which only yt-dlp turns into a stream.
bool IsWebAddress(std::string_view text);

// The entry text shown for an address until the engine gives the stream's
// own title: the address itself, cut to the row's field.
std::string AddressDisplayName(std::string_view address);

}  // namespace tandomo
