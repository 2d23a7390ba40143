# variants: 2
# A metal tool (flashlight, key) hitting the floor: a clank that rings briefly.
metal ring.wav "$(vary 1230 170)" 0.5 0.6
gen clank.wav 0.04 whitenoise fade l 0 0.04 0.038 bandpass 3000 1q
gen knock.wav 0.07 sine 260-150 fade l 0.001 0.07 0.068 vol 0.6
mix s.wav ring.wav clank.wav knock.wav
fx s.wav wet.wav reverb 15
finish wet.wav -2
