#!/usr/bin/env bash
# Makes one sound (or its numbered variants) from a recipe in assets/sfx.
# Usage: make_sound.sh RECIPE OUT_DIR STEM VARIANTS
#   STEM is the output file name (door_open.ogg); with VARIANTS > 1 the files
#   are door_open_1.ogg ... door_open_N.ogg and the recipe reads $VARIANT.
# A recipe is a bash fragment that writes $OUT, using the helpers of sound_lib.sh.
set -euo pipefail
shopt -s inherit_errexit
recipe=$1 out_dir=$2 stem=$3 variants=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=sound_lib.sh
source "$here/sound_lib.sh"
mkdir -p "$out_dir"
base=${stem%.*} ext=${stem##*.}
for ((VARIANT = 1; VARIANT <= variants; VARIANT++)); do
  TMP=$(mktemp -d)
  if ((variants > 1)); then OUT=$out_dir/${base}_$VARIANT.$ext; else OUT=$out_dir/$stem; fi
  # shellcheck disable=SC1090
  rm -f "$OUT"
  (
    cd "$TMP"
    source "$recipe"
  ) || status=$?
  rm -rf "$TMP"
  if [[ ${status:-0} != 0 || ! -s $OUT ]]; then
    echo "make_sound: $recipe did not make $OUT" >&2
    rm -f "$OUT"
    exit 1
  fi
done
