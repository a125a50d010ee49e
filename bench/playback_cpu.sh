#!/usr/bin/env bash
# CPU time (user + system, all threads) of playing 30 s of a 720p file: the
# player beside bare mpv playing the same file the same way (software OpenGL
# under the same X server, no sound device), several runs each, medians, and
# the ratio. Goal: the player within 1.15 x mpv.
#   bench/playback_cpu.sh [runs] [seconds]
# TANDOMO_PLAYER names the player to measure (default: a release build in
# build-release); TANDOMO_BENCH_MEDIA the folder for the generated clip
# (default build/bench-media). With TANDOMO_ENGINE_ONLY=1 the player's video
# path alone is measured (gui_playback_cpu_bench: engine, video widget and the
# pictures over the video) in place of the whole program. Starts its own Xvfb
# when DISPLAY is not set.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
runs=${1:-3}
seconds=${2:-30}

if [ -n "${TANDOMO_PLAYER:-}" ]; then
  player=$TANDOMO_PLAYER
  bench_program=$(dirname "$player")/gui_playback_cpu_bench
else
  build_release
  player="$TANDOMO_RELEASE/bin/tandomo"
  bench_program="$TANDOMO_RELEASE/bin/gui_playback_cpu_bench"
fi
media=${TANDOMO_BENCH_MEDIA:-$TANDOMO_BUILD/bench-media}
mkdir -p "$media"
clip="$media/playback-720p.mp4"
# Longer than the measured time, so that neither side reaches the end.
[ -f "$clip" ] || ffmpeg -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i testsrc2=size=1280x720:rate=25:duration=$((seconds + 15)) \
  -f lavfi -i sine=frequency=440:duration=$((seconds + 15)) \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -shortest "$clip"

if [ -z "${DISPLAY:-}" ]; then
  Xvfb :78 -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=:78
  # The first client must not come before the server listens.
  for _ in $(seq 50); do [ -S /tmp/.X11-unix/X78 ] && break; sleep 0.1; done
  sleep 0.5
fi

# A fresh private settings world for every run: the user's files are never
# touched, no resume or update relaunch happens, and the instance marker of an
# ended run cannot send the next one to a player that is gone.
fresh_home() {
  home=$(mktemp -d)
  export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
  mkdir -p "$XDG_CONFIG_HOME/tandomo" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  printf '[\\TandomoFile]\n"TDVersion"="6.175"\n"Timer"="0"\n' > "$XDG_CONFIG_HOME/tandomo/classes-root.reg"
}
export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb

# The measured time, then the command is ended.
cpu_of() { cpu_seconds_of "$((seconds + 1))" "$@"; }

if [ "${TANDOMO_ENGINE_ONLY:-0}" = 1 ]; then
  what="player's video path (engine, widget, pictures)"
  run_player() {
    TANDOMO_BENCH_CLIP="$clip" TANDOMO_BENCH_SECONDS="$seconds" cpu_of "$bench_program"
  }
else
  what="player"
  run_player() { cpu_of "$player" "$clip"; }
fi

player_cpu=()
mpv_cpu=()
for _ in $(seq "$runs"); do
  fresh_home
  player_cpu+=("$(run_player)")
  mpv_cpu+=("$(cpu_of mpv --no-config --vo=gpu --gpu-sw --ao=null --hwdec=no "$clip")")
done
p=$(printf '%s\n' "${player_cpu[@]}" | median)
m=$(printf '%s\n' "${mpv_cpu[@]}" | median)
echo "CPU time of ${seconds} s of 720p playback, median of $runs runs:"
echo "  $what  ${p} s   (runs: ${player_cpu[*]})"
echo "  mpv  ${m} s   (runs: ${mpv_cpu[*]})"
awk -v p="$p" -v m="$m" 'BEGIN { printf "  ratio    %.3f (goal: at most 1.15)\n", p / m }'
