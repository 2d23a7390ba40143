# variants: 2
# A plastic gadget (thermometer, meter, scanner) hitting the floor: a dull,
# hollow clack.
gen clack.wav 0.05 whitenoise fade l 0 0.05 0.048 bandpass "$(vary 1500 300)" 2q
gen hollow.wav 0.09 sine "$(vary 520 80)-380" fade l 0.001 0.09 0.088 vol 0.7
mix s.wav clack.wav hollow.wav
fx s.wav wet.wav reverb 10
finish wet.wav -3
