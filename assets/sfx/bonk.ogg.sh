# A thrown thing hitting the player's head: a hollow bonk.
gen tone.wav 0.3 sine 420-190 fade l 0.002 0.3 0.29
gen over.wav 0.15 sine 1100-600 fade l 0.001 0.15 0.14 vol 0.3
gen hit.wav 0.03 whitenoise fade l 0 0.03 0.029 bandpass 2000 2q vol 0.5
mix s.wav tone.wav over.wav hit.wav
fx s.wav wet.wav reverb 20
finish wet.wav -2
