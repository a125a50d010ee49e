#!/usr/bin/env bash
# Soak: the player of the sanitizer build (AddressSanitizer with
# LeakSanitizer, UndefinedBehaviorSanitizer) plays through a generated
# playlist of 200 short files of mixed formats, the bad media of the tests
# among them, subtitles and an external audio file beside some, while this
# script clicks its buttons for SECONDS (600 unless told): next, previous,
# pause and play and full screen (left again by a double click on the
# picture) on the playlist window's tool bar, seeks on the main window's
# position bar, and it answers the messages the bad files bring up. Every
# 40 s or so it turns screenshot mode on from the list's popup menu and, some
# 15 s of playing later, off again the same way; meanwhile it copies the frame
# now and then by a right double click on the picture.
#
#   bench/soak.sh [SECONDS]
#
# Prints the player's resident memory every 30 s. Fails when the player ends
# by itself, a sanitizer reports anything (a leak at exit included; the
# suppressions in tests/lsan.supp cover system libraries only), the orderly
# end fails, screenshot mode was never entered, never left or never showed a
# frame in place of the video, or the resident memory of the last minute is on
# average more than 32 MiB above that of the second minute (a run of two
# minutes has no later minute to compare). In this build a freed block first
# waits in the sanitizer's quarantine (held to 32 MiB here) and the
# sanitizer's allocator keeps the pages of every block size it has handed
# out; and ten minutes never finish one pass through the 200 files, so each
# open may meet a kind of file not seen before. What a leak per open adds
# shows above that; memory flat over many opens (under 5 MB after the first
# pass over 500) is bench/memory_per_open.sh's, on the release build.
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
start_private_xvfb 1280x1024x24
xvfb_pid=$TANDOMO_XVFB_PID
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
# The OpenGL drawing path, also where the player would choose the software
# one: the script reads screenshot mode from the video's own native window
# (shrunk while the mode is on), which only that path has. Both paths' modes
# are tested by the window tests.
TANDOMO_VIDEO_DRAWING=opengl \
  LD_PRELOAD="$work/keep-loaded.so" \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:verify_asan_link_order=0:quarantine_size_mb=32:allocator_release_to_os_interval_ms=1000" \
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
# Menus are drawn in windows the window manager never sees.
override_redirect() { xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; }
# The messages of the program that are up; each blocks the other windows
# until it is answered.
message_windows() {
  local w geometry
  for w in $(xdotool search --onlyvisible --name '^Tandomo$' 2>/dev/null || true); do
    geometry=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')
    [ "$geometry" = "1x1" ] && continue
    override_redirect "$w" && continue
    echo "$w"
  done
}
answer_messages() {
  local w
  for w in $(message_windows); do
    # Typed at the focus, not at the message: xdotool ends with an error when
    # the window it types at is gone between press and release (the press
    # closes the message), and the key then stays down, repeating.
    xdotool windowfocus "$w" 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
    xdotool keyup Return 2>/dev/null || true
    answered=$((answered + 1))
  done
}

# Screenshot mode has neither a key nor a button: the user right-clicks the
# list and clicks "Screenshot mode", the sixth item of its popup menu, to turn
# it on and again to turn it off. While it is on, the video window of the main
# window is shrunk to one pixel and a still picture of the grabbed frame takes
# its place.

