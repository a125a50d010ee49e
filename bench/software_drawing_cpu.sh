#!/usr/bin/env bash
# The video drawn without a GPU: CPU time (user + system, all threads) of
# playing SECONDS of 720p H.264, 1080p H.264 and 1080p HEVC through the
# player's software drawing path, beside mpv's OpenGL output on the same
# software OpenGL (--vo=gpu --gpu-sw) and mpv's x11 output, runs interleaved,
# medians. Then the frames dropped on two cores (taskset -c 0,1) playing the
# 1080p H.264 clip, the player beside mpv's x11 output.
# Goals: the player at most 0.5 x mpv's OpenGL output; on two cores no more
# dropped frames than mpv's x11 output.
#   bench/software_drawing_cpu.sh [runs] [seconds]
# TANDOMO_PLAYER names the player (default: the release build);
# TANDOMO_BENCH_MEDIA the folder for the generated clips. Starts its own Xvfb
# when DISPLAY is not set.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
runs=${1:-3}
seconds=${2:-20}

if [ -n "${TANDOMO_PLAYER:-}" ]; then
  player=$TANDOMO_PLAYER
else
  build_release
  player="$TANDOMO_RELEASE/bin/tandomo"
fi
media=${TANDOMO_BENCH_MEDIA:-$TANDOMO_BUILD/bench-media}
mkdir -p "$media"
length=$((seconds + 15))  # longer than the measured time: no side reaches the end
make_clip() {  # NAME SIZE CODEC [ENCODER OPTIONS...]
  local clip="$media/$1" size=$2 codec=$3
  shift 3
  [ -f "$clip" ] && return 0
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=$size:rate=25:duration=$length" \
    -f lavfi -i "sine=frequency=440:duration=$length" \
    -c:v "$codec" -preset veryfast "$@" -pix_fmt yuv420p -c:a aac -b:a 128k -shortest "$clip"
}
make_clip drawing-720p-h264.mp4 1280x720 libx264
make_clip drawing-1080p-h264.mp4 1920x1080 libx264
make_clip drawing-1080p-hevc.mp4 1920x1080 libx265 -x265-params log-level=error

if [ -z "${DISPLAY:-}" ]; then
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null)
  xvfb=$!
  read -r -t 30 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=":$display"
fi

fresh_home() {
  home=$(mktemp -d)
  export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
  mkdir -p "$XDG_CONFIG_HOME/tandomo" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  printf '[\\TandomoFile]\n"TDVersion"="6.175"\n"Timer"="0"\n' > "$XDG_CONFIG_HOME/tandomo/classes-root.reg"
}
export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb

# mpv's count of dropped frames, printed as it ends.
drops_script=$(mktemp --suffix=.lua)
cat > "$drops_script" <<'LUA'
local last = 0
mp.add_periodic_timer(0.2, function() last = mp.get_property_number("frame-drop-count", last) end)
mp.register_event("shutdown", function() io.stderr:write("frame-drop-count " .. tostring(last) .. "\n") end)
LUA

mpv_args=(--no-config --ao=null --hwdec=no)
echo "CPU time of $seconds s of playback, median of $runs runs (interleaved):"
for clip in 720p-h264 1080p-h264 1080p-hevc; do
  file="$media/drawing-$clip.mp4"
  ours=() gl=() x11=()
  for _ in $(seq "$runs"); do
    fresh_home
    ours+=("$(TANDOMO_VIDEO_DRAWING=software cpu_seconds_of "$((seconds + 1))" "$player" "$file")")
    gl+=("$(cpu_seconds_of "$((seconds + 1))" mpv "${mpv_args[@]}" --vo=gpu --gpu-sw "$file")")
    x11+=("$(cpu_seconds_of "$((seconds + 1))" mpv "${mpv_args[@]}" --vo=x11 "$file")")
  done
  o=$(printf '%s\n' "${ours[@]}" | median)
  g=$(printf '%s\n' "${gl[@]}" | median)
  x=$(printf '%s\n' "${x11[@]}" | median)
  echo "  $clip tandomo software  $o s   (runs: ${ours[*]})"
  echo "  $clip mpv gpu           $g s   (runs: ${gl[*]})"
  echo "  $clip mpv x11           $x s   (runs: ${x11[*]})"
  awk -v o="$o" -v g="$g" -v x="$x" -v c="$clip" \
    'BEGIN { printf "  %s ratios: %.3f of mpv gpu (goal: at most 0.5), %.3f of mpv x11\n", c, o / g, o / x }'
done

# Dropped frames on two cores, 14 s of the 1080p H.264 clip.
dropped_of() {
  # Ended by the timeout (status 124): the count is printed on the way out.
  { timeout -s TERM 15 taskset -c 0,1 "$@" || true; } 2>&1 >/dev/null |
    awk '/^frame-drop-count/ { n = $2 } END { print n + 0 }'
}
file="$media/drawing-1080p-h264.mp4"
ours=() x11=()
for _ in $(seq "$runs"); do
  fresh_home
  ours+=("$(TANDOMO_VIDEO_DRAWING=software TANDOMO_REPORT_DROPPED_FRAMES=1 dropped_of "$player" "$file")")
  x11+=("$(dropped_of mpv "${mpv_args[@]}" --vo=x11 --script="$drops_script" "$file")")
done
echo "Frames dropped in 14 s of 1080p H.264 on two cores, median of $runs runs:"
echo "  dropped tandomo software  $(printf '%s\n' "${ours[@]}" | median)   (runs: ${ours[*]})"
echo "  dropped mpv x11           $(printf '%s\n' "${x11[@]}" | median)   (runs: ${x11[*]})"
rm -f "$drops_script"
