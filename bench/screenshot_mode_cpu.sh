#!/usr/bin/env bash
# CPU time (user + system, all threads) of 720p25 playback through the
# player's video path with screenshot mode off and on (every frame grabbed by
# the software renderer in its own thread and copied into the frame picture),
# beside bare mpv on the same file. Medians of several runs and the ratios.
# Goal: mode on at most 1.5 x mode off.
#   bench/screenshot_mode_cpu.sh [runs] [seconds]
# TANDOMO_BENCH_PROGRAM names gui_playback_cpu_bench (default: the release
# build's). Starts its own Xvfb when DISPLAY is not set.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
runs=${1:-3}
seconds=${2:-20}
if [ -n "${TANDOMO_BENCH_PROGRAM:-}" ]; then
  program=$TANDOMO_BENCH_PROGRAM
else
  build_release
  program="$TANDOMO_RELEASE/bin/gui_playback_cpu_bench"
fi
media=${TANDOMO_BENCH_MEDIA:-$TANDOMO_BUILD/bench-media}
mkdir -p "$media"
clip="$media/playback-720p-silent.mp4"
[ -f "$clip" ] || ffmpeg -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i testsrc2=size=1280x720:rate=25:duration=$((seconds + 15)) \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p "$clip"

if [ -z "${DISPLAY:-}" ]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ xvfb <&3
  read -r number <&3
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=:$number
fi
export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb

cpu_of() { cpu_seconds_of "$((seconds + 3))" "$@"; }

off=() on=() bare=()
for _ in $(seq "$runs"); do
  off+=("$(TANDOMO_BENCH_GRAB=0 TANDOMO_BENCH_OSD=0 TANDOMO_BENCH_CLIP="$clip" TANDOMO_BENCH_SECONDS="$seconds" cpu_of "$program")")
  on+=("$(TANDOMO_BENCH_GRAB=1 TANDOMO_BENCH_OSD=0 TANDOMO_BENCH_CLIP="$clip" TANDOMO_BENCH_SECONDS="$seconds" cpu_of "$program")")
  bare+=("$(cpu_of mpv --no-config --vo=gpu --gpu-sw --ao=null --length="$seconds" "$clip")")
done
m_off=$(printf '%s\n' "${off[@]}" | median)
m_on=$(printf '%s\n' "${on[@]}" | median)
m_bare=$(printf '%s\n' "${bare[@]}" | median)
echo "CPU seconds over ${seconds} s of 720p25, median of $runs:"
echo "  bare mpv:              $m_bare s"
echo "  screenshot mode off:   $m_off s"
echo "  screenshot mode on:    $m_on s"
awk -v on="$m_on" -v off="$m_off" -v bare="$m_bare" 'BEGIN {
  printf "  on / off = %.2f (goal <= 1.50); off / mpv = %.2f; on / mpv = %.2f\n", on / off, off / bare, on / bare }'
