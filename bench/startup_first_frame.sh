#!/usr/bin/env bash
# Start-up to the picture on the screen, as a user sees it: each player is
# started on a solid-colour clip and the screen is polled every 5 ms until
# the clip's colour covers a patch of it (bench/screen_colour_poll.cpp, the
# same poll for every player). Runs on private X servers (Xvfb -displayfd),
# without a window manager and under openbox, interleaving the players run
# by run: the player (as it chooses its drawing path, and in software), bare
# mpv on its OpenGL output, and VLC and SMPlayer when they are installed.
# Prints the minimum, median and maximum of each and the ratios to mpv; then
# the player's resident memory while it plays.
#   bench/startup_first_frame.sh [runs]
# Builds a release player in build-release (shared with scripts/run).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$TANDOMO_ROOT
runs=${1:-15}
build_release
player="$TANDOMO_RELEASE/bin/tandomo"
poll="$TANDOMO_RELEASE/bin/screen_colour_poll"
[ -x "$poll" ] || { echo "screen_colour_poll was not built (libx11-dev, libxext-dev)" >&2; exit 1; }
colour=C81EA0
media="$root/build/bench-media"
mkdir -p "$media"
clip="$media/startup-solid.avi"
[ -f "$clip" ] || ffmpeg -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x$colour:size=640x360:rate=25:duration=10" \
  -f lavfi -i sine=frequency=440:duration=10 \
  -c:v mpeg4 -q:v 2 -c:a libmp3lame -shortest "$clip"

bench_work

private_player_home

# The player as it chooses its drawing path, and forced to draw in software
# (the path of a machine without a GPU: at most 0.9 of mpv's OpenGL output).
names=(tandomo tandomo-sw mpv)
commands=("$player $clip" "env TANDOMO_VIDEO_DRAWING=software $player $clip"
  "mpv --no-config --vo=gpu --gpu-sw --ao=null $clip")
# VLC refuses to run as root: as root it runs as the unprivileged "nobody"
# with a home of its own (the clip and the X server are open to it).
vlc_as=""
if command -v vlc >/dev/null && [ "$(id -u)" = 0 ]; then
  mkdir -p "$work/vlc-home"
  chown nobody "$work/vlc-home"
  chmod 755 "$work"
  vlc_as="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$work/vlc-home XDG_CONFIG_HOME=$work/vlc-home/config XDG_CACHE_HOME=$work/vlc-home/cache XDG_DATA_HOME=$work/vlc-home/data XDG_RUNTIME_DIR=$work/vlc-home"
fi
if command -v vlc >/dev/null; then names+=(vlc); commands+=("$vlc_as vlc --no-audio $clip"); fi
if command -v smplayer >/dev/null; then names+=(smplayer); commands+=("smplayer $clip"); fi

stats() {  # min median max of the numbers on stdin
  sort -n | awk '{a[NR]=$1} END {
    if (NR == 0) { print "- - -"; exit }
    m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2
    print a[1], m, a[NR] }'
}

measure() {  # label
  local label=$1 i n t
  declare -A times=() failed=()
  for n in "${names[@]}"; do times[$n]=""; failed[$n]=""; done
  # One run of each first, not counted: the disk cache and the fonts.
  for i in "${!names[@]}"; do "$poll" "$colour" 10000 -- ${commands[$i]} >/dev/null || true; done
  for _ in $(seq "$runs"); do
    for i in "${!names[@]}"; do
      t=$("$poll" "$colour" 10000 -- ${commands[$i]} || true)
      # A time, or what went wrong instead (a timeout, the player's exit, a
      # screen that could not be read): shown beside the row, never a time.
      if [[ "$t" =~ ^[0-9]+$ ]]; then times[${names[$i]}]+="$t "; else failed[${names[$i]}]+="${t:-no answer};"; fi
    done
  done
  echo "$label ($runs runs each; ms from exec to the clip's colour on the screen):"
  printf '  %-10s %6s %6s %6s  %s\n' player min median max "median/mpv (goal <= 1.10; tandomo-sw <= 0.90)"
  read -r mmin mmed mmax < <(printf '%s\n' ${times[mpv]} | stats)
  for n in "${names[@]}"; do
    read -r lo med hi < <(printf '%s\n' ${times[$n]} | stats)
    ratio=$(awk -v a="$med" -v b="$mmed" 'BEGIN { if (b > 0 && a != "-") printf "%.2f", a / b; else print "-" }')
    note=""
    if [ -n "${failed[$n]}" ]; then
      note="  failed runs: $(printf '%s' "${failed[$n]}" | tr ';' '\n' | sort | uniq -c | awk '{c=$1; $1=""; printf "%s%s x%d", sep, substr($0,2), c; sep=", "}')"
    fi
    printf '  %-10s %6s %6s %6s  %s%s\n' "$n" "$lo" "$med" "$hi" "$ratio" "$note"
  done
}

start_xvfb bare
DISPLAY=:$REPLY measure "no window manager"

start_xvfb wm
export DISPLAY=:$REPLY
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
measure "openbox"

# Resident memory after 5 s of playback.
"$player" "$clip" >/dev/null 2>&1 &
pid=$!
sleep 5
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo "?")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "resident memory while playing: ${rss} kB"
