#!/usr/bin/env bash
# Whole processes on a 100,000-cue file of each format:
# `tandomo-tool subs dump FILE > /dev/null` beside
# `ffmpeg -v error -i FILE -map 0 -c copy -f null -` on the same machine.
# The goal is the tool at least 5 times faster for each format. Prints the
# best wall time of RUNS runs of each command.
#   bench/subs_dump_vs_ffmpeg.sh TOOL [DIR] [RUNS]
# TOOL is the tandomo-tool program (an optimised build without sanitizers);
# DIR holds the files of tools/make_subtitle_fixtures.sh, made there if missing.
set -euo pipefail
tool=${1:?usage: subs_dump_vs_ffmpeg.sh TOOL [DIR] [RUNS]}
if [ -n "${2:-}" ]; then
  dir=$2
else
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
runs=${3:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$dir/bench.ssa" ] || "$root/tools/make_subtitle_fixtures.sh" "$dir" >/dev/null
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed" >&2; exit 1; }

# Best wall time in milliseconds of the command line given, run $runs times.
best_ms() {
  local best="" start end ms
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" </dev/null >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

status=0
printf '%-6s %12s %12s %8s  %s\n' format "tool (ms)" "ffmpeg (ms)" ratio "goal (>= 5x)"
for format in srt smi ssa; do
  file="$dir/bench.$format"
  tool_ms=$(best_ms "$tool" subs dump "$file")
  ffmpeg_ms=$(best_ms ffmpeg -v error -i "$file" -map 0 -c copy -f null -)
  ratio=$(awk -v a="$ffmpeg_ms" -v b="$tool_ms" 'BEGIN { printf "%.1f", a / (b > 0 ? b : 1) }')
  met=$(awk -v r="$ratio" 'BEGIN { print (r >= 5 ? "met" : "MISSED") }')
  [ "$met" = met ] || status=1
  printf '%-6s %12s %12s %7sx  %s\n' "$format" "$tool_ms" "$ffmpeg_ms" "$ratio" "$met"
done
exit "$status"
