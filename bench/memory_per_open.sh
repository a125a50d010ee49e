#!/usr/bin/env bash
# Memory that stays flat over many opens: the player plays a folder of 20
# one-second AVIs, each with a code page 1251 .srt beside it, round and round
# (the list starts again from the top after its last file), beside mpv
# looping the same files on a screen of its own, both at once. The open
# files of each are polled five times a second: each clip that shows up among
# them is an open, and the resident memory is read then.
#   bench/memory_per_open.sh [OPENS]   (500 unless told)
# Prints, for each player, the median resident memory of the second pass
# through the list (the first fills the decoders' and the libraries' pools)
# and of the last pass, and the growth between them. Goal: under 5 MB for
# the player, as mpv's.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
opens=${1:-500}
build_release
player="$TANDOMO_RELEASE/bin/tandomo"

media="${TANDOMO_BENCH_MEDIA:-$TANDOMO_ROOT/build/bench-media}/memory-clips"
if [ ! -f "$media/clip20.srt" ]; then
  mkdir -p "$media"
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc=size=640x360:rate=25:duration=1" -f lavfi -i "sine=frequency=440:duration=1" \
    -c:v mpeg4 -q:v 5 -c:a libmp3lame -shortest "$media/clip.avi"
  for i in $(seq -w 1 20); do
    cp "$media/clip.avi" "$media/clip$i.avi"
    # "Привет" in code page 1251.
    printf '1\r\n00:00:00,100 --> 00:00:00,800\r\n\317\360\350\342\345\362 %s\r\n\r\n' "$i" \
      >"$media/clip$i.srt"
  done
  rm "$media/clip.avi"
fi
clips=("$media"/clip*.avi)

bench_work

private_player_home

start_xvfb tandomo 1280x1024x24
DISPLAY=":$REPLY" QT_QPA_PLATFORM=xcb "$player" "${clips[@]}" >"$work/tandomo.log" 2>&1 &
tandomo_pid=$!
pids+=("$tandomo_pid")
start_xvfb mpv 1280x1024x24
DISPLAY=":$REPLY" mpv --no-config --vo=gpu --gpu-sw --ao=null --loop-playlist=inf \
  "${clips[@]}" >"$work/mpv.log" 2>&1 &
mpv_pid=$!
pids+=("$mpv_pid")

# One line per open: the open's number and the resident memory in kB.
declare -A seen=() count=()
poll() {
  local name=$1 pid=$2 now link rss
  now=""
  for link in /proc/"$pid"/fd/*; do
    link=$(readlink "$link" 2>/dev/null) || continue
    case "$link" in "$media"/clip*.avi) now+="${link##*/} " ;; esac
  done
  for link in $now; do
    case " ${seen[$name]:-} " in *" $link "*) continue ;; esac
    count[$name]=$((${count[$name]:-0} + 1))
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    echo "${count[$name]} $rss" >>"$work/$name.opens"
  done
  seen[$name]=$now
}
deadline=$((SECONDS + opens * 4 + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  for name in tandomo mpv; do
    pid_var="${name}_pid"
    if ! kill -0 "${!pid_var}" 2>/dev/null; then
      echo "$name ended after ${count[$name]:-0} opens" >&2
      tail -20 "$work/$name.log" >&2
      exit 1
    fi
    [ "${count[$name]:-0}" -lt "$opens" ] && poll "$name" "${!pid_var}"
  done
  [ "${count[tandomo]:-0}" -ge "$opens" ] && [ "${count[mpv]:-0}" -ge "$opens" ] && break
  sleep 0.2
done

# The median of the memory at opens FROM..TO.
median_kb() {
  awk -v from="$2" -v to="$3" '$1 >= from && $1 <= to {print $2}' "$work/$1.opens" | median
}
echo "resident memory over $opens opens of 20 files (1 s each, a code page 1251 .srt beside each):"
printf '  %-8s %6s %18s %12s %10s\n' player opens "second pass MB" "last pass MB" "growth MB"
declare -A growth=()
for name in tandomo mpv; do
  n=${count[$name]:-0}
  if [ "$n" -lt 60 ]; then
    echo "  $name: only $n opens in the time given" >&2
    exit 1
  fi
  early=$(median_kb "$name" 21 40)
  late=$(median_kb "$name" $((n - 19)) "$n")
  growth[$name]=$(awk -v a="$early" -v b="$late" 'BEGIN {printf "%d", b - a}')
  awk -v name="$name" -v n="$n" -v a="$early" -v b="$late" \
    'BEGIN {printf "  %-8s %6d %18.1f %12.1f %10.1f\n", name, n, a / 1024, b / 1024, (b - a) / 1024}'
done
echo "mpv growth after the first pass ${growth[mpv]} kB"
echo "tandomo growth after the first pass ${growth[tandomo]} kB"
