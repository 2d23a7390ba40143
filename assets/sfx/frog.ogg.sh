# variants: 3
# A frog in the wet grass: two to four croaks, lower and slower per variant,
# a little room around them.
gen croak.wav 0.28 sawtooth "$(vary 165 -18)-$(vary 122 -14)" synth 0.28 square amod "$(vary 24 -3)" fade q 0.03 0.28 0.1 bandpass "$(vary 430 -50)" 2q bandpass 900 2q
parts=()
t=0
for ((i = 0; i <= VARIANT; i++)); do
  at croak.wav "$t" "p$i.wav"
  parts+=("p$i.wav")
  t=$(awk -v t="$t" -v v="$VARIANT" -v i="$i" 'BEGIN { print t + 0.3 + 0.06 * v + 0.03 * i }')
done
mix f.wav "${parts[@]}"
fx f.wav w.wav reverb 30 50 60 pad 0 0.4
finish w.wav -4
