#!/usr/bin/env bash
# Playback under Wayland: CPU time (user + system, all threads) of playing
# SECONDS of 720p and 1080p H.264 under a weston of its own (headless, GL
# compositing), the player on Qt's Wayland platform on both drawing paths
# (software, and OpenGL into its OpenGL widget), beside mpv on the same
# compositor: its OpenGL output (--vo=gpu --gpu-context=wayland --gpu-sw) and
# its shared-memory output (--vo=wlshm). Runs interleaved, medians; ratios to
# mpv's OpenGL output. Compare with software_drawing_cpu.sh for the same
# clips under X11.
#   bench/wayland_playback_cpu.sh [runs] [seconds]
# TANDOMO_PLAYER names the player (default: the release build);
# TANDOMO_BENCH_MEDIA the folder for the generated clips.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
runs=${1:-3}
seconds=${2:-20}
ensure_packages weston qt6-wayland

if [ -n "${TANDOMO_PLAYER:-}" ]; then
  player=$TANDOMO_PLAYER
else
  build_release
  player="$TANDOMO_RELEASE/bin/tandomo"
fi
media=${TANDOMO_BENCH_MEDIA:-$TANDOMO_BUILD/bench-media}
mkdir -p "$media"
length=$((seconds + 15))
make_clip() {  # NAME SIZE
  local clip="$media/$1"
  [ -f "$clip" ] && return 0
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=$2:rate=25:duration=$length" \
    -f lavfi -i "sine=frequency=440:duration=$length" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -shortest "$clip"
}
# The same clips as software_drawing_cpu.sh (kept when they are long enough).
make_clip drawing-720p-h264.mp4 1280x720
make_clip drawing-1080p-h264.mp4 1920x1080

work=$(mktemp -d)
runtime="$work/run"
mkdir -p "$runtime"
chmod 700 "$runtime"
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY='' weston --backend=headless-backend.so --use-gl \
  --width=1920 --height=1080 --socket=wayland-bench --idle-time=0 --no-config \
  --log="$work/weston.log" &
weston=$!
trap 'kill $weston 2>/dev/null || true; wait $weston 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -S "$runtime/wayland-bench" ] && break
  kill -0 "$weston" 2>/dev/null || { echo "weston ended at start: $(cat "$work/weston.log")" >&2; exit 1; }
  sleep 0.1
done
[ -S "$runtime/wayland-bench" ] || { echo "weston's socket did not come" >&2; exit 1; }

fresh_home() {
  local home
  home=$(mktemp -d -p "$work")
  export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
  mkdir -p "$XDG_CONFIG_HOME/tandomo"
  printf '[\\TandomoFile]\n"TDVersion"="6.175"\n"Timer"="0"\n' > "$XDG_CONFIG_HOME/tandomo/classes-root.reg"
}
unset DISPLAY
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-bench QT_QPA_PLATFORM=wayland
export ASAN_OPTIONS=detect_leaks=0 DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

mpv_args=(--no-config --ao=null --hwdec=no)
echo "CPU time of $seconds s of playback under weston, median of $runs runs (interleaved):"
for clip in 720p-h264 1080p-h264; do
  file="$media/drawing-$clip.mp4"
  sw=() gl=() mgpu=() mshm=()
  for _ in $(seq "$runs"); do
    fresh_home
    sw+=("$(TANDOMO_VIDEO_DRAWING=software cpu_seconds_of "$((seconds + 1))" "$player" "$file")")
    fresh_home
    gl+=("$(TANDOMO_VIDEO_DRAWING=opengl cpu_seconds_of "$((seconds + 1))" "$player" "$file")")
    mgpu+=("$(cpu_seconds_of "$((seconds + 1))" mpv "${mpv_args[@]}" --vo=gpu --gpu-context=wayland \
      --gpu-sw "$file")")
    mshm+=("$(cpu_seconds_of "$((seconds + 1))" mpv "${mpv_args[@]}" --vo=wlshm "$file")")
  done
  s=$(printf '%s\n' "${sw[@]}" | median)
  o=$(printf '%s\n' "${gl[@]}" | median)
  g=$(printf '%s\n' "${mgpu[@]}" | median)
  w=$(printf '%s\n' "${mshm[@]}" | median)
  echo "  $clip wayland tandomo software  $s s   (runs: ${sw[*]})"
  echo "  $clip wayland tandomo opengl    $o s   (runs: ${gl[*]})"
  echo "  $clip wayland mpv gpu           $g s   (runs: ${mgpu[*]})"
  echo "  $clip wayland mpv wlshm         $w s   (runs: ${mshm[*]})"
  awk -v s="$s" -v o="$o" -v g="$g" -v w="$w" -v c="$clip" 'BEGIN {
    printf "  %s wayland ratios: software %.3f of mpv gpu (goal: at most 0.5), %.3f of mpv wlshm; opengl %.3f of mpv gpu\n",
      c, s / g, s / w, o / g }'
done
