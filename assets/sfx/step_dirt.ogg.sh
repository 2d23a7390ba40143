# variants: 4
# A footstep on the dirt path: a soft thud and gritty crunch.
gen thud.wav 0.09 brownnoise fade l 0.002 0.09 0.085 lowpass 300
gen grit.wav 0.16 whitenoise fade q 0.01 0.16 0.12 bandpass "$(vary 2400 350)" 1q tremolo "$(vary 60 13)" 90
mix s.wav thud.wav grit.wav
finish s.wav -5
