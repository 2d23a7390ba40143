# The grave ritual broken up or done: a low gong with beating partials over a
# rushing swell that is cut off by the stroke.
gen swell.wav 1.0 brownnoise fade t 0.95 1.0 0.05 bandpass 300 1q gain -n -8
fx swell.wav swell_r.wav reverse
gen g1.wav 3.5 sine 73 fade l 0.005 3.5 3.5
gen g2.wav 3.5 sine 73.9 fade l 0.005 3.5 3.5 vol 0.8
gen g3.wav 2.0 sine 201 fade l 0.005 2.0 2.0 vol 0.4
gen g4.wav 1.0 sine 394 fade l 0.003 1.0 1.0 vol 0.2
gen hit.wav 0.05 brownnoise fade l 0 0.05 0.05 lowpass 800
mix gong.wav g1.wav g2.wav g3.wav g4.wav hit.wav
mix all.wav swell.wav "$(at gong.wav 1.0 g.wav; echo g.wav)"
fx all.wav wet.wav reverb 60 50 90
finish wet.wav -1
