#!/usr/bin/env bash
# Offscreen screenshots of the first night from the fixed views of --camera
# (src/content/VisitorLookCamera.cpp names them), for looking at the world as
# a player would.
# Usage: tools/screenshots.sh [GAME] [OUT_DIR] [SIZE]
#   GAME     the built game (default build/release/src/app/jagamalam)
#   OUT_DIR  where the PNGs go (default screenshots/), one per view: front.png ...
#   SIZE     WxH (default 1280x720)
# Each shot is a fresh night (its own data folder, seed 7, a fixed 1/60 s step)
# run for as long as its moment needs: the counter's waits for the first visitor.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/release/src/app/jagamalam}
out=${2:-screenshots}
size=${3:-1280x720}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# view name, frames to run (the visitor reaches the counter in about 12 s)
shots=(
  "front 90"
  "counter 900"
  "tools 90"
  "bedroom 90"
  "well 90"
  "gate 90"
  "graveyard 90"
  "ruqyah 90"
)
for shot in "${shots[@]}"; do
  read -r view frames <<<"$shot"
  SDL_VIDEODRIVER=offscreen "$game" --offscreen --scene Gameplay --size "$size" --camera "$view" \
    --frames "$frames" --fixed-dt 0.0166667 --seed 7 --ads off --data-dir "$work/$view" \
    --screenshot "$out/$view.png" --log-file "$work/$view.log" >/dev/null 2>&1 || {
    echo "screenshots: the $view shot failed; its log:" >&2
    tail -20 "$work/$view.log" >&2
    exit 1
  }
  echo "$out/$view.png"
done
