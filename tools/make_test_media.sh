#!/usr/bin/env bash
# Generates the media the tests play: made with ffmpeg at test time, never
# downloaded. Usage: make_test_media.sh OUT_DIR [PADDED_AVI_TOOL]
set -euo pipefail
out=$1
pad_tool=${2:-}
mkdir -p "$out"
# Files with several tracks and chapters, made by a script of their own.
"$(dirname "$0")/make_track_media.sh" "$out"
cd "$out"
stamp=.made-v3
[ -f "$stamp" ] && exit 0

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# 5 s of picture and a 440 Hz tone.
ff -f lavfi -i testsrc=size=320x240:rate=25:duration=5 -f lavfi -i sine=frequency=440:duration=5 \
   -c:v mpeg4 -q:v 5 -c:a libmp3lame -b:a 96k -shortest video.avi
ff -f lavfi -i testsrc=size=320x240:rate=25:duration=5 -f lavfi -i sine=frequency=440:duration=5 \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 96k -shortest video.mp4
# A wide picture, for layout and letterbox tests.
ff -f lavfi -i testsrc=size=640x272:rate=25:duration=3 -c:v mpeg4 -q:v 5 wide.avi
ff -f lavfi -i sine=frequency=440:duration=5 -c:a libmp3lame -b:a 96k audio.mp3
ff -f lavfi -i sine=frequency=440:duration=5 -c:a pcm_s16le audio.wav
# Clicks once a second, for measuring the sync of a separate audio track.
ff -f lavfi -i "aevalsrc='if(lt(mod(t\,1)\,0.01)\,0.9*sin(2*PI*1000*t)\,0)':s=44100:d=12" -c:a pcm_s16le clicks.wav
ff -f lavfi -i testsrc=size=320x240:rate=25:duration=12 -c:v mpeg4 -q:v 5 -an long.avi
# 16:9 in flat zones: red left half, blue right half, a green centre box of
# half the width and height. Zoom, aspect and frame tests read its pixels.
zones="drawbox=x=320:y=0:w=320:h=360:color=blue:t=fill,drawbox=x=160:y=90:w=320:h=180:color=lime:t=fill"
ff -f lavfi -i "color=c=red:s=640x360:r=25:d=6,$zones" -c:v mpeg4 -q:v 2 -an zones.avi
ff -f lavfi -i "color=c=red:s=640x360:r=60:d=3,$zones" -c:v mpeg4 -q:v 2 -an zones60.avi

# Things that are not playable media.
printf 'this is just a text file\n' > notmedia.avi
head -c 3000 video.avi > truncated.avi

if [ -n "$pad_tool" ] && [ -x "$pad_tool" ]; then
  "$pad_tool" video.avi padded.avi
  "$pad_tool" --with-info video.avi padded-info.avi
fi
touch "$stamp"
