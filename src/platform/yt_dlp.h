#pragma once
// Where yt-dlp is installed: the program mpv's page hook runs to turn a page
// of a video site into its stream.

#include <string>

namespace tandomo {

// The full path of the first executable "yt-dlp" in the folders of PATH;
// "" when there is none. Looked up once per process.
const std::string& YtDlpPath();

}  // namespace tandomo
