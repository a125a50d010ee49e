#!/usr/bin/env bash
# A Right press to the new picture on the screen, as a user sees it, beside
# mpv's own Right (a 5 s seek to a key frame, its default) and mpv made to
# seek exactly. Each player plays a clip whose first 4 s are one colour and
# the rest another (with a moving test picture in a corner, so that decoding
# costs what a film's does); 0.6 s after the first colour shows, Right is
# sent (xdotool) and the screen is polled every 5 ms until the second colour
# covers a patch of it (bench/screen_colour_poll.cpp, the same poll for every
# player). Runs under openbox on a private X server, the players interleaved
# run by run; prints the minimum, median and maximum of each and the ratios
# to mpv's default.
#   bench/seek_to_picture.sh [runs]
# Builds a release player in build-release (shared with scripts/run).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$TANDOMO_ROOT
runs=${1:-11}
build_release
ensure_packages xdotool
player="$TANDOMO_RELEASE/bin/tandomo"
poll="$TANDOMO_RELEASE/bin/screen_colour_poll"
[ -x "$poll" ] || { echo "screen_colour_poll was not built (libx11-dev, libxext-dev)" >&2; exit 1; }
first=1E50C8
second=C81EA0
media="$root/build/bench-media"
mkdir -p "$media"
clip="$media/seek-two-colours.mp4"
[ -f "$clip" ] || ffmpeg -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x$first:size=1280x720:rate=25:duration=4" \
  -f lavfi -i "color=c=0x$second:size=1280x720:rate=25:duration=56" \
  -f lavfi -i "testsrc2=size=480x270:rate=25:duration=60" \
  -f lavfi -i "sine=frequency=440:duration=60" \
  -filter_complex "[0][1]concat=n=2:v=1:a=0[bg];[bg][2]overlay=x=0:y=0:shortest=1[v]" \
  -map "[v]" -map 3 -c:v libx264 -preset medium -pix_fmt yuv420p -c:a aac -shortest "$clip"

bench_work
start_xvfb seeks
export DISPLAY=:$REPLY
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

private_player_home

names=("mpv default" tandomo "mpv exact")
commands=("mpv --no-config --vo=gpu --gpu-sw --ao=null $clip" "$player $clip"
  "mpv --no-config --vo=gpu --gpu-sw --ao=null --hr-seek=yes $clip")

stats() {  # min median max of the numbers on stdin
  sort -n | awk '{a[NR]=$1} END {
    if (NR == 0) { print "- - -"; exit }
    m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2
    print a[1], m, a[NR] }'
}

# One press: ms from the key to the second colour, or what went wrong.
press() {  # command...
  local pid t
  "$@" >/dev/null 2>&1 &
  pid=$!
  t=$("$poll" "$first" 10000 --keep -- true || true)
  if [[ "$t" =~ ^[0-9]+$ ]]; then
    sleep 0.6
    t=$("$poll" "$second" 3000 --keep -- xdotool key Right || true)
  else
    t="no first picture ($t)"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$t"
}

declare -A times=() failed=()
for n in "${names[@]}"; do times[$n]=""; failed[$n]=""; done
for i in "${!names[@]}"; do press ${commands[$i]} >/dev/null; done  # the disk cache, the fonts
for _ in $(seq "$runs"); do
  for i in "${!names[@]}"; do
    t=$(press ${commands[$i]})
    if [[ "$t" =~ ^[0-9]+$ ]]; then times[${names[$i]}]+="$t "; else failed[${names[$i]}]+="$t;"; fi
  done
done

echo "Right to the new picture, openbox ($runs runs each; median ms, then min and max):"
read -r _ anchor _ < <(printf '%s\n' ${times["mpv default"]} | stats)
for n in "${names[@]}"; do
  read -r lo med hi < <(printf '%s\n' ${times[$n]} | stats)
  ratio=$(awk -v a="$med" -v b="$anchor" 'BEGIN { if (b > 0 && a != "-") printf "%.2f", a / b; else print "-" }')
  note=""
  [ -z "${failed[$n]}" ] || note="  failed runs: ${failed[$n]}"
  printf '  %s %s ms (min %s, max %s; ratio to mpv default %s)%s\n' "$n" "$med" "$lo" "$hi" "$ratio" "$note"
done
