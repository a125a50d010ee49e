#!/usr/bin/env bash
# Generates files with several audio and subtitle tracks and chapters for the
# track and chapter tests, with ffmpeg. Usage: make_track_media.sh OUT_DIR
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
stamp=.made-tracks-v1
[ -f "$stamp" ] && exit 0

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Russian SubRip cues, one Ukrainian ASS cue, and a SubRip track in CP1251.
printf '1\r\n00:00:00,300 --> 00:00:02,900\r\nПЕРШИЙ\r\n\r\n2\r\n00:00:03,000 --> 00:00:05,800\r\nДРУГИЙ\r\n' \
  > "$work/rus.srt"
cat > "$work/ukr.ass" <<'ASS'
[Script Info]
ScriptType: v4.00+
PlayResX: 320
PlayResY: 240

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:00.30,0:00:05.80,Default,,0,0,0,,{\b1}УКРАЇНСЬКИЙ
ASS
printf '1\r\n00:00:00,300 --> 00:00:05,800\r\n\xcf\xf0\xe8\xe2\xe5\xf2\r\n' > "$work/cp1251.srt"  # "Привет"
cat > "$work/chapters.txt" <<'META'
;FFMETADATA1
[CHAPTER]
TIMEBASE=1/1000
START=0
END=2000
title=Начало
[CHAPTER]
TIMEBASE=1/1000
START=2000
END=4000
title=Середина
[CHAPTER]
TIMEBASE=1/1000
START=4000
END=6000
title=Конец
META

# 6 s of picture; audio 1 Russian at 440 Hz, audio 2 Ukrainian at 880 Hz.
ff -f lavfi -i testsrc=size=320x240:rate=25:duration=6 \
   -f lavfi -i sine=frequency=440:duration=6 -f lavfi -i sine=frequency=880:duration=6 \
   -i "$work/rus.srt" -i "$work/ukr.ass" -sub_charenc CP1251 -i "$work/cp1251.srt" \
   -i "$work/chapters.txt" \
   -map 0:v -map 1:a -map 2:a -map 3:s -map 4:s -map 5:s -map_chapters 6 \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 64k -c:s copy \
   -metadata:s:a:0 language=rus -metadata:s:a:0 title=Оригинал \
   -metadata:s:a:1 language=ukr -metadata:s:a:1 title=Дубляж \
   -metadata:s:s:0 language=rus -metadata:s:s:1 language=ukr -metadata:s:s:1 title=Надписи \
   -metadata:s:s:2 language=bel \
   tracks.mkv
touch "$stamp"
