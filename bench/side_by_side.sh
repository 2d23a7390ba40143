#!/usr/bin/env bash
# Our engine against the reference engine in the same minutes, alternately,
# so that a noisy machine moves both: the engine workload (microseconds per
# frame) and the cold start (exec to the first frame: ours "Gameplay"
# headless with a warm navigation mesh cache, to the end of its first frame,
# the reference its empty project, to its first frame's callback). Prints
# each pair and the median ratio.
#   bench/side_by_side.sh [BUILD_DIR]   env: PAIRS=5 PEER=/work/shared/bench/peer-godot3
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="${1:-$HERE/../build/release}"
PAIRS="${PAIRS:-5}"
RUNS="${RUNS:-5}"
PEER_RUNS="${PEER_RUNS:-3}"
PEER="${PEER:-/work/shared/bench/peer-godot3}"
GODOT="$(command -v godot3-server || true)"
[ -n "$GODOT" ] || { RUNS=1 SKIP_COLD=1 WORKLOAD_FRAMES=60 "$PEER/run.sh" >/dev/null; GODOT="$(command -v godot3-server)"; }
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
export XDG_CACHE_HOME="$SCRATCH/cache"
median() { sort -g | awk '{a[NR]=$1} END {if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p"; }
peer_env() { env HOME="$SCRATCH/home" XDG_DATA_HOME="$SCRATCH/home/data" XDG_CONFIG_HOME="$SCRATCH/home/config" \
  XDG_CACHE_HOME="$SCRATCH/home/cache" LANG=en_US.UTF-8 "$@"; }
mkdir -p "$SCRATCH/home" "$SCRATCH/data"
[ -s "$PEER/navmesh.tres" ] || RUNS=1 SKIP_COLD=1 WORKLOAD_FRAMES=60 "$PEER/run.sh" >/dev/null

ms_now() { echo $(( $(date +%s%N) / 1000000 )); }
our_start() {  # exec to the end of the first frame of "Gameplay", in ms: the game
  # logs "Quitting after 1 frames" then, before its quit hooks write the save
  local t0 t1 line
  t0=$EPOCHREALTIME
  while IFS= read -r line; do
    if [[ $line == *"Quitting after 1 frames"* ]]; then t1=$EPOCHREALTIME; fi
  done < <("$BUILD/src/app/jagamalam" --headless --scene Gameplay --frames 1 --data-dir "$SCRATCH/data" 2>&1 >/dev/null)
  awk -v a="${t0/,/.}" -v b="${t1/,/.}" 'BEGIN {printf "%.1f", (b - a) * 1000}'
}
peer_start() {  # exec to the empty project's first frame, in ms
  local t0 fp; t0=$(ms_now)
  fp=$(peer_env "$GODOT" --path "$PEER/coldstart" --quit 2>&1 | sed -n 's/.*first_process_epoch_ms=\([0-9]*\).*/\1/p')
  echo $(( fp - t0 ))
}
our_start >/dev/null  # builds the navigation mesh cache once

declare -a RW RS
for i in $(seq 1 "$PAIRS"); do
  ours=$("$BUILD/bench/bench_engine_workload" --runs "$RUNS" | grep '^workload:' | field us_per_frame)
  peer=$(for r in $(seq 1 "$PEER_RUNS"); do
    peer_env "$GODOT" --path "$PEER" --fixed-fps 60 2>&1 | grep '^workload:' | field us_per_frame
  done | median)
  os=$(our_start); ps=$(peer_start)
  rw=$(awk -v a="$peer" -v b="$ours" 'BEGIN {printf "%.2f", a / b}')
  rs=$(awk -v a="$ps" -v b="$os" 'BEGIN {printf "%.2f", a / b}')
  echo "pair $i: workload ours=${ours}us peer=${peer}us ratio=${rw}x   start ours=${os}ms peer=${ps}ms ratio=${rs}x"
  RW+=("$rw"); RS+=("$rs")
done
echo "median: workload ratio=$(printf '%s\n' "${RW[@]}" | median)x (min $(printf '%s\n' "${RW[@]}" | sort -g | head -1)x)" \
     " start ratio=$(printf '%s\n' "${RS[@]}" | median)x (min $(printf '%s\n' "${RS[@]}" | sort -g | head -1)x)"
