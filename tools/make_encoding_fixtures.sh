#!/usr/bin/env bash
# Writes the subtitle files of tests/data/subtitles/encodings from their UTF-8
# sources in source/: each source in every encoding its language can be
# written in, with the C library's iconv program. The files are kept in the
# repository; run this again only after changing a source.
#   ru: Russian text, in every encoding
#   uk: Ukrainian text (і ї є ґ), in the encodings that hold those letters
set -euo pipefail
dir=$(cd "$(dirname "$0")/../tests/data/subtitles/encodings" && pwd)
cd "$dir"
rm -f -- *.srt *.smi *.ssa

write() {  # write SOURCE NAME ICONV-ENCODING [PREFIX-BYTES]
  local source=$1 name=$2 encoding=$3 prefix=${4:-}
  local out="${source%.*}-$name.${source##*.}"
  { printf "$prefix"; iconv -f UTF-8 -t "$encoding" "source/$source"; } >"$out"
}

for source in source/*; do
  source=$(basename "$source")
  lang=${source%.*}
  write "$source" utf8 UTF-8
  write "$source" utf8bom UTF-8 '\xef\xbb\xbf'
  write "$source" utf16le UTF-16LE '\xff\xfe'
  write "$source" utf16be UTF-16BE '\xfe\xff'
  write "$source" utf16le-nobom UTF-16LE
  write "$source" utf32le UTF-32LE '\xff\xfe\x00\x00'
  write "$source" cp1251 CP1251
  if [ "$lang" = ru ]; then
    write "$source" koi8r KOI8-R
    write "$source" cp866 CP866
    write "$source" iso88595 ISO-8859-5
  else
    write "$source" koi8u KOI8-U
  fi
done
