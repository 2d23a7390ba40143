# variants: 2
# Something falling into the well: the slap on the water, drops and bubbles,
# with the echo of the shaft.
gen slap.wav 0.45 whitenoise fade l 0.002 0.45 0.42 bandpass "$(vary 1200 300)" 0.8q
gen low.wav 0.3 brownnoise fade l 0.002 0.3 0.29 lowpass 350
gen b1.wav 0.05 sine "$(vary 500 80)-1400" fade q 0.005 0.05 0.03 vol 0.35
gen b2.wav 0.04 sine "$(vary 700 60)-1800" fade q 0.005 0.04 0.03 vol 0.3
mix s.wav slap.wav low.wav "$(at b1.wav 0.12 x.wav; echo x.wav)" "$(at b2.wav 0.21 y.wav; echo y.wav)" \
  "$(at b1.wav 0.33 z.wav; echo z.wav)"
fx s.wav wet.wav reverb 60 40 80 echo 0.8 0.7 90 0.25
finish wet.wav -1
