# The holy-water bottle squeezed: the trigger's click and a short jet of mist.
gen click.wav 0.02 whitenoise fade l 0 0.02 0.019 bandpass 3500 3q vol 0.6
gen jet.wav 0.4 whitenoise fade q 0.02 0.4 0.25 highpass 2500 bandpass 6000 0.7q
mix s.wav click.wav "$(at jet.wav 0.02 j.wav; echo j.wav)"
finish s.wav -4
