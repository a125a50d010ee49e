# Shared by the benchmark scripts: a release build of the player without
# sanitizers in build-release (shared with scripts/run), and the packages the
# comparisons need.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/common.sh"

build_release() {
  ensure_packages "${TANDOMO_PACKAGES[@]}" mpv openbox libx11-dev libxext-dev
  build_release_tandomo >/dev/null
}

# CPU seconds (user + system, all threads) of a command run for at most
# LIMIT seconds, then ended; the time to start it counts on every side alike.
#   cpu_seconds_of LIMIT COMMAND...
cpu_seconds_of() {
  local limit=$1 out
  shift
  out=$(mktemp)
  /usr/bin/time -f "%U %S" -o "$out" timeout -s TERM "$limit" "$@" >/dev/null 2>&1 || true
  awk 'END { printf "%.2f", $1 + $2 }' "$out"
  rm -f "$out"
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
