# variants: 3
# A wooden door pushed shut: a short falling creak, then the thud of the leaf
# against its frame and the latch snapping in.
gen pulses.wav 0.35 square "$(vary 60 7)-$(vary 32 -4)" highpass 300
fx pulses.wav creak.wav bandpass 800 4q bandpass 1500 3q gain -n -8 tremolo 11 60 fade q 0.05 0.35 0.15 overdrive 6
gen body.wav 0.35 sine "$(vary 85 9)-45" fade l 0.003 0.35 0.33
gen knock.wav 0.25 brownnoise fade l 0.002 0.25 0.24 lowpass 400 gain -n -2
gen latch.wav 0.05 whitenoise fade l 0 0.05 0.045 highpass 1800 bandpass 3600 2q vol 0.6
mix thud.wav body.wav knock.wav "$(at latch.wav 0.03 l.wav; echo l.wav)"
mix door.wav creak.wav "$(at thud.wav 0.3 t.wav; echo t.wav)"
fx door.wav wet.wav reverb 30 50 70
finish wet.wav -1
