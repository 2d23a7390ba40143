#!/bin/sh
# The desktop's check of the phone build (a ctest): the scripts pass a shell
# lint, and the project configures the phone's way with the stub toolchain
# (no NDK here), giving libmain.so and none of the desktop's own steps.
#   android/check.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2

for script in "$src/android/fetch-deps" "$src/android/stage-assets" "$src/android/check.sh"; do
  sh -n "$script"
  if command -v shellcheck >/dev/null 2>&1; then shellcheck "$script"; fi
done

rm -rf "$work"
cmake -S "$src" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/android/stub-toolchain.cmake" \
  -DJM_BUILD_TESTS=OFF -DJM_BUILD_BENCH=OFF > "$work.log" 2>&1 || { cat "$work.log"; exit 1; }
grep -q "Phone library SDL2 2.26.5" "$work.log" || { echo "the pinned SDL2 was not named"; cat "$work.log"; exit 1; }
# The library SDL's activity loads, and no desktop executable or generated assets.
ninja -C "$work" -t targets all > "$work.targets"
grep -q "libmain.so" "$work.targets" || { echo "no libmain.so target"; exit 1; }
if grep -Eq "(^|/)jagamalam:|jm_sounds|jm_voices" "$work.targets"; then echo "desktop steps in the phone build"; exit 1; fi
echo "The phone build configures: libmain.so, pinned libraries as in android/deps.lock"
