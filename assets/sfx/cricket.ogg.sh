# variants: 4
# One field cricket in the grass: a train of chirps, each a few pulses of a
# high tone. Its pitch, pulse rate, chirp rate and length differ per variant,
# so crickets in different spots never chirp in step.
f=$(vary 4350 260)
len=$(vary 2.6 0.7)
gen c.wav "$len" sine "$f" synth "$len" square amod "$(vary 27 4)" synth "$len" square amod "$(vary 1.7 0.45)" 0 0 "$(vary 24 6)" sinc "$((f - 350))-$((f + 350))"
fx c.wav d.wav fade q 0.08 "$len" 0.4 pad 0.05 0.1
finish d.wav -5
