# variants: 2
# The plastic water bottle landing: a thunk and the water sloshing inside.
gen thunk.wav 0.08 sine "$(vary 210 30)-120" fade l 0.001 0.08 0.078
gen tap.wav 0.03 whitenoise fade l 0 0.03 0.029 bandpass 1800 2q vol 0.6
gen slosh.wav 0.3 pinknoise fade q 0.05 0.3 0.2 bandpass 700 2q tremolo 11 80 vol 0.5
mix s.wav thunk.wav tap.wav "$(at slosh.wav 0.03 x.wav; echo x.wav)"
finish s.wav -3
