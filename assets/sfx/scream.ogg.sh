# A visitor screaming from the ruqyah room: a raw shaking voice with vocal
# formants, behind a wall.
gen v.wav 1.8 sawtooth 620-840 fade q 0.08 1.8 0.6 tremolo 6.5 35 overdrive 12
fx v.wav bent.wav gain -6 bend 0.3,300,0.4 0.3,-500,0.5
fx bent.wav f1.wav bandpass 850 3q
fx bent.wav f2.wav bandpass 1300 3q
fx bent.wav f3.wav bandpass 2900 4q vol 0.6
gen breath.wav 1.8 pinknoise fade q 0.05 1.8 0.6 bandpass 2500 1q vol 0.15
mix s.wav f1.wav f2.wav f3.wav breath.wav
fx s.wav wet.wav chorus 0.6 0.9 50 0.4 0.25 2 -t 60 0.32 0.4 1.3 -s lowpass 3500 reverb 60 50 80
finish wet.wav -1
