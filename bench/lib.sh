# Shared by the benchmark scripts: a release build of the player without
# sanitizers in build/release, and the packages the comparisons need.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/common.sh"

TANDOMO_RELEASE="${TANDOMO_RELEASE:-$TANDOMO_BUILD/release}"

build_release() {
  ensure_packages "${TANDOMO_PACKAGES[@]}" mpv openbox libx11-dev libxext-dev
  if [ ! -f "$TANDOMO_RELEASE/build.ninja" ]; then
    cmake -S "$TANDOMO_ROOT" -B "$TANDOMO_RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTANDOMO_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$TANDOMO_RELEASE" -j"$(nproc)" >/dev/null
}
