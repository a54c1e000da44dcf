#!/usr/bin/env bash
# The windowed game under a virtual X server: a screenshot six seconds into an autoplay run
# must show the run. Skips (77) when there is no xvfb-run.
set -euo pipefail
game=$1
checker=$2
work=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed; skipping"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/data"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$game" --data-dir "$work/data" --autoplay --size 540x960 --screenshot "$work/shot.png" --after 6
"$checker" "$work/shot.png"
