#!/usr/bin/env bash
# Start-up to the first frame drawn: the whole player process beside bare mpv
# on the same file under the same X server, several runs each, medians; and
# the player's resident memory while it plays.
#   bench/startup_first_frame.sh [runs]
# Builds a release player in build-release; starts its own Xvfb when DISPLAY
# is not set.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root=$TANDOMO_ROOT
runs=${1:-7}
build_release
player="$TANDOMO_RELEASE/bin/tandomo"
media="$root/build/bench-media"
mkdir -p "$media"
clip="$media/startup.avi"
[ -f "$clip" ] || ffmpeg -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i testsrc2=size=640x360:rate=25:duration=10 -f lavfi -i sine=frequency=440:duration=10 \
  -c:v mpeg4 -q:v 4 -c:a libmp3lame -shortest "$clip"

if [ -z "${DISPLAY:-}" ]; then
  Xvfb :77 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=:77
  sleep 1
fi

# A private settings world, so that the user's own files are never touched and
# no resume or update relaunch happens.
home=$(mktemp -d)
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_CONFIG_HOME/tandomo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[\\TandomoFile]\n"TDVersion"="6.175"\n"Timer"="0"\n' > "$XDG_CONFIG_HOME/tandomo/classes-root.reg"
export ASAN_OPTIONS=detect_leaks=0

now_ms() { date +%s%3N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

player_times=()
mpv_times=()
for _ in $(seq "$runs"); do
  start=$(now_ms)
  TANDOMO_EXIT_AFTER_FIRST_FRAME=1 "$player" "$clip" >/dev/null 2>&1 || true
  player_times+=($(( $(now_ms) - start )))
  start=$(now_ms)
  mpv --no-config --vo=gpu --gpu-sw --ao=null --frames=1 "$clip" >/dev/null 2>&1 || true
  mpv_times+=($(( $(now_ms) - start )))
done
p=$(printf '%s\n' "${player_times[@]}" | median)
m=$(printf '%s\n' "${mpv_times[@]}" | median)
echo "start-up to first frame, median of $runs runs:"
echo "  tandomo  ${p} ms   (runs: ${player_times[*]})"
echo "  mpv      ${m} ms   (runs: ${mpv_times[*]})"
awk -v p="$p" -v m="$m" 'BEGIN { printf "  ratio    %.2f (goal: at most 1.10)\n", p / m }'

# Resident memory after 5 s of playback.
"$player" "$clip" >/dev/null 2>&1 &
pid=$!
sleep 5
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo "?")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "resident memory while playing: ${rss} kB"
rm -rf "$home"
