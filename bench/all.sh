#!/usr/bin/env bash
# Every benchmark of the project in one go, on the release build (build-release)
# under an Xvfb of its own, then one table: each figure, its anchor or floor
# measured in the same run, the ratio and the goal.
#   bench/all.sh [RESULTS_DIR]
# Runs each Google Benchmark program bench/*_bench.cpp builds (JSON into
# RESULTS_DIR, default build-release/bench-results) and each bench/*.sh script
# (its output into RESULTS_DIR/NAME.txt). A script or program added later is
# run as well: its figures join the table when its output has the usual form
# ("NAME VALUE ms|s|kB" lines, mpv's line the anchor), and its output is kept
# in any case. The long campaigns are not run from here (tens of minutes
# each); start them on their own:
#   bench/*soak*.sh, bench/*fuzz*.sh  (and scripts/fuzz-regression for the short fuzz run)
# TANDOMO_BENCH_PLAYBACK_SECONDS (default 30) and TANDOMO_BENCH_RUNS (default
# 3) shorten the playback CPU comparisons.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
ensure_packages python3
build_release
bin="$TANDOMO_RELEASE/bin"
results=${1:-$TANDOMO_RELEASE/bench-results}
rm -rf "$results"
mkdir -p "$results"
runs=${TANDOMO_BENCH_RUNS:-3}
seconds=${TANDOMO_BENCH_PLAYBACK_SECONDS:-30}

# A private X server on a free display, and private settings and runtime
# folders, so that nothing here meets the user's desktop or files.
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 30 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
export DISPLAY=":$display" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export XDG_RUNTIME_DIR="$home/run" XDG_CACHE_HOME="$home/cache"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export TANDOMO_SUBTITLE_BENCH_DIR="$TANDOMO_RELEASE/bench-subtitles"
export TANDOMO_BENCH_MEDIA="$TANDOMO_RELEASE/bench-media"

long_run() { case "$1" in *soak* | *fuzz* | *campaign*) return 0 ;; esac; return 1; }

# The Google Benchmark programs. The engine's video path alone is measured by
# playback_cpu.sh (it needs a clip and a time).
for source in "$TANDOMO_ROOT"/bench/*_bench.cpp; do
  name=$(basename "$source" .cpp)
  long_run "$name" && continue
  [ "$name" = gui_playback_cpu_bench ] && continue
  if [ ! -x "$bin/$name" ]; then
    echo "$name: not built" > "$results/$name.txt"
    continue
  fi
  echo "== $name" >&2
  extra=()
  # The best of several runs tells most on a busy machine.
  [ "$name" = subtitle_load_bench ] && extra=(--benchmark_repetitions=5)
  "$bin/$name" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
    "${extra[@]}" > "$results/$name.txt" 2>&1 || echo "exit status $?" >> "$results/$name.txt"
done

# The scripts.
for script in "$TANDOMO_ROOT"/bench/*.sh; do
  name=$(basename "$script" .sh)
  case "$name" in all | lib) continue ;; esac
  long_run "$name" && continue
  echo "== $name" >&2
  case "$name" in
    subs_dump_vs_ffmpeg) args=("$bin/tandomo-tool" "$TANDOMO_SUBTITLE_BENCH_DIR") ;;
    playback_cpu | software_drawing_cpu | wayland_playback_cpu) args=("$runs" "$seconds") ;;
    *) args=() ;;
  esac
  bash "$script" "${args[@]}" > "$results/$name.txt" 2>&1 || echo "exit status $?" >> "$results/$name.txt"
  if [ "$name" = playback_cpu ]; then
    echo "== $name (video path only)" >&2
    TANDOMO_ENGINE_ONLY=1 bash "$script" "${args[@]}" > "$results/${name}_engine.txt" 2>&1 ||
      echo "exit status $?" >> "$results/${name}_engine.txt"
  fi
done

python3 "$TANDOMO_ROOT/bench/bench_table.py" "$results"
