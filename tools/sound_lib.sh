# Helpers for the sound recipes (sourced by make_sound.sh).
# Everything is mono, 44.1 kHz, 16-bit (OGG encoding needs 16-bit input);
# -R makes sox's noise the same on every run, so builds are repeatable.
RATE=44100

# sx ARGS...: sox with our fixed options; the output file comes first in ARGS
# as usual for sox ("sx -n a.wav synth ...").
sx() { sox -q -V1 -R "$@"; }

# gen OUT.wav SECONDS EFFECTS...: synthesise from nothing.
gen() {
  local out=$1 len=$2
  shift 2
  sx -n -r $RATE -b 16 -c 1 "$out" synth "$len" "$@"
}

# fx IN.wav OUT.wav EFFECTS...: process one file.
fx() {
  local in=$1 out=$2
  shift 2
  sx "$in" -b 16 "$out" "$@"
}

# mix OUT.wav IN.wav...: sum the inputs at 1/N each (their balance is kept and
# the sum cannot clip; finish normalises the level).
mix() {
  local out=$1
  shift
  local args=() v
  v=$(awk -v n=$# 'BEGIN { printf "%g", 1 / n }')
  for f in "$@"; do args+=(-v "$v" "$f"); done
  if (($# == 1)); then cp "$1" "$out"; else sx -m "${args[@]}" -b 16 "$out"; fi
}

# at IN.wav SECONDS OUT.wav: delay a sound (to place it in a mix).
at() { fx "$1" "$3" pad "$2"; }

# cat_ OUT.wav IN.wav...: one after another.
cat_() {
  local out=$1
  shift
  sx "$@" -b 16 "$out"
}

# vary BASE STEP: BASE + STEP * (VARIANT - 1), for numbered variants.
vary() { awk -v b="$1" -v s="$2" -v v="${VARIANT:-1}" 'BEGIN { printf "%g", b + s * (v - 1) }'; }

# metal OUT.wav FREQ SECONDS [LEVEL]: a struck metal bar (inharmonic partials
# that die away faster the higher they are), the gamelan-like tone.
metal() {
  local out=$1 f=$2 len=$3 level=${4:-1}
  local p2 p3 p4
  p2=$(awk -v f="$f" 'BEGIN { print f * 2.76 }')
  p3=$(awk -v f="$f" 'BEGIN { print f * 5.40 }')
  p4=$(awk -v f="$f" 'BEGIN { print f * 1.003 }')
  gen m1.wav "$len" sine "$f" fade l 0.002 "$len" "$len"
  gen m4.wav "$len" sine "$p4" fade l 0.002 "$len" "$len" vol 0.6
  local l2 l3
  l2=$(awk -v l="$len" 'BEGIN { print l * 0.45 }')
  l3=$(awk -v l="$len" 'BEGIN { print l * 0.15 }')
  gen m2.wav "$l2" sine "$p2" fade l 0.002 "$l2" "$l2" vol 0.35
  gen m3.wav "$l3" sine "$p3" fade l 0.001 "$l3" "$l3" vol 0.15
  gen m5.wav 0.02 pinknoise fade l 0 0.02 0.02 highpass 2000 vol 0.3
  mix m.wav m1.wav m4.wav m2.wav m3.wav m5.wav
  fx m.wav "$out" vol "$level"
  rm -f m.wav m1.wav m2.wav m3.wav m4.wav m5.wav
}

# finish IN.wav [PEAK_DB]: normalise to PEAK_DB (default -1 dBFS) and write
# $OUT as WAV or OGG by its extension.
finish() {
  local in=$1 peak=${2:--1}
  case "$OUT" in
    *.ogg) sox -q -V1 -R "$in" -b 16 n.wav gain -n "$peak" && sox -q -V1 -R n.wav -C 4 "$OUT" ;;
    *) sox -q -V1 -R "$in" -b 16 "$OUT" gain -n "$peak" ;;
  esac
}

# slendro BASE DEGREE: the pitch of a degree of a five-tone scale of near-equal
# steps (degree 5 is the octave above BASE, -1 the step below BASE).
slendro() { awk -v b="$1" -v d="$2" 'BEGIN { printf "%.3f", b * 2 ^ (d * 240 / 1200) }'; }

# gong OUT.wav HZ SECONDS: a large hanging gong: two close partials that beat,
# a hum an octave up and a soft mallet.
gong() {
  local out=$1 f=$2 len=$3
  gen g1.wav "$len" sine "$f" fade l 0.02 "$len" "$len"
  gen g2.wav "$len" sine "$(awk -v f="$f" 'BEGIN { print f * 1.012 }')" fade l 0.02 "$len" "$len"
  gen g3.wav "$len" sine "$(awk -v f="$f" 'BEGIN { print f * 2.01 }')" fade l 0.02 "$len" "$(awk -v l="$len" 'BEGIN { print l / 2 }')" vol 0.4
  gen g4.wav 0.08 brownnoise fade l 0.005 0.08 0.07 lowpass 400 vol 0.5
  mix "$out" g1.wav g2.wav g3.wav g4.wav
  rm -f g1.wav g2.wav g3.wav g4.wav
}

# piece LEN DRONE_HZ GONG_HZ NOTE...: quiet, sparse music: a drone that swells
# slowly, a gong at the start and the middle, and struck metal notes given as
# "time:hz:seconds:level"; fades in and out so pieces follow one another.
piece() {
  local len=$1 drone=$2 gonghz=$3
  shift 3
  gen d1.wav "$len" sine "$drone" tremolo 0.1 40
  gen d2.wav "$len" sine "$(awk -v f="$drone" 'BEGIN { print f * 1.5 }')" tremolo 0.07 60 vol 0.3
  gen air.wav "$len" brownnoise lowpass 220 vol 0.4
  mix drone.wav d1.wav d2.wav air.wav
  gong gong.wav "$gonghz" 7
  local parts=(drone.wav gong.wav) i=0 t f l v
  at gong.wav "$(awk -v l="$len" 'BEGIN { print l / 2 }')" gong2.wav
  parts+=(gong2.wav)
  for note in "$@"; do
    IFS=: read -r t f l v <<<"$note"
    metal "n$i.wav" "$f" "$l" "$(awk -v v="$v" 'BEGIN { print v * 2.5 }')"
    at "n$i.wav" "$t" "p$i.wav"
    parts+=("p$i.wav")
    i=$((i + 1))
  done
  mix all.wav "${parts[@]}"
  fx all.wav shaped.wav trim 0 "$len" fade q 3 "$len" 4 reverb 60 50 100 trim 0 "$len"
}

# seamless IN.wav OUT.wav LEN: cuts a loop of LEN seconds out of IN, which must
# last LEN + 1.5 s. The first half second is dropped (filters settle there);
# the last second is crossfaded over the loop's start, so that the loop's end
# runs straight on into its start.
seamless() {
  local in=$1 out=$2 len=$3
  fx "$in" s_body.wav trim 0.5 "$len"
  fx "$in" s_tail.wav trim "$(awk -v l="$len" 'BEGIN { print l + 0.5 }')" 1 fade h 0 1 1
  fx s_body.wav s_head.wav trim 0 1 fade h 1
  fx s_body.wav s_rest.wav trim 1
  sx -m -v 1 s_head.wav -v 1 s_tail.wav -b 16 s_start.wav
  cat_ "$out" s_start.wav s_rest.wav
  rm -f s_body.wav s_tail.wav s_head.wav s_rest.wav s_start.wav
}
