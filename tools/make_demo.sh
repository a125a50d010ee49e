#!/usr/bin/env bash
# Makes the sample clip of scripts/run --demo: a picture (demo.avi), its
# subtitles (demo.srt) and its sound as a separate same-named audio file
# (demo.mp3), which the player plays in step with the picture.
# Usage: make_demo.sh OUT_DIR
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
stamp=.made-v2
[ -f "$stamp" ] && exit 0
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
ff -f lavfi -i testsrc2=size=640x360:rate=25:duration=20 -c:v mpeg4 -q:v 4 -an demo.avi
ff -f lavfi -i "sine=frequency=330:duration=20" -c:a libmp3lame -b:a 128k demo.mp3
printf '%s\r\n' \
  1 '00:00:01,000 --> 00:00:04,000' 'Tandomo plays this clip' 'with its subtitles' '' \
  2 '00:00:05,000 --> 00:00:08,000' 'Субтитры рисуются поверх картинки' '' \
  3 '00:00:09,000 --> 00:00:12,000' 'and the sound comes from demo.mp3,' 'kept in step with the picture' '' \
  4 '00:00:14,000 --> 00:00:18,000' 'Double-click a playlist row to play it' '' > demo.srt
touch "$stamp"
