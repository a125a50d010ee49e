#!/usr/bin/env bash
# Writes large subtitle files for the benchmarks: DIR/bench.srt, bench.smi and
# bench.ssa, each with CUES cues (default 100000, about 10 MB per file) of two
# code page 1251 text lines, cues 800 ms apart and 700 ms long (in SAMI each
# cue lasts until the next one starts); and the same files in UTF-8 as
# DIR/bench-utf8.srt, bench-utf8.smi and bench-utf8.ssa.
#   tools/make_subtitle_fixtures.sh DIR [CUES]
set -euo pipefail
dir=${1:?usage: make_subtitle_fixtures.sh DIR [CUES]}
cues=${2:-100000}
mkdir -p "$dir"

# Octal escapes keep the code page 1251 bytes independent of the locale.
LC_ALL=C awk -v cues="$cues" -v dir="$dir" '
function clock(ms, sep, digits,   h, m, s, f) {
  h = int(ms / 3600000); m = int(ms % 3600000 / 60000); s = int(ms % 60000 / 1000)
  f = ms % 1000
  if (digits == 2) return sprintf("%d:%02d:%02d%s%02d", h, m, s, sep, int(f / 10))
  return sprintf("%02d:%02d:%02d%s%03d", h, m, s, sep, f)
}
BEGIN {
  first = "\317\345\360\342\340\377"    # Первая
  second = "\302\362\356\360\340\377"   # Вторая
  line = "\361\362\360\356\352\340"     # строка
  subs = "\361\363\341\362\350\362\360\356\342"  # субтитров
  hello = "\317\360\350\342\345\362"    # Привет
  world = "\354\350\360"                # мир
  srt = dir "/bench.srt"; smi = dir "/bench.smi"; ssa = dir "/bench.ssa"
  printf "<SAMI>\r\n<HEAD>\r\n<TITLE>bench</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n" > smi
  printf "P { margin-left: 8pt; font-size: 20pt; }\r\n.RUCC { Name: Russian; lang: ru-RU; }\r\n" > smi
  printf "-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n" > smi
  printf "[Script Info]\r\nTitle: bench\r\nScriptType: v4.00\r\n\r\n[V4 Styles]\r\n" > ssa
  printf "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\r\n" > ssa
  printf "Style: Default,Arial,20,16777215,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,204\r\n\r\n" > ssa
  printf "[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n" > ssa
  for (i = 1; i <= cues; i++) {
    start = i * 800; end = start + 700
    a = first " " line " " subs ", " i "."
    b = "- " hello ", " second " " world "!"
    printf "%d\r\n%s --> %s\r\n%s\r\n%s\r\n\r\n", i, clock(start, ",", 3), clock(end, ",", 3), a, b > srt
    printf "<SYNC Start=%d><P Class=RUCC>%s<br>\r\n%s\r\n", start, a, b > smi
    printf "Dialogue: Marked=0,%s,%s,Default,,0000,0000,0000,,%s\\N%s\r\n", clock(start, ".", 2), clock(end, ".", 2), a, b > ssa
  }
  printf "</BODY>\r\n</SAMI>\r\n" > smi
}'
for ext in srt smi ssa; do
  iconv -f CP1251 -t UTF-8 "$dir/bench.$ext" >"$dir/bench-utf8.$ext"
done
ls -l "$dir"/bench.srt "$dir"/bench.smi "$dir"/bench.ssa "$dir"/bench-utf8.*
