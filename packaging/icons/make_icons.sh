#!/usr/bin/env bash
# Draws the PNG icons beside tandomo.svg with ImageMagick (the same shapes, so
# that no SVG renderer is needed). Run it after changing the picture.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  convert -size 256x256 xc:none -fill '#1f3a5f' -draw 'roundrectangle 8,8 247,247 40,40' \
    -fill '#f2a900' -draw 'polygon 96,68 96,188 196,128' -resize "${size}x${size}" \
    "PNG32:tandomo-$size.png"
done
