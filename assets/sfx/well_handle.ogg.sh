# The well's winch turned: a dry squeak with each half turn and the rope
# rubbing on the wood.
gen sq.wav 0.22 square 380-520 fade q 0.04 0.22 0.1 bandpass 1600 4q tremolo 30 50
gen tick.wav 0.03 brownnoise fade l 0 0.03 0.028 lowpass 1200
mix turn.wav sq.wav "$(at tick.wav 0.2 t.wav; echo t.wav)"
gen rope.wav 1.3 pinknoise fade q 0.2 1.3 0.3 bandpass 500 1q tremolo 2.5 60 vol 0.25
mix s.wav rope.wav turn.wav "$(at turn.wav 0.42 a.wav; echo a.wav)" "$(at turn.wav 0.85 b.wav; echo b.wav)"
fx s.wav wet.wav reverb 25
finish wet.wav -2
