# Shared by the benchmark scripts: a release build of the player without
# sanitizers in build-release (shared with scripts/run), and the packages the
# comparisons need.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/common.sh"

build_release() {
  ensure_packages "${TANDOMO_PACKAGES[@]}" mpv openbox libx11-dev libxext-dev
  build_release_tandomo >/dev/null
}
