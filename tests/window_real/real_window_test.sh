#!/usr/bin/env bash
# A desktop window under Xvfb driven by real key and pointer events (xdotool),
# not by the game's scripted pointer: interacting with the waiting visitor opens
# the dialog and frees the mouse, its buttons take real clicks, the view does
# not turn while it is open, the mouse looks again once it closes, Escape opens
# and closes the pause panel, its settings switch the hints off, and its quit
# button ends the game after saving.
#
#   real_window_test.sh GAME SOURCE_DIR WORK_DIR
# The scripted input only walks to the counter and asks where the buttons are
# ("locate"); every press and click of the checks comes from outside the game.
set -euo pipefail

game=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
log=$work/game.log input=$work/input.txt

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps)"; exit 77; }
done

# The walk to the counter, then where the buttons are, twice a second.
grep -v '^#' "$source/tests/e2e/player_route_counter.txt" >"$input"
for ((f = 400; f < 20000; f += 20)); do
  for name in ButtonTanya ButtonKembali ButtonTutup ButtonKeluar ButtonPengaturan TabPermainan ToggleHints \
    ButtonTerapkan; do echo "$f locate $name"; done
done >>"$input"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x450x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")

fail() {
  echo "FAIL: $*"
  echo "--- last log lines"; tail -n 40 "$log" | grep -v 'Element .* not found' || true
  exit 1
}
# Waits (up to $2 seconds) for a log line matching $1 after line $from.
from=0
await() {
  local pattern=$1 limit=${2:-30}
  for ((i = 0; i < limit * 10; i++)); do
    if tail -n +"$((from + 1))" "$log" 2>/dev/null | grep -q -- "$pattern"; then return 0; fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for '$pattern'"
    sleep 0.1
  done
  fail "no '$pattern' within $limit s"
}
mark() { from=$(wc -l <"$log"); }
# The frame number of the latest log line matching $1.
frame_of() { grep -- "$1" "$log" | tail -n1 | sed -E 's/^\[([0-9]+)\].*/\1/'; }
# Waits for "Panel open: $1"; its buttons are full size 16 frames later (the
# animation runs on the frame clock, however slow the machine is).
ready=0
opened() {
  await "Panel open: $1" 10
  ready=$(($(frame_of "Panel open: $1") + 16))
}
# Waits until the game has run past frame $1.
await_frame() {
  for ((i = 0; i < 600; i++)); do
    [[ $(tail -n1 "$log" | sed -E 's/^\[([0-9]+)\].*/\1/') -gt $1 ]] 2>/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before frame $1"
    sleep 0.1
  done
  fail "the game did not reach frame $1"
}
# The centre of an element from the latest "Element NAME at X Y W H".
click() {
  local name=$1 line x y w h
  await_frame "$ready"
  mark  # a rectangle logged from now on: the panel has finished growing
  await "Element $name at " 30
  line=$(tail -n +"$((from + 1))" "$log" | grep "Element $name at " | tail -n1)
  read -r x y w h <<<"$(sed -E 's/.* at ([0-9-]+) ([0-9-]+) ([0-9]+) ([0-9]+)$/\1 \2 \3 \4/' <<<"$line")"
  xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
}
look() { for _ in 1 2 3 4 5 6; do xdotool mousemove_relative -- "$1" 0; sleep 0.05; done; }

"$game" --scene Gameplay --size 800x450 --seed 5 --fixed-dt 0.0166667 --data-dir "$work/data" \
  --input "$input" --log-file "$log" >"$work/stdout.log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do window=$(xdotool search --name "Jaga Malam" 2>/dev/null | head -n1) && [[ -n $window ]] && break; sleep 0.1; done
[[ -n ${window:-} ]] || fail "no game window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" || true

await "Pointer captured" 60
await "Arrived: " 200
await "Player state: FacingNPCState" 60

mark
# One tap, as soon as the visitor waits: it must count even when it lands on
# the next frame, before the player's view has been updated for the arrival.
xdotool key e
opened PanelDialog
await "Pointer free" 10
await_frame "$ready"
mark
look 120  # the mouse is free: the view must hold still on the visitor
await "Input: Look started" 10
await_frame $(($(frame_of "Input: Look started") + 10))
if tail -n +"$((from + 1))" "$log" | grep -q "Player state: NotHoldItemState"; then fail "the view turned under the dialog"; fi
mark
click ButtonTanya
opened PanelQuestion
click ButtonKembali
await "Panel closed: PanelQuestion" 10
ready=0
click ButtonTutup
await "Panel closed: PanelDialog" 10
await "Pointer captured" 10

mark
look 120  # captured again: the mouse turns the view off the visitor
await "Player state: NotHoldItemState" 20

mark
xdotool key Escape
opened PanelPause
await "Pointer free" 10
await_frame "$ready"
xdotool key Escape
await "Panel closed: PanelPause" 10
await "Pointer captured" 10

mark
xdotool key Escape
opened PanelPause
# The first night's hints switched off with the mouse, in the settings the pause panel opens.
click ButtonPengaturan
opened PanelSetting
click TabPermainan
click ToggleHints
mark
click ButtonTerapkan
await "Settings saved" 10
grep -q '"hints": false' "$work/data/settings.json" || fail "the hints switch was not saved off"
click ButtonKembali
await "Panel closed: PanelSetting" 10
click ButtonKeluar
for _ in $(seq 600); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" && code=0 || code=$?
game_pid=
[[ $code -eq 0 ]] || fail "the quit button ended the game with code $code"
grep -q 'countDay' "$work/data/prefs.json" || fail "no saved game after quitting"
echo "PASS: the dialog, the look and the pause panel answer real input"
