# The shop closes: a wooden drawer slid shut, a soft knock.
gen slide.wav 0.22 pinknoise fade q 0.05 0.22 0.08 bandpass 900 1q gain -n -10
gen knock.wav 0.12 sine 180-110 fade l 0.002 0.12 0.11
gen tick.wav 0.03 brownnoise fade l 0 0.03 0.028 lowpass 1200
mix k.wav knock.wav tick.wav
mix drawer.wav slide.wav "$(at k.wav 0.2 b.wav; echo b.wav)"
fx drawer.wav wet.wav reverb 15
finish wet.wav -3
