#!/usr/bin/env bash
# Makes the sample clip of scripts/run --demo: picture, tone and the files that
# go with it. Usage: make_demo.sh OUT_DIR
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
[ -f demo.avi ] && exit 0
ffmpeg -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i testsrc2=size=640x360:rate=25:duration=20 \
  -f lavfi -i "sine=frequency=330:duration=20" \
  -c:v mpeg4 -q:v 4 -c:a libmp3lame -b:a 128k -shortest demo.avi
