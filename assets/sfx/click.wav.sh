# An interface tap: a tiny, soft woody tick (kept as WAV: it must start at once).
gen t.wav 0.04 sine 1900-1200 fade l 0.0005 0.04 0.038
gen n.wav 0.01 whitenoise fade l 0 0.01 0.01 bandpass 3000 2q vol 0.4
mix s.wav t.wav n.wav
finish s.wav -6
