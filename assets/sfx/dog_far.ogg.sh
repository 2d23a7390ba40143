# variants: 3
# A dog barking somewhere far off in the village.
gen b.wav 0.16 sawtooth "$(vary 520 -60)-330" fade q 0.01 0.16 0.1 bandpass 900 1.5q bandpass 1800 1q overdrive 15
fx b.wav bark.wav tremolo 40 30
mix s.wav bark.wav "$(at bark.wav 0.35 a.wav; echo a.wav)" "$(at bark.wav "$(vary 1.1 0.3)" c.wav; echo c.wav)"
fx s.wav wet.wav lowpass 1400 reverb 80 60 100 pad 0 0.8
finish wet.wav -6
