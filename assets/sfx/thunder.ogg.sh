# variants: 2
# Lightning: a crack, then thunder rolling away.
len=$(vary 3.5 0.8)
gen crack.wav 0.25 whitenoise fade l 0 0.25 0.24 highpass 900 overdrive 10
gen roll.wav "$len" brownnoise synth "$len" sine mix 38 lowpass 300 fade q 0.02 "$len" "$(vary 2.8 0.6)" \
  tremolo "$(vary 7 -2)" 60
mix t.wav crack.wav "$(at roll.wav 0.05 r.wav; echo r.wav)"
fx t.wav wet.wav reverb 70 50 100
finish wet.wav -1
