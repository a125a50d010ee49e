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

# A scratch folder in $work and the processes started for a run in $pids,
# both gone when the script ends.
bench_work() {
  work=$(mktemp -d)
  pids=()
  trap bench_cleanup EXIT
}
bench_cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}

# An X server of SIZE (1600x1200x24 unless told) on a free display; its
# number in $REPLY.
#   start_xvfb NAME [SIZE]
start_xvfb() {
  local fifo="$work/displayfd.$1"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${2:-1600x1200x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  pids+=($!)
  read -r REPLY <"$fifo"
}

# A private settings world in $work, so that the user's own files are never
# touched: this version's store (no update relaunch), no timer, no per-file
# resume (every run starts its file at the beginning), and no session bus
# (none started on the fly either: a failing address).
private_player_home() {
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/tandomo" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  printf '[\\TandomoFile]\n"TDVersion"="6.175"\n"Timer"="0"\n' >"$XDG_CONFIG_HOME/tandomo/classes-root.reg"
  printf '[\\Software\\Tandomo\\Comfort]\n"ResumeFiles"="0"\n' >"$XDG_CONFIG_HOME/tandomo/current-user.reg"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
}
