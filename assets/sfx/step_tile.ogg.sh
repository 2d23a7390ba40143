# variants: 4
# A sandal footstep on a tiled floor: the heel's slap and the sole's scuff.
gen slap.wav 0.07 whitenoise fade l 0.001 0.07 0.068 bandpass "$(vary 1800 250)" 1.2q
gen heel.wav 0.06 sine "$(vary 140 12)-70" fade l 0.001 0.06 0.058 vol 0.7
gen scuff.wav 0.09 pinknoise fade q 0.02 0.09 0.05 highpass 1500 vol 0.25
mix s.wav slap.wav heel.wav "$(at scuff.wav 0.04 x.wav; echo x.wav)"
fx s.wav wet.wav reverb 20 50 40
finish wet.wav -4
