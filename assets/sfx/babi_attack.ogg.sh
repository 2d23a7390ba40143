# The pig demon steals the money: a rough grunt, a squeal, coins scattering.
gen g.wav 0.35 sawtooth 95-80 fade q 0.02 0.35 0.1 tremolo 28 90 bandpass 450 2q bandpass 900 1q overdrive 10
gen up.wav 0.25 sawtooth 700-1500
gen down.wav 0.35 sawtooth 1500-950
cat_ s.wav up.wav down.wav
fx s.wav s2.wav fade q 0.03 0.6 0.25 bandpass 1300 2q bandpass 2600 2q tremolo 7 40 overdrive 5
metal c1.wav 4200 0.25 0.5
metal c2.wav 5100 0.2 0.4
metal c3.wav 3700 0.3 0.5
mix coins.wav c1.wav "$(at c2.wav 0.07 x.wav; echo x.wav)" "$(at c3.wav 0.16 y.wav; echo y.wav)" \
  "$(at c1.wav 0.27 z.wav; echo z.wav)"
mix all.wav g.wav "$(at s2.wav 0.3 a.wav; echo a.wav)" "$(at coins.wav 0.5 b.wav; echo b.wav)"
fx all.wav wet.wav reverb 30
finish wet.wav -1
