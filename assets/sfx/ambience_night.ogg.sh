# The night outside, a seamless 16 s loop: two crickets chirping at their own
# rates, frogs croaking now and then, and wind rising and falling. The periodic
# parts fit whole cycles into 16 s; `seamless` joins the rest.
len=16
all=17.5
gen c1.wav $all sine 4600 synth $all square amod 30 synth $all square amod 2 0 0 22 sinc 4300-4900 vol 0.5
gen c2.wav $all sine 5150 synth $all square amod 36 synth $all square amod 2.5 0 30 18 sinc 4850-5450 vol 0.6
gen croak.wav 0.32 sawtooth 150-120 synth 0.32 square amod 24 fade q 0.03 0.32 0.1 bandpass 420 2q bandpass 900 2q
sx -n -r $RATE -b 16 -c 1 silence.wav trim 0 $all
parts=(silence.wav)
for t in 1.8 2.12 5.6 9.3 9.65 10.0 13.1 16.9; do at croak.wav "$t" "f$t.wav"; parts+=("f$t.wav"); done
mix frogs0.wav "${parts[@]}"
fx frogs0.wav frogs.wav reverb 40 50 60 trim 0 $all
gen wind.wav $all brownnoise lowpass 500 tremolo 0.125 70 highpass 60
mix all.wav c1.wav c2.wav frogs.wav wind.wav
seamless all.wav loop.wav $len
finish loop.wav -3
