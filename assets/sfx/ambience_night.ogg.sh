# The night outside, a seamless 16 s loop: two crickets chirping at their own
# rates, frogs croaking now and then, and wind rising and falling. Every
# periodic part fits a whole number of cycles into the loop, so it wraps
# without a seam.
len=16
gen c1.wav $len sine 4600 synth $len square amod 30 synth $len square amod 2 0 0 22 sinc 4300-4900
gen c2.wav $len sine 5150 synth $len square amod 36 synth $len square amod 2.5 0 30 18 sinc 4850-5450
fx c2.wav c2q.wav vol 0.6
gen croak.wav 0.32 sawtooth 150-120 synth 0.32 square amod 24 fade q 0.03 0.32 0.1 bandpass 420 2q bandpass 900 2q
sx -n -r $RATE -b 16 -c 1 silence.wav trim 0 $len
parts=(silence.wav)
for t in 1.3 1.62 5.1 8.8 9.15 9.5 12.6; do at croak.wav "$t" "f$t.wav"; parts+=("f$t.wav"); done
mix frogs0.wav "${parts[@]}"
fx frogs0.wav frogs.wav reverb 40 50 60 trim 0 $len
gen wind.wav $len brownnoise lowpass 500 tremolo 0.125 70 highpass 60
fx c1.wav c1q.wav vol 0.5
mix all.wav c1q.wav c2q.wav frogs.wav wind.wav
fx all.wav out.wav trim 0 $len
finish out.wav -3