# The menu: a window of the program that the window manager never sees,
# taller than a tool tip.
popup_menu() {
  local w WINDOW X Y WIDTH HEIGHT=0 SCREEN
  for w in $(xdotool search --onlyvisible --class tandomo 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Tandomo ] || continue
    override_redirect "$w" || continue
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
    if [ "$HEIGHT" -ge 100 ]; then
      echo "$w"
      return
    fi
  done
}
# "on" while the video window is shrunk, "off" while it is laid out, nothing
# when no video window shows (full screen on the way out, for one).
screenshot_mode_state() {
  local w geometry state=""
  for w in $(xdotool search --onlyvisible --name '^Tandomo video$' 2>/dev/null || true); do
    geometry=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')
    case "$geometry" in
      "") ;;
      1x1) state=on ;;
      *) [ -z "$state" ] && state=off ;;
    esac
  done
  echo "$state"
}
# Picks the menu item until the mode is STATE: a message of a bad file that
# comes up meanwhile blocks the click or closes the menu, so it is answered
# and the user tries again, four times at most. After the click the mode has
# 30 s to change (the file opens again), 10 s once a message was answered
# (the toggle goes on right after the message of its own file).
# "Screenshot mode" is the ninth item of the list's popup menu.
SCREENSHOT_ITEM=9
toggle_screenshot_mode() {
  local want=$1 list menu waited limit before WINDOW X Y WIDTH HEIGHT=0 SCREEN
  for _ in 1 2 3 4; do
    answer_messages
    list=$(playlist_window)
    [ -n "$list" ] || return 1
    xdotool mousemove --window "$list" 100 120 click 3 2>/dev/null || true
    menu=""
    for _ in $(seq 100); do
      menu=$(popup_menu)
      [ -n "$menu" ] && break
      [ -n "$(message_windows)" ] && break
      sleep 0.1
    done
    [ -n "$menu" ] || continue
    # The item is reached with the keyboard, which counts items whatever
    # their heights and the separators; keys typed at once could reach the
    # list before the menu holds the keyboard, so they wait a moment (a miss
    # shows as an unchanged mode and is tried again).
    sleep 0.3
    # shellcheck disable=SC2046
    xdotool key --delay 30 $(printf 'Down %.0s' $(seq "$SCREENSHOT_ITEM")) Return 2>/dev/null || true
    waited=0
    limit=300
    while [ "$waited" -lt "$limit" ]; do
      [ "$(screenshot_mode_state)" = "$want" ] && return 0
      # A menu still open after ten seconds missed the click.
      if [ "$waited" -ge 100 ] && [ -n "$(popup_menu)" ]; then
        xdotool key Escape 2>/dev/null || true
        break
      fi
      before=$answered
      answer_messages
      if [ "$answered" -ne "$before" ] && [ "$limit" -gt $((waited + 100)) ]; then
        limit=$((waited + 100))
      fi
      waited=$((waited + 1))
      sleep 0.1
    done
  done
  return 1
}
# True when the middle of the main window's picture area shows a picture
# (many shades of grey) rather than a plain background.
picture_shown() {
  local WINDOW X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN w h
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 1
  w=$((WIDTH / 2))
  h=$(((HEIGHT - 66) / 2))
  [ "$w" -ge 16 ] && [ "$h" -ge 16 ] || return 1
  ffmpeg -nostdin -loglevel quiet -f x11grab -draw_mouse 0 -video_size "${w}x${h}" \
    -i "$DISPLAY+$((X + WIDTH / 4)),$((Y + (HEIGHT - 66) / 4))" -frames:v 1 -pix_fmt gray \
    -f rawvideo - 2>/dev/null | od -An -tu1 -v |
    awk '{ for (i = 1; i <= NF; i++) seen[$i] = 1 } END { n = 0; for (v in seen) n++; exit !(n >= 16) }'
}
shot_on=0 shot_changed=0 shot_entered=0 shot_left=0 shot_missed=0 shot_late=0
shot_pictures=0 shot_picture_seen=0 copies=0
screenshot_mode_step() {
  local state want
  state=$(screenshot_mode_state)
  [ -n "$state" ] || return 0
  if { [ "$state" = on ] && [ "$shot_on" -eq 0 ]; } || { [ "$state" = off ] && [ "$shot_on" -eq 1 ]; }; then
    # A toggle that was verified too late; the schedule starts from here.
    shot_late=$((shot_late + 1))
    shot_on=$((1 - shot_on))
    shot_changed=$now
    return 0
  fi
  if [ "$shot_on" -eq 1 ]; then want=off; else want=on; fi
  if toggle_screenshot_mode "$want"; then
    if [ "$want" = on ]; then
      shot_on=1
      shot_entered=$((shot_entered + 1))
      shot_picture_seen=0
    else
      shot_on=0
      shot_left=$((shot_left + 1))
    fi
    shot_changed=$now
  else
    # Tried again in ten seconds.
    shot_missed=$((shot_missed + 1))
    shot_changed=$((now - (shot_on ? 15 : 25) + 10))
  fi
}

