#!/usr/bin/env bash
# The layers' one-way includes: the core has no Qt and reaches no other
# layer, the windows reach no adapter and no wiring, the adapters no window
# and no wiring. Prints every include that crosses the wrong way.
set -uo pipefail
src=${1:?usage: layering_test.sh SRC_DIR}
status=0
check() {
  local folder=$1 pattern=$2 why=$3 hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$src/$folder" \
    --include='*.cpp' --include='*.h' 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$why:"
    echo "$hits"
    status=1
  fi
}
check core 'Q[A-Za-z]+|Qt[A-Za-z]*/|platform/|ui/|app/' "src/core includes Qt or another layer"
check ui 'platform/|app/' "src/ui includes an adapter or the wiring"
check platform 'ui/|app/' "src/platform includes a window or the wiring"
[ "$status" -eq 0 ] && echo "layering: every include goes the right way"
exit "$status"
