#!/usr/bin/env bash
# Soak: the player of the sanitizer build (AddressSanitizer with
# LeakSanitizer, UndefinedBehaviorSanitizer) plays through a generated
# playlist of 200 short files of mixed formats, the bad media of the tests
# among them, subtitles and an external audio file beside some, while this
# script clicks its buttons for SECONDS (600 unless told): next, previous,
# pause and play and full screen (left again by a double click on the
# picture) on the playlist window's tool bar, seeks on the main window's
# position bar, and it answers the messages the bad files bring up.
#
#   bench/soak.sh [SECONDS]
#
# Prints the player's resident memory every 30 s. Fails when the player ends
# by itself, a sanitizer reports anything (a leak at exit included; the
# suppressions in tests/lsan.supp cover system libraries only), the orderly
# end fails, or the resident memory of the last minute is on average more
# than a fifth (and 50 MiB) above that of the second minute (the decoders and
# the sanitizer's quarantine fill up during the first; a run of two minutes
# has no later minute to compare).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/common.sh"
seconds=${1:-600}

ensure_packages "${TANDOMO_PACKAGES[@]}" x11-utils xdotool
build_tandomo tandomo >/dev/null

work=$(mktemp -d /tmp/tandomo-soak-XXXXXX)
xvfb_pid=""
player_pid=""
cleanup() {
  [ -n "$player_pid" ] && kill -KILL "$player_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The media: ten kinds of file, copied to 200 names.
src="$work/src"
mkdir -p "$src" "$work/list"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
video() { ff -f lavfi -i "testsrc=size=$1:rate=25:duration=$2" -f lavfi -i "sine=frequency=$3:duration=$2" "${@:5}" "$src/$4"; }
video 320x240 2 440 a.avi -c:v mpeg4 -q:v 5 -c:a libmp3lame -shortest
video 320x180 2 550 b.mp4 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest
video 352x288 1 660 c.mpg -c:v mpeg2video -c:a mp2 -shortest
video 320x240 2 770 d.mov -c:v mpeg4 -c:a aac -shortest
video 320x240 1 880 e.wmv -c:v wmv2 -c:a wmav2 -shortest
video 640x272 2 990 f.avi -c:v mpeg4 -q:v 5 -an
ff -f lavfi -i "sine=frequency=300:duration=2" -c:a libmp3lame "$src/audio.mp3"
: >"$src/empty.avi"
printf 'this is just a text file\n' >"$src/text.avi"
head -c 3000 "$src/a.avi" >"$src/truncated.avi"
sources=(a.avi b.mp4 c.mpg d.mov e.wmv f.avi a.avi empty.avi text.avi truncated.avi)
files=()
for i in $(seq 0 199); do
  name=${sources[$((i % ${#sources[@]}))]}
  base=$(printf 'clip %03d' "$i")
  target="$work/list/$base.${name##*.}"
  cp "$src/$name" "$target"
  files+=("$target")
  if [ $((i % 7)) -eq 0 ]; then
    printf '1\r\n0:00:00,100 --> 0:00:01,500\r\nclip %d\r\n\r\n2\r\n0:00:01,600 --> 0:00:03,000\r\nsecond cue\r\n\r\n' \
      "$i" >"$work/list/$base.srt"
  fi
  if [ $((i % 11)) -eq 0 ]; then cp "$src/audio.mp3" "$work/list/$base.mp3"; fi
done

# An X server of its own, and private folders.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -1 "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_RUNTIME_DIR="$work/home/runtime" XDG_CACHE_HOME="$work/home/cache"
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/tandomo-soak-bus" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/tandomo" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[\\TandomoFile]\n"TDVersion"="6.175"\n' >"$XDG_CONFIG_HOME/tandomo/classes-root.reg"

# Libraries unloaded before the leak check at exit take their globals with
# them, so what they still hold reads as leaked: dlclose is made a no-op.
gcc -shared -fPIC -x c - -o "$work/keep-loaded.so" <<<'int dlclose(void* handle) { (void)handle; return 0; }'
mkdir -p "$work/bin"
cp "$TANDOMO_BUILD/bin/tandomo" "$work/bin/tandomo"
LD_PRELOAD="$work/keep-loaded.so" \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:verify_asan_link_order=0" \
  LSAN_OPTIONS="suppressions=$TANDOMO_ROOT/tests/lsan.supp" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$work/bin/tandomo" "${files[@]}" >"$work/player.log" 2>&1 &
player_pid=$!

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$player_pid/status" 2>/dev/null || echo 0; }
# The instance caption of the main window is its role (its title scrolls).
window_role() { xprop -id "$1" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/.*= "\(.*\)"/\1/p'; }
main_window() {
  local w
  for w in $(xdotool search --onlyvisible --class tandomo 2>/dev/null || true); do
    case "$(window_role "$w")" in "QuillonXX"*) echo "$w"; return ;; esac
  done
}
# The playlist window: the visible window of the program that is neither the
# main window, nor its video, nor a message.
playlist_window() {
  local w name
  for w in $(xdotool search --onlyvisible --class tandomo 2>/dev/null || true); do
    case "$(window_role "$w")" in "QuillonXX"*) continue ;; esac
    name=$(xdotool getwindowname "$w" 2>/dev/null || true)
    case "$name" in "Tandomo" | "Tandomo video") continue ;; esac
    echo "$w"
    return
  done
}
answered=0
click() { xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null || true; }
answer_messages() {
  local w geometry
  for w in $(xdotool search --onlyvisible --name '^Tandomo$' 2>/dev/null || true); do
    geometry=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')
    [ "$geometry" = "1x1" ] && continue
    xdotool windowfocus "$w" key --window "$w" Return 2>/dev/null || true
    answered=$((answered + 1))
  done
}

for _ in $(seq 200); do
  [ -n "$(main_window)" ] && break
  kill -0 "$player_pid" 2>/dev/null || break
  sleep 0.1
done

echo "soak: $seconds s, 200 files, player pid $player_pid on display $DISPLAY"
printf '%8s %12s\n' seconds "RSS MiB"
start=$(date +%s)
clicks=0
second_minute=(0 0)  # sum of the samples in KiB, their number
last_minute=(0 0)
last_print=-30
RANDOM=1218
while :; do
  now=$(($(date +%s) - start))
  [ "$now" -ge "$seconds" ] && break
  if ! kill -0 "$player_pid" 2>/dev/null; then
    echo "soak: the player ended by itself after $now s"
    tail -60 "$work/player.log"
    exit 1
  fi
  rss=$(rss_kib)
  if [ $((now - last_print)) -ge 30 ]; then
    printf '%8d %12d\n' "$now" $((rss / 1024))
    last_print=$now
  fi
  if [ "$now" -ge 60 ] && [ "$now" -lt 120 ]; then
    second_minute=($((second_minute[0] + rss)) $((second_minute[1] + 1)))
  fi
  if [ "$now" -ge $((seconds - 60)) ] && [ "$now" -ge 120 ]; then
    last_minute=($((last_minute[0] + rss)) $((last_minute[1] + 1)))
  fi
  answer_messages
  list=$(playlist_window)
  main=$(main_window)
  choice=$((RANDOM % 10))
  if [ -n "$list" ] && [ "$choice" -lt 4 ]; then
    click "$list" 217 11  # next
  elif [ -n "$list" ] && [ "$choice" -lt 5 ]; then
    click "$list" 151 11  # previous
  elif [ -n "$list" ] && [ "$choice" -lt 7 ]; then
    click "$list" 195 11  # pause
    sleep 0.5
    click "$list" 173 11  # play
  elif [ -n "$list" ] && [ "$choice" -lt 8 ]; then
    # Full screen from the tool bar, left again by a double click on the
    # picture in the middle of the screen.
    click "$list" 241 11
    sleep 1.5
    read -r screen_w screen_h < <(xdotool getdisplaygeometry 2>/dev/null || echo "1280 1024")
    xdotool mousemove $((screen_w / 2)) $((screen_h / 2)) click --repeat 2 --delay 80 1 \
      2>/dev/null || true
  elif [ -n "$main" ]; then
    # A seek: somewhere on the position bar at the top of the strip.
    eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null)" || true
    height=$((${HEIGHT:-306} - 61))
    click "$main" $((10 + RANDOM % (${WIDTH:-320} - 20))) "$height"
  fi
  clicks=$((clicks + 1))
  sleep 1.5
done
final=$(rss_kib)
printf '%8d %12d\n' "$seconds" $((final / 1024))

# The orderly end; LeakSanitizer looks for leaks on the way out.
kill -TERM "$player_pid"
status=0
for _ in $(seq 600); do
  kill -0 "$player_pid" 2>/dev/null || break
  answer_messages
  sleep 0.1
done
wait "$player_pid" || status=$?
player_pid=""
echo "soak: $clicks actions, $answered messages answered, exit status $status"
failed=0
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/player.log"; then
  echo "soak: sanitizer report:"
  grep -A30 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/player.log" | head -80
  failed=1
fi
[ "$status" -eq 0 ] || { echo "soak: the player did not end the orderly way"; failed=1; }
if [ "${second_minute[1]}" -gt 0 ] && [ "${last_minute[1]}" -gt 0 ]; then
  early=$((second_minute[0] / second_minute[1]))
  late=$((last_minute[0] / last_minute[1]))
  growth=$((late - early))
  echo "soak: resident memory on average $((early / 1024)) MiB in the second minute, $((late / 1024)) MiB in the last"
  if [ "$growth" -gt $((early / 5)) ] && [ "$growth" -gt $((50 * 1024)) ]; then
    echo "soak: resident memory grew by $((growth / 1024)) MiB after the first minute"
    failed=1
  fi
fi
[ "$failed" -eq 0 ] && echo "soak: passed"
exit "$failed"