for _ in $(seq 200); do
  [ -n "$(main_window)" ] && break
  kill -0 "$player_pid" 2>/dev/null || break
  sleep 0.1
done

echo "soak: $seconds s, 200 files, player pid $player_pid on display $DISPLAY"
printf '%8s %12s\n' seconds "RSS MiB"
start=$(date +%s)
clicks=0 nexts=0 previouses=0 pauses=0 full_screens=0 seeks=0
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
  if [ "$shot_on" -eq 1 ] && [ "$shot_picture_seen" -eq 0 ] && [ -n "$main" ] &&
    [ "$(screenshot_mode_state)" = on ] && picture_shown "$main"; then
    shot_picture_seen=1
    shot_pictures=$((shot_pictures + 1))
  fi
  choice=$((RANDOM % 10))
  if [ $((now - shot_changed)) -ge $((shot_on ? 15 : 25)) ]; then
    screenshot_mode_step
  elif [ -n "$main" ] && [ "$shot_on" -eq 1 ] && [ "$choice" -eq 9 ]; then
    # The frame to the clipboard: a right double click on the picture.
    eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null)" || true
    xdotool mousemove --window "$main" $((${WIDTH:-320} / 2)) $(((${HEIGHT:-306} - 66) / 2)) \
      click --repeat 2 --delay 80 3 2>/dev/null || true
    copies=$((copies + 1))
  elif [ -n "$list" ] && [ "$choice" -lt 4 ]; then
    click "$list" 217 11  # next
    nexts=$((nexts + 1))
  elif [ -n "$list" ] && [ "$choice" -lt 5 ]; then
    click "$list" 151 11  # previous
    previouses=$((previouses + 1))
  elif [ -n "$list" ] && [ "$choice" -lt 7 ]; then
    click "$list" 195 11  # pause
    sleep 0.5
    click "$list" 173 11  # play
    pauses=$((pauses + 1))
  elif [ -n "$list" ] && [ "$choice" -lt 8 ]; then
    # Full screen from the tool bar, left again by a double click on the
    # picture in the middle of the screen.
    click "$list" 241 11
    sleep 1.5
    read -r screen_w screen_h < <(xdotool getdisplaygeometry 2>/dev/null || echo "1280 1024")
    xdotool mousemove $((screen_w / 2)) $((screen_h / 2)) click --repeat 2 --delay 80 1 \
      2>/dev/null || true
    full_screens=$((full_screens + 1))
  elif [ -n "$main" ]; then
    # A seek: somewhere on the position bar at the top of the strip.
    eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null)" || true
    height=$((${HEIGHT:-306} - 61))
    click "$main" $((10 + RANDOM % (${WIDTH:-320} - 20))) "$height"
    seeks=$((seeks + 1))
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
echo "soak: $clicks actions ($nexts next, $previouses previous, $pauses pause and play," \
  "$full_screens full screen, $seeks seeks, $copies frame copies, the rest screenshot mode)," \
  "$answered messages answered, exit status $status"
echo "soak: screenshot mode entered $shot_entered times and left $shot_left times" \
  "($shot_missed tries missed, $shot_late toggles seen late), a frame shown in" \
  "$shot_pictures of them"
failed=0
if [ "$shot_entered" -eq 0 ]; then
  echo "soak: screenshot mode was never entered"
  failed=1
elif [ "$shot_left" -eq 0 ]; then
  echo "soak: screenshot mode was never left"
  failed=1
elif [ "$shot_pictures" -eq 0 ]; then
  echo "soak: screenshot mode never showed a frame in place of the video"
  failed=1
fi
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
  if [ "$growth" -gt $((32 * 1024)) ]; then
    echo "soak: resident memory grew by $((growth / 1024)) MiB after the first minute"
    failed=1
  fi
fi
[ "$failed" -eq 0 ] && echo "soak: passed"
exit "$failed"
