# Under a possessed or ghost visitor's voice: a slow-beating low cluster, an
# unsteady whistle high above and breathy whispers swelling, an 8 s loop
# (every frequency fits whole cycles into it).
len=8
gen l1.wav $len sine 110
gen l2.wav $len sine 113.5
gen l3.wav $len sine 164.875 vol 0.5
gen w.wav $len sine 1320 tremolo 5 60 vol 0.15
gen breath.wav $len pinknoise bandpass 1800 2q tremolo 0.25 90 vol 0.6
mix all.wav l1.wav l2.wav l3.wav w.wav breath.wav
fx all.wav out.wav tremolo 0.5 30
finish out.wav -3
