# Shared by scripts/run and scripts/test: packages, locale, configure and build.
# shellcheck shell=bash

TANDOMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TANDOMO_BUILD="$TANDOMO_ROOT/build"

# Runtime and build packages of the player; the test command adds its own.
TANDOMO_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libqt6opengl6-dev
  libmpv-dev libuchardet-dev libgtest-dev libgmock-dev libbenchmark-dev libgl1-mesa-dri libglx-mesa0
  libegl-mesa0 fonts-dejavu-core fonts-liberation ffmpeg xvfb xauth
  qt6-qpa-plugins qt6-translations-l10n libclang-rt-14-dev libxcb1-dev)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the named Debian packages are missing.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures build/ once and builds what changed (the targets named, or
# everything). The one build serves both the player and the tests: our code is
# built with AddressSanitizer and UndefinedBehaviorSanitizer, warnings are
# errors.
build_tandomo() {
  if [ ! -f "$TANDOMO_BUILD/build.ninja" ]; then
    cmake -S "$TANDOMO_ROOT" -B "$TANDOMO_BUILD" -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANDOMO_SANITIZE=ON -DTANDOMO_WERROR=ON >/dev/null
  fi
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$TANDOMO_BUILD" -j"$(nproc)" "${targets[@]}"
}

# The player as a user runs it (scripts/run, the benchmarks): optimised, no
# sanitizers, no tests, in a build folder of its own.
TANDOMO_RELEASE="$TANDOMO_ROOT/build-release"

# Configures build-release/ once and builds what changed (the targets named,
# or everything).
build_release_tandomo() {
  if [ ! -f "$TANDOMO_RELEASE/build.ninja" ]; then
    cmake -S "$TANDOMO_ROOT" -B "$TANDOMO_RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTANDOMO_BUILD_TESTS=OFF >/dev/null
  fi
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$TANDOMO_RELEASE" -j"$(nproc)" "${targets[@]}"
}

# Leak reports of the graphics and font libraries at exit are not ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Starts an X server of its own (Xvfb on a free display number, found with
# -displayfd) with the screen given (WIDTHxHEIGHTxDEPTH) and exports DISPLAY;
# the server's pid is in TANDOMO_XVFB_PID. Servers started side by side race
# for the free numbers: a start that gives no server that answers is ended
# and tried again.
start_private_xvfb() {
  local screen=$1 dir number try
  dir=$(mktemp -d /tmp/tandomo-xvfb-XXXXXX)
  for try in 1 2 3 4 5 6; do
    rm -f "$dir/fd"
    mkfifo "$dir/fd"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/fd" >/dev/null 2>"$dir/log" &
    TANDOMO_XVFB_PID=$!
    number=""
    read -r -t 30 number <"$dir/fd" || true
    if [ -n "$number" ]; then
      for _ in $(seq 300); do
        if xdpyinfo -display ":$number" >/dev/null 2>&1; then
          export DISPLAY=":$number"
          rm -rf "$dir"
          return 0
        fi
        kill -0 "$TANDOMO_XVFB_PID" 2>/dev/null || break
        sleep 0.1
      done
    fi
    echo "Xvfb start $try failed: $(tail -n 1 "$dir/log" 2>/dev/null)" >&2
    kill "$TANDOMO_XVFB_PID" 2>/dev/null || true
    wait "$TANDOMO_XVFB_PID" 2>/dev/null || true
    sleep "0.$((RANDOM % 5 + 1))"
  done
  rm -rf "$dir"
  echo "no X server could be started" >&2
  return 1
}
