# variants: 3
# A wooden door swinging open: the latch, then hinge creak (stick-slip pulses
# through the door's wooden resonances) that rises in pitch as it swings.
len=$(vary 1.0 0.15)
gen latch.wav 0.04 whitenoise fade l 0 0.04 0.035 highpass 1500 bandpass 3200 2q
gen pulses.wav "$len" square "$(vary 28 6)-$(vary 70 -8)" highpass 300
fx pulses.wav creak.wav bandpass 700 4q bandpass 1400 3q gain -n -3 tremolo "$(vary 9 3)" 70 \
  fade q 0.12 "$len" 0.35 overdrive 8
mix door.wav latch.wav "$(at creak.wav 0.05 c.wav; echo c.wav)"
fx door.wav wet.wav reverb 25 50 60
finish wet.wav -2
