# A locked door tried: the handle rattles twice against the bolt.
gen k.wav 0.06 brownnoise fade l 0.001 0.06 0.055 lowpass 900 gain -n -3
gen c.wav 0.03 whitenoise fade l 0 0.03 0.028 bandpass 2500 3q gain -n -6
mix hit.wav k.wav c.wav
mix rattle.wav hit.wav "$(at hit.wav 0.09 a.wav; echo a.wav)" "$(at hit.wav 0.32 b.wav; echo b.wav)" \
  "$(at hit.wav 0.40 d.wav; echo d.wav)"
fx rattle.wav wet.wav reverb 20 50 50
finish wet.wav -2
