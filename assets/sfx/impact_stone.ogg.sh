# variants: 3
# A stone landing on something hard: a sharp click and a short knock.
gen click.wav 0.03 whitenoise fade l 0 0.03 0.029 highpass 2500
gen knock.wav 0.12 sine "$(vary 320 45)-160" fade l 0.001 0.12 0.115
gen body.wav 0.08 brownnoise fade l 0.001 0.08 0.078 lowpass 700
mix s.wav click.wav knock.wav body.wav
fx s.wav wet.wav reverb 15 50 30
finish wet.wav -2
